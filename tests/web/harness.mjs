// What every browser test of the pages needs: the pages served from their folder over HTTP on
// localhost, the system's Chromium (launch), and the native programs run headless for the
// reference pages.
import { execFileSync, spawnSync } from "node:child_process";
import { createReadStream, existsSync, readFileSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize } from "node:path";
import assert from "node:assert/strict";

export { launch } from "../support/system_chromium.mjs";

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
      close: () => new Promise((done) => { server.close(done); server.closeAllConnections(); }),
    }));
  });
}

// Opens a program's page (in a browser or a context of one), with any request outside the page's
// own folder recorded. `search`: the address's query, such as "?lang=en".
export async function openProgram(browser, url, program, search = "") {
  const page = await browser.newPage();
  const foreign = [];
  page.on("request", (request) => { if (!request.url().startsWith(url)) foreign.push(request.url()); });
  await page.goto(url + program + ".html" + search);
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

// The WebAssembly of a program's page, which the page's script carries inside it.
export function pageWasm(site, program) {
  const script = readFileSync(`${site}/${program}.js`, "utf8");
  const inside = script.match(/data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)/);
  if (!inside) throw new Error(`${program}.js carries no WebAssembly`);
  return Buffer.from(inside[1], "base64");
}

// A page's screen and exit status after a session equal the native program's; its pages.
export async function expectSameAsNative(opener, url, nativeBuild, program, input) {
  const page = await openProgram(opener, url, program);
  const got = await runScript(page, input);
  const want = nativePages(`${nativeBuild}/${program}/${program}`, input);
  assert.deepEqual(page.foreignRequests, [], "the page fetches only from its own folder");
  await page.close();
  assert.equal(got.status, want.status, "exit status");
  if (got.pages !== want.pages) {
    const gotPages = got.pages.split("\f\n"), wantPages = want.pages.split("\f\n");
    const at = gotPages.findIndex((p, i) => p !== wantPages[i]);
    assert.equal(gotPages[at], wantPages[at], `page ${at + 1} of ${wantPages.length} differs`);
  }
  assert.equal(got.pages, want.pages);
  return got.pages;
}

// The rows of the screen as the page shows them.
export function screenRows(page) {
  return page.evaluate(() => window.frameTerminal.rowElements.map((row) => row.textContent.replace(/ +$/, "")));
}
export async function waitForRow(page, pattern) {
  await page.waitForFunction(
    (source) => window.frameTerminal.rowElements.some((row) => new RegExp(source).test(row.textContent.replace(/ +$/, ""))),
    pattern.source, { timeout: 10000 });
}
export async function typeLine(page, text) {
  await page.keyboard.type(text);
  await page.keyboard.press("Enter");
}
// The program's exit status once it has ended.
export async function exitStatus(page) {
  await page.waitForFunction(() => window.frameTerminal.exitStatus !== null);
  return page.evaluate(() => window.frameTerminal.exitStatus);
}
