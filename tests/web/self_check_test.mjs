// The self-check page (the SELFCHECK build): for the same tables it gives the first slip, its
// likely cause and the data set that `labkit trace --table` gives, marks each unreadable cell in
// place with labkit's reason, shows no value the method computes, and fits a phone. The other
// builds have no such page.
// Run by tests/web/run, which sets WEB_NATIVE_BUILD, WEB_SITE, WEB_PUBLIC_SITE and WEB_SELFCHECK_SITE.
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import * as harness from "./harness.mjs";

const labkit = `${process.env.WEB_NATIVE_BUILD}/labkit/labkit`;
const site = process.env.WEB_SELFCHECK_SITE;
const work = mkdtempSync(join(tmpdir(), "self-check-"));

// The bisection tables computed apart from labkit (tests/labkit/fixtures/hand_bisection.py).
const kHandTables = Object.fromEntries(
  [...readFileSync(new URL("../labkit/fixtures/hand_bisection_tables.h", import.meta.url), "utf8")
    .matchAll(/inline const char\* (\w+) = (".*");/g)].map(([, name, text]) => [name, JSON.parse(text)]));

// The Euler tables computed apart from labkit (tests/labkit/fixtures/hand_euler.py), by variant,
// data set, method, n and decimals: "2 printed simple 4 3".
const kHandEulerTables = Object.fromEntries(
  [...readFileSync(new URL("../labkit/fixtures/hand_euler_tables.h", import.meta.url), "utf8")
    .matchAll(/\{"(\w+)", "(\w+)", "(\w+)", "(\w+)", (\d+), (".*")\},/g)]
    .map(([, variant, data, method, n, decimals, text]) => [`${variant} ${data} ${method} ${n} ${decimals}`,
                                                          JSON.parse(text)]));

