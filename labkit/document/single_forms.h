// The written forms of a single: what the screens print, and what reads back exactly.
#pragma once
#include <string>

namespace labkit {

// The plain number form of the screens without its sign blank: "1.234568E+07", "-.25", "0".
std::string PlainText(float x);
void AppendPlainText(std::string& out, float x);

// A double in the same form, to the same 7 significant digits: "6.926198E-05", "-.625", "12.5".
std::string DoubleText(double x);
void AppendDoubleText(std::string& out, double x);

// The shortest decimal that the check's own number input reads back to the same single
// (that input goes through double, so a double-rounding case may need one digit more than
// the shortest round trip in float). Positional for moderate magnitudes ("-0.25", "1234.5"),
// else with an exponent ("7.0385313E-26"). x finite; 0 gives "0".
std::string ExactText(float x);
void AppendExactText(std::string& out, float x);

// A variant number wherever labkit writes one (a title, a message, a roster cell, the line typed
// into a program): its exact form, so whole numbers stand in full ("12345678", where the screens'
// plain form says "1.234568E+07") and what is written reads back as the same variant.
std::string VariantText(float variant);

}  // namespace labkit
