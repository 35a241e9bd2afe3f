"use strict";
// The self-check page: the student names the task, types the table row by row, and "Check" asks
// labkit's trace (self_check.js, the tool's own code) where the table first goes wrong. The page
// shows where and why, never a value the method computes.

const kSelfCheckTexts = {
  title: kPageTexts.selfCheck,
  intro: tr("Choose the program and the method, type your variant number and, where the method starts " +
            "from data of your own, the start data, then your table row by row. \"Check\" shows the row " +
            "and the column of the first value that does not follow from your own earlier values, and how " +
            "many rows after it follow from yours; it never shows a right value. It is for practice."),
  program: tr("Program"),
  method: tr("Method"),
  faculty: tr("Faculty"),
  group: tr("Group"),
  variant: tr("Variant"),
  // Translators: the label of the choice of n, the number of steps of an Euler run (4 or 20).
  steps: tr("Steps n"),
  // Translators: the label of the field of a method's start data, such as "0 2".
  start: tr("Start data (separated by blanks)"),
  make: tr("Make the table"),
  addRow: tr("Add a row"),
  removeRow: tr("Remove the last row"),
  check: tr("Check"),
  index: tr("All programs"),
  // Translators: {1} is the method's start data as "A = 0, B = 2".
  from: tr("Start data: {1}"),
  // Translators: {1} is the start data the variant itself gives, as "x0 = 0.18, y0 = 0.839, n = 4".
  fromVariant: tr("Start data, the variant's own: {1}"),
  // The sentences of `labkit trace --table`'s report.
  row: tr("row {1}"),
  firstSlip: tr("First slip: {1}, column {2}."),
  firstSlipNamed: tr("First slip: {1}, column {2}: likely {3}."),
  // Translators: {1} is a count of rows.
  following: tr("Rows after it that follow from your own values: {1}."),
  correct: tr("Every row follows from the one before it, and the table ends where the method ends."),
  followsAll: tr("Every row follows from the one before it."),
  // Translators: {1} says why the table should end elsewhere.
  ending: tr("The table's end: {1}."),
  printed: tr("Checked against the data as the screen prints them."),
  stored: tr("Checked against the data as the program stores them."),
  unreadable: tr("Some cells cannot be read; they are marked."),
  empty: tr("Every cell of the table is empty: type your rows first."),
  // Translators: asked when "Make the table" would replace a table that holds typed values.
  replace: tr("Make a new table? The values typed in this one are lost."),
};

