// The renderer (through a small terminal emulator that knows only the sequences the renderer
// may send), the headless backend and its pages, and the endings of RunOn.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

#include "cp866.h"
#include "headless_backend.h"
#include "program.h"
#include "terminal_backend.h"

namespace {

using frame::Key;
using frame::Screen;
using Kind = Key::Kind;

// An 80 x 25 terminal with deferred wrap. Any byte sequence it does not know fails the test,
// so it also checks that the renderer sends only its documented sequences.
class MiniTerminal {
 public:
  MiniTerminal() {
    for (auto& row : cells_) row.fill(U' ');
  }

  // Each branch moves i past what it used. Cursor, scroll region and pending wrap carry over
  // between calls, but a character or escape sequence must lie whole within one call because the
  // helpers read ahead.
  void Feed(const std::string& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      if (byte == 0x1B) {
        i = Escape(bytes, i);
      } else if (byte == '\r') {
        // A carriage return also cancels a pending wrap, so text after it overwrites the same row.
        column_ = 1, wrapPending_ = false, ++i;
      } else if (byte == '\n') {
        LineFeed(), ++i;
      } else if (byte == 0x07) {
        ++bells, ++i;
      } else if (byte < 0x20 || byte == 0x7F) {
        ADD_FAILURE() << "control byte " << int(byte) << " sent";
        ++i;
      } else {
        i = Text(bytes, i);
      }
    }
  }

  // Rows and columns count from 1, as in the escape sequences and in Screen.
  char32_t At(int row, int column) const { return cells_[row - 1][column - 1]; }
  void Set(int row, int column, char32_t code) { cells_[row - 1][column - 1] = code; }
  int row() const { return row_; }
  int column() const { return column_; }
  int bells = 0;

 private:
  // At the bottom of the region only the region's rows move. With the region 1 to 24, rows 2 to 24
  // go up by one, row 24 becomes blank and row 25 stays. The column does not change.
  void LineFeed() {
    wrapPending_ = false;
    if (row_ == bottom_) {
      for (int r = top_; r < bottom_; ++r) cells_[r - 1] = cells_[r];
      cells_[bottom_ - 1].fill(U' ');
    } else if (row_ < 25) {
      ++row_;
    }
  }

  // Decodes one UTF-8 character and returns the index after it. For Ж, bytes D0 96, the length is
  // 2, the lead gives 0x10, and (0x10 << 6) | 0x16 is 0x416.
  std::size_t Text(const std::string& bytes, std::size_t i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
    // The wrap is carried out only when another character follows.
    if (wrapPending_) {
      column_ = 1;
      LineFeed();
    }
    Set(row_, column_, code);
    // The cursor stays in column 80, so filling the last cell of row 25 does not scroll the
    // screen.
    if (column_ == 80) wrapPending_ = true;
    else ++column_;
    return i + length;
  }

  // Returns the index after the sequence. When no bracket follows, it reports a failure and skips
  // just the ESC byte, so that Feed still moves on.
  std::size_t Escape(const std::string& bytes, std::size_t i) {
    if (i + 1 >= bytes.size() || bytes[i + 1] != '[') {
      ADD_FAILURE() << "unknown escape at " << i;
      return i + 1;
    }
    std::size_t end = i + 2;
    while (end < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[end])) || bytes[end] == ';' ||
                                  bytes[end] == '?'))
      ++end;
    const std::string parameters = bytes.substr(i + 2, end - i - 2);
    const char final = end < bytes.size() ? bytes[end] : '\0';
    // sscanf leaves missing numbers at 0, and the branches below turn that into the default.
    int first = 0, second = 0;
    std::sscanf(parameters.c_str(), "%d;%d", &first, &second);
    wrapPending_ = false;
    if (final == 'H') {
      // An empty parameter list means row 1, column 1, and "3" alone means row 3, column 1.
      row_ = std::max(1, first), column_ = std::max(1, second);
    } else if (final == 'C') {
      column_ = std::min(80, column_ + std::max(1, first));
    } else if (final == 'J' && parameters == "2") {
      for (auto& row : cells_) row.fill(U' ');
    } else if (final == 'r') {
      // Setting or resetting the region also sends the cursor home, so the renderer has to place
      // it again afterwards.
      top_ = parameters.empty() ? 1 : first, bottom_ = parameters.empty() ? 25 : second;
      row_ = column_ = 1;
    } else if (final == 'h' && parameters == "?25") {
    } else {
      ADD_FAILURE() << "unknown sequence ESC [" << parameters << final;
    }
    return end + 1;
  }

  std::array<std::array<char32_t, 80>, 25> cells_;
  int row_ = 1, column_ = 1, top_ = 1, bottom_ = 25;
  // Set once column 80 has been written, and cleared by any cursor movement.
  bool wrapPending_ = false;
};

