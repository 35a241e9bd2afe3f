/*
 * Checks that KeyDecoder turns terminal bytes into the right keys however the bytes are split
 * between reads. Bytes go in through Feed, finished keys come out of Next until it is empty, and
 * Flush then settles what is still undecided. DecodeWhole and DecodeInPieces run this cycle for
 * one feed and for many, and Show turns both results into text for comparison. A table gives the
 * expected keys, single tests cover the waiting states, and random input compares the splits with
 * each other.
 */
#include "key_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using frame::Key;
using frame::KeyDecoder;
using Kind = Key::Kind;

Key K(Kind kind) { return Key::Of(kind); }
Key C(std::uint8_t byte) { return Key::Char(byte); }
// Control and Alt keys carry their code in the second member, function keys their number in the
// third; the unused one stays 0, because Show compares both.
Key Ctl(std::uint8_t byte) { return Key{Kind::Control, byte, 0}; }
Key Alt(std::uint8_t byte) { return Key{Kind::Alt, byte, 0}; }
Key F(int number) { return Key{Kind::Function, 0, number}; }

// The keys so far are passed in and handed back with the new ones behind them, so a caller can
// collect over several feeds. An empty result from Next means that no finished key is left, though
// bytes may still be waiting.
std::vector<Key> Drain(KeyDecoder& decoder, std::vector<Key> keys = {}) {
  while (auto key = decoder.Next()) keys.push_back(*key);
  return keys;
}

// Everything fed at once, then settled as at the end of input.
std::vector<Key> DecodeWhole(const std::string& bytes, bool altKeys = true) {
  KeyDecoder decoder(altKeys);
  decoder.Feed(bytes);
  // Next has to run dry before Flush: Flush treats the waiting bytes as final, which turns a lone
  // ESC into Esc and an unfinished ESC [ into Alt+[.
  auto keys = Drain(decoder);
  while (auto key = decoder.Flush()) keys.push_back(*key);
  return keys;
}

// Fed in pieces of the given sizes (cycled), draining after every piece.
std::vector<Key> DecodeInPieces(const std::string& bytes, const std::vector<std::size_t>& sizes,
                                bool altKeys = true) {
  KeyDecoder decoder(altKeys);
  std::vector<Key> keys;
  std::size_t at = 0;
  // The sizes repeat, so {2, 3} cuts seven bytes into 2, 3 and 2, and substr shortens the last
  // piece. The list must not be empty (the remainder would divide by zero) and needs a size above
  // 0, or the loop would not end.
  for (std::size_t i = 0; at < bytes.size(); ++i) {
    const std::size_t size = sizes[i % sizes.size()];
    decoder.Feed(std::string_view(bytes).substr(at, size));
    at += size;
    // No Flush between pieces: it would settle a sequence that the next piece completes.
    keys = Drain(decoder, keys);
  }
  while (auto key = decoder.Flush()) keys.push_back(*key);
  return keys;
}

// Writes the three members of each key, so one string comparison covers count, order and content,
// and a failure prints both lists. The kind appears as its enumerator's number.
std::string Show(const std::vector<Key>& keys) {
  std::string text;
  for (const auto& key : keys)
    text += "(" + std::to_string(static_cast<int>(key.kind)) + "," + std::to_string(key.byte) + "," +
            std::to_string(key.number) + ")";
  return text;
}

struct Case {
  const char* name;
  // A std::string and not a C string, because input may contain a zero byte; the row with other
  // controls passes its length, 6, for that reason.
  std::string bytes;
  std::vector<Key> keys;
};

