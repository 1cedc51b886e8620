#include "options/option_list.h"

#include "options/long_name.h"

namespace options {

std::string optionListText(const OptionRegistry& registry) {
  std::string text;
  for (const OptionEntry& entry : registry.entries()) {
    for (const std::string& name : entry.longNames) text.append(name).append("\n");
  }
  return text;
}

bool listingRequested(std::span<const std::string_view> args, std::span<const std::string> known) {
  return anyArgumentMatches(args, known, kListOptionsName);
}

}  // namespace options
