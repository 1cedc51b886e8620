// The built-in requests, in one place: the help and version entries that
// the scan appends to every registry, the option-list and manual-page
// requests that are no entries, the request names at the head of the known
// long names, and the order in which the requests are checked.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "options/program.h"
#include "options/registry.h"

namespace options {

inline constexpr std::string_view kListOptionsName = "--list-options";
inline constexpr std::string_view kCreateManpageName = "--create-manpage";

// The two requests with what they do, for the completions that offer them
// beside the entries.
struct RequestName {
  std::string_view name;
  std::string_view help;
};
inline constexpr RequestName kRequestNames[] = {
    {kListOptionsName, "List the long option names, one per line"},
    {kCreateManpageName, "Write the manual page"},
};

// Appends the help entry ("--help", "-h") and then the version entry
// ("--version"); their actions end the run with the usage text or the
// version.
void addBuiltInEntries(OptionRegistry& registry, const ProgramInfo& program,
                       std::string_view programName);

// The two request names, then every entry's long names in registry order.
std::vector<std::string> knownLongNames(const OptionRegistry& registry);

// The early checks, before any argument is scanned: first the listing
// request among the arguments after the program name, then the manual-page
// request among all of `argv`, the program name included.  Gives the stop
// of the first that fires, or nothing.  `programName` is the name the
// program was called by, for the page.
std::optional<Stop> answerRequests(const OptionRegistry& registry,
                                   std::span<const std::string_view> argv,
                                   std::span<const std::string> known, const ProgramInfo& program,
                                   std::string_view programName);

}  // namespace options
