// The scan of the command line against the option registry.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "options/program.h"
#include "options/registry.h"

namespace options {

struct ScanContext {
  std::span<const std::string_view> argv;  // the program name first; not empty
  const ProgramInfo& program;
};

// Appends the built-in entries, answers the listing and manual-page
// requests, then scans the arguments left to right, running each option's
// action at once.  Gives the stop when a request or a diagnostic ends the
// run; nothing when counting should follow.  Arguments that are not options
// are collected in `positional`.
std::optional<Stop> scanArguments(OptionRegistry& registry, const ScanContext& context,
                                  std::vector<std::string_view>& positional);

// Nothing for an empty error value, so that the scan goes on; otherwise the
// stop with the usage text, an empty line and the diagnostic "PREFIX
// MESSAGE", status 1.
std::optional<Stop> failWithUsage(const OptionRegistry& registry, std::string_view programName,
                                  std::string_view prefix, const std::optional<Failure>& error);

}  // namespace options
