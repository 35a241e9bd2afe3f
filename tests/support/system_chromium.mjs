// Debian's Chromium (found on PATH, never downloaded) driven by the one playwright-core of
// tests/package.json: the browser of every browser test, the pages' (tests/web) and labkit's
// (tests/labkit/browser) alike.
import { spawnSync } from "node:child_process";

const kSkipped = 77;  // CTest's SKIP_RETURN_CODE of labkit's browser tests

export function systemChromium() {
  for (const name of ["chromium", "chromium-browser"]) {
    const found = spawnSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" });
    if (found.status === 0) return found.stdout.trim();
  }
  return null;
}

// The browser's path and playwright-core's launcher, or the reason a browser test cannot run here.
async function browserParts() {
  const executablePath = systemChromium();
  if (!executablePath) return { missing: "no chromium on PATH; ./dev test installs Debian's chromium" };
  try {
    const { chromium } = await import("playwright-core");
    return { executablePath, chromium };
  } catch {
    return { missing: "playwright-core is not installed here; ./dev test runs npm ci in tests" };
  }
}

// The system's Chromium, launched; what is missing is the test's failure.
export async function launch() {
  const { executablePath, chromium, missing } = await browserParts();
  if (missing) throw new Error(`cannot start the browser: ${missing}`);
  return chromium.launch({ executablePath, args: ["--no-sandbox"] });
}

// The system's Chromium, launched; where something is missing the test is skipped (exit status
// 77) with the reason.
export async function launchOrSkip() {
  const { executablePath, chromium, missing } = await browserParts();
  if (missing) {
    console.log(`SKIPPED: ${missing}`);
    process.exit(kSkipped);
  }
  return chromium.launch({ executablePath, args: ["--no-sandbox"] });
}
