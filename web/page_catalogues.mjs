// Writes the pages' catalogues as a script: for each language the translations of the pages'
// texts, read from its po catalogue merged with the pages' template (msgmerge --no-wrap, so
// that every text stands on one line; texts of labkit alone are then obsolete "#~" entries).
//   node page_catalogues.mjs OUTPUT LANGUAGE.po...
import { readFileSync, renameSync, writeFileSync } from "node:fs";
import { basename } from "node:path";

const [output, ...catalogues] = process.argv.slice(2);
const translations = {};
for (const file of catalogues) {
  const texts = {};
  let text = null;
  for (const line of readFileSync(file, "utf8").split("\n")) {
    const entry = line.match(/^(msgid|msgstr) (".*")$/);  // comments, obsolete and plural entries aside
    if (!entry) continue;
    const value = JSON.parse(entry[2]);  // a catalogue's escapes (\" \\ \n \t) are JSON's
    if (entry[1] === "msgid") text = value;
    else if (text && value) texts[text] = value;  // neither the header nor an untranslated text
  }
  translations[basename(file, ".po")] = texts;
}
writeFileSync(output + ".part", '"use strict";\n// Made by the build from po/*.po: the pages\' texts in each language.\n' +
                                `const kPageCatalogues = ${JSON.stringify(translations, null, 1)};\n`);
renameSync(output + ".part", output);
