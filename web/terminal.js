"use strict";
// The page's terminal for one program: it shows the screen the program hands over and gives the
// program what the user types, as the bytes a terminal would send (the program's own key
// decoder makes keys of them). Nothing is loaded but the page's own files.

// Keys that send escape sequences or control bytes, by KeyboardEvent.key.
const kNamedKeys = {
  Enter: "\r", Backspace: "\x7f", Tab: "\t", Escape: "\x1b",
  ArrowUp: "\x1b[A", ArrowDown: "\x1b[B", ArrowRight: "\x1b[C", ArrowLeft: "\x1b[D",
  Home: "\x1b[H", End: "\x1b[F", Insert: "\x1b[2~", Delete: "\x1b[3~", PageUp: "\x1b[5~", PageDown: "\x1b[6~",
  F1: "\x1bOP", F2: "\x1bOQ", F3: "\x1bOR", F4: "\x1bOS", F5: "\x1b[15~", F6: "\x1b[17~", F7: "\x1b[18~",
  F8: "\x1b[19~", F9: "\x1b[20~", F10: "\x1b[21~", F11: "\x1b[23~", F12: "\x1b[24~",
};
// With Ctrl held. Ctrl+Break arrives as "Cancel" (or "Pause"); the terminal's stand-in is Ctrl+\.
const kCtrlKeys = {
  ArrowLeft: "\x1b[1;5D", ArrowRight: "\x1b[1;5C", Home: "\x1b[1;5H", End: "\x1b[1;5F",
  Cancel: "\x1c", Pause: "\x1c",
};
// Ctrl with a key by its place on the keyboard (KeyboardEvent.code), whatever the layout.
function ctrlByte(code) {
  if (/^Key[A-Z]$/.test(code)) return String.fromCharCode(code.charCodeAt(3) - 64);
  return { Backslash: "\x1c", BracketLeft: "\x1b", BracketRight: "\x1d" }[code];
}

// The bytes a key press sends, or undefined when it types text (that comes as an input event).
function keyBytes(event) {
  if (event.ctrlKey && !event.altKey) return kCtrlKeys[event.key] || kNamedKeys[event.key] || ctrlByte(event.code);
  if (event.altKey && !event.ctrlKey && event.key.length === 1) return "\x1b" + event.key;
  return kNamedKeys[event.key];
}

