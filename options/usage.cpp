#include "options/usage.h"

#include "options/column_aligner.h"
#include "options/entry_names.h"

namespace options {
namespace {

// "  -c, --bytes" and the like.  A value label follows the long names after
// "=", or, when there are only letters, after a space.
std::string namesCell(const OptionEntry& entry) {
  std::string cell = "  " + entryNames(entry, kUsageNames);
  if (!entry.valueLabel) return cell;
  const std::string& label = *entry.valueLabel;
  if (!entry.longNames.empty()) {
    cell.append("=").append(label);
  } else if (!entry.shortLetters.empty()) {
    cell.append(" ").append(label);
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
  return alignColumns(raw);
}

std::string usageText(const OptionRegistry& registry, std::string_view programName) {
  std::string text = "Usage of ";
  text.append(programName).append(":\n\n").append(optionHelpTable(registry));
  return text;
}

}  // namespace options