const selfCheck = {
  texts: null,
  module: null,
  programs: [],
  head: null,        // the table's head from labkit: {columns, first_n, rows, closing_columns, start, task}
  request: null,     // the task the head was made for

  element(id) { return document.getElementById(id); },
  program() { return this.programs.find((p) => p.name === this.element("program").value); },

  // The task as the fields hold it, in the form labkit's trace takes it.
  taskRequest() {
    const program = this.program();
    const request = {
      program: program.name,
      method: this.element("method").value,
      variant: this.element("variant").value.trim(),
      start: program.typed_start
        ? this.element("start").value.trim().split(/\s+/).filter((value) => value !== "") : [],
    };
    if (program.steps.length > 0) request.steps = this.element("steps").value;
    if (program.faculty_and_group) {
      request.faculty = this.element("faculty").value.trim();
      request.group = this.element("group").value.trim();
    }
    return request;
  },

  showMethods() {
    const program = this.program();
    const methods = this.element("method");
    methods.replaceChildren(...program.methods.map((method) => new Option(method.title, method.id)));
    for (const field of document.querySelectorAll(".three-numbers")) field.hidden = !program.faculty_and_group;
    this.element("steps").replaceChildren(...program.steps.map((n) => new Option(n, n)));
    this.element("steps-field").hidden = program.steps.length === 0;
    this.element("start-field").hidden = !program.typed_start;
  },

  // The values typed in the table's cells, row by row.
  typedRows() {
    return [...this.element("table").tBodies[0]?.rows ?? []].map((row) =>
      [...row.cells].slice(1).map((cell) => cell.querySelector("input")?.value ?? ""));
  },

  makeTable() {
    if (this.typedRows().some((row) => row.some((value) => value.trim() !== "")) &&
        !window.confirm(this.texts.replace)) {
      return;
    }
    const request = this.taskRequest();
    const head = JSON.parse(this.module.head(JSON.stringify(request)));
    this.element("task-error").textContent = head.error || "";
    if (head.error) return;
    this.head = head;
    this.request = request;
    const from = this.program().typed_start ? this.texts.from : this.texts.fromVariant;
    this.element("subject").textContent = head.task + "\n" + filled(from, head.start);
    const table = this.element("table");
    table.replaceChildren();
    const heads = table.createTHead().insertRow();
    for (const name of ["N", ...head.columns]) heads.appendChild(document.createElement("th")).textContent = name;
    table.createTBody();
    // A table of a known length is laid out whole, its last row with its closing columns alone.
    for (let k = 0; k < (head.rows ?? 3); ++k) {
      this.addRow(head.rows !== null && k === head.rows - 1 ? head.closing_columns : head.columns);
    }
    for (const id of ["add-row", "remove-row"]) this.element(id).hidden = head.rows !== null;
    this.element("report").replaceChildren();
    this.element("table-part").hidden = false;
  },

  // A row of the table, with a cell to type in each of `typed` (the row's columns that hold a value).
  addRow(typed = this.head.columns) {
    const body = this.element("table").tBodies[0];
    const row = body.insertRow();
    row.insertCell().textContent = String(this.head.first_n + body.rows.length - 1);
    row.cells[0].className = "n";
    for (const column of this.head.columns) {
      const cell = row.insertCell();
      if (!typed.includes(column)) continue;
      const input = cell.appendChild(document.createElement("input"));
      input.inputMode = "decimal";
      input.autocomplete = "off";
      input.setAttribute("aria-label", `N = ${row.cells[0].textContent}, ${column}`);
      input.dataset.column = column;
    }
  },

  removeRow() {
    const body = this.element("table").tBodies[0];
    if (body.rows.length > 1) body.deleteRow(-1);
  },

  // The marks of the last check taken off every cell.
  clearMarks() {
    for (const cell of this.element("table").querySelectorAll("td")) {
      cell.classList.remove("unreadable", "slip");
      cell.querySelector(".reason")?.remove();
    }
  },

  cellAt(row, column) {
    const rows = this.element("table").tBodies[0].rows;
    const k = this.head.columns.indexOf(column);
    return row < rows.length && k >= 0 ? rows[row].cells[k + 1] : null;
  },

  check() {
    const rows = this.typedRows();
    // A table with nothing typed is no file without rows: the page says what to do.
    const empty = rows.every((row) => row.every((value) => value.trim() === ""));
    const result = empty ? {} : JSON.parse(this.module.check(JSON.stringify(
      { ...this.request, columns: this.head.columns, rows })));
    this.clearMarks();
    const report = this.element("report");
    const lines = [];
    if (empty) {
      lines.push(this.texts.empty);
    } else if (result.error) {
      lines.push(result.error);
    } else if (result.unreadable) {
      for (const bad of result.unreadable) {
        const cell = this.cellAt(bad.row, bad.column);
        if (!cell) continue;
        cell.classList.add("unreadable");
        cell.appendChild(document.createElement("span")).className = "reason";
        cell.lastChild.textContent = bad.reason;
      }
      lines.push(this.texts.unreadable);
    } else {
      lines.push(this.texts[result.data]);
      if (result.first_slip) {
        const slip = result.first_slip;
        lines.push(filled(slip.cause_words === null ? this.texts.firstSlip : this.texts.firstSlipNamed,
                          filled(this.texts.row, slip.n), slip.column, slip.cause_words));
        lines.push(filled(this.texts.following, result.counts.rows_following_after_first_slip));
        this.cellAt(result.first_slip.n - this.head.first_n, result.first_slip.column)?.classList.add("slip");
      } else {
        lines.push(result.correct ? this.texts.correct : this.texts.followsAll);
      }
      if (result.ending) lines.push(filled(this.texts.ending, result.ending));
    }
    report.replaceChildren(...lines.map((line) => {
      const paragraph = document.createElement("p");
      paragraph.textContent = line;
      return paragraph;
    }));
  },

  start(module) {
    this.module = module;
    this.texts = { ...pageTexts(), ...translated(kSelfCheckTexts, pageLanguage()) };
    document.title = this.texts.title;
    for (const [id, key] of [["title", "title"], ["intro", "intro"], ["program-label", "program"],
                             ["method-label", "method"], ["faculty-label", "faculty"], ["group-label", "group"],
                             ["variant-label", "variant"], ["steps-label", "steps"], ["start-label", "start"],
                             ["make", "make"],
                             ["add-row", "addRow"], ["remove-row", "removeRow"], ["check", "check"],
                             ["index", "index"]]) {
      this.element(id).textContent = this.texts[key];
    }
    this.element("index").search = location.search;
    addLanguageLinks(this.element("languages"), this.texts.language);
    this.programs = JSON.parse(module.programs());
    this.element("program").replaceChildren(...this.programs.map((p) => new Option(p.name, p.name)));
    this.element("program").addEventListener("change", () => this.showMethods());
    this.showMethods();
    this.element("task").addEventListener("submit", (event) => { event.preventDefault(); this.makeTable(); });
    this.element("add-row").addEventListener("click", () => this.addRow());
    this.element("remove-row").addEventListener("click", () => this.removeRow());
    this.element("check").addEventListener("click", () => this.check());
    this.ready = true;
  },
};

// A text with its places {1}, {2}, ... filled.
function filled(text, ...values) {
  return text.replace(/\{([1-9])\}/g, (place, n) => String(values[n - 1]));
}

// labkit's texts in the page's language, those with a count in its form for the count
// (catalogue_texts.cpp asks for them).
function selfCheckTranslation(text) { return translated(text, pageLanguage()); }
function selfCheckPluralTranslation(singular, plural, n) { return translatedPlural(singular, plural, n, pageLanguage()); }

window.selfCheck = selfCheck;
createSelfCheck().then((module) => selfCheck.start(module));
