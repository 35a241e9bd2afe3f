#include "headless_backend.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <istream>
#include <ostream>

#include "cp866.h"
#include "terminal_backend.h"

namespace frame {
namespace {

bool Blank(const Screen& screen) {
  for (const auto& row : screen.cells)
    for (std::uint8_t cell : row)
      if (cell != ' ') return false;
  return true;
}

}  // namespace

namespace {

// The UTF-8 of each cell as shown, formed once: a page writes two thousand cells.
struct ShownCell {
  char bytes[4];
  std::size_t size;
};
const std::array<ShownCell, 256>& ShownCells() {
  static const std::array<ShownCell, 256> cells = [] {
    std::array<ShownCell, 256> made{};
    for (std::size_t byte = 0; byte < made.size(); ++byte) {
      std::string utf8;
      AppendUtf8(utf8, ShownCharacter(static_cast<std::uint8_t>(byte)));
      std::copy(utf8.begin(), utf8.end(), made[byte].bytes);
      made[byte].size = utf8.size();
    }
    return made;
  }();
  return cells;
}

}  // namespace

void AppendPageLine(std::string& out, const Screen& screen, int row) {
  const auto& cells = screen.cells[static_cast<std::size_t>(row - 1)];
  std::size_t end = cells.size();
  while (end > 0 && cells[end - 1] == ' ') --end;
  const std::array<ShownCell, 256>& shown = ShownCells();
  char line[kColumns * 3 + 1];  // three bytes a cell at most (every character is in the BMP), and
                                // room for the last cell's fourth byte copied along
  char* at = line;
  for (std::size_t column = 0; column < end; ++column) {
    const ShownCell& cell = shown[cells[column]];
    std::memcpy(at, cell.bytes, sizeof cell.bytes);
    at += cell.size;
  }
  out.append(line, at);
}

std::string PageText(const Screen& screen) {
  std::string page;
  page.reserve(static_cast<std::size_t>(kRows) * (2 * kColumns + 1) + 2);  // room for a page of Cyrillic
  for (int row = 1; row <= kRows; ++row) {
    AppendPageLine(page, screen, row);
    page += '\n';
  }
  page += "\f\n";
  return page;
}

std::vector<std::vector<std::string>> ReadPages(std::string_view output) {
  std::vector<std::vector<std::string>> pages;
  std::vector<std::string> page;
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    if (end == std::string_view::npos) end = output.size();
    const std::string_view line = output.substr(start, end - start);
    start = end + 1;
    if (line == "\f") {
      pages.push_back(std::move(page));
      page.clear();
    } else {
      page.emplace_back(line);
    }
  }
  // Lines after the last form feed are still in page and are dropped here.
  return pages;
}

// Both streams are held by reference and must outlive the terminal.
HeadlessTerminal::HeadlessTerminal(std::istream& in, std::ostream& out) : in_(in), out_(out) {}

Key HeadlessTerminal::ReadKey() { return DecodeKey(); }

Key HeadlessTerminal::DecodeKey() {
  for (;;) {
    if (auto key = decoder_.Next()) return *key;
    if (!ReadMore()) break;
  }
  // At the end of input an unfinished sequence can still hold a key, such as a lone ESC, so it is
  // flushed out before EndOfInput.
  if (auto key = decoder_.Flush()) return *key;
  return Key::Of(Key::Kind::EndOfInput);
}

// Reads what the input has at hand (at least one byte, waiting for it); false at its end.
bool HeadlessTerminal::ReadMore() {
  if (ended_) return false;
  std::streambuf* source = in_.rdbuf();
  if (source && source->in_avail() <= 0) Flush();  // the wait may be long: show what is written
  // Taking one byte waits for input; the rest is limited to what is then available, so a short
  // line is not held back until the buffer fills.
  const auto first = source ? source->sbumpc() : std::char_traits<char>::eof();
  if (first == std::char_traits<char>::eof()) {
    ended_ = true;
    return false;
  }
  char bytes[4096];
  bytes[0] = std::char_traits<char>::to_char_type(first);
  const std::streamsize more = std::min<std::streamsize>(source->in_avail(), sizeof bytes - 1);
  const std::streamsize got = more > 0 ? source->sgetn(bytes + 1, more) : 0;
  decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(got + 1)));
  return true;
}

void HeadlessTerminal::BeforeClear() {
  if (!Blank(screen())) Write(PageText(screen()));
}

void HeadlessTerminal::Finish() {
  if (finished_) return;
  // Set before writing, so a second Finish writes no page even if this one throws.
  finished_ = true;
  Write(PageText(screen()));
  Flush();
}

void HeadlessTerminal::Write(const std::string& text) {
  if (outputLost_) return;
  // Cleared so that an older error is not named as the cause.
  errno = 0;
  out_ << text;
  CheckOutput();
}

void HeadlessTerminal::Flush() {
  if (outputLost_) return;
  errno = 0;
  out_.flush();
  CheckOutput();
}

// The stream keeps the write's errno: that is the cause to name.
void HeadlessTerminal::CheckOutput() {
  if (out_.good()) return;
  const int cause = errno;
  // Set before the throw, so later calls to Write and Flush return at once instead of throwing
  // again.
  outputLost_ = true;
  throw OutputError(cause != 0 ? std::strerror(cause) : "the output refuses the page");
}

}  // namespace frame
