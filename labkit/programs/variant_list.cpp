/*
 * Reads variant numbers from command-line text and turns them into assignments, reporting a
 * mistake as a UsageError that quotes the item. The two numberings have a list reader each: one
 * yields singles checked against the frame programs' rules, the other 16-bit whole numbers.
 * ParseAssignments first checks that the options suit the numbering and then picks the reader.
 * Both readers cut the text at commas and look for a range dash in each item, but by different
 * rules, since only one of them takes negative numbers.
 */
#include "programs/variant_list.h"

#include <charconv>

#include "arithmetic.h"
#include "language/texts.h"
#include "number_parser.h"
#include "variant_random.h"

namespace labkit {
namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

bool IsWholeText(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The dash of a range "FROM-TO": not a leading sign, nor the sign of an exponent ("1E-3").
std::size_t RangeDash(std::string_view item) {
  // Starting at 1 passes over a leading sign. In "1-30" the dash is found at index 1; in "1E-3"
  // the one at index 2 follows an E and is skipped, so the item is read as a single number.
  for (std::size_t i = 1; i < item.size(); ++i) {
    if (item[i] == '-' && std::string_view("EeDd").find(item[i - 1]) == std::string_view::npos) return i;
  }
  return std::string_view::npos;
}

float VariantNumber(std::string_view item) {
  if (item.empty()) throw UsageError(Tr("empty item in the variant list"));
  const frame::ParsedNumber parsed = frame::ParseNumberLine(item, frame::Target::Single);
  // Blanks are refused apart from the parser's status, so an item such as "1, 2" split at its
  // comma fails on " 2" whatever the parser makes of it.
  if (parsed.status != frame::ParsedNumber::Status::Ok || item.find_first_of(" \t") != std::string_view::npos) {
    throw UsageError(Tr("variant {1} is not a number", Quoted(item)));
  }
  const std::string refusal = VariantRefusal(parsed.single);
  if (!refusal.empty()) throw UsageError(Tr("variant {1}: {2}", Quoted(item), refusal));
  return parsed.single;
}

}  // namespace

std::string TooManyVariants() {
  return TrPlural("more than {1} variant in one list", "more than {1} variants in one list", kMaxVariants, kMaxVariants);
}

std::optional<long> ReadWholeNumber(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (negative || text.front() == '+')) text.remove_prefix(1);
  long value = 0;
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The digit test is needed besides from_chars, which takes a minus sign itself: "--5" loses one
  // sign above and would otherwise be read as -5. A value too large for long shows up in `error`.
  if (!IsWholeText(text) || error != std::errc() || stop != text.data() + text.size()) return std::nullopt;
  return negative ? -value : value;
}

std::string VariantRefusal(float v) {
  // Zero is tested first so that it gets its own message and not the one for negative and tiny
  // numbers.
  if (v == 0) return Tr("0 is not a variant (it ends the program)");
  if (!frame::IsUsableVariantNumber(v)) return Tr("negative and tiny numbers are not variant numbers");
  return {};
}

std::vector<float> ParseVariantList(std::string_view text) {
  std::vector<float> variants;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    const std::string_view item = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
    const std::size_t dash = RangeDash(item);
    if (dash != std::string_view::npos) {
      const std::string_view from = item.substr(0, dash), to = item.substr(dash + 1);
      // The ends are read twice: exactly as long for the order of the range, and as singles
      // because those are the values the list holds and the variant rules apply to.
      const std::optional<long> firstWhole = ReadWholeNumber(from), lastWhole = ReadWholeNumber(to);
      if (!firstWhole || !lastWhole) throw UsageError(Tr("range {1} needs whole numbers at both ends", Quoted(item)));
      const float first = VariantNumber(from), last = VariantNumber(to);
      if (*firstWhole > *lastWhole) throw UsageError(Tr("range {1} runs backwards", Quoted(item)));
      // Beyond 2^24 a single no longer holds every whole number, so a step of 1 would stall (and
      // an end read in single would round onto 2^24).
      if (*lastWhole > kLargestWholeVariant) {
        throw UsageError(Tr("range {1} ends beyond {2}", Quoted(item), kLargestWholeVariant));
      }
      // The sum is one less than the size the list would reach, hence >=. On an empty list
      // "1-100000" gives 99999 and passes, while "1-100001" gives 100000 and is refused before any
      // of it is stored.
      if (frame::Ext(last) - first + variants.size() >= kMaxVariants) {
        throw UsageError(TooManyVariants());
      }
      for (float v = first; v <= last; v = frame::Single(frame::Ext(v) + 1)) variants.push_back(v);
    } else {
      variants.push_back(VariantNumber(item));
      if (variants.size() > kMaxVariants) {
        throw UsageError(TooManyVariants());
      }
    }
    // The test comes after the item is read, so an empty text or a trailing comma still yields an
    // empty item, which VariantNumber refuses.
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return variants;
}

