// The HTML keys and sheets on a phone (390 x 844): laid out for the phone's width, never
// scrolled sideways as a whole, each screen with its 80 columns in sight, each table within the
// window (wider ones scroll in their own box), and the sheets' header and footer whole.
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
      return { layout: html.clientWidth, scroll: html.scrollWidth,
               out: [...sticksOut("pre"), ...sticksOut("header"), ...sticksOut("footer"), ...tablesOut] };
    });
    if (shown.layout !== width) failures.push(`${name}: laid out ${shown.layout} px wide, not the phone's ${width}`);
    if (shown.scroll > shown.layout) failures.push(`${name}: the page scrolls sideways (${shown.scroll} px)`);
    for (const out of shown.out) failures.push(`${name}: ${out} stands out of the window or is cut off`);
  }
}, "the keys and sheets on a phone: laid out for its width, every screen whole, every table within the window");