// Compares through ShownCharacter because a cell may hold a control byte that is shown
// differently. A failed ASSERT leaves only this helper, so a caller that loops must check for
// failures itself.
void ExpectShows(const MiniTerminal& terminal, const Screen& model) {
  for (int r = 1; r <= frame::kRows; ++r)
    for (int c = 1; c <= frame::kColumns; ++c)
      ASSERT_EQ(terminal.At(r, c), frame::ShownCharacter(model.At(r, c))) << "row " << r << " column " << c;
  EXPECT_EQ(terminal.row(), model.cursorRow);
  EXPECT_EQ(terminal.column(), model.cursorColumn);
}

// Converting to CP866 first makes each character one byte and so one cell. Nothing wraps: the text
// must fit in the row.
void Put(Screen& screen, int row, int column, const std::string& utf8) {
  for (char byte : frame::Cp866(utf8)) screen.At(row, column++) = static_cast<std::uint8_t>(byte);
}

// Returns the bytes of this update alone; the renderer remembers between calls what it has already
// shown.
std::string Render(frame::ScreenRenderer& renderer, const Screen& model) {
  std::string bytes;
  renderer.Render(model, bytes);
  return bytes;
}

// A screen full of text on every row, as an assignment screen is at its fullest.
Screen FullScreen() {
  Screen screen;
  const std::string line = "Номеp ваpианта = 12 │ x = -1.234  y = 5.678 ║ ЁЛКИ-ПАЛКИ ░▒▓ abcdefghijklmnopq";
  for (int r = 1; r <= frame::kRows; ++r) Put(screen, r, 1, line.substr(0, line.size()));
  return screen;
}

TEST(ScreenRendererTest, RandomChangesAndScrollsAreShownExactly) {
  // A fixed seed repeats the same run, so a failure can be reproduced.
  std::mt19937 random(7);
  // The bell byte is included so that cells holding control bytes are drawn too.
  const std::string bytes = frame::Cp866("abc 12.5-Жяё║─░") + std::string(1, '\x07');
  std::uniform_int_distribution<int> row(1, 25), column(1, 80), pick(0, static_cast<int>(bytes.size()) - 1),
      action(0, 9), count(1, 30);
  auto fillRow = [&](Screen& model, int r) {
    // Fills from column 1 to a random column and leaves the rest of the row, so old and new text
    // mix.
    for (int c = 1, end = column(random); c <= end; ++c) model.At(r, c) = static_cast<std::uint8_t>(bytes[pick(random)]);
  };
  int scrolledRenders = 0;
  for (int run = 0; run < 20; ++run) {
    MiniTerminal terminal;
    frame::ScreenRenderer renderer;
    Screen model;
    for (int r = 1; r <= 25; ++r) fillRow(model, r);
    for (int step = 0; step < 60; ++step) {
      switch (action(random)) {
        case 0: case 1:  // output running off the bottom of rows 1-24
          // The remainder gives 0 to 3 scrolls, so several may pile up before one render.
          for (int n = count(random) % 4; n > 0; --n) {
            model.ScrollUp(1, 24);
            fillRow(model, 24);
          }
          break;
        case 2: for (int n = count(random) % 3; n > 0; --n) model.ScrollUp(1, 25); break;
        // Row 25 stays in the model although the terminal is cleared whole, so the renderer must
        // send it again.
        case 3: renderer.ClearFirst(); model.Blank(1, 24); break;
        case 4: case 5: fillRow(model, row(random)); break;
        // The remaining four of the ten actions change 1 to 30 scattered cells.
        default:
          for (int n = count(random); n > 0; --n)
            model.At(row(random), column(random)) = static_cast<std::uint8_t>(bytes[pick(random)]);
      }
      model.cursorRow = row(random);
      model.cursorColumn = column(random);
      const std::string update = Render(renderer, model);
      // A region command followed directly by a move to row 24 or 25 marks an update that
      // scrolled.
      scrolledRenders += update.find("r\x1b[2") != std::string::npos;
      terminal.Feed(update);
      ExpectShows(terminal, model);
      // Stops at the first mismatch; later steps would only repeat it.
      if (HasFatalFailure() || HasNonfatalFailure()) return;
    }
  }
  EXPECT_GT(scrolledRenders, 100);  // the scroll path was taken often
}

