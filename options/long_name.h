// Matching of typed long options against the known long names.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "options/registry.h"

namespace options {

inline constexpr std::string_view kListOptionsName = "--list-options";
inline constexpr std::string_view kCreateManpageName = "--create-manpage";

// The two request names, then every entry's long names in registry order.
std::vector<std::string> knownLongNames(const OptionRegistry& registry);

// The name `typed` stands for: `typed` cut before its first "=" (unless the
// "=" comes first), if that is a name of the list, else the one name of the
// list that begins with it.  Empty when no name or several names begin with it.
std::string_view matchLongName(std::string_view typed, std::span<const std::string> names);

// True when one of `args` matches exactly the name `request`.
bool anyArgumentMatches(std::span<const std::string_view> args, std::span<const std::string> names,
                        std::string_view request);

}  // namespace options
