// The frame of every test of labkit's pages in the system's Chromium (skipped, exit status 77,
// with the reason where it or playwright-core is missing), and what the tests read of a PDF.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launchOrSkip } from "../../support/system_chromium.mjs";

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
