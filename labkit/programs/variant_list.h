// Variant lists as an instructor writes them: "1-30,45,70968".
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace labkit {

// A mistake in what the user typed on the command line (exit status 2).
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// More variants than one run takes, and the complaint when a list holds more.
inline constexpr std::size_t kMaxVariants = 100000;
std::string TooManyVariants();

// Items separated by commas, each a variant number or a range "FROM-TO" of whole numbers
// (FROM <= TO). Each number is read by the check's number input and must be a usable variant
// number of the frame programs, not 0. Throws UsageError naming the item and why.
std::vector<float> ParseVariantList(std::string_view text);

// A whole number of newtonsys's: any 16-bit value, 0 and negatives included.
std::int16_t ParseWhole16(std::string_view text, std::string_view what);

// The variant number as typed: whole numbers without a fraction.
std::string VariantText(float variant);

// Why the check would refuse this variant number, or nothing when it takes it.
std::string VariantRefusal(float v);

}  // namespace labkit
