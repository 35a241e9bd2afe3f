// A screenshot of a program's web page with a variant typed, once its screen shows the
// assignment: the picture of the web edition in the README.
//   node docs/browser-screen.mjs SITE_DIR PROGRAM VARIANT OUT.png
import { launch, openProgram, serve, typeLine, waitForRow } from "../tests/web/harness.mjs";

const [site, program, variant, out] = process.argv.slice(2);
const server = await serve(site);
const browser = await launch();
try {
  const context = await browser.newContext({ viewport: { width: 1000, height: 700 } });
  const page = await openProgram(context, server.url, program);
  await typeLine(page, variant);
  await waitForRow(page, /ZU-ZIRU/);
  await page.waitForTimeout(300);  // the cursor's blink and the fonts settled
  await page.screenshot({ path: out });
} finally {
  await browser.close();
  await server.close();
}
