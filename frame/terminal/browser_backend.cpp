/*
 * Connects the terminal interface to the page's script: input arrives as pieces of bytes that one
 * of two decoders turns into keys, and the screen leaves as UTF-8 rows with the cursor position.
 * ReadKey drives the input: it empties the current decoder, draws and waits if the page has
 * nothing to hand over, then takes the next piece. Once Finish has run, Refresh draws nothing
 * more.
 */
#include "browser_backend.h"

#include <emscripten.h>

#include <vector>

#include "cp866.h"
#include "terminal_backend.h"

// The page's side (web/terminal.js, object frameTerminal).
EM_ASYNC_JS(void, frame_wait_input, (), { await Module.frameTerminal.waitInput(); });
EM_JS(int, frame_input_length, (), { return Module.frameTerminal.inputLength(); });
EM_JS(int, frame_take_input, (char* bytes, int capacity), {
  return Module.frameTerminal.takeInput(HEAPU8.subarray(bytes, bytes + capacity));
});
EM_JS(int, frame_typed_ahead, (), { return Module.frameTerminal.typedAhead() ? 1 : 0; });
EM_JS(void, frame_show, (const char* rows, int length, int cursorRow, int cursorColumn), {
  Module.frameTerminal.show(UTF8ToString(rows, length), cursorRow, cursorColumn);
});
EM_JS(void, frame_keep_page, (int final), { Module.frameTerminal.keepPage(final !== 0); });
EM_JS(void, frame_bell, (), { Module.frameTerminal.bell(); });

namespace frame {

std::string ShownRows(const Screen& screen) {
  std::string rows;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) AppendUtf8(rows, ShownCharacter(screen.At(row, column)));
    rows += '\n';
  }
  return rows;
}

void BrowserTerminal::Refresh() {
  if (finished_) return;
  const std::string rows = ShownRows(screen());
  frame_show(rows.data(), static_cast<int>(rows.size()), screen().cursorRow, screen().cursorColumn);
}

std::optional<Key> BrowserTerminal::NextKey() {
  KeyDecoder& decoder = fromScript_ ? script_ : typed_;
  if (auto key = decoder.Next()) return key;
  return decoder.Flush();  // every piece ends with a whole key
}

Key BrowserTerminal::ReadKey() {
  for (;;) {
    if (auto key = NextKey()) return *key;
    if (frame_input_length() == 0) {
      Refresh();
      frame_wait_input();
    }
    TakeInput();
  }
}

void BrowserTerminal::TakeInput() {
  const int length = frame_input_length();  // negative for a script
  // Changing decoders here strands no bytes, as ReadKey takes a new piece after the current
  // decoder has run dry.
  fromScript_ = length < 0;
  // The size is the length without its sign: a script of 12 bytes is announced as -12 and gets a
  // buffer of 12.
  std::vector<char> bytes(static_cast<std::size_t>(length < 0 ? -length : length));
  const int got = frame_take_input(bytes.data(), static_cast<int>(bytes.size()));
  (fromScript_ ? script_ : typed_).Feed(std::string_view(bytes.data(), static_cast<std::size_t>(got)));
}

bool BrowserTerminal::KeyWaiting() {
  if (fromScript_) return false;
  if (typed_.HasPartial()) return true;
  return frame_typed_ahead() != 0;
}

void BrowserTerminal::Bell() { frame_bell(); }

void BrowserTerminal::BeforeClear() {
  Refresh();
  frame_keep_page(0);
}

void BrowserTerminal::Finish() {
  if (finished_) return;
  // The last drawing has to come before finished_ is set, because Refresh returns at once when it
  // is.
  Refresh();
  frame_keep_page(1);
  finished_ = true;
}

std::unique_ptr<Terminal> OpenTerminal() { return std::make_unique<BrowserTerminal>(); }

}  // namespace frame
