/*
 * Assembles the roff source by appending to one string, section by section, from the registry and
 * the program's details. Both the synopsis and the option list walk the registry in its order and
 * share one helper for names and labels, differing only in the style passed. Texts go in as roff
 * source, without escaping.
 */
#include "options/manual_page.h"

#include "options/entry_names.h"

namespace options {
namespace {

// The names in `style`, then a space and the label, the space also for an
// empty label.
std::string labelledNames(const OptionEntry& entry, const NameStyle& style) {
  std::string names = entryNames(entry, style);
  if (entry.valueLabel) names.append(" ").append(*entry.valueLabel);
  return names;
}

}  // namespace

std::string termText(const OptionEntry& entry) { return labelledNames(entry, kRoffTermNames); }

std::string synopsisText(const OptionRegistry& registry) {
  std::string text;
  for (const OptionEntry& entry : registry.entries()) {
    // Each group brings its own leading space, so an empty registry gives an empty string.
    text.append(" [").append(labelledNames(entry, kRoffSynopsisNames)).append("]");
  }
  return text;
}

std::string descriptionText(std::string_view description) {
  if (!description.empty()) return std::string(description);
  // The program's fixed output for a program that sets no description,
  // kept word for word (it is part of the manual page's interface).
  return "To add a description to your program, define options::programDescription.\n"
         "\n"
         "If you want paragraphs, just use two newlines in a row, like latex.";
}

// "a\n\nb" becomes "a", ".PP" and "b", each on its own line. Text that ends in a newline has an
// empty last line and so gains a closing ".PP", and empty text gives just ".PP".
std::string roffParagraphs(std::string_view text) {
  std::string out;
  for (;;) {
    const size_t nl = text.find('\n');
    const std::string_view line = text.substr(0, nl);
    out.append(line.empty() ? ".PP" : line).push_back('\n');
    if (nl == std::string_view::npos) return out;
    text.remove_prefix(nl + 1);
  }
}

std::string manualPageText(const OptionRegistry& registry, std::string_view programName,
                           const ProgramInfo& program) {
  std::string page = ".TH \"";
  page.append(programName).append("\" 1 \"").append(program.manualDate()).append("\" \"");
  page.append(program.programVersion).append("\" \"\"\n");
  page.append(".SH NAME\n").append(programName).append("\n");
  // Without a summary the NAME section holds the program name alone, with no dangling dash.
  if (!program.manualSummary.empty()) {
    page.append("\\- ").append(program.manualSummary).append("\n");
  }
  page.append(".SH SYNOPSIS\n").append(programName).append(" ");
  page.append(synopsisText(registry)).append("\n");
  page.append(".SH DESCRIPTION\n")
      .append(roffParagraphs(descriptionText(program.programDescription)));
  // The paragraphs already end in a newline, so this one leaves an empty line before the next
  // heading.
  page.append("\n");
  page.append(".SH OPTIONS\n");
  for (const OptionEntry& entry : registry.entries()) {
    page.append(".TP\n").append(termText(entry)).append("\n");
    page.append(entry.helpText).append("\n");
  }
  // Appended unchanged after the last option, so these sections must bring their own headings and
  // line ends.
  page.append(program.manualSections);
  return page;
}

}  // namespace options
