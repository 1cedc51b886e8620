#include "options/long_name.h"

#include <algorithm>

namespace options {

std::vector<std::string> knownLongNames(const OptionRegistry& registry) {
  std::vector<std::string> names{std::string(kListOptionsName), std::string(kCreateManpageName)};
  for (const OptionEntry& entry : registry.entries()) {
    names.insert(names.end(), entry.longNames.begin(), entry.longNames.end());
  }
  return names;
}

std::string_view matchLongName(std::string_view typed, std::span<const std::string> names) {
  const size_t eq = typed.find('=');
  if (eq != std::string_view::npos && eq != 0) typed = typed.substr(0, eq);
  if (const auto exact = std::ranges::find(names, typed); exact != names.end()) return *exact;
  std::string_view found;
  for (const std::string& name : names) {
    if (!std::string_view(name).starts_with(typed)) continue;
    if (!found.empty()) return {};
    found = name;
  }
  return found;
}

bool anyArgumentMatches(std::span<const std::string_view> args, std::span<const std::string> names,
                        std::string_view request) {
  return std::ranges::any_of(
      args, [&](std::string_view arg) { return matchLongName(arg, names) == request; });
}

}  // namespace options
