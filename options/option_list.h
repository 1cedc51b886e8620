// The list of long option names, one per line, for completion scripts.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "options/registry.h"

namespace options {

// Every entry's long names in registry order, each on its own line.
std::string optionListText(const OptionRegistry& registry);

// True when one of `args` (the arguments after the program name) stands
// for the listing request.
bool listingRequested(std::span<const std::string_view> args, std::span<const std::string> known);

}  // namespace options
