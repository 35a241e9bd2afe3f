"use strict";
// The index in the page's language: for each program its topic and what to type. The programs'
// sections come from the build (data-program, data-ends-with); their texts from page_texts.js.
(() => {
  const texts = pageTexts();
  document.title = texts.siteTitle;
  for (const id of ["intro", "paper", "phone", "anywhere"]) document.getElementById(id).textContent = texts[id];
  document.getElementById("title").textContent = texts.siteTitle;
  // A language asked for in the address goes on to the pages.
  addLanguageLinks(document.getElementById("languages"), texts.language);
  for (const section of document.querySelectorAll("section[data-program]")) {
    const program = section.dataset.program;
    section.querySelector("a").search = location.search;
    section.querySelector(".topic").textContent = texts.topics[program];
    section.querySelector(".type").textContent =
      [section.dataset.endsWith === "esc" ? texts.typeNewton : texts.typeFrame, texts.notes[program]].join(" ").trim();
  }
  const selfCheck = document.querySelector("section[data-page=self_check]");
  if (selfCheck) {
    selfCheck.querySelector("a").search = location.search;
    selfCheck.querySelector("a").textContent = texts.selfCheck;
    selfCheck.querySelector(".type").textContent = texts.selfCheckNote;
  }
})();
