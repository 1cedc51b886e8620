/*
 * Joins the long names of a registry into one text; an entry with only short letters adds no line,
 * and a name held by two entries appears twice.
 */
#include "options/option_list.h"

namespace options {

std::string optionListText(const OptionRegistry& registry) {
  std::string text;
  for (const OptionEntry& entry : registry.entries()) {
    for (const std::string& name : entry.longNames) text.append(name).append("\n");
  }
  return text;
}

}  // namespace options