// The renderer takes the terminal as blank at first, so a cell that is blank in the model is not
// sent and the $ survives.
TEST(ScreenRendererTest, StartWritesOnlyNonBlankCellsOverWhatTheTerminalShows) {
  MiniTerminal terminal;
  terminal.Set(10, 10, U'$');  // left by the shell
  frame::ScreenRenderer renderer;
  Screen model;
  Put(model, 3, 1, "Номеp");
  model.cursorRow = 3, model.cursorColumn = 6;
  const std::string bytes = Render(renderer, model);
  terminal.Feed(bytes);
  // Five characters from column 1 leave the cursor in column 6, where the model has it, so nothing
  // follows the text.
  EXPECT_EQ(bytes, "\x1b[3H" + frame::Utf8(frame::Cp866("Номеp")));
  EXPECT_EQ(terminal.At(10, 10), U'$');
}

TEST(ScreenRendererTest, AnEchoedKeyCostsOnlyItsCharacter) {
  frame::ScreenRenderer renderer;
  Screen model;
  Put(model, 5, 1, "Номеp ваpианта = ");
  // The prompt is 17 characters long, so the first typed character goes in column 18.
  model.cursorRow = 5, model.cursorColumn = 18;
  Render(renderer, model);
  model.At(5, 18) = '7';
  model.cursorColumn = 19;
  // Writing the 7 moves the cursor to column 19 by itself, so neither a move before it nor one
  // after it is needed.
  EXPECT_EQ(Render(renderer, model), "7");
  model.At(5, 19) = 0x86;  // Ж
  model.cursorColumn = 20;
  EXPECT_EQ(Render(renderer, model), "Ж");
  EXPECT_EQ(Render(renderer, model), "");  // nothing changed, nothing sent
}

TEST(ScreenRendererTest, OneChangedCellIsAShortUpdate) {
  frame::ScreenRenderer renderer;
  Screen model = FullScreen();
  model.cursorRow = 25, model.cursorColumn = 80;
  Render(renderer, model);
  model.At(13, 40) = 'X';
  // A full move to 13;40, the X and a full move back to 25;80 take 8 + 1 + 8 = 17 bytes, well
  // under the limit.
  EXPECT_LE(Render(renderer, model).size(), 32u);
}

TEST(ScreenRendererTest, AFullScreenCostsLittleMoreThanItsText) {
  frame::ScreenRenderer renderer;
  const Screen model = FullScreen();
  std::size_t text = 0;
  // The extra 1 allows one line end per row.
  for (int r = 1; r <= frame::kRows; ++r) text += frame::Utf8(model.RowText(r)).size() + 1;
  const std::string bytes = Render(renderer, model);
  // Written without fractions: the update may cost at most one and a half times the text.
  EXPECT_LE(bytes.size() * 2, text * 3);
  MiniTerminal terminal;
  terminal.Feed(bytes);
  ExpectShows(terminal, model);
}

TEST(ScreenRendererTest, AScrollOfTheTop24RowsUsesTheScrollRegion) {
  frame::ScreenRenderer renderer;
  Screen model = FullScreen();
  Put(model, 25, 1, "row 25 stays");
  MiniTerminal terminal;
  terminal.Feed(Render(renderer, model));
  model.ScrollUp(1, 24);
  Put(model, 24, 1, "new");
  model.cursorRow = 24, model.cursorColumn = 4;
  const std::string bytes = Render(renderer, model);
  // The region is set to rows 1 to 24, a line feed on row 24 scrolls it, and the region is reset.
  // That reset moves the cursor, so row 24 is addressed again before the new text. Row 25 costs
  // nothing.
  EXPECT_EQ(bytes, "\x1b[1;24r\x1b[24H\n\x1b[r\x1b[24Hnew");
  terminal.Feed(bytes);
  ExpectShows(terminal, model);
}