const frameTerminal = {
  queue: [],        // pieces handed over and not yet taken: {bytes, script}
  wake: null,       // resolves the program's wait for input
  pages: [],        // the screens kept as text pages (as the headless program writes them)
  rows: [],         // the row texts shown
  exitStatus: null, // set when the program has ended
  firstPromptMs: null,   // from the start of the page to the first wait for a key
  keyToRedrawMs: [],     // from each typed piece to the screen shown after it
  typedAt: null,
  encoder: new TextEncoder(),

  // ---- the program's side ----
  waitInput() {
    if (this.firstPromptMs === null) this.firstPromptMs = performance.now();
    if (this.queue.length > 0) return Promise.resolve();
    return new Promise((resolve) => { this.wake = resolve; });
  },
  inputLength() {
    if (this.queue.length === 0) return 0;
    const piece = this.queue[0];
    return piece.script ? -piece.bytes.length : piece.bytes.length;
  },
  takeInput(target) {
    const piece = this.queue.shift();
    target.set(piece.bytes.subarray(0, target.length));
    return Math.min(piece.bytes.length, target.length);
  },
  typedAhead() { return this.queue.some((piece) => !piece.script); },
  show(text, cursorRow, cursorColumn) {
    const rows = text.split("\n");
    for (let i = 0; i < this.rowElements.length; ++i) {
      if (this.rows[i] !== rows[i]) {
        this.rowElements[i].textContent = rows[i];
        this.rows[i] = rows[i];
      }
    }
    this.screen.style.setProperty("--row", cursorRow);
    this.screen.style.setProperty("--column", cursorColumn);
    if (this.typedAt !== null) {
      this.keyToRedrawMs.push(performance.now() - this.typedAt);
      this.typedAt = null;
    }
  },
  // The shown screen as a page: rows without trailing blanks, then a form feed line. A blank
  // screen before a clearing is not kept; the final screen always is.
  keepPage(final) {
    const rows = this.rowElements.map((row) => row.textContent.replace(/ +$/, ""));
    if (!final && rows.every((row) => row === "")) return;
    this.pages.push(rows.join("\n") + "\n\f\n");
  },
  bell() {
    this.screen.classList.add("flash");
    setTimeout(() => this.screen.classList.remove("flash"), 100);
  },

  // ---- the page's side ----
  // `at`: when the key event happened (its timeStamp), for the key-to-redraw figure.
  hand(text, script, at = performance.now()) {
    if (text.length === 0 || this.exitStatus !== null) return;
    this.queue.push({ bytes: this.encoder.encode(text), script });
    if (!script && this.typedAt === null) this.typedAt = at;
    if (this.wake) {
      const wake = this.wake;
      this.wake = null;
      wake();
    }
  },
  // What the user types.
  type(text, at) { this.hand(text, false, at); },
  // A whole session at once, read as a script is read (tests and demonstrations).
  script(text) { this.hand(text, true); },
  // The page says that the program has ended and how to start it again; keys typed from now on
  // are dropped (hand), and the focus stays in the field, so a typed Enter presses no button.
  ended(status) {
    this.exitStatus = status;
    this.screen.classList.add("ended");
    const why = status === 0 ? this.texts.ended : status === 130 ? this.texts.broken :
                this.texts.stopped.replace("{1}", status);
    this.status.textContent = (this.message ? this.message + " " : "") + why + " " + this.texts.startAgain;
    for (const button of document.querySelectorAll("#keypad button, #break")) button.disabled = true;
  },

  // endsWith: "esc" for the program that ends with Esc, else "zero" (the variant number 0).
  attach(endsWith) {
    this.texts = pageTexts();
    this.screen = document.getElementById("screen");
    this.status = document.getElementById("status");
    this.status.textContent = endsWith === "esc" ? this.texts.typeNewton : this.texts.typeFrame;
    const rows = this.screen.querySelector(".rows");
    this.rowElements = [];
    for (let i = 0; i < 25; ++i) this.rowElements.push(rows.appendChild(document.createElement("div")));
    const keys = document.getElementById("keys");
    // The field keeps one blank so that an on-screen keyboard's Backspace has something to delete.
    const resetField = () => { keys.value = " "; keys.setSelectionRange(1, 1); };
    resetField();
    keys.addEventListener("keydown", (event) => {
      if (event.isComposing) return;
      const bytes = keyBytes(event);
      if (bytes === undefined) return;
      event.preventDefault();
      this.type(bytes, event.timeStamp);
    });
    keys.addEventListener("input", (event) => {
      if (event.isComposing) return;
      if (event.inputType === "deleteContentBackward") this.type("\x7f", event.timeStamp);
      else if (event.inputType === "insertLineBreak") this.type("\r", event.timeStamp);
      else this.type(event.data !== null ? event.data : keys.value.slice(1), event.timeStamp);
      resetField();
    });
    keys.addEventListener("compositionend", (event) => {
      this.type(event.data || "");
      resetField();
    });
    this.attachControls(keys, endsWith);
    keys.focus();
  },

  // The page around the screen: its texts, the buttons, the keypad of a touch device, the fit.
  attachControls(keys, endsWith) {
    keys.setAttribute("aria-label", this.texts.keyboardField);
    this.screen.addEventListener("click", () => keys.focus());
    const breakButton = document.getElementById("break"), restart = document.getElementById("restart");
    breakButton.textContent = this.texts.breakButton;
    breakButton.addEventListener("click", () => { this.type("\x1c"); keys.focus(); });
    restart.textContent = this.texts.restart;
    restart.addEventListener("click", () => location.reload());
    const index = document.getElementById("index");
    index.textContent = this.texts.index;
    index.search = location.search;
    const keypad = document.getElementById("keypad");
    if (isTouchDevice()) {
      buildKeypad(keypad, this.texts, endsWith === "esc", (bytes) => this.type(bytes));
      breakButton.hidden = true;  // the keypad has its own
      keypad.parentElement.classList.add("touch");
    }
    keepScreenFitted(this.screen, [keypad], [document.querySelector(".bar"), this.status]);
  },
};

// The program's script is asked for first, so that it loads while the page is laid out; it runs
// only after this function has returned, with the terminal attached.
function startProgram(name, endsWith) {
  window.frameTerminal = frameTerminal;
  window.Module = {
    frameTerminal,
    print: () => {},
    printErr: (text) => { frameTerminal.message = text; },
    onExit: (status) => frameTerminal.ended(status),
    onAbort: (what) => { frameTerminal.message = String(what); frameTerminal.ended("abort"); },
  };
  const script = document.createElement("script");
  script.src = name + ".js";
  document.body.appendChild(script);
  frameTerminal.attach(endsWith);
}