// Input is UTF-8 while expected characters are CP866 bytes: the two bytes of Ж become 0x86.
// Literals are split after some escapes, as in "\xD0" "7", because a hex escape would otherwise
// swallow the following digit or letter a to f.
const std::vector<Case> kCases = {
    {"digits and enter", "7\n", {C('7'), K(Kind::Enter)}},
    {"cr lf is one enter", "1\r\n2\r\n", {C('1'), K(Kind::Enter), C('2'), K(Kind::Enter)}},
    {"lone cr and lf", "\r\r\n\n", {K(Kind::Enter), K(Kind::Enter), K(Kind::Enter)}},
    {"lf cr is two", "\n\r", {K(Kind::Enter), K(Kind::Enter)}},
    {"backspaces", "\x7f\x08", {K(Kind::Backspace), K(Kind::Backspace)}},
    {"tab", "\t", {K(Kind::Tab)}},
    {"ctrl c", "\x03", {K(Kind::CtrlC)}},
    {"ctrl backslash is ctrl break", "\x1c", {K(Kind::CtrlBreak)}},
    {"other controls", std::string("\x01\x13\x04\x06\x1a\x00", 6),
     {Ctl(0x01), Ctl(0x13), Ctl(0x04), Ctl(0x06), Ctl(0x1A), Ctl(0x00)}},
    {"cyrillic letters are one cp866 byte each", "Жя", {C(0x86), C(0xEF)}},
    {"yo, numero sign, box drawing", "Ё№─╬", {C(0xF0), C(0xFC), C(0xC4), C(0xCE)}},
    {"characters without cp866 are unshowable keys", "a€😀b", {C('a'), K(Kind::Unshowable), K(Kind::Unshowable), C('b')}},
    {"broken lead byte is dropped, next byte kept", "\xD0" "7", {C('7')}},
    {"stray continuation and invalid bytes", "\x80\xBF\xC0\xAF\xF8\xFF" "5", {C('5')}},
    {"overlong and surrogate forms are dropped", "\xE0\x80\x80\xED\xA0\x80" "z", {C('z')}},
    {"truncated letter at the end is dropped", "1\xD0", {C('1')}},
    {"lone esc", "\x1b", {K(Kind::Esc)}},
    {"two escs", "\x1b\x1b", {K(Kind::Esc), K(Kind::Esc)}},
    {"esc before a control byte", "\x1b\x03", {K(Kind::Esc), K(Kind::CtrlC)}},
    {"arrows csi", "\x1b[A\x1b[B\x1b[C\x1b[D", {K(Kind::Up), K(Kind::Down), K(Kind::Right), K(Kind::Left)}},
    {"arrows ss3", "\x1bOA\x1bOB\x1bOC\x1bOD", {K(Kind::Up), K(Kind::Down), K(Kind::Right), K(Kind::Left)}},
    {"ctrl arrows", "\x1b[1;5D\x1b[1;5C\x1bOd\x1bOc", {K(Kind::CtrlLeft), K(Kind::CtrlRight), K(Kind::CtrlLeft),
                                                       K(Kind::CtrlRight)}},
    {"shift and alt arrows are plain arrows", "\x1b[1;2D\x1b[1;3C", {K(Kind::Left), K(Kind::Right)}},
    {"home forms", "\x1b[H\x1bOH\x1b[1~\x1b[7~", {K(Kind::Home), K(Kind::Home), K(Kind::Home), K(Kind::Home)}},
    {"end forms", "\x1b[F\x1bOF\x1b[4~\x1b[8~", {K(Kind::End), K(Kind::End), K(Kind::End), K(Kind::End)}},
    {"ctrl home and end", "\x1b[1;5H\x1b[1;5F\x1b[7^\x1b[8^\x1b[1;5~",
     {K(Kind::CtrlHome), K(Kind::CtrlEnd), K(Kind::CtrlHome), K(Kind::CtrlEnd), K(Kind::CtrlHome)}},
    {"ins del pgup pgdn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
     {K(Kind::Insert), K(Kind::Delete), K(Kind::PageUp), K(Kind::PageDown)}},
    {"function keys ss3 and modified", "\x1bOP\x1bOS\x1b[1;5P", {F(1), F(4), F(1)}},
    {"function keys tilde", "\x1b[11~\x1b[15~\x1b[17~\x1b[21~\x1b[23~\x1b[24~", {F(1), F(5), F(6), F(10), F(11), F(12)}},
    {"linux console function keys", "\x1b[[A\x1b[[E", {F(1), F(5)}},
    {"keypad in application mode", "\x1bOq\x1bOn\x1bOM", {C('1'), C('.'), K(Kind::Enter)}},
    {"alt with a letter", "\x1b" "a\x1b" "Ж\x1b\x7f", {Alt('a'), Alt(0x86), Alt(0x7F)}},
    {"unknown csi sequences are dropped whole", "\x1b[?1;2c\x1b[200~\x1b[99Z\x1b[25~\x1b[[Z" "5", {C('5')}},
    {"a control byte breaks a sequence off", "\x1b[1;5\x03", {K(Kind::CtrlC)}},
    {"control strings are dropped whole", "\x1b]11;rgb:0000/0000/0000\x07" "1\x1bP>|term 3.2\x1b\\" "2\x1b_x\x1b\\",
     {C('1'), C('2')}},
    {"a control byte ends a control string and counts", "\x1b]junk\r" "3\x1b]x\x1b[A", {K(Kind::Enter), C('3'), K(Kind::Up)}},
    {"esc ] alone at the end is alt ]", "\x1b]", {Alt(']')}},
    {"alt with a character cp866 lacks is esc then that character", "\x1b€", {K(Kind::Esc), K(Kind::Unshowable)}},
    {"unfinished esc [ at the end is alt [", "\x1b[", {Alt('[')}},
    {"unfinished sequence at the end is dropped", "9\x1b[1;", {C('9')}},
    {"overlong parameter runs are dropped whole", "\x1b[" + std::string(40, '1') + "~x\x1b[" + std::string(70, ';') + "\x03",
     {C('x'), K(Kind::CtrlC)}},
};

// Single bytes stop the decoder at every possible point inside a sequence or letter; pieces of 2
// and 3 mix finished and unfinished input in one feed.
TEST(KeyDecoderTest, DecodesTheTableWholeAndByteByByte) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Show(DecodeWhole(c.bytes)), Show(c.keys));
    EXPECT_EQ(Show(DecodeInPieces(c.bytes, {1})), Show(c.keys));
    EXPECT_EQ(Show(DecodeInPieces(c.bytes, {2, 3})), Show(c.keys));
  }
}