TEST(ScreenRendererTest, AScrollOfTheWholeScreenUsesRows1To25) {
  frame::ScreenRenderer renderer;
  Screen model = FullScreen();
  MiniTerminal terminal;
  terminal.Feed(Render(renderer, model));
  model.ScrollUp(1, 25);
  model.ScrollUp(1, 25);
  const std::string bytes = Render(renderer, model);
  // Both scrolls are joined into one region command with two line feeds. The first 16 bytes end
  // just inside the next sequence.
  EXPECT_EQ(bytes.substr(0, 16), "\x1b[1;25r\x1b[25H\n\n\x1b[");
  terminal.Feed(bytes);
  ExpectShows(terminal, model);
}

TEST(ScreenRendererTest, AfterClearFirstTheWholeScreenIsClearedAndRedrawn) {
  frame::ScreenRenderer renderer;
  Screen model;
  Put(model, 1, 1, "old");
  Render(renderer, model);
  renderer.ClearFirst();
  model.Blank(1, 24);
  Put(model, 25, 1, "bottom");
  const std::string bytes = Render(renderer, model);
  // The clear must come before any text, or it would wipe what was just drawn.
  EXPECT_EQ(bytes.substr(0, 7), "\x1b[H\x1b[2J");
  EXPECT_NE(bytes.find("bottom"), std::string::npos);
}

TEST(ScreenRendererTest, ControlBytesInCellsShowAsBlanks) {
  frame::ScreenRenderer renderer;
  Screen model;
  model.At(1, 1) = 0x07;
  model.At(1, 2) = 0x1B;
  model.At(1, 3) = 'a';
  const std::string bytes = Render(renderer, model);
  EXPECT_EQ(bytes.find('\x07'), std::string::npos);
  // Two ESC bytes in a row would mean that a cell's own ESC was sent just before a real sequence.
  EXPECT_EQ(bytes.find("\x1b\x1b"), std::string::npos);
  MiniTerminal terminal;
  terminal.Feed(bytes);
  // The two control cells still take up their columns, so the a stays in column 3.
  EXPECT_EQ(terminal.At(1, 3), U'a');
}

TEST(SizeMessageTest, NamesTheSizeNeededAndTheSizeNow) {
  const std::string message = frame::SizeMessage(80, 24);
  EXPECT_NE(message.find("80 x 25"), std::string::npos);
  EXPECT_NE(message.find("сейчас 80 x 24"), std::string::npos);
}

// ---- Headless ----

