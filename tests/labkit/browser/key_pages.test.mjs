// The HTML keys in the system's Chromium, laid out for print: each variant starts on a new
// page, each variant's inline SVG plot is there with its curves drawn, the width of the page,
// its legend clear of the plotted area and every text of it whole (the long tick labels of a
// large y too); every table is whole (never N with one column alone) and keeps to the printable width of A4 (210 mm less the key's 12 mm side margins),
// or of a landscape page for a table set on one.
//   node key_pages.test.mjs LABKIT_BINARY
// Exit status 77 (skipped) when no Chromium is on PATH or playwright-core is not installed.
import { execFileSync } from "node:child_process";
import { join } from "node:path";
import { checkInBrowser, pdfPages } from "./browser_check.mjs";

const labkit = process.argv[2];

// The curves each program's plot draws at least (polylines with points).
const runs = [
  { args: ["odesolve", "1-3"], curves: 5 },
  // Variant 8's y reaches -1.5E9 and 180's 1.5E10: tick labels of up to 11 characters.
  { args: ["odesolve", "8,179,180"], curves: 5 },
  { args: ["rootfind", "1-3"], curves: 2 },
  { args: ["extremum", "1-3"], curves: 2 },
  { args: ["expdata", "1-3"], curves: 1 },
  { args: ["linsys", "1-3"], curves: 0 },
  { args: ["newtonsys", "--faculty", "3", "--group", "21", "1-3"], curves: 0 },
];
await checkInBrowser("key", async (browser, folder, failures) => {
  const mm = 96 / 25.4;
  const printableWidth = (210 - 2 * 12) * mm;
  const page = await browser.newPage({ viewport: { width: Math.floor(printableWidth), height: 1000 } });
  for (const { args, curves } of runs) {
    const file = join(folder, `${args[0]}.html`);
    execFileSync(labkit, ["key", ...args, "--format", "html", "-o", file]);
    await page.goto(`file://${file}`);
    await page.emulateMedia({ media: "print" });
    const sections = await page.evaluate(() =>
      [...document.querySelectorAll("section.variant")].map((section, i) => {
        const plots = [...section.querySelectorAll("svg.plot")];
        const drawn = plots.flatMap((svg) =>
          [...svg.querySelectorAll("polyline.curve")].filter((line) => {
            const box = line.getBBox();
            return line.points.numberOfItems >= 2 && (box.width > 0 || box.height > 0);
          }),
        );
        const svgBox = plots.length ? plots[0].getBoundingClientRect() : { width: 0 };
        const upright = [...section.querySelectorAll("table, pre, svg")].filter((e) => !e.closest("div.wide"));
        const widest = Math.max(...upright.map((e) => e.getBoundingClientRect().right));
        const widestLandscape = Math.max(0, ...[...section.querySelectorAll("div.wide table")].map((e) => e.getBoundingClientRect().width));
        // The head's last row holds the column names.
        const lonely = [...section.querySelectorAll("table.method")]
          .map((t) => [...t.querySelectorAll("thead tr:last-child th")].map((th) => th.textContent))
          .filter((names) => names.length === 2 && names[0] === "N")
          .map((names) => names.join(" | "));
        const legendOverPlot = plots.some((svg) => {
          const legend = svg.querySelector("g.legend")?.getBBox();
          const area = svg.querySelector("rect.area").getBBox();
          return legend && legend.width > 0 && legend.y < area.y + area.height && legend.y + legend.height > area.y &&
            legend.x < area.x + area.width && legend.x + legend.width > area.x;
        });
        // A text of a plot that runs past the plot's edges is cut off there in print.
        const cut = plots.flatMap((svg) => {
          const box = svg.getBoundingClientRect();
          return [...svg.querySelectorAll("text")]
            .filter((t) => {
              const r = t.getBoundingClientRect();
              return r.left < box.left - 0.5 || r.right > box.right + 0.5 || r.top < box.top - 0.5 || r.bottom > box.bottom + 0.5;
            })
            .map((t) => t.textContent);
        });
        return {
          title: section.querySelector("h1")?.textContent,
          cut,
          breakBefore: getComputedStyle(section).breakBefore,
          plots: plots.length,
          curves: drawn.length,
          plotWidth: svgBox.width,
          widest,
          widestLandscape,
          lonely,
          legendOverPlot,
        };
      }),
    );
    if (sections.length !== 3) failures.push(`${args[0]}: ${sections.length} variant sections, not 3`);
    sections.forEach((s, i) => {
      if (i > 0 && s.breakBefore !== "page") failures.push(`${s.title}: does not start a new page (${s.breakBefore})`);
      if (curves > 0 && s.plots < 1) failures.push(`${s.title}: no SVG plot`);
      if (s.curves < curves) failures.push(`${s.title}: ${s.curves} curves drawn, expected at least ${curves}`);
      if (curves > 0 && s.plotWidth < printableWidth - 1) failures.push(`${s.title}: the plot is ${s.plotWidth}px wide, not the page's`);
      if (s.legendOverPlot) failures.push(`${s.title}: a legend stands over the plotted area`);
      if (s.cut.length > 0) failures.push(`${s.title}: the plot's texts ${s.cut.join(", ")} cut off at its edges`);
      for (const names of s.lonely) failures.push(`${s.title}: a table of N and one column: ${names}`);
      if (s.widestLandscape > (297 - 2 * 12) * mm + 1) failures.push(`${s.title}: a landscape table is ${s.widestLandscape}px wide`);
      if (s.widest > printableWidth + 1) failures.push(`${s.title}: reaches ${s.widest}px, beyond ${printableWidth}px`);
    });
    // In the printed document each variant begins a page: at least as many pages as variants.
    const pdf = await page.pdf({ format: "A4", preferCSSPageSize: true });
    const pages = pdfPages(pdf);
    if (pages < sections.length) failures.push(`${args[0]}: ${pages} printed pages for ${sections.length} variants`);
  }
}, "the HTML keys: every variant on a new page, every plot with its curves and its legend below, every table whole");
