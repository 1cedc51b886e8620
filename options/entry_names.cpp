/*
 * Builds the string in one pass, writing the separator only once a name precedes it.
 */
#include "options/entry_names.h"

namespace options {

std::string entryNames(const OptionEntry& entry, const NameStyle& style) {
  std::string names;
  for (const char letter : entry.shortLetters) {
    if (!names.empty()) names.append(style.separator);
    names.append(style.letterDash).push_back(letter);
  }
  for (const std::string& name : entry.longNames) {
    if (!names.empty()) names.append(style.separator);
    // Long names need at least two characters, or substr throws.
    names.append(style.longDash).append(std::string_view(name).substr(2));
  }
  return names;
}

}  // namespace options
