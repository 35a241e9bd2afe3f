// The text console of the task programs: print statements made of items and separators,
// print zones, column moves, cursor placement and clearing, on the 80 x 25 screen model.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "field_format.h"
#include "screen.h"
#include "terminal.h"

namespace frame {

enum class Sep { Semicolon, Comma, LineEnd };

class Console {
 public:
  explicit Console(Terminal& terminal);
  Console(const Console&) = delete;  // it points into its own kept patterns
  Console& operator=(const Console&) = delete;

  Terminal& terminal() { return terminal_; }

  // Items of a print statement. Texts are CP866 bytes.
  void PrintItem(std::string_view text, Sep separator);
  void PrintItem(float value, Sep separator);
  void PrintItem(std::int16_t value, Sep separator);
  void TabTo(int column);
  void Spaces(int count);
  // Ends a statement whose last separator was Semicolon or Comma, without a line break.
  void EndStatement();
  // Formats the following items of this statement through the pattern (CP866 text).
  void PrintUsing(std::string_view pattern);

  // Places the cursor; an omitted part keeps its value. Values outside the screen are
  // clamped to it (row 1 to 25, column 1 to 80).
  void MoveCursor(std::optional<int> row, std::optional<int> column);
  // Blanks rows 1 to 24 and homes the cursor; row 25 keeps its text.
  void ClearScreen();

  // Output channels: device "scrn:" is the console itself, "nul" formats and discards.
  void OpenChannel(int channel, std::string_view device);
  void SelectChannel(int channel);
  void CloseChannels();

  // Character-level access for the number input: one byte at the cursor (breaking the line
  // first in the full-row state), and a line break.
  void PutChar(std::uint8_t byte);
  void LineBreak();
  // Places the cursor after text the number input drew itself: row 1 to 25, column 1 to 81
  // (81 is the full-row state).
  void PlaceCursor(int row, int column);
  int Row() const;
  // 1 to 81; 81 is the full-row state after column 80 was written.
  int Column() const;

 private:
  struct Sink {
    Screen* screen;
    int row = 1;
    int column = 1;
  };
  struct Channel {
    bool open = false;
    bool null = false;
  };

  Sink& Out();
  void Put(Sink& sink, std::uint8_t byte);
  void Break(Sink& sink);
  void Write(std::string_view bytes);
  void WriteFitting(std::string_view bytes);
  void ApplySeparator(Sep separator);
  void EndOfStatement();
  void ShowCursor();

  Terminal& terminal_;
  Sink screenSink_;
  Screen nullScreen_;
  Sink nullSink_;
  Channel channels_[3];
  int selected_ = 0;
  // The patterns of the last statements, each parsed once: a listing's loop prints its
  // columns through a few patterns in turn. A new one takes the place of the oldest.
  static constexpr std::size_t kKeptPatterns = 4;
  std::vector<FieldFormat> patterns_;
  std::size_t oldestPattern_ = 0;
  FieldFormat* pattern_ = nullptr;  // the statement's, while it lasts
};

}  // namespace frame
