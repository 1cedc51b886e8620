// Matching of typed long options against the known long names.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace options {

// The name `typed` stands for: `typed` cut before its first "=" (unless the
// "=" comes first), if that is a name of the list, else the one name of the
// list that begins with it.  Empty when no name or several names begin with it.
std::string_view matchLongName(std::string_view typed, std::span<const std::string> names);

}  // namespace options