TEST(HeadlessTerminalTest, KeysComeFromTheInputThenEndOfInputForEver) {
  // The literal is split because 5 is a hexadecimal digit and would otherwise join the \x1b
  // escape. Esc followed by 5 is two keys, and \r\n counts as one Enter.
  std::istringstream in("7\nЖ\x1b" "5\r\n\x1b[D\x03");
  std::ostringstream out;
  frame::HeadlessTerminal terminal(in, out);
  const std::vector<Key> expected = {Key::Char('7'), Key::Of(Kind::Enter), Key::Char(0x86), Key::Of(Kind::Esc),
                                     Key::Char('5'), Key::Of(Kind::Enter), Key::Of(Kind::Left),
                                     Key::Of(Kind::CtrlC)};
  for (const auto& key : expected) {
    EXPECT_FALSE(terminal.KeyWaiting());  // nothing is typed ahead in a script
    EXPECT_EQ(terminal.ReadKey(), key);
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(terminal.ReadKey(), Key::Of(Kind::EndOfInput));
}

// With no byte after it, Esc cannot begin a sequence and is delivered before the end of input.
TEST(HeadlessTerminalTest, ALoneEscAtTheEndIsEsc) {
  std::istringstream in("\x1b");
  std::ostringstream out;
  frame::HeadlessTerminal terminal(in, out);
  EXPECT_EQ(terminal.ReadKey(), Key::Of(Kind::Esc));
  EXPECT_EQ(terminal.ReadKey(), Key::Of(Kind::EndOfInput));
}

TEST(HeadlessTerminalTest, WritesAPageBeforeEachClearOfANonBlankScreenAndAtFinish) {
  std::istringstream in;
  std::ostringstream out;
  frame::HeadlessTerminal terminal(in, out);
  terminal.BeforeClear();  // blank: no page
  EXPECT_EQ(out.str(), "");
  Put(terminal.screen(), 1, 1, "ZU-ZIRU  ");
  Put(terminal.screen(), 3, 5, "Ваpиант ║");
  terminal.Bell();
  terminal.Refresh();
  terminal.BeforeClear();
  terminal.screen().Blank(1, 25);
  Put(terminal.screen(), 25, 80, "ё");
  terminal.Finish();
  // The second call must add no page, as the comparison with exactly two pages shows.
  terminal.Finish();
  // Trailing blanks are cut, rows 4 to 25 give the 22 empty lines, and a form feed line closes the
  // page.
  const std::string first = "ZU-ZIRU\n\n    Ваpиант ║\n" + std::string(22, '\n') + "\f\n";
  const std::string last = std::string(24, '\n') + std::string(79, ' ') + "ё\n\f\n";
  EXPECT_EQ(out.str(), first + last);
  EXPECT_EQ(out.str().find('\x1b'), std::string::npos);
  // The bell is counted but leaves no byte in the pages.
  EXPECT_EQ(terminal.bells(), 1);
}

// ---- Endings ----

struct CountingTerminal : frame::Terminal {
  void Refresh() override {}
  // Never blocks, so a body that did ask for a key would get the end of input at once.
  Key ReadKey() override { return Key::Of(Kind::EndOfInput); }
  bool KeyWaiting() override { return false; }
  void Bell() override {}
  void Finish() override { ++finishes; }
  int finishes = 0;
};

// A ProgramEnd passes its own status on silently, while any other exception becomes the internal
// error status with a message. The thrown 42 covers values that are not standard exceptions and
// carry no text.
TEST(RunOnTest, EndingsGiveTheirStatusAndFinishOnce) {
  struct Ending {
    const char* name;
    std::function<void(frame::Terminal&)> body;
    int status;
    const char* error;
  };
  const std::vector<Ending> endings = {
      {"return", [](frame::Terminal&) {}, frame::kExitNormal, ""},
      {"break", [](frame::Terminal&) { throw frame::ProgramEnd{frame::kExitBreak}; }, frame::kExitBreak, ""},
      {"end of input", [](frame::Terminal&) { throw frame::ProgramEnd{frame::kExitEndOfInput}; },
       frame::kExitEndOfInput, ""},
      {"fault", [](frame::Terminal&) { throw std::logic_error("index out of range"); }, frame::kExitInternalError,
       "internal error: index out of range\n"},
      {"foreign throw", [](frame::Terminal&) { throw 42; }, frame::kExitInternalError,
       "internal error: unknown exception\n"},
  };
  for (const auto& ending : endings) {
    SCOPED_TRACE(ending.name);
    CountingTerminal terminal;
    // Capturing must start before RunOn, which writes the error text.
    testing::internal::CaptureStderr();
    EXPECT_EQ(frame::RunOn(terminal, ending.body), ending.status);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), ending.error);
    EXPECT_EQ(terminal.finishes, 1);
  }
}

// The body leaves by an exception, yet the character it put on the screen must still reach the
// page written at the end.
TEST(RunOnTest, FinishShowsTheScreenTheBodyLeft) {
  std::istringstream in("1");
  std::ostringstream out;
  frame::HeadlessTerminal terminal(in, out);
  const int status = frame::RunOn(terminal, [](frame::Terminal& t) {
    t.screen().At(1, 1) = static_cast<std::uint8_t>(t.ReadKey().byte);
    throw frame::ProgramEnd{frame::kExitBreak};
  });
  EXPECT_EQ(status, frame::kExitBreak);
  EXPECT_EQ(out.str().substr(0, 2), "1\n");
}

}  // namespace
