// The HTML keys and sheets on a phone (390 x 844): laid out for the phone's width, never
// scrolled sideways as a whole, each screen with its 80 columns in sight, each table within the
// window (wider ones scroll in their own box), the sheets' header and footer whole, and each
// plot's texts readable (9 px at least), within the plot's box and clear of one another.
//   node phone_pages.test.mjs LABKIT_BINARY
// Exit status 77 (skipped) when no Chromium is on PATH or playwright-core is not installed.
import { execFileSync } from "node:child_process";
import { join } from "node:path";
import { checkInBrowser } from "./browser_check.mjs";

const labkit = process.argv[2];

const documents = [
  ["--lang", "ru", "key", "rootfind", "1"],
  ["--lang", "en", "key", "expdata", "1"],  // tables wider than the portrait page
  ["--lang", "en", "key", "odesolve", "2"],
  ["--lang", "ru", "key", "odesolve", "8"],  // y values to -1.5E+09, the longest legend
  ["--lang", "ru", "sheets", "rootfind", "1"],
  ["--lang", "en", "sheets", "expdata", "1"],
];
await checkInBrowser("phone", async (browser, folder, failures) => {
  const width = 390;
  const page = await browser.newPage({ viewport: { width, height: 844 }, isMobile: true, hasTouch: true,
                                       deviceScaleFactor: 3 });
  for (const [k, args] of documents.entries()) {
    const name = args.slice(2, 4).join(" ") + ` (${args[1]})`;
    const file = join(folder, `${k}.html`);
    execFileSync(labkit, [...args, "--format", "html", "-o", file], { stdio: ["ignore", "ignore", "ignore"] });
    await page.goto(`file://${file}`);
    const shown = await page.evaluate(() => {
      const html = document.documentElement;
      const sticksOut = (selector) => [...document.querySelectorAll(selector)]
        .filter((e) => e.getBoundingClientRect().right > html.clientWidth + 0.5 || e.scrollWidth > e.clientWidth)
        .map((e) => `${selector} "${e.textContent.slice(0, 40)}"`);
      const tablesOut = [...document.querySelectorAll("table")]
        .map((t) => t.closest(".piece") ?? t)
        .filter((box) => box.getBoundingClientRect().right > html.clientWidth + 0.5)
        .map((box) => `a table "${box.textContent.slice(0, 40)}"`);
      const plotTexts = [...document.querySelectorAll("svg.plot")].flatMap((svg) => {
        const box = svg.getBoundingClientRect();
        const texts = [...svg.querySelectorAll("text")].map((t) => ({ text: t.textContent, rect: t.getBoundingClientRect(),
          px: parseFloat(getComputedStyle(t).fontSize) * svg.getScreenCTM().a }));
        const apart = (a, b) => a.right <= b.left + 0.5 || b.right <= a.left + 0.5 || a.bottom <= b.top + 0.5 ||
          b.bottom <= a.top + 0.5;
        return texts.flatMap((t, i) => [
          ...(t.px < 9 ? [`"${t.text}" ${t.px.toFixed(1)} px high`] : []),
          ...(t.rect.left < box.left - 0.5 || t.rect.right > box.right + 0.5 || t.rect.top < box.top - 0.5 ||
              t.rect.bottom > box.bottom + 0.5 ? [`"${t.text}" out of the plot's box`] : []),
          ...texts.slice(i + 1).filter((u) => !apart(t.rect, u.rect)).map((u) => `"${t.text}" over "${u.text}"`),
        ]);
      });
      return { layout: html.clientWidth, scroll: html.scrollWidth, plotTexts,
               out: [...sticksOut("pre"), ...sticksOut("header"), ...sticksOut("footer"), ...tablesOut] };
    });
    if (shown.layout !== width) failures.push(`${name}: laid out ${shown.layout} px wide, not the phone's ${width}`);
    if (shown.scroll > shown.layout) failures.push(`${name}: the page scrolls sideways (${shown.scroll} px)`);
    for (const out of shown.out) failures.push(`${name}: ${out} stands out of the window or is cut off`);
    for (const text of shown.plotTexts) failures.push(`${name}: a plot's ${text}`);
  }
}, "the keys and sheets on a phone: laid out for its width, every screen whole, every table within the window, " +
   "every plot's texts readable and apart");
