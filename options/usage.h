// The usage text: a header naming the program, an empty line and the
// aligned table of the registered options.
#pragma once

#include <string>
#include <string_view>

#include "options/registry.h"

namespace options {

// "Options:" (when there is more than one entry) and one line per entry:
// its names, then its help text, aligned in one column.
std::string optionHelpTable(const OptionRegistry& registry);

// "Usage of NAME:\n\n" followed by the option table.
std::string usageText(const OptionRegistry& registry, std::string_view programName);

}  // namespace options
