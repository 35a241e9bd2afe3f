// The device beneath the console: it owns the screen model, shows it, and delivers keys.
// Two backends implement it: a real terminal and a headless one for scripts and pipes.
#pragma once
#include <memory>

#include "key.h"
#include "screen.h"

namespace frame {

class Terminal {
 public:
  virtual ~Terminal() = default;

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }

  // Shows the model as it stands now. Called before every wait for a key.
  virtual void Refresh() = 0;
  // Waits for the next key (refreshing first). After EndOfInput every call returns EndOfInput.
  virtual Key ReadKey() = 0;
  // True when a key can be read without waiting (false once the input has ended).
  virtual bool KeyWaiting() = 0;
  virtual void Bell() = 0;
  // Called just before the program blanks the screen: the headless backend writes a page here.
  virtual void BeforeClear() {}
  // Shows the final screen and gives the device back in the state it was found in.
  virtual void Finish() = 0;

 private:
  Screen screen_;
};

// Opens the real terminal when both stdin and stdout are terminals, else the headless backend.
std::unique_ptr<Terminal> OpenTerminal();

}  // namespace frame
