// The places of a text for people: {1}, {2}, ... stand for its arguments in that order, so that a
// translation may put them in another; a doubled brace stands for one brace. A place beyond the
// arguments (or {0}) is kept as written, so that a translation naming a place the caller does
// not fill shows where it is rather than losing words. Free of the catalogues, so that the
// browser's pages fill their texts by the same rule.
#pragma once
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace labkit {

std::string FillPlaces(std::string_view text, std::span<const std::string_view> arguments);
// The filled text appended to `out`, for texts filled once a row.
void AppendFilledPlaces(std::string& out, std::string_view text, std::span<const std::string_view> arguments);
std::string FillPlaces(std::string_view text, std::initializer_list<std::string_view> arguments);

}  // namespace labkit
