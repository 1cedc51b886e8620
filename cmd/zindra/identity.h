// What zindra says of itself, from one home: its name (the project's, as
// the build names the program), the version as --version and the manual
// page show it (the build reads the number from VERSION), and the one-line
// summary of the installed manual page and the packages.
#pragma once

#include <string_view>

namespace zindra {

inline constexpr std::string_view kProgramName = ZINDRA_PROGRAM_NAME;
inline constexpr std::string_view kVersion = "v" ZINDRA_VERSION;
inline constexpr std::string_view kSummary = ZINDRA_SUMMARY;

}  // namespace zindra
