// The list of long option names, one per line, for completion scripts.
#pragma once

#include <string>

#include "options/registry.h"

namespace options {

// Every entry's long names in registry order, each on its own line.
std::string optionListText(const OptionRegistry& registry);

}  // namespace options
