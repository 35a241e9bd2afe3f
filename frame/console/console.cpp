/*
 * Lays out printed items on a character screen, with zones, tabs, patterns, line wraps and
 * scrolling. Printing calls go through Out, which picks the screen's sink or, for a selected
 * channel opened on nul, a sink with its own screen and position; Put and Break then write and
 * advance. A selected channel and a pattern last until a line end or EndStatement clears them.
 * PutChar, LineBreak and the cursor calls work on the screen whatever channel is selected.
 */
#include "console.h"

#include <algorithm>
#include <stdexcept>

#include "number_text.h"

namespace frame {
namespace {

constexpr int kWidth = kColumns;
constexpr int kZoneWidth = 14;
constexpr int kLastScrollingRow = 24;

int Room(int column) { return kWidth - (column - 1); }  // 0 in the full-row state (81)

}  // namespace

Console::Console(Terminal& terminal)
    : terminal_(terminal), screenSink_{&terminal.screen()}, nullSink_{&nullScreen_} {
  screenSink_.row = terminal.screen().cursorRow;
  screenSink_.column = terminal.screen().cursorColumn;
}

Console::Sink& Console::Out() {
  return channels_[selected_].null ? nullSink_ : screenSink_;
}

void Console::ShowCursor() {
  Screen& screen = terminal_.screen();
  screen.cursorRow = screenSink_.row;
  // Once the last column is filled the sink stands one column past the edge. The visible cursor is
  // held at the edge, while the sink keeps the real position for the next Put.
  screen.cursorColumn = std::min(screenSink_.column, kWidth);
}

void Console::Break(Sink& sink) {
  sink.column = 1;
  if (sink.row >= kLastScrollingRow) {
    sink.screen->ScrollUp(1, kLastScrollingRow);
    sink.row = kLastScrollingRow;
  } else {
    ++sink.row;
  }
}

void Console::Put(Sink& sink, std::uint8_t byte) {
  // The wrap waits for the next byte, so a line filled exactly to the edge does not scroll the
  // screen by itself.
  if (sink.column > kWidth) Break(sink);
  sink.screen->At(sink.row, sink.column) = byte;
  ++sink.column;
}

void Console::Write(std::string_view bytes) {
  Sink& sink = Out();
  for (char c : bytes) Put(sink, static_cast<std::uint8_t>(c));
  ShowCursor();
}

// Outside pattern mode an item that does not fit the rest of the line starts a new line,
// unless it already starts at column 1.
void Console::WriteFitting(std::string_view bytes) {
  Sink& sink = Out();
  if (!bytes.empty() && static_cast<int>(bytes.size()) > Room(sink.column) && sink.column != 1) Break(sink);
  Write(bytes);
}

void Console::ApplySeparator(Sep separator) {
  Sink& sink = Out();
  switch (separator) {
    case Sep::Semicolon:
      break;
    case Sep::Comma: {
      // Column 6 gives 14 - 5 = 9 spaces, up to column 15. A zone is used only when all its 14
      // columns fit: on an 80-column row, column 60 gives 11 spaces, and 11 + 14 exceeds the 21
      // columns left, so the line breaks instead.
      const int spaces = kZoneWidth - (sink.column - 1) % kZoneWidth;
      if (spaces + kZoneWidth > Room(sink.column)) {
        Break(sink);
      } else {
        for (int i = 0; i < spaces; ++i) Put(sink, ' ');
      }
      break;
    }
    case Sep::LineEnd:
      Break(sink);
      EndOfStatement();
      break;
  }
  ShowCursor();
}

void Console::EndOfStatement() {
  pattern_ = nullptr;
  selected_ = 0;
}

void Console::PrintItem(std::string_view text, Sep separator) {
  if (pattern_ != nullptr) {
    Write(pattern_->Format(text));
  } else {
    WriteFitting(text);
  }
  ApplySeparator(separator);
}

void Console::PrintItem(float value, Sep separator) {
  if (pattern_ != nullptr) {
    Write(pattern_->Format(value));
  } else {
    WriteFitting(PlainNumber(value) + ' ');
  }
  ApplySeparator(separator);
}

void Console::PrintItem(std::int16_t value, Sep separator) {
  if (pattern_ != nullptr) {
    Write(pattern_->Format(value));
  } else {
    WriteFitting(PlainInteger(value) + ' ');
  }
  ApplySeparator(separator);
}

void Console::TabTo(int column) {
  Sink& sink = Out();
  // Columns beyond the width wrap round: 85 becomes 5 on an 80-column row. A target left of the
  // current column is reached on the next line.
  const int target = column <= 1 ? 1 : (column - 1) % kWidth + 1;
  if (target < sink.column) Break(sink);
  while (sink.column < target) Put(sink, ' ');
  ShowCursor();
}

void Console::Spaces(int count) {
  Sink& sink = Out();
  // Whole rows drop out of the count, so on an 80-column row 80 writes nothing and 85 writes 5
  // spaces.
  const int spaces = count <= 0 ? 0 : count % kWidth;
  for (int i = 0; i < spaces; ++i) Put(sink, ' ');
  ShowCursor();
}

void Console::EndStatement() {
  EndOfStatement();
  ShowCursor();
}

void Console::PrintUsing(std::string_view pattern) {
  pattern_ = nullptr;  // where the pattern is refused
  for (FieldFormat& kept : patterns_) {
    if (kept.pattern() == pattern) {
      kept.Restart();
      pattern_ = &kept;
      return;
    }
  }
  // New patterns are added until kKeptPatterns are held. After that they overwrite the slots in
  // turn, in the order these were filled; using a kept pattern again does not postpone its
  // replacement.
  if (patterns_.size() < kKeptPatterns) {
    patterns_.emplace_back(pattern);
    pattern_ = &patterns_.back();
    return;
  }
  patterns_[oldestPattern_] = FieldFormat(pattern);
  pattern_ = &patterns_[oldestPattern_];
  oldestPattern_ = (oldestPattern_ + 1) % kKeptPatterns;
}

void Console::MoveCursor(std::optional<int> row, std::optional<int> column) {
  if (row) screenSink_.row = std::clamp(*row, 1, kRows);
  // The column stops at the last one here, whereas PlaceCursor also accepts one past it, the
  // full-row state.
  if (column) screenSink_.column = std::clamp(*column, 1, kWidth);
  ShowCursor();
}

void Console::ClearScreen() {
  terminal_.BeforeClear();
  // Only rows 1 to 24 are blanked, the same ones Break scrolls, so anything below them stays.
  terminal_.screen().Blank(1, kLastScrollingRow);
  screenSink_.row = 1;
  screenSink_.column = 1;
  ShowCursor();
}

void Console::OpenChannel(int channel, std::string_view device) {
  if (channel < 1 || channel > 2) throw std::logic_error("channel number must be 1 or 2");
  if (device != "scrn:" && device != "nul") throw std::logic_error("unknown output device");
  // Both checks come first, so a refused call leaves the channel as it was; an accepted one
  // replaces what the channel held.
  channels_[channel] = Channel{true, device == "nul"};
}

void Console::SelectChannel(int channel) {
  if (channel < 1 || channel > 2 || !channels_[channel].open)
    throw std::logic_error("output to a channel that is not open");
  selected_ = channel;
}

void Console::CloseChannels() {
  channels_[1] = Channel{};
  channels_[2] = Channel{};
}

void Console::PutChar(std::uint8_t byte) {
  Put(screenSink_, byte);
  ShowCursor();
}

void Console::LineBreak() {
  Break(screenSink_);
  ShowCursor();
}

void Console::PlaceCursor(int row, int column) {
  screenSink_.row = std::clamp(row, 1, kRows);
  screenSink_.column = std::clamp(column, 1, kWidth + 1);
  ShowCursor();
}

int Console::Row() const { return screenSink_.row; }
int Console::Column() const { return screenSink_.column; }

}  // namespace frame
