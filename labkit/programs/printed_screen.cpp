#include "programs/printed_screen.h"

#include <stdexcept>

#include "headless_backend.h"
#include "key_decoder.h"
#include "program.h"

namespace labkit {
namespace {

// The keys of a script's bytes, as the headless terminal reads them.
std::vector<frame::Key> KeysOf(std::string_view bytes) {
  frame::KeyDecoder decoder(false);
  decoder.Feed(bytes);
  std::vector<frame::Key> keys;
  while (const auto key = decoder.Next()) keys.push_back(*key);
  if (const auto key = decoder.Flush()) keys.push_back(*key);
  return keys;
}

bool Blank(const frame::Screen& screen) {
  for (const auto& row : screen.cells)
    for (std::uint8_t cell : row)
      if (cell != ' ') return false;
  return true;
}

// A headless terminal for one run through all the screens: it hands the program the typed keys
// and then a press of Enter per further screen, and takes each screen as it stands when the
// program waits with the typed keys and s presses used up, the screen the student reads there.
// The input then ends, as a script's would. A screen counts where the program has cleared as
// many screens as the headless pages would show before it (the prompt screen and those before).
class WaitingTerminal final : public frame::Terminal {
 public:
  WaitingTerminal(std::string_view typed, int screens)
      : keys_(KeysOf(std::string(typed) + std::string(static_cast<std::size_t>(screens - 1), '\n'))),
        firstWait_(KeysOf(typed).size()) {}

  void Refresh() override {}
  frame::Key ReadKey() override {
    if (read_ >= firstWait_ && shown_.size() == read_ - firstWait_ && !astray_) {
      astray_ = clears_ != static_cast<int>(shown_.size()) + 1;  // at another screen than the one due
      if (!astray_) shown_.push_back(Page());
    }
    if (astray_ || read_ == keys_.size()) return frame::Key::Of(frame::Key::Kind::EndOfInput);
    return keys_[read_++];
  }
  bool KeyWaiting() override { return false; }
  void Bell() override {}
  void BeforeClear() override { clears_ += Blank(screen()) ? 0 : 1; }
  void Finish() override {}

  // The screens taken, in order.
  std::vector<ScreenPage>& shown() { return shown_; }

 private:
  ScreenPage Page() const {
    ScreenPage page(frame::kRows);
    for (int row = 1; row <= frame::kRows; ++row) frame::AppendPageLine(page[static_cast<std::size_t>(row - 1)], screen(), row);
    return page;
  }

  std::vector<frame::Key> keys_;
  std::size_t firstWait_;
  std::size_t read_ = 0;
  int clears_ = 0;
  bool astray_ = false;  // the input ends at once: the program is not where the screens say
  std::vector<ScreenPage> shown_;
};

}  // namespace

std::vector<ScreenPage> WaitingScreens(void (*run)(frame::Terminal&), std::string_view typed, int screens) {
  WaitingTerminal terminal(typed, screens);
  const int status = frame::RunOn(terminal, run);
  std::vector<ScreenPage>& shown = terminal.shown();
  if (status != frame::kExitEndOfInput || shown.size() != static_cast<std::size_t>(screens)) {
    throw std::runtime_error("the program did not wait at screen " + std::to_string(shown.size() + 1));
  }
  return std::move(shown);
}

std::string ScreenText(const ScreenPage& screen) {
  std::size_t rows = screen.size();
  while (rows > 0 && screen[rows - 1].empty()) --rows;
  std::string text;
  for (std::size_t r = 0; r < rows; ++r) {
    text += screen[r];
    text += '\n';
  }
  return text;
}

void AddPrintedAssignment(VariantKey& key, const ScreenPage& screen, std::string heading) {
  key.Heading(std::move(heading));
  key.Printed(ScreenText(screen));
}

}  // namespace labkit
