// The version that the tool prints and that every sheet's footer names.
#pragma once

namespace labkit {

// The suite's one version, set by the build (as for --version).
inline constexpr const char* kVersion = SUITE_VERSION;

}  // namespace labkit
