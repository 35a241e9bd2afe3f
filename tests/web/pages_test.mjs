// The program pages in the system's chromium: the same screens as the native headless programs
// for many variants, the keys in the page, and the public build without the check mode.
// Run by tests/web/run, which sets WEB_NATIVE_BUILD, WEB_SITE and WEB_PUBLIC_SITE.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import * as harness from "./harness.mjs";

const nativeBuild = process.env.WEB_NATIVE_BUILD;
const site = process.env.WEB_SITE;
const publicSite = process.env.WEB_PUBLIC_SITE;
const checkCode = process.env.WEB_CHECK_CODE || "70968";

const kPrograms = ["expdata", "extremum", "odesolve", "linsys", "rootfind", "newtonsys"];
const kCheckPrograms = ["expdata", "extremum", "odesolve", "rootfind"];

// Fifty variants: small ones, large ones up to the float's whole numbers, fractions, and the
// neighbours of the check-mode code (the code itself is an ordinary variant only in linsys).
const kVariants = [];
for (let v = 1; v <= 30; ++v) kVariants.push(String(v));
kVariants.push("99", "100", "257", "999", "1000", "4096", "12345", "32767", "32768", "65535", "65536",
               String(Number(checkCode) - 1), String(Number(checkCode) + 1), "99999", "1000000", "16777215",
               "2.5", "0.75", "123.125", "7E3");

let server, browser, publicServer;
before(async () => {
  server = await harness.serve(site);
  publicServer = await harness.serve(publicSite);
  browser = await harness.launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
  await publicServer?.close();
});

function session(program, mode, variants) {
  return harness.sessionLines(`${nativeBuild}/tests/web/web_session`, [program, mode, ...variants]);
}

function expectSameAsNative(program, input) {
  return harness.expectSameAsNative(browser, server.url, nativeBuild, program, input);
}

// The residual rows of the pages: "... невязка = value".
function residualRows(pages) {
  return pages.split("\n").filter((row) => /евязка[^=]*=/.test(row));
}

describe("identity with the native headless pages", () => {
  // newtonsys reads its variant number in a whole-number field.
  const wholeVariants = [...kVariants.filter((v) => /^\d+$/.test(v)), "31", "32", "33", "34", "35"];
  for (const program of kPrograms) {
    const variants = { linsys: [...kVariants, checkCode], newtonsys: wholeVariants }[program] || kVariants;
    test(`${program}, normal mode`, () => expectSameAsNative(program, session(program, "normal", variants)));
  }
  for (const program of kCheckPrograms)
    test(`${program}, check mode`, () => expectSameAsNative(program, session(program, "check", kVariants)));
  // The key's answers from the cores: every residual is 0, in the page as natively; moved off a
  // little they are not.
  for (const program of kCheckPrograms) {
    test(`${program}, check mode with the key's answers`, async () => {
      const rows = residualRows(await expectSameAsNative(program, session(program, "key", kVariants)));
      assert.ok(rows.length >= kVariants.length);
      for (const row of rows) assert.match(row, /= +0$/);
    });
    test(`${program}, check mode with perturbed answers`, async () => {
      const rows = residualRows(await expectSameAsNative(program, session(program, "perturbed", kVariants)));
      assert.ok(rows.some((row) => !/= +0$/.test(row)));
    });
  }
});

const { screenRows, waitForRow, typeLine, exitStatus } = harness;
async function openForKeys(program, url = server.url, search = "") {
  const page = await harness.openProgram(browser, url, program, search);
  await page.focus("#keys");
  return page;
}

