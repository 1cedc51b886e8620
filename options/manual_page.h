// The manual page (roff source for section 1), derived from the registry.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "options/program.h"
#include "options/registry.h"

namespace options {

// "\-c,\-\-bytes": the entry's names for its term line, then a space and
// the label for an entry taking a value.
std::string termText(const OptionEntry& entry);

// " [\-c|\-\-bytes] [\-\-no-bytes] ..." for every entry; no line end.
std::string synopsisText(const OptionRegistry& registry);

// The program's `description`, or, when it is empty, the built-in text
// that says how to set one.
std::string descriptionText(std::string_view description);

// Each line of `text` followed by a newline, an empty line becoming ".PP".
std::string roffParagraphs(std::string_view text);

// "March 5, 2026": the full English month name, the day and the year.
std::string manualDate(const std::tm& local);

// Today's date in the local time zone, written as manualDate does.
std::string localManualDate();

// The date of the time `when` in the local time zone, and in UTC, written
// as manualDate does; empty where the C library cannot break it down.
std::string localManualDate(time_t when);
std::string utcManualDate(time_t when);

// The whole page for the program called `programName`, dated `date`.
std::string manualPageText(const OptionRegistry& registry, std::string_view programName,
                           std::string_view date, const ProgramInfo& program);

}  // namespace options
