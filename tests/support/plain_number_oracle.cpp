#include "plain_number_oracle.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace oracle {
namespace {

// Adds one unit at digit index `last` of a digit string; returns true on a carry out of the first.
bool AddUnit(std::string& digits, std::size_t last) {
  for (std::size_t i = last + 1; i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}

}  // namespace

std::string PlainNumber(float x) {
  if (x == 0) return " 0";
  char text[200];
  std::snprintf(text, sizeof text, "%.130e", static_cast<double>(std::fabs(x)));
  // "d.ddd...e+XX": the digits are the first and the 130 after the point, taken whole (a test
  // walks a million values through here).
  const char* mark = std::strchr(text, 'e');
  std::string digits(1, text[0]);
  digits.append(text + 2, static_cast<std::size_t>(mark - (text + 2)));
  int exponent = std::atoi(mark + 1);  // value = d.ddd x 10^exponent

  // 16 significant digits, half up at the 17th.
  const bool up16 = digits[16] >= '5';
  digits.resize(16);
  if (up16 && AddUnit(digits, 15)) {
    digits.pop_back();
    ++exponent;
  }
  // 7 significant digits, half up at the 8th.
  const bool up7 = digits[7] >= '5';
  digits.resize(7);
  if (up7 && AddUnit(digits, 6)) {
    digits.pop_back();
    ++exponent;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int count = static_cast<int>(digits.size());
  const int power = exponent - (count - 1);  // power of ten of the last digit
  const int before = count + power;          // digits before the point

  std::string body;
  if (std::abs(power) > 7 || before > 7) {
    body = digits.substr(0, 1);
    if (count > 1) body += "." + digits.substr(1);
    const int e = before - 1;
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
    body += exp;
  } else if (before <= 0) {
    body = "." + std::string(static_cast<std::size_t>(-before), '0') + digits;
  } else if (before >= count) {
    body = digits + std::string(static_cast<std::size_t>(before - count), '0');
  } else {
    body = digits.substr(0, static_cast<std::size_t>(before)) + "." + digits.substr(static_cast<std::size_t>(before));
  }
  return (std::signbit(x) ? "-" : " ") + body;
}

}  // namespace oracle