TEST(KeyDecoderTest, WaitsForTheRestOfASequenceOrLetter) {
  KeyDecoder decoder;
  // Each prefix of ESC [ 1 ; 5 could still grow, so the decoder must hold it back and report it as
  // partial. The D that follows completes Ctrl+Left.
  for (std::string part : {"\x1b", "[", "1", ";", "5"}) {
    decoder.Feed(part);
    EXPECT_FALSE(decoder.Next());
    EXPECT_TRUE(decoder.HasPartial());
  }
  decoder.Feed("D");
  // Next returns an optional; compared with a key, an empty one counts as unequal, so this also
  // checks that a key came out.
  EXPECT_EQ(decoder.Next(), K(Kind::CtrlLeft));
  EXPECT_FALSE(decoder.HasPartial());
  decoder.Feed("\xD0");
  EXPECT_FALSE(decoder.Next());
  // Second byte of Ж: a letter cut in two between reads must be held like a sequence.
  decoder.Feed("\x96");
  EXPECT_EQ(decoder.Next(), C(0x86));
}

// ESC followed by a in one run would be Alt+a. The caller decides by calling Flush when no more
// bytes come, and the decoder must be left with nothing pending.
TEST(KeyDecoderTest, FlushSettlesALoneEscThenDecodingGoesOn) {
  KeyDecoder decoder;
  decoder.Feed("\x1b");
  EXPECT_FALSE(decoder.Next());
  EXPECT_EQ(decoder.Flush(), K(Kind::Esc));
  EXPECT_FALSE(decoder.HasPartial());
  decoder.Feed("a");
  EXPECT_EQ(decoder.Next(), C('a'));  // not Alt: the pause separated them
}

// Enter is due as soon as CR arrives, without waiting for a possible LF. The decoder therefore has
// to remember the CR across feeds and swallow an LF that comes directly after it.
TEST(KeyDecoderTest, CrThenLfInALaterReadCountsOnce) {
  KeyDecoder decoder;
  decoder.Feed("\r");
  EXPECT_EQ(decoder.Next(), K(Kind::Enter));
  decoder.Feed("\n7");
  EXPECT_EQ(decoder.Next(), C('7'));
}

// With Alt keys off, ESC before a character gives two keys, Esc and the character. Escape
// sequences are still recognised: ESC [ D stays Left in the second check.
TEST(KeyDecoderTest, WithoutAltKeysEscIsAlwaysEsc) {
  EXPECT_EQ(Show(DecodeWhole("12\x1b" "5\n", false)),
            Show({C('1'), C('2'), K(Kind::Esc), C('5'), K(Kind::Enter)}));
  EXPECT_EQ(Show(DecodeWhole("\x1bЖ\x1b[D\x1b", false)), Show({K(Kind::Esc), C(0x86), K(Kind::Left), K(Kind::Esc)}));
}

// Random bytes, rich in the bytes that start and continue sequences: however they are split,
// they decode to the same keys, and no key carries a byte it must not.
TEST(KeyDecoderTest, RandomInputDecodesTheSameHoweverSplit) {
  // The second literal holds the UTF-8 bytes of Ж, я, №, € and an emoji, then three bytes that are
  // invalid where they stand. Bytes are drawn singly, so whole letters are rare and broken ones
  // frequent.
  const std::string alphabet = std::string("\x1b[O;~^1234579ADHPZabc\r\n\x03\x1c\x7f\x08\t\x01 ") +
                               "\xD0\x96\xD1\x8F\xE2\x84\x96\xE2\x82\xAC\xF0\x9F\x98\x80\x80\xC0\xFF";
  // The fixed seed makes the rounds repeatable, so the round number in a failure message leads
  // back to the same input.
  std::mt19937 random(20240501);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1), length(0, 60), piece(1, 7);
  for (int round = 0; round < 1500; ++round) {
    std::string bytes;
    for (std::size_t n = length(random); n > 0; --n) bytes += alphabet[pick(random)];
    std::vector<std::size_t> sizes;
    // Five sizes from 1 to 7, cycled by DecodeInPieces. None is 0, as its loop requires.
    for (int i = 0; i < 5; ++i) sizes.push_back(piece(random));
    for (bool alt : {true, false}) {
      const auto whole = DecodeWhole(bytes, alt);
      ASSERT_EQ(Show(whole), Show(DecodeInPieces(bytes, {1}, alt))) << round;
      ASSERT_EQ(Show(whole), Show(DecodeInPieces(bytes, sizes, alt))) << round;
      // Control codes must arrive as Control or as a named key, not as Char, so users of Char can
      // take the byte as text. Alt is left out of the check because it may carry 0x7F, as in the
      // table.
      for (const auto& key : whole) {
        if (key.kind == Kind::Char) {
          ASSERT_GE(key.byte, 0x20);
          ASSERT_NE(key.byte, 0x7F);
        }
        if (key.kind == Kind::Control) {
          ASSERT_LT(key.byte, 0x20);
        }
      }
    }
  }
}

}  // namespace
