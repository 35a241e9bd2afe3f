// The device beneath the console: it owns the screen model, shows it, and delivers keys.
// Two backends implement it: a real terminal and a headless one for scripts and pipes.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include "key.h"
#include "screen.h"

namespace frame {

// A write to the screen's output failed (a full disk, a closed descriptor, a reader gone with
// SIGPIPE ignored, a terminal that takes no output): the program cannot show what it computed
// and ends with the internal-error status. The what() text names the cause.
class OutputError : public std::runtime_error {
 public:
  explicit OutputError(const std::string& cause) : std::runtime_error("cannot write the screen: " + cause) {}
};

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
  // Every member that writes throws OutputError when the write fails; after that the device
  // writes nothing more, and Finish only gives it back.

 private:
  Screen screen_;
};

// Opens the real terminal when both stdin and stdout are terminals, else the headless backend.
std::unique_ptr<Terminal> OpenTerminal();

}  // namespace frame
