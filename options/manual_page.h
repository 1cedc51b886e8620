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

// The whole page for the program called `programName`, dated by
// `program.manualDate`, asked once.
std::string manualPageText(const OptionRegistry& registry, std::string_view programName,
                           const ProgramInfo& program);

}  // namespace options
