// The system's Chromium driven by playwright-core, or the test is skipped (exit status 77) with
// the reason: no chromium on PATH, or playwright-core not installed.
import { execFileSync } from "node:child_process";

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
