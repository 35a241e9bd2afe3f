// Names compared as people mean them: the same letters in one Unicode form, blanks collapsed.
#pragma once
#include <string>

namespace labkit {

// The text in Unicode NFC, with runs of blanks (spaces, tabs, no-break spaces) made one space
// and none at either end. Text that is not UTF-8 is only trimmed.
std::string NormalisedName(const std::string& text);

}  // namespace labkit
