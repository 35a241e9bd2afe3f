// The site as a whole: every page opened from disk (a copied folder, no server) and, after one
// visit to a server, offline; the pages' language and their texts in both languages.
// Run by tests/web/run, which sets WEB_SITE.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";
import vm from "node:vm";

import * as harness from "./harness.mjs";

const site = process.env.WEB_SITE;
const kPrograms = ["expdata", "extremum", "odesolve", "linsys", "rootfind", "newtonsys"];

let browser;
before(async () => { browser = await harness.launch(); });
after(async () => { await browser?.close(); });

// The page's first prompt: the program runs and waits for its first key.
async function reachesFirstPrompt(page) {
  await page.waitForFunction(() => window.frameTerminal && window.frameTerminal.firstPromptMs !== null,
                             null, { timeout: 10000 });
  assert.ok((await harness.screenRows(page)).some((row) => row.includes("Номеp ваpианта") || row.includes("Код факультета")));
}

describe("opened from anywhere", () => {
  test("every page from disk, reached through the index's links", async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    const index = pathToFileURL(`${site}/index.html`).href;
    for (const program of kPrograms) {
      await page.goto(index + "?lang=en");
      await page.click(`section[data-program="${program}"] a`);
      await reachesFirstPrompt(page);
      assert.equal(new URL(page.url()).search, "?lang=en", "the asked language goes on to the page");
      assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
    }
    await context.close();
  });

  test("every page offline after one visit to the server", async () => {
    const server = await harness.serve(site);
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(server.url + "index.html");
    await page.evaluate(() => navigator.serviceWorker.ready);
    await server.close();  // no network from here on
    for (const program of kPrograms) {
      await page.goto(server.url + program + ".html");
      await reachesFirstPrompt(page);
    }
    await page.goto(server.url);
    assert.equal(await page.locator("section[data-program]").count(), kPrograms.length);
    await context.close();
  });
});

// The pages' texts as written (English) and the catalogues' translations of them, as the pages
// read them.
function pageTextSources() {
  const sandbox = {};
  const script = ["page_catalogues.js", "page_texts.js"].map((file) => readFileSync(`${site}/${file}`, "utf8")).join("\n");
  vm.runInNewContext(script + "\nthis.texts = kPageTexts; this.catalogues = kPageCatalogues;", sandbox);
  return sandbox;
}

// Every text of a table of texts, nested ones too.
function allTexts(table) {
  return Object.values(table).flatMap((value) => (typeof value === "string" ? [value] : allTexts(value)));
}

// The texts of the page outside the screen: status, buttons, keypad, links, headings.
function textsAroundScreen(page) {
  return page.evaluate(() => {
    const texts = [];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    while (walker.nextNode()) {
      const node = walker.currentNode;
      if (node.parentElement.closest("#screen, script, #languages") || !node.textContent.trim()) continue;
      texts.push(node.textContent.trim());
    }
    for (const element of document.querySelectorAll("[aria-label]")) texts.push(element.getAttribute("aria-label"));
    return texts.concat(document.title);
  });
}

describe("the pages' language", () => {
  test("every catalogue translates every text of the pages", () => {
    const { texts, catalogues } = pageTextSources();
    assert.deepEqual(Object.keys(catalogues).sort(), ["en", "ru"]);
    for (const [language, catalogue] of Object.entries(catalogues))
      for (const text of allTexts(texts)) assert.ok(catalogue[text], `${language} lacks "${text}"`);
    assert.equal(catalogues.ru["The program has ended."], "Программа завершена.");
  });

  test("the choice: ?lang, else the first of ru and en in the browser's list, else Russian", async () => {
    const page = await browser.newPage();
    await page.goto(pathToFileURL(`${site}/index.html`).href);
    const cases = [
      ["?lang=en", ["ru-RU"], "en"], ["?lang=ru", ["en-GB"], "ru"], ["", ["en-US", "ru"], "en"],
      ["", ["de-DE", "ru-RU", "en"], "ru"], ["", ["de", "fr"], "ru"], ["", [], "ru"],
      ["?lang=de", ["en"], "en"], ["?lang=toString", [], "ru"], ["?x=1&lang=en", [], "en"],
    ];
    for (const [search, languages, want] of cases)
      assert.equal(await page.evaluate(([s, l]) => pageLanguage(s, l), [search, languages]), want, `${search} ${languages}`);
    await page.close();
  });

  for (const [locale, language] of [["ru-RU", "ru"], ["en-US", "en"], ["de-DE", "ru"]]) {
    test(`a browser in ${locale} gets the pages in ${language}, declared so`, async () => {
      const { texts: english, catalogues } = pageTextSources();
      const texts = (name) => catalogues[language][english[name]];
      // With Russian no English text is left; with English no Cyrillic letter.
      const foreign = new Set(language === "ru" ? allTexts(english) : []);
      const context = await browser.newContext({ locale, hasTouch: true });
      const page = await context.newPage();
      for (const name of ["index", ...kPrograms]) {
        await page.goto(pathToFileURL(`${site}/${name}.html`).href);
        if (name !== "index") await reachesFirstPrompt(page);
        assert.equal(await page.evaluate(() => document.documentElement.lang), language, name);
        const shown = await textsAroundScreen(page);
        assert.ok(shown.length > 3, name);
        for (const text of shown) {
          assert.equal(foreign.has(text), false, `${name}: "${text}" is of the other language`);
          if (language === "en") assert.doesNotMatch(text, /[\u0400-\u04ff]/, `${name}: "${text}"`);
        }
      }
      // The end's status in the language too.
      await page.evaluate(() => window.frameTerminal.type("\x1c"));
      await page.waitForFunction(() => window.frameTerminal.exitStatus !== null);
      const status = await page.textContent("#status");
      assert.ok(status.includes(texts("broken")) && status.includes(texts("startAgain")), status);
      await context.close();
    });
  }
});
