// The version that the tool prints and that every sheet's footer names.
#pragma once

namespace labkit {

// Set by the build from the project version.
inline constexpr const char* kVersion = LABKIT_VERSION;

}  // namespace labkit
