"use strict";
// Every text of the pages around the screen, written in English and marked with tr for the
// catalogues in po/ (one a language, the same as labkit's); the build turns their translations
// into kPageCatalogues (page_catalogues.js). The screens are the programs' own and are never
// translated. {1} in a text stands for a value filled in where the text is shown.

const tr = (text) => text;  // marks a text for the catalogues; pageTexts() translates it
// (Object.hasOwn is newer than some phones' browsers.)
const has = (table, key) => Object.prototype.hasOwnProperty.call(table, key);

const kPageTexts = {
  siteTitle: tr("ZU-ZIRU task programs"),
  intro: tr("From your variant number each program prints your individual assignment: the same number " +
            "always gives the same data. Open the program of your topic and type your variant number."),
  paper: tr("The tables of the assignment are worked on paper; the instructor checks the answers."),
  phone: tr("On a phone the page has a keypad of its own under the screen: digits, minus, point, E, " +
            "Enter, Backspace."),
  anywhere: tr("The pages work without a network too: opened from a copied folder or, once the site has " +
               "been visited, offline."),
  // Translators: the name of the catalogue's own language, on the link that switches to it.
  languageName: tr("English"),
  typeFrame: tr("Type the variant number and Enter; 0 as the number ends the program."),
  typeNewton: tr("Type the faculty code, the group number and the variant number, each with Enter; after " +
                 "the assignment any key gives the next one, Esc ends the program."),
  notes: { expdata: tr("The variant's second assignment follows after Enter.") },
  // The index's entry of the self-check page, where the site has one.
  selfCheck: tr("Self-check of a table"),
  selfCheckNote: tr("Type your table of a method and see where it first goes wrong. For practice: it shows " +
                    "no right value, but each check tells whether a cell is right."),
  topics: {
    expdata: tr("statistics of a measurement series and a polynomial model of a data table"),
    extremum: tr("minimisation of a quadratic function of two variables"),
    odesolve: tr("one differential equation by the simple and the modified Euler method"),
    linsys: tr("two 4\u00a0×\u00a04 linear systems, for Gauss's and the Gauss-Seidel method"),
    rootfind: tr("a cubic equation by bisection, tangents and secants"),
    newtonsys: tr("a system of two nonlinear equations for the Newton-Raphson method"),
  },
  // Translators: the name of the hidden field that takes the typed keys, for screen readers.
  keyboardField: tr("keyboard"),
  // Translators: the name of the group of on-screen keys under the screen, for screen readers.
  keypad: tr("Keys"),
  enter: tr("Enter"),
  backspace: tr("Backspace"),
  // Translators: the keypad's key that breaks the program off (Ctrl+Break); short.
  breakKey: tr("Break"),
  breakButton: tr("Break (Ctrl+Break)"),
  restart: tr("Restart"),
  index: tr("All programs"),
  ended: tr("The program has ended."),
  broken: tr("The program was broken off."),
  // Translators: {1} is the program's exit status, a number.
  stopped: tr("The program has stopped (status {1})."),
  startAgain: tr("Restart starts it again."),
};

// ?lang=ru|en, else the first language of the catalogues in the browser's list, else Russian.
function pageLanguage(search = location.search, preferred = navigator.languages || [navigator.language]) {
  const asked = new URLSearchParams(search).get("lang");
  if (asked !== null && has(kPageCatalogues, asked)) return asked;
  for (const tag of preferred) {
    const language = String(tag).toLowerCase().split("-")[0];
    if (has(kPageCatalogues, language)) return language;
  }
  return "ru";
}

// A text, or a table of texts, in a language (the English text where the catalogue has none).
function translated(texts, language) {
  const catalogue = kPageCatalogues[language];
  if (typeof texts === "string") return has(catalogue, texts) ? catalogue[texts] : texts;
  return Object.fromEntries(Object.entries(texts).map(([key, text]) => [key, translated(text, language)]));
}

// The form of a text with a count n in a language, by the rule of its catalogue (the English
// forms where the catalogue has none).
function translatedPlural(singular, plural, n, language) {
  const catalogue = kPagePlurals[language];
  if (!catalogue || !has(catalogue.forms, singular)) return n === 1 ? singular : plural;
  const forms = catalogue.forms[singular];
  return forms[Math.min(catalogue.form(n), forms.length - 1)];
}

// The texts of the page's language, with the document's lang declared to match.
function pageTexts() {
  const language = pageLanguage();
  document.documentElement.lang = language;
  return { language, ...translated(kPageTexts, language) };
}

// A link to each other language in `element`, named in that language.
function addLanguageLinks(element, language) {
  for (const other of Object.keys(kPageCatalogues).filter((code) => code !== language)) {
    const link = element.appendChild(document.createElement("a"));
    link.href = "?lang=" + other;
    link.lang = other;
    link.textContent = translated(kPageTexts.languageName, other);
  }
}
