// The terminal used when standard input or output is not a terminal (scripts, pipes, tests).
//
// Keys come from the input bytes through the key decoder: "7\n" is Char '7' then Enter, UTF-8
// Cyrillic becomes CP866, and ESC is the Esc key unless '[' or 'O' follows it (a script has no
// Alt key and no pauses). When the input is used up, ReadKey returns EndOfInput for ever.
//
// The screen is written to the output as text pages, never with escape sequences: one page
// before every clearing of a screen that is not entirely blank, and one page at Finish with the
// final screen. A page is 25 lines, the rows 1 to 25 in UTF-8 with trailing blanks removed,
// each ending in "\n", followed by a line holding only a form feed ("\f\n"). The pages are
// flushed before every wait for input, so a script that reads them as it goes sees each one,
// and a failed write is found at once: it throws OutputError, and nothing more is written.
#pragma once
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "key_decoder.h"
#include "terminal.h"

namespace frame {

// The page of a screen as described above.
std::string PageText(const Screen& screen);
// One of its lines: row `row` (1 to 25) in UTF-8 without its trailing blanks, appended to `out`.
void AppendPageLine(std::string& out, const Screen& screen, int row);
// The pages of a headless output, each as its lines (a last page without its form feed is left
// out: it was not finished).
std::vector<std::vector<std::string>> ReadPages(std::string_view output);

class HeadlessTerminal : public Terminal {
 public:
  HeadlessTerminal(std::istream& in, std::ostream& out);

  void Refresh() override {}
  Key ReadKey() override;
  // A script types nothing ahead: each of its keys is meant for the wait that reads it, so no
  // key is ever waiting (and asking never blocks on a pipe that stays open).
  bool KeyWaiting() override { return false; }
  void Bell() override { ++bells_; }
  void BeforeClear() override;
  void Finish() override;

  // How often the bell sounded.
  int bells() const { return bells_; }

 private:
  Key DecodeKey();
  bool ReadMore();
  void Write(const std::string& text);
  void Flush();
  void CheckOutput();

  std::istream& in_;
  std::ostream& out_;
  KeyDecoder decoder_{false};
  bool ended_ = false;
  bool finished_ = false;
  bool outputLost_ = false;
  int bells_ = 0;
};

}  // namespace frame
