// Writes the pages' catalogues as a script: for each language the translations of the pages'
// texts, read from its po catalogue merged with the pages' template (msgmerge --no-wrap, so
// that every text stands on one line; texts of labkit alone are then obsolete "#~" entries),
// and the forms of its texts with a count, with the rule of its header that chooses among them.
//   node page_catalogues.mjs OUTPUT LANGUAGE.po...
import { readFileSync, renameSync, writeFileSync } from "node:fs";
import { basename } from "node:path";

const [output, ...catalogues] = process.argv.slice(2);
const translations = {};
const plurals = [];
for (const file of catalogues) {
  const texts = {};
  const forms = {};
  let rule = "n != 1";
  let text = null;
  for (const line of readFileSync(file, "utf8").split("\n")) {
    const header = line.match(/^"Plural-Forms: nplurals=\d+; plural=([^;"]+);/);
    if (header) rule = header[1];
    const entry = line.match(/^(msgid|msgstr|msgstr\[(\d)\]) (".*")$/);  // comments and obsolete entries aside
    if (!entry) continue;
    const value = JSON.parse(entry[3]);  // a catalogue's escapes (\" \\ \n \t) are JSON's
    if (entry[1] === "msgid") text = value;
    else if (entry[2] !== undefined) (forms[text] ??= [])[Number(entry[2])] = value;
    else if (text && value) texts[text] = value;  // neither the header nor an untranslated text
  }
  const language = basename(file, ".po");
  translations[language] = texts;
  // A text is shown in its forms only where every form is translated.
  const whole = Object.fromEntries(Object.entries(forms).filter(([, list]) => list.every((form) => form)));
  plurals.push(` ${JSON.stringify(language)}: { form: (n) => Number(${rule}), forms: ${JSON.stringify(whole)} }`);
}
writeFileSync(output + ".part", '"use strict";\n// Made by the build from po/*.po: the pages\' texts in each language.\n' +
                                `const kPageCatalogues = ${JSON.stringify(translations, null, 1)};\n` +
                                `const kPagePlurals = {\n${plurals.join(",\n")}\n};\n`);
renameSync(output + ".part", output);
