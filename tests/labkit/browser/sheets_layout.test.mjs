// The HTML sheets in the system's Chromium, laid out for print: on the printable width of A4
// (210 mm less the 15 mm side margins of the sheets' @page), every screen row keeps to one line,
// the widest row fits, and every character of a row takes one column (the box drawing and
// Cyrillic glyphs come from the monospace font, not from a wider fallback). The blank tables are
// for the pen: every value column at least 22 mm wide, every row at least 7 mm high, each head's
// name within its column; nothing stands out of its page or of its part of the page.
//   node sheets_layout.test.mjs LABKIT_BINARY
// Exit status 77 (skipped) when no Chromium is on PATH or playwright-core is not installed.
import { execFileSync } from "node:child_process";
import { join } from "node:path";
import { checkInBrowser } from "./browser_check.mjs";

const labkit = process.argv[2];

const mm = 96 / 25.4;
const printableWidth = (210 - 2 * 15) * mm;
await checkInBrowser("sheets", async (browser, folder, failures) => {
  const page = await browser.newPage({ viewport: { width: Math.floor(printableWidth), height: 1000 } });
  await page.emulateMedia({ media: "print" });
  // Variants 1 to 3 of every program, and a newtonsys group; rootfind's lower heads fill all 80 columns.
  const runs = [
    ...["expdata", "extremum", "linsys", "odesolve", "rootfind"].map((p) => [p, "1-3"]),
    ["newtonsys", "--faculty", "3", "--group", "21", "1-3"],
  ];
  for (const args of runs) {
    const file = join(folder, `${args[0]}.html`);
    execFileSync(labkit, ["sheets", ...args, "--format", "html", "-o", file]);
    await page.goto(`file://${file}`);
    const result = await page.evaluate(() => {
      const probe = document.createElement("span");
      probe.style.whiteSpace = "pre";
      probe.style.font = getComputedStyle(document.querySelector("pre.screen")).font;
      document.body.append(probe);
      const width = (text) => {
        probe.textContent = text;
        return probe.getBoundingClientRect().width;
      };
      const column = width("0".repeat(80)) / 80;
      const rows = [];
      let widest = 0;
      for (const pre of document.querySelectorAll("pre")) {
        const lines = pre.textContent.split("\n");
        // Each line box of the block shows as its own top among the text's rectangles.
        const range = document.createRange();
        range.selectNodeContents(pre);
        const tops = new Set([...range.getClientRects()].map((r) => Math.round(r.top)));
        if (tops.size > lines.length) rows.push({ wraps: pre.className, lines: lines.length, boxes: tops.size });
        const left = pre.getBoundingClientRect().left - document.body.getBoundingClientRect().left;
        for (const line of lines) {
          const w = width(line);
          widest = Math.max(widest, left + w);
          const columns = [...line].length;
          if (Math.abs(w - columns * column) > 0.5) rows.push({ odd: line, w, expected: columns * column });
        }
      }
      probe.remove();
      const mm = 96 / 25.4;
      // Chromium lays out in 1/64 px: a length may come back that much (0.004 mm) short.
      const unit = 1 / 64 / mm;
      const narrow = [];
      let tables = 0;
      for (const table of document.querySelectorAll("table.blank")) {
        ++tables;
        const caption = table.previousElementSibling.textContent;
        [...table.querySelectorAll("th")].forEach((th, k) => {
          const width = th.getBoundingClientRect().width / mm;
          if (k > 0 && width < 22 - unit) narrow.push(`${caption}: column "${th.textContent}" is ${width.toFixed(1)} mm wide`);
          if (th.scrollWidth > th.clientWidth) narrow.push(`${caption}: the head "${th.textContent}" is cut`);
        });
        for (const tr of table.querySelectorAll("tbody tr")) {
          const height = tr.getBoundingClientRect().height / mm;
          if (height < 7 - unit) narrow.push(`${caption}: a row is ${height.toFixed(1)} mm high`);
        }
      }
      // Each part of a page within its box, each page's parts within its body.
      for (const part of document.querySelectorAll(".piece, .screen-block, .page > .body, .page > header, .page > footer")) {
        const box = part.getBoundingClientRect();
        for (const inner of part.querySelectorAll("*")) {
          const r = inner.getBoundingClientRect();
          if (r.bottom > box.bottom + 0.5 || r.right > box.right + 0.5) {
            narrow.push(`a ${inner.tagName} stands ${((r.bottom - box.bottom) / mm).toFixed(1)} mm below and ${((r.right - box.right) / mm).toFixed(1)} mm beside its ${part.className || part.tagName}`);
            break;
          }
        }
      }
      return { rows, widest, column, narrow, tables };
    });
    for (const r of result.rows) {
      if (r.odd !== undefined) failures.push(`${args[0]}: row "${r.odd}" is ${r.w.toFixed(1)} px wide, not ${r.expected.toFixed(1)}`);
      else failures.push(`${args[0]}: a ${r.wraps} block of ${r.lines} rows takes ${r.boxes} lines: a row wraps`);
    }
    for (const n of result.narrow) failures.push(`${args[0]}: ${n}`);
    if (["odesolve", "rootfind"].includes(args[0]) && result.tables === 0) failures.push(`${args[0]}: no blank table measured`);
    if (result.widest > printableWidth) {
      failures.push(`${args[0]}: the widest row takes ${result.widest.toFixed(1)} px of ${printableWidth.toFixed(1)}`);
    }
    if (args[0] === "rootfind" && result.widest < 79 * result.column) failures.push("rootfind: no row of 80 columns was measured");
  }
}, "sheets layout: every row on one line within the printable width, the blank tables for the pen");
