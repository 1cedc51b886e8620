/*
 * Looks for an exact name before trying prefixes, and returns a view into the caller's list.
 */
#include "options/long_name.h"

#include <algorithm>

namespace options {

std::string_view matchLongName(std::string_view typed, std::span<const std::string> names) {
  const size_t eq = typed.find('=');
  if (eq != std::string_view::npos && eq != 0) typed = typed.substr(0, eq);
  if (const auto exact = std::ranges::find(names, typed); exact != names.end()) return *exact;
  std::string_view found;
  for (const std::string& name : names) {
    if (!std::string_view(name).starts_with(typed)) continue;
    // A second match makes the prefix ambiguous, however the names are ordered.
    if (!found.empty()) return {};
    found = name;
  }
  return found;
}

}  // namespace options
