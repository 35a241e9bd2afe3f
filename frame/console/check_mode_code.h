// The check-mode code of a site: read from the configuration file the administrator creates,
// or the built-in code where there is no such file.
#pragma once
#include <optional>

namespace frame {

// The code in the file at path, in this form: one line holding a five-digit whole number
// (10000 to 99999) with blanks around it allowed, and any number of empty lines and comment
// lines starting with '#'. No file at path: the built-in code. A file that is there but cannot
// be read by this user, is not a regular file, or holds anything else: nothing, check mode is
// off. Never prints anything and never waits.
std::optional<float> ReadCheckModeCode(const char* path, float builtIn);

}  // namespace frame
