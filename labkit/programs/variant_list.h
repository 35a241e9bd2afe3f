// Variant lists as an instructor writes them: "1-30,45,70968", and for newtonsys "-3--1" with
// its faculty and group; one reader for each way the programs number their variants.
#pragma once
#include <cstdint>
#include <optional>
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

// How a program numbers its variants: the five frame programs by one variant number (positive,
// read by the check's number input), newtonsys by faculty, group and variant, each any 16-bit
// whole number, 0 and negatives included.
enum class Numbering { Frame, FacultyGroupVariant };

// What one student's assignment is drawn from. faculty and group are read by newtonsys only.
struct Assignment {
  float variant = 0;
  std::int16_t faculty = 0, group = 0;
};

// newtonsys's faculty and group as given on the command line (--faculty, --group); empty: not given.
struct VariantOptions {
  std::string faculty, group;
  // The command prints --group on what it makes (sheets): a frame program takes it as text too.
  bool groupPrinted = false;
};

// The rule of every command: newtonsys needs --faculty and --group (where `needed`: sheets from a
// roster may take them from its columns), and a frame program takes neither (--group as text where
// printed). Throws UsageError.
void CheckVariantOptions(Numbering numbering, const VariantOptions& options, bool needed = true);

// newtonsys's variant numbers: 16-bit whole numbers, and ranges FROM-TO (FROM <= TO) whose dash
// follows a digit, so "-3--1" is the range from -3 to -1. Throws UsageError.
std::vector<std::int16_t> ParseWholeList(std::string_view text);

// The assignments of a variant list as the numbering reads it, after CheckVariantOptions.
std::vector<Assignment> ParseAssignments(Numbering numbering, std::string_view list, const VariantOptions& options);
// One variant number alone (a trace's variant, --first of sheets): UsageError for a list of more.
float ParseOneVariant(Numbering numbering, std::string_view text, std::string_view what);

// The largest whole variant number up to which a single holds every whole number (2^24): the
// end of a range and of a roster's variants.
inline constexpr long kLargestWholeVariant = 16777216;

// A whole number in digits with an optional sign, read exactly: the ends of a range and a
// roster's variant cells. Nothing for any other text or beyond long.
std::optional<long> ReadWholeNumber(std::string_view text);

// Why the check would refuse this variant number, or nothing when it takes it.
std::string VariantRefusal(float v);

}  // namespace labkit
