// Benchmark figures of the program pages in the system's chromium:
//   bytes per page (html and its script with the WebAssembly inside, and gzipped), time from page
//   load to the first prompt,
//   time from a key event to the redrawn screen, cycles per second of a headless loop in the
//   page against the native program.
// usage: node bench/web.mjs NATIVE_BUILD_DIR SITE_DIR   (./dev web bench)
import { readFileSync } from "node:fs";
import { gzipSync } from "node:zlib";

import * as harness from "../tests/web/harness.mjs";

const [nativeBuild, site] = process.argv.slice(2);
const programs = ["expdata", "extremum", "odesolve", "linsys", "rootfind", "newtonsys"];
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => (bytes / 1024).toFixed(1) + " KB";

// Each page is its HTML and its script with the WebAssembly inside, plus the files the pages share.
const kPageGoalBytes = 400 * 1024, kFirstPromptGoalMs = 300;
const shared = ["page_catalogues.js", "page_texts.js", "screen_fit.js", "keypad.js", "terminal.js", "offline.js", "terminal.css"];
const sharedBytes = shared.reduce((sum, file) => sum + readFileSync(`${site}/${file}`).length, 0);
console.log(`== bytes per page (html + script with its WebAssembly; goal under ${kb(kPageGoalBytes)}) ==`);
for (const program of programs) {
  const html = readFileSync(`${site}/${program}.html`), js = readFileSync(`${site}/${program}.js`);
  const raw = html.length + js.length, packed = gzipSync(html).length + gzipSync(js).length;
  console.log(`${program.padEnd(10)} ${kb(raw + sharedBytes)} with the shared files (its own ${kb(raw)}, gzip ${kb(packed)})` +
              (raw + sharedBytes > kPageGoalBytes ? "  OVER THE GOAL" : ""));
}
console.log(`shared page scripts and style: ${kb(sharedBytes)}`);

const server = await harness.serve(site);
const browser = await harness.launch();

console.log(`== page load to first prompt (median of 7 loads; goal under ${kFirstPromptGoalMs} ms) ==`);
for (const program of programs) {
  const times = [];
  for (let i = 0; i < 7; ++i) {
    const page = await harness.openProgram(browser, server.url, program);
    times.push(await page.evaluate(() => window.frameTerminal.firstPromptMs));
    await page.close();
  }
  console.log(`${program.padEnd(10)} ${median(times).toFixed(1)} ms` +
              (median(times) > kFirstPromptGoalMs ? "  OVER THE GOAL" : ""));
}

console.log("== key event to redrawn screen (odesolve, 40 keys) ==");
{
  const page = await harness.openProgram(browser, server.url, "odesolve");
  await page.focus("#keys");
  for (let i = 0; i < 20; ++i) {
    await page.keyboard.press(String(i % 10));
    await page.keyboard.press("Backspace");
  }
  const delays = await page.evaluate(() => window.frameTerminal.keyToRedrawMs);
  console.log(`median ${median(delays).toFixed(2)} ms, worst ${Math.max(...delays).toFixed(2)} ms`);
  await page.close();
}

console.log("== cycles per second, headless loop of 2000 variants ==");
for (const program of ["odesolve", "linsys", "expdata"]) {
  const variants = Array.from({ length: 2000 }, (_, i) => String(i + 1));
  const session = harness.sessionLines(`${nativeBuild}/tests/web/web_session`, [program, "normal", ...variants]);
  const page = await harness.openProgram(browser, server.url, program);
  const start = Date.now();
  await harness.runScript(page, session);
  const pageSeconds = (Date.now() - start) / 1000;
  await page.close();
  const nativeStart = process.hrtime.bigint();
  harness.nativePages(`${nativeBuild}/${program}/${program}`, session);
  const nativeSeconds = Number(process.hrtime.bigint() - nativeStart) / 1e9;
  const pageRate = 2000 / pageSeconds, nativeRate = 2000 / nativeSeconds;
  console.log(`${program.padEnd(10)} page ${pageRate.toFixed(0)}/s, native ${nativeRate.toFixed(0)}/s ` +
              `(page at ${(100 * pageRate / nativeRate).toFixed(0)}% of native)`);
}

await browser.close();
await server.close();
