/*
 * Pins the text that FieldFormat produces for number and text patterns, as tables of pattern,
 * items and expected output. ExpectAll sends each row through FormatAll, which builds one
 * FieldFormat, feeds it the items in order and joins the pieces. Patterns and texts are written in
 * UTF-8, turned into CP866 before formatting and turned back for the comparison. The last two
 * tests bypass this path: they check that a bad pattern is refused at construction and a wrong
 * item kind at Format, both with std::logic_error.
 */
#include "field_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "cp866.h"

namespace frame {
namespace {

using Item = std::variant<float, std::int16_t, const char*>;

// Formats the items one after the other through one pattern, as one print statement does.
// Pattern, texts and the result are written in UTF-8 here and converted at the boundary.
std::string FormatAll(const char* pattern, const std::vector<Item>& items) {
  // One object serves the whole list, because its place in the pattern carries over from item to
  // item. A new object per item would start at the first field each time.
  FieldFormat format(Cp866(pattern));
  std::string out;
  for (const Item& item : items) {
    if (const auto* text = std::get_if<const char*>(&item)) {
      // The converted text is a temporary that lives to the end of this statement, long enough for
      // the view passed to Format.
      out += format.Format(std::string_view(Cp866(*text)));
    } else if (const auto* integer = std::get_if<std::int16_t>(&item)) {
      out += format.Format(*integer);
    } else {
      // The last branch takes what is left of Item, so another alternative added to the variant
      // needs its own branch above; here std::get would throw for it.
      out += format.Format(std::get<float>(item));
    }
  }
  return Utf8(out);
}

struct Case {
  const char* pattern;
  std::vector<Item> items;
  const char* expected;
};

void ExpectAll(const std::vector<Case>& cases) {
  // EXPECT_EQ is not fatal, so one wrong row does not hide the later ones; the pattern in the
  // message identifies the row.
  for (const Case& c : cases) EXPECT_EQ(FormatAll(c.pattern, c.items), c.expected) << "pattern \"" << c.pattern << '"';
}

// The field width counts the sign and the point: 12.3456 fills the six places of ##.### as 12.346,
// while -12.3456 needs seven and is written whole after a %. The zero before the point gives way
// when the sign needs its place: #.## turns -0.25 into -.25.
TEST(FieldFormat, GivesTheWorkedResults) {
  ExpectAll({
      {"##.###", {1.5f}, " 1.500"},
      {"##.###", {-1.5f}, "-1.500"},
      {"##.###", {12.3456f}, "12.346"},
      {"##.###", {-12.3456f}, "%-12.346"},
      {"##.###", {123.456f}, "%123.456"},
      {"##.###", {0.0005f}, " 0.001"},
      {"##.###", {-0.25f}, "-0.250"},
      {"+##.###", {1.5f}, " +1.500"},
      {"+##.###", {-1.5f}, " -1.500"},
      {"+##.###", {0.0f}, " +0.000"},
      {"+##.###", {12.3456f}, "+12.346"},
      {"###.##", {-0.004f}, " -0.00"},
      {"#.##", {9.999f}, "%10.00"},
      {"####.###", {-1234.5678f}, "%-1234.568"},
      {"+####.###", {3.0f}, "   +3.000"},
      {"###", {2.5f}, "  3"},
      {"###", {-0.4f}, " -0"},
      {"##.#", {0.25f}, " 0.3"},
      {"\\      \\##.###    ", {"abc", 2.5f}, "abc      2.500    "},
      {"\\    \\##", {"abcdefgh", 7.0f}, "abcdef 7"},
      {" на интеpвале [ ##.# ;  ##.# ] ", {-5.0f, 5.0f}, " на интеpвале [ -5.0 ;   5.0 ] "},
      {"f(X) = ##.###*X1*X1", {1.25f}, "f(X) =  1.250*X1*X1"},
      {"##.##  ", {3.14159f, 2.0f}, " 3.14   2.00  "},
      {"##.##", {0.5f}, " 0.50"},
      {"#.##", {0.25f}, "0.25"},
      {"#.##", {-0.25f}, "-.25"},
      {"##.##", {12345678.0f}, "% 1.23E+07"},
      {"##.###", {1e10f}, "% 1.000E+10"},
  });
}

// Rounding works on the value the float really holds, not on its short decimal form. A nonzero
// value that rounds to zero keeps its minus (-0.005 gives -0.00), but -0.0 itself has none.
TEST(FieldFormat, RoundsTheSinglesOwnDigits) {
  ExpectAll({
      // 0.005 is 0.004999999888...: no rounding up, although the plain form shows .005.
      {"###.##", {0.005f}, "  0.00"},
      {"###.##", {-0.005f}, " -0.00"},
      // 0.1 is 0.1000000014901161... (16 digits kept, the rest are zeros).
      {"#.####################", {0.1f}, "0.10000000149011610000"},
      // Halves of the 16 digits go away from zero.
      {"###", {-2.5f}, " -3"},
      {"###", {3.5f}, "  4"},
      {"#.#", {0.05f}, "0.1"},  // 0.0500000007...
      // Rounding adds an integer digit.
      {"##.##", {99.996f}, "%100.00"},
      {"###", {999.5f}, "%1000"},
      {"#.###", {0.9996f}, "1.000"},
      {"##.#", {0.04f}, " 0.0"},
      {"##.###", {-0.0f}, " 0.000"},
  });
}

// The excess is the integer digits, plus a minus that has no place of its own, less the places
// before the point. 123456 in ##.## has 6 - 2 = 4 and stays in plain form. In the exponent form
// the sign uses up one # place, unless the pattern has a plus: ##.## keeps one digit, +##.###
// keeps two and so lowers the exponent to 9 for 1e10.
TEST(FieldFormat, UsesTheExponentFormForAnExcessOfFiveOrMore) {
  ExpectAll({
      {"##.##", {-12345678.0f}, "%-1.23E+07"},
      {"##.##", {123456.0f}, "%123456.00"},  // an excess of 4
      {"##.##", {-123456.0f}, "%-1.23E+05"},  // the sign makes it 5
      {"##", {9600000.0f}, "% 1E+07"},         // the kept digit carries
      {"#", {123456.0f}, "%1E+05"},            // no digit before the point is left: one in all
      {".##", {12345.0f}, "%.12E+05"},
      {"+##.###", {1e10f}, "%+10.000E+09"},
      {"#", {std::int16_t{-32768}}, "%-3E+04"},
  });
}

TEST(FieldFormat, WritesIntegersWithTheirExactDigits) {
  ExpectAll({
      {"###", {std::int16_t{0}}, "  0"},
      {"###", {std::int16_t{12}}, " 12"},
      {"###", {std::int16_t{-32768}}, "%-32768"},
      {"######.##", {std::int16_t{32767}}, " 32767.00"},
      {"+##.##", {std::int16_t{-5}}, " -5.00"},
      {"+##.##", {std::int16_t{5}}, " +5.00"},
      {"\\    \\##", {"  F =", std::int16_t{9}}, "  F =  9"},
  });
}

// A plus in front reserves a place for either sign, so +# holds -7 without overflow. Without a #
// before the point no zero is written there, and 1.5 in .## is one digit too wide.
TEST(FieldFormat, FieldShapes) {
  ExpectAll({
      {".##", {0.25f}, ".25"},
      {".##", {1.5f}, "%1.50"},
      {"+.##", {0.25f}, "+.25"},
      {"##.", {3.0f}, " 3."},
      {"+#", {-7.0f}, "-7"},
      {"########################", {1.0f}, "                       1"},  // 24 positions
  });
}

// A field between backslashes is as wide as both backslashes and the blanks between them; text is
// cut or padded on the right to fit. The cut of the Cyrillic text after four letters relies on
// CP866 having one byte per letter.
TEST(FieldFormat, TextFields) {
  ExpectAll({
      {"\\\\", {"abc"}, "ab"},
      {"[\\ \\]", {"a"}, "[a  ]"},
      {"[!]", {"xyz"}, "[x]"},
      {"[&]", {"xyz"}, "[xyz]"},
      {"[&]", {""}, "[]"},
      {"\\  \\", {"Дисп. ="}, "Дисп"},
  });
}

// An underscore makes the next character literal, and one at the very end stands for itself.
// Anything but blanks between two backslashes leaves them literal, and so do fewer than four
// carets after a number field.
TEST(FieldFormat, WritesLiteralsThatStartNoField) {
  ExpectAll({
      {"a*b$c,d-e^f.g\\ h+i#", {5.0f}, "a*b$c,d-e^f.g\\ h+i5"},
      {"_#_\\_!_&_+##_", {5.0f}, "#\\!&+ 5_"},
      {"\\ x\\#", {1.0f}, "\\ x\\1"},
      {"#^^^", {1.0f}, "1^^^"},
  });
}

// The literal text after a field is written with that field, up to the next one. With <#:#> the
// items give "<1:", "2>" and "<3:", so an output can end in the middle of the pattern.
TEST(FieldFormat, RestartsThePatternWithItsLeadingText) {
  ExpectAll({
      {"f(X) = ##.###*X1*X1", {1.25f, -2.0f}, "f(X) =  1.250*X1*X1f(X) = -2.000*X1*X1"},
      {"<#:#>", {1.0f, 2.0f, 3.0f}, "<1:2><3:"},
      {"\\      \\##.###    ",
       {"Сpедн. =", 1.5f, "Дисп. =", 0.25f},
       "Сpедн. = 1.500    Дисп. =  0.250    "},
  });
}

// The limit counts the plus and the point too: twelve # on each side of a point make 25.
TEST(FieldFormat, RefusesPatternsItCannotFormat) {
  const struct {
    const char* pattern;
    const char* reason;
  } cases[] = {
      {"", "no field"},
      {"abc - . \\x\\", "no field"},
      {"_#", "no field"},
      {"#########################", "25 or more"},
      {"############.############", "25 or more"},
      {"+###########.############", "25 or more"},
      {"**#.##", "asterisk fill"},
      {"$$##.##", "currency"},
      {"#,###.##", "grouping"},
      {"##.##^^^^", "exponent"},
      {"##.##-", "trailing sign"},
      {"##+", "trailing sign"},
  };
  for (const auto& c : cases) {
    try {
      FieldFormat format{std::string_view(c.pattern)};
      // Reached only if the constructor did not throw. EXPECT_THROW would not do here, as the
      // message is checked for the reason as well.
      ADD_FAILURE() << "accepted \"" << c.pattern << '"';
    } catch (const std::logic_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
    }
  }
}

TEST(FieldFormat, RefusesAnItemOfTheWrongKind) {
  FieldFormat numeric{std::string_view("##.#")};
  EXPECT_THROW(numeric.Format(std::string_view("x")), std::logic_error);
  FieldFormat text{std::string_view("\\  \\")};
  EXPECT_THROW(text.Format(1.0f), std::logic_error);
  EXPECT_THROW(text.Format(std::int16_t{1}), std::logic_error);
  FieldFormat whole{std::string_view("&")};
  EXPECT_THROW(whole.Format(1.0f), std::logic_error);
}

}  // namespace
}  // namespace frame
