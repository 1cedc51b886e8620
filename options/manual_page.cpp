#include "options/manual_page.h"

#include <array>

#include "base/decimal.h"
#include "options/long_name.h"
#include "options/program.h"

namespace options {
namespace {

constexpr std::array<std::string_view, 12> kMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December",
};

}  // namespace

std::string termText(const OptionEntry& entry, std::string_view separator) {
  std::string term;
  for (const char letter : entry.shortLetters) {
    if (!term.empty()) term.append(separator);
    term.append("\\-").push_back(letter);
  }
  for (const std::string& name : entry.longNames) {
    if (!term.empty()) term.append(separator);
    term.append("\\-\\-").append(std::string_view(name).substr(2));
  }
  if (entry.acceptsValue()) term.append(" ").append(*entry.valueLabel);
  return term;
}

std::string synopsisText(const OptionRegistry& registry) {
  std::string text;
  for (const OptionEntry& entry : registry.entries()) {
    text.append(" [").append(termText(entry, "|")).append("]");
  }
  return text;
}

std::string descriptionText() {
  if (!programDescription.empty()) return std::string(programDescription);
  return "To add a description to your program, define options::programDescription.\n"
         "\n"
         "If you want paragraphs, just use two newlines in a row, like latex.";
}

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

std::string manualDate(const std::tm& local) {
  const auto month = static_cast<size_t>(local.tm_mon);
  std::string date(month < kMonths.size() ? kMonths[month] : "");
  date.append(" ");
  base::appendNumber(date, local.tm_mday);
  date.append(", ");
  base::appendNumber(date, static_cast<int64_t>(local.tm_year) + 1900);
  return date;
}

std::string localManualDate() {
  const time_t now = ::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return {};
  return manualDate(local);
}

std::string manualPageText(const OptionRegistry& registry, const ManualPageInputs& in) {
  std::string page = ".TH \"";
  page.append(in.programName).append("\" 1 \"").append(in.date).append("\" \"");
  page.append(in.version).append("\" \"\"\n");
  page.append(".SH NAME\n").append(in.programName).append("\n");
  page.append(".SH SYNOPSIS\n").append(in.programName).append(" ");
  page.append(synopsisText(registry)).append("\n");
  page.append(".SH DESCRIPTION\n").append(roffParagraphs(descriptionText())).append("\n");
  page.append(".SH OPTIONS\n");
  for (const OptionEntry& entry : registry.entries()) {
    page.append(".TP\n").append(termText(entry, ",")).append("\n");
    page.append(entry.helpText).append("\n");
  }
  return page;
}

bool manualPageRequested(std::span<const std::string_view> argv,
                         std::span<const std::string> known) {
  return anyArgumentMatches(argv, known, kCreateManpageName);
}

}  // namespace options
