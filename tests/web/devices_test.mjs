// The pages on a phone (390 x 844, touch) and on a desktop (1280 x 800): the screen fits with all
// 80 columns and still equals the native program's; the keypad of a touch device types what a
// phone's keyboard lacks; the end of a program is final until Restart.
// Run by tests/web/run, which sets WEB_NATIVE_BUILD and WEB_SITE.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import * as harness from "./harness.mjs";

const nativeBuild = process.env.WEB_NATIVE_BUILD;
const site = process.env.WEB_SITE;
const checkCode = process.env.WEB_CHECK_CODE || "70968";
const kPrograms = ["expdata", "extremum", "odesolve", "linsys", "rootfind", "newtonsys"];
const kDevices = {
  phone: { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 },
  "phone in landscape": { viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 },
  desktop: { viewport: { width: 1280, height: 800 } },
};
const kSmallPhone = { viewport: { width: 320, height: 568 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };

let server, browser;
before(async () => {
  server = await harness.serve(site);
  browser = await harness.launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// Taps the keypad's keys that send these bytes, one key a byte, as a finger does.
async function tapKeys(page, bytes) {
  for (const byte of bytes) {
    const box = await page.evaluate((wanted) => {
      const key = [...document.querySelectorAll("#keypad button")].find((button) => button.dataset.bytes === wanted);
      if (!key) return null;
      const { x, y, width, height } = key.getBoundingClientRect();
      return { x: x + width / 2, y: y + height / 2 };
    }, byte);
    assert.ok(box, `a key for ${JSON.stringify(byte)}`);
    await page.touchscreen.tap(box.x, box.y);
  }
}

// Where the page lays out each column of row 1, against the layout viewport.
function rowOneInView(page) {
  return page.evaluate(() => {
    const root = document.documentElement;
    const text = window.frameTerminal.rowElements[0].firstChild;
    const range = document.createRange();
    const outside = [];
    for (let column = 0; column < 80; ++column) {
      range.setStart(text, column);
      range.setEnd(text, column + 1);
      const box = range.getBoundingClientRect();
      if (box.left < 0 || box.right > root.clientWidth || box.width <= 0) outside.push(column + 1);
    }
    return { columns: text.length, outside, scrollWidth: root.scrollWidth, clientWidth: root.clientWidth };
  });
}

for (const [device, options] of Object.entries(kDevices)) {
  describe(`on a ${device}`, () => {
    let context;
    before(async () => { context = await browser.newContext(options); });
    after(async () => { await context?.close(); });

    for (const program of kPrograms) {
      test(`${program}: all 80 columns in sight, no scrolling sideways, the native screens`, async () => {
        const session = harness.sessionLines(`${nativeBuild}/tests/web/web_session`,
                                             [program, "normal", "7", "12", "16777215"]);
        await harness.expectSameAsNative(context, server.url, nativeBuild, program, session);
        const page = await harness.openProgram(context, server.url, program);
        await harness.runScript(page, session);
        const shown = await rowOneInView(page);
        await page.close();
        assert.equal(shown.columns, 80);
        assert.deepEqual(shown.outside, [], "columns of row 1 outside the viewport");
        assert.ok(shown.scrollWidth <= shown.clientWidth, `scroll width ${shown.scrollWidth} in ${shown.clientWidth}`);
      });
    }

    test("the keypad is there on touch alone, and the whole screen and keypad are in sight", async () => {
      const page = await harness.openProgram(context, server.url, "newtonsys");
      const layout = await page.evaluate(() => {
        const keypad = document.getElementById("keypad"), screen = document.getElementById("screen");
        const inView = (box) => box.left >= 0 && box.right <= document.documentElement.clientWidth;
        return { keypad: !keypad.hidden, keys: [...keypad.querySelectorAll("button")].map((b) => b.dataset.bytes),
                 screenInView: inView(screen.getBoundingClientRect()), keypadInView: inView(keypad.getBoundingClientRect()) };
      });
      await page.close();
      assert.equal(layout.keypad, Boolean(options.hasTouch));
      assert.ok(layout.screenInView);
      if (options.hasTouch) {
        assert.ok(layout.keypadInView);
        assert.deepEqual(layout.keys.sort(), [..."0123456789", "-", ".", "E", "\r", "\x7f", "\x1b", "\x1c"].sort());
      }
    });
  });
}

describe("the fit to the window", () => {
  test("from 320 px wide, again on a turn of the phone, and pinch-zoom left free", async () => {
    const context = await browser.newContext(kSmallPhone);
    const page = await harness.openProgram(context, server.url, "rootfind");
    await harness.runScript(page, "7\n0\n");
    const portrait = await rowOneInView(page);
    assert.deepEqual(portrait.outside, []);
    await page.setViewportSize({ width: 568, height: 320 });
    await page.waitForFunction(() => document.querySelector("#screen").getBoundingClientRect().height <= 320);
    const landscape = await rowOneInView(page);
    assert.deepEqual(landscape.outside, []);
    assert.ok(landscape.scrollWidth <= landscape.clientWidth);
    const viewport = await page.getAttribute('meta[name="viewport"]', "content");
    assert.doesNotMatch(viewport, /user-scalable|maximum-scale/);
    await context.close();
  });
});

describe("the keypad of a touch device", () => {
  let context;
  before(async () => { context = await browser.newContext(kDevices.phone); });
  after(async () => { await context?.close(); });


  test("types a negative number with an exponent at a number prompt, and edits it", async () => {
    const page = await harness.openProgram(context, server.url, "odesolve");
    await tapKeys(page, checkCode + "\r7\r");
    await harness.waitForRow(page, /разбиениях:$/);
    await tapKeys(page, "-4.6255\x7fE-1");
    await harness.waitForRow(page, /разбиениях: -4\.625E-1$/);
    await tapKeys(page, "\r");
    await harness.waitForRow(page, /20 разбиениях:$/);  // taken: the next answer's prompt
    const rows = await harness.screenRows(page);
    assert.equal(rows.includes("Redo from start"), false);
    await page.close();
  });

  test("has no Esc where Esc ends nothing", async () => {
    const page = await harness.openProgram(context, server.url, "rootfind");
    assert.equal(await page.evaluate(() => [...document.querySelectorAll("#keypad button")]
      .some((button) => button.dataset.bytes === "\x1b")), false);
    await page.close();
  });

  test("its Esc ends newtonsys after an assignment", async () => {
    const page = await harness.openProgram(context, server.url, "newtonsys");
    await tapKeys(page, "5\r12\r3\r");
    await harness.waitForRow(page, /Начальное приближение/);
    await tapKeys(page, "\x1b");
    assert.equal(await harness.exitStatus(page), 0);
    await page.close();
  });

  test("its break ends the program", async () => {
    const page = await harness.openProgram(context, server.url, "linsys");
    await tapKeys(page, "4\x1c");
    assert.equal(await harness.exitStatus(page), 130);
    await page.close();
  });
});

describe("the end of a program", () => {
  test("keys typed after the end do nothing; Restart starts the program again", async () => {
    const page = await harness.openProgram(browser, server.url, "odesolve", "?lang=en");
    await page.focus("#keys");
    await harness.typeLine(page, "0");
    assert.equal(await harness.exitStatus(page), 0);
    assert.match(await page.textContent("#status"), /has ended\. Restart starts it again\./);
    await page.evaluate(() => { window.sameLoad = true; });
    assert.notEqual(await page.evaluate(() => document.activeElement.id), "restart");
    await harness.typeLine(page, "0");
    await page.keyboard.press("Space");
    await harness.typeLine(page, "7");
    await page.waitForTimeout(300);
    assert.equal(await page.evaluate(() => window.sameLoad), true, "the page was not reloaded");
    assert.equal(await page.evaluate(() => window.frameTerminal.queue.length), 0);
    await page.click("#restart");
    await page.waitForFunction(() => window.frameTerminal && window.frameTerminal.firstPromptMs !== null);
    assert.equal(await page.evaluate(() => window.sameLoad), undefined);
    assert.equal(await page.evaluate(() => window.frameTerminal.exitStatus), null);
    await page.close();
  });

  test("a tapped Restart starts it again on a phone", async () => {
    const context = await browser.newContext(kDevices.phone);
    const page = await harness.openProgram(context, server.url, "newtonsys");
    await tapKeys(page, "\x1c");
    assert.equal(await harness.exitStatus(page), 130);
    assert.equal(await page.locator("#keypad button:not([disabled])").count(), 0, "the keypad is off");
    await page.tap("#restart");
    await page.waitForFunction(() => window.frameTerminal && window.frameTerminal.exitStatus === null &&
                               window.frameTerminal.firstPromptMs !== null);
    await context.close();
  });
});
