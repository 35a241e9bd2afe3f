// The terminal of the web page (a WebAssembly build): the page's script shows the screen model as
// a grid of 80 x 25 cells and hands over what the user types.
//
// - Keys: the page turns key presses and typed text into the bytes a terminal sends (Enter is
//   CR, Backspace DEL, arrows ESC [ A ..., its Break button Ctrl+\), so the very key decoder of
//   the terminal makes the same Keys of them. Each piece the page hands over is complete: a lone
//   ESC at its end is the Esc key at once.
// - A script handed over by the page (the tests' way of typing a whole session) is read as the
//   headless backend reads its input: ESC and the next byte are two keys, and nothing of it
//   counts as typed ahead.
// - Refresh: the page redraws the rows that changed and puts the cursor where the model has it.
//   Only done before waiting, so a script's keys cost no drawing.
// - BeforeClear and Finish: the page keeps the screen it shows as a text page, as the headless
//   backend writes it (non-blank screens before a clearing; the final screen).
// - Waiting for a key yields to the page (the build makes the wait an asynchronous call).
#pragma once
#include <string>

#include "key_decoder.h"
#include "terminal.h"

namespace frame {

class BrowserTerminal : public Terminal {
 public:
  void Refresh() override;
  Key ReadKey() override;
  bool KeyWaiting() override;
  void Bell() override;
  void BeforeClear() override;
  void Finish() override;

 private:
  // Decodes what has been handed over, or nothing when all of it is used up.
  std::optional<Key> NextKey();
  void TakeInput();

  KeyDecoder typed_{true};
  KeyDecoder script_{false};
  bool fromScript_ = false;  // the piece being decoded came from a script
  bool finished_ = false;
};

// The UTF-8 rows of the screen, each ending in "\n", as the page shows them.
std::string ShownRows(const Screen& screen);

}  // namespace frame