// The Euler tables with one known mistake made by hand (tests/labkit/fixtures/hand_causes.py): by
// method and cause, the table and labkit trace's arguments.
const kHandEulerCauses = Object.fromEntries(
  [...readFileSync(new URL("../labkit/fixtures/hand_cause_tables.h", import.meta.url), "utf8")
    .matchAll(/\{"(\w+)", "odesolve (\w+) --n (\w+) --method \w+", "(\w+)", \d+, "[^"]*",\s*(".*")\},/g)]
    .map(([, method, variant, steps, cause, text]) => [`${method} ${cause}`,
                                                      { task: { program: "odesolve", variant, method, steps, start: [] },
                                                        csv: JSON.parse(text) }]));

// The task of a table: labkit trace's arguments and the page's fields alike.
function traceArguments(task) {
  const numbers = task.faculty ? ["--faculty", task.faculty, "--group", task.group] : [];
  const steps = task.steps ? ["--n", task.steps] : [];
  return [task.program, task.variant, "--method", task.method, ...numbers, ...steps, ...task.start];
}

// The cells of a CSV's lines (a cell in double quotes may hold commas; a doubled quote is one).
function csvRows(csv) {
  return csv.trimEnd().split("\n").map((line) =>
    [...line.matchAll(/(?:^|,)("(?:[^"]|"")*"|[^,]*)/g)].map(([, cell]) =>
      cell.startsWith('"') ? cell.slice(1, -1).replaceAll('""', '"') : cell));
}

// The lines of a CSV from its cells, a cell with a comma or a quote in double quotes.
function csvText(rows) {
  const cell = (text) => (/[",]/.test(text) ? `"${text.replaceAll('"', '""')}"` : text);
  return rows.map((row) => row.map(cell).join(",")).join("\n") + "\n";
}

// The program's own run from the start data, each value written to `decimals` places: a table as
// a careful student writes it (the rows the check compares alone, without a closing row).
function ownRun(task, decimals) {
  const table = JSON.parse(execFileSync(labkit, ["trace", ...traceArguments(task), "--format", "json"],
                                        { encoding: "utf8" })).tables[0];
  const numbers = table.columns.map((name, k) => k).filter((k) => k > 0 && table.columns[k] !== "move");
  const value = (cell) => (cell !== null && typeof cell === "object" ? cell.value : cell);
  const rows = table.rows.filter((row) => numbers.every((k) => row[k] !== null))
    .map((row) => numbers.map((k) => value(row[k]).toFixed(decimals)));
  return ["N," + numbers.map((k) => table.columns[k]).join(","),
          ...rows.map((row, r) => [r + (task.program === "rootfind" ? 1 : 0), ...row].join(","))].join("\n") + "\n";
}

// The table with one cell changed: `row` counts from 0 below the header.
function planted(csv, row, column, text) {
  const rows = csvRows(csv);
  rows[row + 1][rows[0].indexOf(column)] = text;
  return csvText(rows);
}

// labkit trace's check of the table: its JSON with the first slip's line of its text report, or
// its message where the table cannot be read.
function nativeCheck(task, csv, language = "en") {
  const file = join(work, "table.csv");
  writeFileSync(file, csv);
  const check = (format) => spawnSync(labkit, ["--lang", language, "trace", ...traceArguments(task), "--table", file,
                                               "--format", format], { encoding: "utf8" });
  const json = check("json");
  if (json.status === 2) return { message: json.stderr };
  // The first slip's paragraph, wrapped for a terminal, rejoined: the counts' paragraph follows it.
  const text = check("text").stdout.split("\n");
  const at = text.findIndex((line) => /^(First slip|Первая ошибка): /.test(line));
  const end = text.findIndex((line, k) => k > at && /^\d/.test(line));
  const firstSlipLine = at < 0 ? undefined : text.slice(at, end).join(" ");
  return { ...JSON.parse(json.stdout), firstSlipLine };
}

let server, browser;
before(async () => {
  server = await harness.serve(site);
  browser = await harness.launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
  rmSync(work, { recursive: true, force: true });
});

// The page, each question whether to replace a typed table answered yes (replacing = true), no
// (false), or left to the test (null).
async function openPage(options = {}, search = "?lang=en", replacing = true) {
  const page = await browser.newPage(options);
  if (replacing !== null) page.on("dialog", (dialog) => (replacing ? dialog.accept() : dialog.dismiss()));
  await page.goto(server.url + "self_check.html" + search);
  await page.waitForFunction(() => window.selfCheck && window.selfCheck.ready);
  return page;
}

// Types the task and the table (a CSV with N first) into the page as a student does, and checks it.
// A table of a known length (odesolve's) stands laid out whole: the rows the CSV leaves out stay empty.
async function typeAndCheck(page, task, csv, comma = false) {
  await page.selectOption("#program", task.program);
  await page.selectOption("#method", task.method);
  if (task.faculty) {
    await page.fill("#faculty", task.faculty);
    await page.fill("#group", task.group);
  }
  await page.fill("#variant", task.variant);
  assert.equal(await page.isVisible("#steps"), Boolean(task.steps), "the choice of n is there for odesolve alone");
  if (task.steps) await page.selectOption("#steps", task.steps);
  assert.equal(await page.isVisible("#start"), !task.steps, "odesolve takes no typed start data");
  if (!task.steps) await page.fill("#start", task.start.join(" "));
  await page.click("#make");
  await page.waitForSelector("#table-part:not([hidden])");
  const [header, ...rows] = csvRows(csv);
  const heads = await page.$$eval("#table th", (cells) => cells.map((cell) => cell.textContent));
  assert.deepEqual(heads, header, "the page's head is the table's");
  if (task.steps) {
    assert.equal(await page.$$eval("#table tbody tr", (trs) => trs.length), Number(task.steps) + 1);
  } else {
    while (await page.$$eval("#table tbody tr", (trs) => trs.length) > rows.length) await page.click("#remove-row");
    while (await page.$$eval("#table tbody tr", (trs) => trs.length) < rows.length) await page.click("#add-row");
  }
  for (let r = 0; r < rows.length; ++r) {
    assert.equal(await page.innerText(`#table tbody tr:nth-child(${r + 1}) td.n`), rows[r][0], "the row's N");
    for (let k = 1; k < header.length; ++k) {
      if (rows[r][k] === "") continue;
      await page.fill(`#table tbody tr:nth-child(${r + 1}) td:nth-child(${k + 1}) input`,
                      comma ? rows[r][k].replace(".", ",") : rows[r][k]);
    }
  }
  const before = await textBesideReport(page);
  await page.click("#check");
  await page.waitForSelector("#report p");
  return { before, report: await page.innerText("#report") };
}

// The page's text, the report left out.
function textBesideReport(page) {
  return page.evaluate(() => {
    const main = document.querySelector("main").cloneNode(true);
    main.querySelector("#report").remove();
    return main.textContent;
  });
}

const kRootfind2 = { program: "rootfind", variant: "2", method: "bisection", start: ["0", "2"] };
const kRootfind1 = { program: "rootfind", variant: "1", method: "bisection", start: ["-5", "-4.5"] };
const kTangents = { program: "rootfind", variant: "2", method: "tangents", start: ["3"] };
const kSecants = { program: "rootfind", variant: "3", method: "secants", start: ["2", "3"] };
const kGaussSeidel = { program: "linsys", variant: "1", method: "gauss-seidel", start: [] };
const kSteepest = { program: "extremum", variant: "1", method: "steepest", start: [] };
const kNewton = { program: "newtonsys", faculty: "3", group: "21", variant: "7", method: "newton-raphson", start: [] };
const kEuler = (variant, method, steps) => ({ program: "odesolve", variant, method, steps, start: [] });
const kEulerCause = (name) => [`${name} (an Euler table by hand)`, kHandEulerCauses[name].task,
                               () => kHandEulerCauses[name].csv];

const kCases = [
  ["bisection from the printed coefficients, right", kRootfind2, () => kHandTables.kVariant2Printed3Decimals],
  ["bisection with B slipped in row 3", kRootfind2, () => planted(kHandTables.kVariant2Printed3Decimals, 2, "B", "2.500")],
  ["bisection with f(X) slipped in row 2", kRootfind2, () => planted(kHandTables.kVariant2Printed3Decimals, 1, "f(X)", "0.578")],
  ["bisection with the sign of f(X) lost in row 2", kRootfind2,
   () => planted(kHandTables.kVariant2Printed3Decimals, 1, "f(X)", "-0.487")],
  ["bisection from the stored coefficients", kRootfind1, () => kHandTables.kVariant1Stored4Decimals],
  ["tangents with f'(X) slipped in row 2", kTangents, () => planted(ownRun(kTangents, 4), 1, "f'(X)", "7.1320")],
  ["secants, right", kSecants, () => ownRun(kSecants, 5)],
  ["Gauss-Seidel with x3 slipped in row 2", kGaussSeidel, () => planted(ownRun(kGaussSeidel, 4), 2, "x3", "2.5000")],
  ["steepest descent with T slipped in row 1", kSteepest, () => planted(ownRun(kSteepest, 4), 1, "T", "0.4185")],
  ["Newton-Raphson, right", kNewton, () => ownRun(kNewton, 6)],
  // odesolve: rows N = 0 ... n - 1, and the last row of X and Y alone where the student writes it.
  ["simple Euler, n = 4, right", kEuler("2", "simple", "4"), () => kHandEulerTables["2 printed simple 4 3"]],
  ["modified Euler, n = 20, right, without its last row", kEuler("3", "modified", "20"),
   () => kHandEulerTables["3 printed modified 20 4"].trimEnd().split("\n").slice(0, -1).join("\n") + "\n"],
  ["modified Euler from the stored data", kEuler("2", "modified", "4"), () => kHandEulerTables["2 stored modified 4 4"]],
  ["simple Euler with the last Y slipped", kEuler("2", "simple", "20"),
   () => planted(kHandEulerTables["2 printed simple 20 3"], 20, "Y", "1.634")],
  kEulerCause("simple step_size"),
  kEulerCause("simple slope_point"),
  kEulerCause("modified step_size"),
  kEulerCause("modified slope_point"),
  kEulerCause("modified simple_update"),
  // Typed with decimal commas, as a ";" file of such a locale holds them.
  ["bisection with decimal commas and B slipped in row 3", kRootfind2,
   () => planted(kHandTables.kVariant2Printed3Decimals, 2, "B", "2.500"), true],
  ["modified Euler with decimal commas and f(x1,y1) slipped in row 2", kEuler("2", "modified", "4"),
   () => planted(kHandEulerTables["2 printed modified 4 3"], 2, "f(x1,y1)", "0.198"), true],
];

// A table of decimal points as a ";" file with decimal commas.
const withCommas = (csv) => csvRows(csv).map((row) => row.join(";").replaceAll(".", ",")).join("\n") + "\n";

// The texts an expected value could show as: labkit's shortest form and its forms to 2-6 places.
function valueForms(value) {
  const forms = [String(value), ...[2, 3, 4, 5, 6].map((places) => value.toFixed(places))];
  return forms.filter((form) => /[.e]/.test(form) && /[1-9]/.test(form));
}

// One case of the first slip test below: the page's report against labkit's for the same table.
async function checkCase(page, name, task, table, comma = false) {
  const csv = table();
  const native = nativeCheck(task, comma ? withCommas(csv) : csv);
  assert.ok(!native.message, `${name}: labkit reads the table (${native.message})`);
  const { before, report } = await typeAndCheck(page, task, csv, comma);
  if (task.steps) assert.match(before, /Start data, the variant's own: x0 = [-\d.]+, y0 = [-\d.]+, n = \d+/, name);
  const lines = report.split("\n").filter((line) => line !== "");
  assert.equal(lines[0], native.data === "printed" ? "Checked against the data as the screen prints them."
                                                     : "Checked against the data as the program stores them.", name);
  if (native.first_slip) {
    // The slip's row and column, and its likely cause where labkit names one, in labkit's words.
    assert.equal(lines[1], native.firstSlipLine, name);
    assert.equal(lines[2], `Rows after it that follow from your own values: ${
      native.counts.rows_following_after_first_slip}.`, name);
  } else {
    assert.match(lines[1], /^Every row follows from the one before it/, name);
  }
  // The check writes its report alone, and nothing in it is a value of the method's.
  assert.equal(await textBesideReport(page), before, name);
  for (const row of native.rows) {
    for (const cell of row.cells.filter((c) => typeof c.expected === "number")) {
      for (const form of valueForms(cell.expected)) assert.ok(!report.includes(form), `${name}: ${form} shown`);
    }
  }
}

describe("the self-check page", () => {
  test("gives labkit trace's first slip and data set for the same tables, and no expected value", async () => {
    // The cases are independent: two pages take them in turn, so that one is typed into while the
    // browser answers the other.
    const pending = [...kCases];
    await Promise.all([0, 1].map(async () => {
      const page = await openPage();
      while (pending.length > 0) await checkCase(page, ...pending.shift());
      await page.close();
    }));
  });

  test("marks each unreadable cell in place with labkit's reason, in each language", async () => {
    // Row 2's X and row 5's B - A (below the head: rows 2 and 5 of the table, cells 2 and 7).
    const bad = [{ row: 1, column: "X", text: "1.5.0", at: [2, 2] }, { row: 4, column: "B - A", text: " ", at: [5, 7] }];
    for (const language of ["en", "ru"]) {
      const page = await openPage({}, "?lang=" + language);
      // labkit names one cell at a time: each alone gives its reason.
      const reasons = bad.map((cell) => {
        const native = nativeCheck(kRootfind2, planted(kHandTables.kVariant2Printed3Decimals, cell.row, cell.column,
                                                       cell.text), language);
        assert.match(native.message, new RegExp(`:${cell.row + 2}: .*"${cell.column}"`), "labkit names the cell");
        return native.message.trimEnd();
      });
      const both = bad.reduce((csv, cell) => planted(csv, cell.row, cell.column, cell.text),
                              kHandTables.kVariant2Printed3Decimals);
      await typeAndCheck(page, kRootfind2, both);
      const marked = await page.$$eval("#table td.unreadable", (cells) =>
        cells.map((cell) => ({ at: [cell.parentElement.rowIndex, cell.cellIndex], reason: cell.innerText.trim() })));
      assert.deepEqual(marked.map((cell) => cell.at), bad.map((cell) => cell.at));
      marked.forEach((cell, k) => assert.ok(reasons[k].endsWith(cell.reason), `${cell.reason} ends ${reasons[k]}`));
      assert.equal(await page.$$eval("#table td.slip", (cells) => cells.length), 0, "no slip is told");
      await page.close();
    }
  });

  test("refuses a task with labkit's reason, in each language, a count in its language's form", async () => {
    const task = kEuler("1-9999999", "simple", "4");
    for (const language of ["en", "ru"]) {
      const native = spawnSync(labkit, ["--lang", language, "trace", ...traceArguments(task)], { encoding: "utf8" });
      assert.equal(native.status, 2);
      const page = await openPage({}, "?lang=" + language);
      await page.selectOption("#program", task.program);
      await page.fill("#variant", task.variant);
      await page.click("#make");
      const refusal = await page.innerText("#task-error");
      assert.ok(refusal !== "" && native.stderr.trimEnd().endsWith(": " + refusal), `${refusal} ends ${native.stderr}`);
      assert.ok(await page.isHidden("#table-part"));
      await page.close();
    }
  });

  test("fits a phone, in each language, the table scrolling within its box", async () => {
    for (const language of ["en", "ru"]) {
      const page = await openPage({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true,
                                    deviceScaleFactor: 3 }, "?lang=" + language);
      await typeAndCheck(page, kRootfind2, planted(kHandTables.kVariant2Printed3Decimals, 2, "B", "2.500"));
      const widths = await page.evaluate(() => ({ scroll: document.documentElement.scrollWidth,
                                                  client: document.documentElement.clientWidth }));
      assert.ok(widths.scroll <= widths.client, `the page is ${widths.scroll} px wide in ${widths.client}`);
      await page.close();
    }
  });

  test("asks before a new table replaces typed values, and says when none are typed", async () => {
    for (const language of ["en", "ru"]) {
      const page = await openPage({}, "?lang=" + language, null);
      const texts = await page.evaluate(() => window.selfCheck.texts);
      const firstCell = "#table tbody tr:nth-child(1) td:nth-child(2) input";
      await page.selectOption("#program", "rootfind");
      await page.fill("#variant", "2");
      await page.fill("#start", "0 2");
      await page.click("#make");
      await page.click("#check");
      assert.equal(await page.innerText("#report"), texts.empty, "an empty table is told to be typed");
      await page.fill(firstCell, "0");
      for (const replace of [false, true]) {
        let asked = null;
        page.once("dialog", (dialog) => {
          asked = dialog.message();
          return replace ? dialog.accept() : dialog.dismiss();
        });
        await page.click("#make");
        assert.equal(asked, texts.replace);
        assert.equal(await page.inputValue(firstCell), replace ? "" : "0", replace ? "replaced" : "kept");
      }
      await page.close();
    }
  });

  test("sets the task's labels on one line above their fields", async () => {
    const page = await openPage({ viewport: { width: 1280, height: 900 } });
    for (const program of ["rootfind", "odesolve", "newtonsys"]) {
      await page.selectOption("#program", program);
      const tops = await page.$$eval(".task label:not([hidden]) span", (spans) =>
        spans.map((span) => [span.id, span.getBoundingClientRect().top]));
      for (const [id, top] of tops) assert.ok(Math.abs(top - tops[0][1]) < 0.5, `${program}: ${id} at ${top}, not ${tops[0][1]}`);
    }
    await page.close();
  });

  test("only the self-check build has the page", () => {
    assert.ok(existsSync(`${site}/self_check.html`));
    for (const other of [process.env.WEB_SITE, process.env.WEB_PUBLIC_SITE]) {
      assert.ok(!existsSync(`${other}/self_check.html`), other);
    }
  });
});
