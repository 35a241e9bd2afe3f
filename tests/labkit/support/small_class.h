// A class of three odesolve students for the tool's tests, Petrov's line (line 3) with a blank cell;
// its heading and Ivanova's line, variant 2's key, also stand alone for a class of one right row.
#pragma once
#include <string>

namespace labkit_test {

inline const std::string kClassHeading = "student,variant,simple4,simple20,modified4,modified20\n";
inline const std::string kOneRightRow = kClassHeading + "Ivanova,2,2.300834,1.635015,1.553535,1.460946\n";
inline const std::string kClass = kOneRightRow + "Petrov,3,1,,3,4\n" "Sidorov,4,1,2,3,4\n";

}  // namespace labkit_test
