// What every browser test needs: the pages served from their folder over HTTP on localhost,
// Debian's chromium (found on PATH, never downloaded) driven by playwright-core, and the native
// programs run headless for the reference pages.
import { execFileSync, spawnSync } from "node:child_process";
import { createReadStream, existsSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize } from "node:path";
import { chromium } from "playwright-core";

const kTypes = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
                 ".wasm": "application/wasm" };

// Serves the folder; resolves to { url, close }.
export function serve(folder) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, "http://localhost").pathname));
    const file = join(folder, path === "/" ? "index.html" : path);
    if (!file.startsWith(folder) || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { "Content-Type": kTypes[extname(file)] || "application/octet-stream" });
    createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => resolve({
      url: `http://127.0.0.1:${server.address().port}/`,
      close: () => new Promise((done) => server.close(done)),
    }));
  });
}

export function systemChromium() {
  const found = spawnSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" });
  return found.status === 0 ? found.stdout.trim() : null;
}

export async function launch() {
  return chromium.launch({ executablePath: systemChromium(), args: ["--no-sandbox"] });
}

// Opens a program's page, with any request outside the page's own folder recorded.
export async function openProgram(browser, url, program) {
  const page = await browser.newPage();
  const foreign = [];
  page.on("request", (request) => { if (!request.url().startsWith(url)) foreign.push(request.url()); });
  await page.goto(url + program + ".html");
  await page.waitForFunction(() => window.frameTerminal && window.frameTerminal.firstPromptMs !== null);
  page.foreignRequests = foreign;
  return page;
}

// Hands a whole session to the page and waits for the program to end; the kept pages.
export async function runScript(page, session) {
  await page.evaluate((text) => window.frameTerminal.script(text), session);
  await page.waitForFunction(() => window.frameTerminal.exitStatus !== null, null, { timeout: 120000 });
  return page.evaluate(() => ({ status: window.frameTerminal.exitStatus, pages: window.frameTerminal.pages.join("") }));
}

// The native program's headless pages for the same session.
export function nativePages(binary, session) {
  const run = spawnSync(binary, [], { input: session, encoding: "utf8", maxBuffer: 1 << 28 });
  return { status: run.status, pages: run.stdout };
}

export function sessionLines(tool, args) {
  return execFileSync(tool, args, { encoding: "utf8", maxBuffer: 1 << 28 });
}
