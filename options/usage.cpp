#include "options/usage.h"

#include "options/column_aligner.h"

namespace options {
namespace {

// "  -c, --bytes" and the like, with "=LABEL" for an entry taking a value.
std::string namesCell(const OptionEntry& entry) {
  std::string cell = "  ";
  const std::string& letters = entry.shortLetters;
  for (size_t i = 0; i < letters.size(); ++i) {
    if (i > 0) cell.append(", ");
    cell.push_back('-');
    cell.push_back(letters[i]);
  }
  if (!letters.empty() && entry.acceptsValue() && entry.longNames.empty()) {
    cell.append(" ").append(*entry.valueLabel);
  }
  if (!entry.longNames.empty()) {
    if (!letters.empty()) cell.append(", ");
    for (size_t i = 0; i < entry.longNames.size(); ++i) {
      if (i > 0) cell.append(", ");
      cell.append(entry.longNames[i]);
    }
    if (entry.acceptsValue()) cell.append("=").append(*entry.valueLabel);
  }
  return cell;
}

}  // namespace

std::string optionHelpTable(const OptionRegistry& registry) {
  std::string raw;
  if (registry.entries().size() > 1) raw.append("Options:\n");
  for (const OptionEntry& entry : registry.entries()) {
    raw.append(namesCell(entry)).append("\t").append(entry.helpText).append("\n");
  }
  return alignColumns(raw, AlignSettings{.minWidth = 0, .gap = 2, .pad = ' '});
}

std::string usageText(const OptionRegistry& registry, std::string_view programName) {
  std::string text = "Usage of ";
  text.append(programName).append(":\n\n").append(optionHelpTable(registry));
  return text;
}

}  // namespace options
