// The names of the methods whose tables the assignments ask for, as the keys and the sheets
// title those tables (spelled correctly, where a screen spells a name otherwise).
#pragma once
#include <string_view>

namespace labkit {

inline constexpr std::string_view kBisectionName = "Метод половинного деления";
inline constexpr std::string_view kTangentsName = "Метод касательных";
inline constexpr std::string_view kSecantsName = "Метод секущих";
inline constexpr std::string_view kSimpleEulerName = "Простой метод Эйлера";
inline constexpr std::string_view kModifiedEulerName = "Модифицированный метод Эйлера";

}  // namespace labkit