void CheckVariantOptions(Numbering numbering, const VariantOptions& options, bool needed) {
  if (numbering == Numbering::FacultyGroupVariant) {
    if (needed && (options.faculty.empty() || options.group.empty())) {
      throw UsageError(Tr("newtonsys needs --faculty and --group"));
    }
    return;
  }
  if (!options.faculty.empty() || (!options.group.empty() && !options.groupPrinted)) {
    // With groupPrinted set a group is accepted, so only the faculty can have led here and the
    // message names it alone.
    throw UsageError(options.groupPrinted ? Tr("--faculty is for newtonsys only")
                                          : Tr("--faculty and --group are for newtonsys only"));
  }
}

std::vector<std::int16_t> ParseWholeList(std::string_view text) {
  std::vector<std::int16_t> numbers;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    const std::string_view item = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
    std::size_t dash = std::string_view::npos;
    for (std::size_t i = 1; i < item.size() && dash == std::string_view::npos; ++i) {
      // Only a dash right after a digit splits the item. In "-3--1" that is index 2, giving "-3"
      // and "-1"; "-3" alone has none and is read as one number.
      if (item[i] == '-' && item[i - 1] >= '0' && item[i - 1] <= '9') dash = i;
    }
    if (dash == std::string_view::npos) {
      numbers.push_back(ParseWhole16(item, Tr("variant")));
    } else {
      const int from = ParseWhole16(item.substr(0, dash), Tr("variant"));
      const int to = ParseWhole16(item.substr(dash + 1), Tr("variant"));
      if (from > to) throw UsageError(Tr("range {1} runs backwards", Quoted(item)));
      // Counting in int lets a range end at 32767; a 16-bit counter could not pass that end to
      // stop the loop.
      for (int n = from; n <= to; ++n) numbers.push_back(static_cast<std::int16_t>(n));
    }
    // Checked after the range is expanded, which adds at most 65536 numbers at a time.
    if (numbers.size() > kMaxVariants) throw UsageError(TooManyVariants());
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return numbers;
}

std::vector<Assignment> ParseAssignments(Numbering numbering, std::string_view list, const VariantOptions& options) {
  CheckVariantOptions(numbering, options);
  std::vector<Assignment> assignments;
  if (numbering == Numbering::Frame) {
    for (const float v : ParseVariantList(list)) assignments.push_back({v, 0, 0});
    return assignments;
  }
  // Read before the list, so a mistake in the faculty or group is reported first. The float made
  // from each 16-bit variant below is exact.
  const std::int16_t faculty = ParseWhole16(options.faculty, Tr("faculty"));
  const std::int16_t group = ParseWhole16(options.group, Tr("group"));
  for (const std::int16_t v : ParseWholeList(list)) assignments.push_back({static_cast<float>(v), faculty, group});
  return assignments;
}

float ParseOneVariant(Numbering numbering, std::string_view text, std::string_view what) {
  const auto one = [&](const auto& numbers) {
    // The list is expanded before it is counted, so "5-5" passes as one number and "5-6" is
    // refused.
    if (numbers.size() != 1) throw UsageError(Tr("{1} takes one variant number, not {2}", what, Quoted(text)));
    return static_cast<float>(numbers.front());
  };
  return numbering == Numbering::Frame ? one(ParseVariantList(text)) : one(ParseWholeList(text));
}

std::int16_t ParseWhole16(std::string_view text, std::string_view what) {
  const bool negative = !text.empty() && text.front() == '-';
  // Testing the digits first separates the two complaints: "abc" is not a whole number, while
  // "40000" is one but does not fit 16 bits. A leading plus is refused here too.
  if (!IsWholeText(negative ? text.substr(1) : text)) {
    throw UsageError(Tr("{1} {2} is not a whole number", what, Quoted(text)));
  }
  const frame::ParsedNumber parsed = frame::ParseNumberLine(text, frame::Target::Integer16);
  if (parsed.status != frame::ParsedNumber::Status::Ok) {
    throw UsageError(Tr("{1} {2} is not a 16-bit whole number (-32768 to 32767)", what, Quoted(text)));
  }
  return parsed.integer;
}

}  // namespace labkit
