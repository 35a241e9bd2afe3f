"use strict";
// The keys a phone's keyboard lacks or hides, as buttons under the screen on a touch device.
// Each sends the bytes a terminal sends for it; the system keyboard stays reachable through the
// hidden field (a tap on the screen).

// label: a text of its own or the name of a page text; wide: two columns.
const kKeypadKeys = [
  { label: "7", bytes: "7" }, { label: "8", bytes: "8" }, { label: "9", bytes: "9" },
  { text: "backspace", label: "⌫", bytes: "\x7f" },
  { label: "4", bytes: "4" }, { label: "5", bytes: "5" }, { label: "6", bytes: "6" },
  { label: "−", bytes: "-" },
  { label: "1", bytes: "1" }, { label: "2", bytes: "2" }, { label: "3", bytes: "3" },
  { label: "E", bytes: "E" },
  { label: "0", bytes: "0" }, { label: ".", bytes: "." }, { text: "enter", bytes: "\r", wide: true },
  { label: "Esc", bytes: "\x1b", escEnds: true, wide: true }, { text: "breakKey", bytes: "\x1c", wide: true },
];

function isTouchDevice() {
  return window.matchMedia("(pointer: coarse)").matches || navigator.maxTouchPoints > 0;
}

// Fills the keypad element; `send` takes the bytes of a pressed key. Esc is shown only where it
// ends something (escEnds: the program ends with Esc).
function buildKeypad(keypad, texts, escEnds, send) {
  keypad.setAttribute("role", "group");
  keypad.setAttribute("aria-label", texts.keypad);
  for (const key of kKeypadKeys) {
    if (key.escEnds && !escEnds) continue;
    const button = keypad.appendChild(document.createElement("button"));
    button.type = "button";
    button.tabIndex = -1;
    button.textContent = key.label || texts[key.text];
    if (key.text) button.setAttribute("aria-label", texts[key.text]);
    button.dataset.bytes = key.bytes;
    if (key.wide) button.classList.add("wide");
    // Keeps the focus where it is: a tap neither closes nor opens the system keyboard.
    button.addEventListener("pointerdown", (event) => event.preventDefault());
    button.addEventListener("click", () => send(key.bytes));
  }
  keypad.hidden = false;
}
