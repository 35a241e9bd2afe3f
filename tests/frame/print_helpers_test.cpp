/*
 * Runs the printing helpers on a console over a model terminal and compares the finished screen
 * rows with the expected text. The rows are read back only after the last call, so each test also
 * covers where one helper leaves the cursor for the next.
 */
#include "print_helpers.h"

#include <gtest/gtest.h>

#include <limits>

#include "cp866.h"
#include "model_terminal.h"

namespace {

TEST(PrintHelpersTest, ResidualValueIsANumberOrTheRemarkNeverInfinity) {
  ModelTerminal terminal;
  frame::Console console(terminal);
  frame::PrintResidual(console, frame::Residual::OfSingle(2.5f));
  frame::PrintResidual(console, frame::Residual::OfSingle(std::numeric_limits<float>::infinity()));
  frame::PrintResidual(console, frame::Residual::Of(std::numeric_limits<frame::Extended>::quiet_NaN()));
  frame::PrintResidual(console, frame::Residual::WithRemark("не вычисляется"));
  EXPECT_EQ(terminal.screen().RowText(1), " 2.5");
  EXPECT_EQ(frame::Utf8(terminal.screen().RowText(2)), "больше 3.402823E+38");
  // Infinity and NaN give the same text, built on the largest single value.
  EXPECT_EQ(frame::Utf8(terminal.screen().RowText(3)), "больше 3.402823E+38");
  EXPECT_EQ(frame::Utf8(terminal.screen().RowText(4)), "не вычисляется");
  EXPECT_EQ(console.Row(), 5);
}

TEST(PrintHelpersTest, LinesFromSpacesAndColumns) {
  ModelTerminal terminal;
  frame::Console console(terminal);
  frame::PrintText(console, "a");
  frame::PrintField(console, "##.#", 1.25f);
  frame::PrintLine(console, "b");
  frame::PrintLineAfterSpaces(console, 3, "c");
  frame::PrintLineAtColumn(console, 3, "d");
  // The field is four wide, so 1.25 becomes " 1.3": the tie goes up.
  EXPECT_EQ(terminal.screen().RowText(1), "a 1.3b");
  EXPECT_EQ(terminal.screen().RowText(2), "   c");
  // Column 3 means two blanks before the text, while three spaces put the c above in column 4.
  EXPECT_EQ(terminal.screen().RowText(3), "  d");
}

}  // namespace
