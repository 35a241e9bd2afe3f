// The keys of the number line editor. Positions count from 0 at the start of the line.
#include <cstddef>
#include <string>
#include <string_view>

#include "line_editor.h"

namespace frame {
namespace {

constexpr std::size_t kTabWidth = 8;

// Words for Ctrl+Left / Ctrl+Right are runs of ASCII letters and digits.
bool IsWordByte(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

void MarkChanged(LineEditor& editor, std::size_t from) {
  if (editor.changedFrom == LineEditor::kUnchanged || from < editor.changedFrom) editor.changedFrom = from;
}

// Writes bytes at the edit position as typed characters: over the line in overwrite mode
// (extending it at its end), pushing the rest right in insert mode. All or nothing: if the
// line would grow beyond its limit, nothing changes and the bell sounds.
LineEditor::Outcome Type(LineEditor& editor, std::string_view bytes) {
  std::string& line = editor.line;
  const std::size_t end = editor.position + bytes.size();
  const std::size_t grows = editor.insertMode ? bytes.size() : (end > line.size() ? end - line.size() : 0);
  if (line.size() + grows > LineEditor::kMaxLength) return LineEditor::Outcome::Bell;
  MarkChanged(editor, editor.position);
  if (editor.insertMode) {
    line.insert(editor.position, bytes);
  } else {
    line.replace(editor.position, bytes.size(), bytes);
  }
  editor.position += bytes.size();
  return LineEditor::Outcome::Editing;
}

}  // namespace

LineEditor::Outcome LineEditor::Feed(const Key& key) {
  using Kind = Key::Kind;
  changedFrom = kUnchanged;
  switch (key.kind) {
    case Kind::Char:
      if (key.byte < 0x20) return Outcome::Editing;  // never a printable character
      return Type(*this, std::string(1, static_cast<char>(key.byte)));
    case Kind::Tab:
      return Type(*this, std::string(kTabWidth - position % kTabWidth, ' '));
    case Kind::Enter:
      return Outcome::Accepted;
    case Kind::Backspace:
      if (position > 0) {
        line.erase(--position, 1);
        MarkChanged(*this, position);
      } else if (!line.empty()) {
        line.erase(0, 1);
        MarkChanged(*this, 0);
      }
      return Outcome::Editing;
    case Kind::Delete:
      if (position < line.size()) {
        line.erase(position, 1);
        MarkChanged(*this, position);
      }
      return Outcome::Editing;
    case Kind::Left:
      if (position > 0) --position;
      return Outcome::Editing;
    case Kind::Right:
      if (position < line.size()) ++position;
      return Outcome::Editing;
    case Kind::CtrlLeft:
      while (position > 0 && !IsWordByte(line[position - 1])) --position;
      while (position > 0 && IsWordByte(line[position - 1])) --position;
      return Outcome::Editing;
    case Kind::CtrlRight:
      while (position < line.size() && IsWordByte(line[position])) ++position;
      while (position < line.size() && !IsWordByte(line[position])) ++position;
      return Outcome::Editing;
    case Kind::Home:
      position = 0;
      return Outcome::Editing;
    case Kind::End:
      position = line.size();
      return Outcome::Editing;
    case Kind::CtrlEnd:
      if (position < line.size()) {
        line.erase(position);
        MarkChanged(*this, position);
      }
      return Outcome::Editing;
    case Kind::Esc:
      if (!line.empty()) MarkChanged(*this, 0);
      line.clear();
      position = 0;
      return Outcome::Editing;
    case Kind::Insert:
      insertMode = !insertMode;
      return Outcome::Editing;
    case Kind::CtrlC:
    case Kind::CtrlBreak:
      return Outcome::Break;
    case Kind::Up:
    case Kind::Down:
    case Kind::Alt:
    case Kind::Unshowable:
      return Outcome::Bell;
    case Kind::Control:
    case Kind::CtrlHome:
    case Kind::PageUp:
    case Kind::PageDown:
    case Kind::Function:
    case Kind::EndOfInput:
      return Outcome::Editing;
  }
  return Outcome::Editing;
}

}  // namespace frame
