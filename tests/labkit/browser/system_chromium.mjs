// The system's Chromium driven by playwright-core, or the test is skipped (exit status 77) with
// the reason: no chromium on PATH, or playwright-core not installed; and the frame of every test
// of labkit's pages in it.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const SKIP = 77;

function findChromium() {
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {}
  }
  return null;
}

export async function launchOrSkip() {
  const executablePath = findChromium();
  if (!executablePath) {
    console.log("SKIPPED: no chromium on PATH; ./dev test installs Debian's chromium");
    process.exit(SKIP);
  }
  let chromium;
  try {
    ({ chromium } = await import("playwright-core"));
  } catch {
    console.log("SKIPPED: playwright-core is not installed here; ./dev test runs npm ci in tests");
    process.exit(SKIP);
  }
  return chromium.launch({ executablePath, args: ["--no-sandbox"] });
}

// Runs check(browser, folder, failures) in the system's Chromium with a temporary folder of its
// own; the browser and the folder are gone after it, whatever it threw. Then the failures it
// listed (exit status 1), or the line that says what held.
export async function checkInBrowser(name, check, held) {
  const browser = await launchOrSkip();
  const folder = mkdtempSync(join(tmpdir(), `labkit-${name}-browser-`));
  const failures = [];
  try {
    await check(browser, folder, failures);
  } finally {
    await browser.close();
    rmSync(folder, { recursive: true, force: true });
  }
  if (failures.length > 0) {
    console.error(failures.join("\n"));
    process.exit(1);
  }
  console.log(held);
}

// The pages of a printed PDF.
export function pdfPages(pdf) {
  return (pdf.toString("latin1").match(/\/Type\s*\/Page[^s]/g) || []).length;
}