describe("keys in the page", () => {
  test("Backspace mends the typed variant before Enter", async () => {
    const page = await openForKeys("odesolve");
    await page.keyboard.type("12");
    await page.keyboard.press("Backspace");
    await typeLine(page, "3");
    await waitForRow(page, /Ваpиант N +13$/);
    await page.close();
  });

  test("an on-screen keyboard's text and deletion, without key codes", async () => {
    const page = await openForKeys("extremum");
    await page.keyboard.insertText("48");  // an input event alone, as tablets send it
    await page.evaluate(() => {
      const keys = document.getElementById("keys");
      keys.value = "";
      keys.dispatchEvent(new InputEvent("input", { inputType: "deleteContentBackward" }));
    });
    await page.keyboard.insertText("6");
    await page.evaluate(() => {
      document.getElementById("keys").dispatchEvent(new InputEvent("input", { inputType: "insertLineBreak" }));
    });
    await waitForRow(page, /Ваpиант N +46$/);
    await page.close();
  });

  test("a refused line shows Redo from start and the prompt again", async () => {
    const page = await openForKeys("linsys");
    await typeLine(page, "1x");
    await waitForRow(page, /^Redo from start$/);
    const rows = await screenRows(page);
    const redo = rows.indexOf("Redo from start");
    assert.match(rows[redo + 1], /Номеp ваpианта =/);
    await typeLine(page, "5");
    await waitForRow(page, /Ваpиант N +5$/);
    await page.close();
  });

  test("Ctrl+Break ends the program and the page offers a restart", async () => {
    const page = await openForKeys("rootfind", server.url, "?lang=en");
    await page.keyboard.type("4");
    await page.keyboard.press("Control+Pause");
    assert.equal(await exitStatus(page), 130);
    assert.match(await page.textContent("#status"), /broken off.*Restart/);
    await page.close();
  });

  test("the Break button ends newtonsys, which ignores Ctrl+C", async () => {
    const page = await openForKeys("newtonsys");
    await page.keyboard.press("Control+C");
    await typeLine(page, "5");
    await waitForRow(page, /Номер группы/);
    assert.equal(await page.evaluate(() => window.frameTerminal.exitStatus), null);
    await page.click("#break");
    assert.equal(await exitStatus(page), 130);
    await page.close();
  });

  test("Esc ends newtonsys after an assignment", async () => {
    const page = await openForKeys("newtonsys");
    for (const field of ["5", "12", "3"]) await typeLine(page, field);
    await waitForRow(page, /Начальное приближение/);
    await page.keyboard.press("Escape");
    assert.equal(await exitStatus(page), 0);
    await page.close();
  });
});

describe("the screen in the page", () => {
  test("rows one line high, so box-drawing characters join, and the cursor in the model's cell", async () => {
    const page = await harness.openProgram(browser, server.url, "odesolve");
    const shown = await page.evaluate(() => {
      const rows = window.frameTerminal.rowElements;
      const probe = rows[24].appendChild(document.createElement("span"));
      probe.textContent = "\u2502".repeat(80);
      const cell = probe.getBoundingClientRect().width / 80;
      probe.remove();
      const cursor = document.querySelector(".cursor").getBoundingClientRect();
      const first = rows[0].getBoundingClientRect(), second = rows[1].getBoundingClientRect();
      return { cell, pitch: second.top - first.top, fontSize: parseFloat(getComputedStyle(rows[0]).fontSize),
               column: (cursor.left - first.left) / cell + 1, row: (cursor.top - first.top) / (second.top - first.top) + 1 };
    });
    assert.equal(shown.pitch, shown.fontSize);
    // The prompt "Номеp ваpианта = " at row 2, column 30: the cursor after it.
    assert.ok(Math.abs(shown.column - 47) < 0.01, `cursor column ${shown.column}`);
    assert.ok(Math.abs(shown.row - 2) < 0.01, `cursor row ${shown.row}`);
    await page.close();
  });
});

describe("the public build", () => {
  // The code as the programs hold it: a single-precision constant, little-endian.
  function codeBytes() {
    const bytes = Buffer.alloc(4);
    bytes.writeFloatLE(Number(checkCode));
    return bytes;
  }

  test("carries no check-mode code, which the default build does", () => {
    for (const program of kCheckPrograms) {
      assert.equal(harness.pageWasm(publicSite, program).includes(codeBytes()), false, program);
      assert.equal(harness.pageWasm(site, program).includes(codeBytes()), true, program);
    }
  });

  test("takes the check-mode code as an ordinary variant", async () => {
    const page = await openForKeys("odesolve", publicServer.url);
    await typeLine(page, checkCode);
    await waitForRow(page, new RegExp(`Ваpиант N +${checkCode}$`));
    const rows = await screenRows(page);
    assert.equal(rows.some((row) => row.includes("для пpовеpки")), false);
    await page.close();
  });
});
