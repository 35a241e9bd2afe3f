// The class report of `labkit grade --report` in the system's Chromium: on the printable width of
// A4 and on a phone (390 x 844) the page is no wider than its window (a wide table scrolls in its
// own box; on A4 every table whole), every histogram is drawn with its bars, its title and its
// texts inside it, the far harder variant is marked, and printed to PDF it makes pages, a table
// going on to the next page with its head repeated.
//   node class_report.test.mjs LABKIT_BINARY
// Exit status 77 (skipped) when no Chromium is on PATH or playwright-core is not installed.
import { execFileSync } from "node:child_process";
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { checkInBrowser, pdfPages } from "./browser_check.mjs";

const labkit = process.argv[2];
const mm = 96 / 25.4;

await checkInBrowser("report", async (browser, folder, failures) => {
  // Thirty students of rootfind: variants 1 to 10 three times each, the key's answers for the first
  // root, each answer of the later students made wrong; variant 10's students give only wrong answers,
  // and three give the final x values with the wrong sign.
  const key = JSON.parse(execFileSync(labkit, ["key", "rootfind", "1-10", "--format", "json"], { maxBuffer: 1 << 26 }));
  const columns = key.variants[0].ready_rows[0].columns;
  const lines = [["student", "variant", ...columns].join(",")];
  for (let s = 0; s < 30; ++s) {
    const variant = key.variants[s % 10];
    const values = variant.ready_rows[0].exact.map((x, j) => {
      const start = ["a", "b", "t0", "s1", "s2"].includes(columns[j]);
      if (start) return x;
      // A few with the wrong sign, so that the causes' histogram is drawn too.
      if (s % 10 === 3 && columns[j].endsWith("_x")) return String(-Number(x));
      return variant.variant === 10 || (j + s) % 7 === 0 ? String(Number(x) * 1.5 + 1) : x;
    });
    lines.push([`Student ${s + 1}`, variant.variant, ...values].join(","));
  }
  const classFile = join(folder, "class.csv");
  writeFileSync(classFile, lines.join("\n") + "\n");
  // In both languages: the Russian words are the longer.
  for (const language of ["ru", "en"]) {
    const report = join(folder, `report-${language}.html`);
    execFileSync(labkit, ["--lang", language, "grade", "rootfind", classFile, "--report", report], { stdio: "ignore" });
    for (const [view, width, height] of [["A4", Math.floor((210 - 2 * 15) * mm), 1100], ["phone", 390, 844]]) {
      const name = `${language} ${view}`;
      const page = await browser.newPage({ viewport: { width, height } });
      await page.goto(`file://${report}`);
      const result = await page.evaluate(() => {
        const charts = [...document.querySelectorAll("svg.chart")].map((svg) => {
          const box = svg.getBoundingClientRect();
          // A text of the chart that runs past its edges is cut off there.
          const cut = [...svg.querySelectorAll("text")].filter((t) => {
            const r = t.getBoundingClientRect();
            return r.left < box.left - 0.5 || r.right > box.right + 0.5 || r.top < box.top - 0.5;
          });
          return {
            width: box.width,
            bars: [...svg.querySelectorAll("rect")].filter((r) => r.getBoundingClientRect().height > 0).length,
            cut: cut.map((t) => t.textContent),
            title: svg.closest("figure")?.querySelector("figcaption")?.textContent ?? "",
          };
        });
        return {
          overflow: document.documentElement.scrollWidth - window.innerWidth,
          charts,
          // The tables' boxes that scroll: on paper their right part would be lost.
          scrolling: [...document.querySelectorAll(".table")].filter((d) => d.scrollWidth > d.clientWidth).length,
          totalLabels: [...document.querySelectorAll("svg.chart")][0].querySelectorAll("text.label").length,
          harder: [...document.querySelectorAll("tr.harder td:first-child")].map((td) => td.textContent),
        };
      });
      if (result.overflow > 0) failures.push(`${name}: the page is ${result.overflow} px wider than its window`);
      if (view === "A4" && result.scrolling > 0) failures.push(`${name}: ${result.scrolling} tables wider than the page`);
      // The totals' axis: the bounds of its ten bins, 0 to the maximum.
      if (result.totalLabels !== 11) failures.push(`${name}: the totals' axis has ${result.totalLabels} labels, not 11`);
      // The totals, one per answer that earns points (13 of rootfind's 18 columns) and the causes'.
      if (result.charts.length !== 15) failures.push(`${name}: ${result.charts.length} histograms, not 15`);
      for (const c of result.charts) {
        if (c.width < 100 || c.width > width) failures.push(`${name}: a histogram ${c.width} px wide`);
        if (c.bars === 0) failures.push(`${name}: a histogram without bars`);
        if (c.cut.length > 0) failures.push(`${name}: "${c.title}": its texts ${c.cut.join(", ")} cut off at its edges`);
        if (c.title === "") failures.push(`${name}: a histogram without its title`);
      }
      if (result.harder.join() !== "10") failures.push(`${name}: far harder variants ${result.harder.join()}, not 10`);
      if (view === "A4") {
        const pdf = await page.pdf({ preferCSSPageSize: true });
        const pages = pdfPages(pdf);
        if (pages < 1) failures.push("the printed report has no page");
      }
      await page.close();
    }
  }

  // Eighty variants of extremum: the variants' table goes on to the next printed page, its head
  // repeated there.
  const many = JSON.parse(execFileSync(labkit, ["key", "extremum", "1-80", "--format", "json"], { maxBuffer: 1 << 26 }));
  const rows = many.variants.map((v, s) => [`Student ${s + 1}`, v.variant, ...v.ready_rows[0].exact].join(","));
  const longClass = join(folder, "long.csv");
  writeFileSync(longClass, ["student,variant,x1,x2,f", ...rows].join("\n") + "\n");
  const longReport = join(folder, "long.html");
  execFileSync(labkit, ["--lang", "en", "grade", "extremum", longClass, "--report", longReport], { stdio: "ignore" });
  const page = await browser.newPage();
  await page.goto(`file://${longReport}`);
  const pdfFile = join(folder, "long.pdf");
  writeFileSync(pdfFile, await page.pdf({ preferCSSPageSize: true }));
  await page.close();
  const second = execFileSync("pdftotext", ["-f", "2", "-l", "2", "-layout", pdfFile, "-"], { encoding: "utf8" });
  if (!/^\s*variant\s+rows\s+facility/.test(second)) {
    failures.push(`the variants' table goes on to page 2 without its head: ${second.slice(0, 80)}`);
  }
}, "class report: within the window on A4 and a phone, every histogram drawn with its title, the tables whole on A4 and their head repeated on the next page, the hard variant marked");
