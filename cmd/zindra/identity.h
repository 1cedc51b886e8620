// What zindra says of itself, from one home: its name (the project's), the
// version as --version and the manual page show it (the build reads it from
// VERSION), the one-line summary of the installed page and the packages.
#pragma once

#include <string_view>

namespace zindra {

inline constexpr std::string_view kVersion = "v" ZINDRA_VERSION;
inline constexpr std::string_view kSummary = ZINDRA_SUMMARY;
inline constexpr std::string_view kProgramName = ZINDRA_PROGRAM_NAME;

}  // namespace zindra
