// The scan of the command line against the option registry.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "options/registry.h"

namespace options {

// How a scan that ends the run ends it: this text on standard output, then
// this exit status.
struct ScanStop {
  std::string output;
  int status;
};

struct ScanContext {
  std::span<const std::string_view> argv;  // the program name first; not empty
  std::string (*today)();                  // the manual page's date, asked only for the page
};

// Appends the help and version entries, answers the listing and manual-page
// requests, then scans the arguments left to right, running each option's
// action at once.  Gives the stop when a request or a diagnostic ends the
// run; nothing when counting should follow.  Arguments that are not options
// are collected in `positional`.
std::optional<ScanStop> scanArguments(OptionRegistry& registry, const ScanContext& context,
                                      std::vector<std::string_view>& positional);

// Settles an action's result.  A failure stops the run with the usage text,
// an empty line and the diagnostic "PREFIX MESSAGE", status 1; a finishing
// request stops it as it asks; success gives nothing and the scan goes on.
std::optional<ScanStop> failWithUsage(const OptionRegistry& registry, std::string_view programName,
                                      std::string_view prefix, const ActionResult& result);

}  // namespace options
