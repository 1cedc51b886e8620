// What shapes the texts users see besides the registry: the program's
// version, its description, today's date, and the summary and further
// sections of its manual page.  The entry fills one of these
// and hands it to the scan, which passes it on to the help, version and
// manual-page texts; nothing reads these from a global.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "options/manual_date.h"

namespace options {

struct ProgramInfo {
  std::string_view programVersion;           // shown by --version and in the manual page
  std::string_view programDescription = {};  // for the manual page; empty: the built-in text
  // The manual page's date, asked only for the page: by default today's in
  // the local time zone.
  std::function<std::string()> manualDate = [] { return localManualDate(); };
  std::string_view manualSummary = {};   // for the page's NAME, after "\-"; none when empty
  std::string_view manualSections = {};  // roff text after OPTIONS, each line ended
};

// The name a program is called by: its first argument with everything up
// to and including the last "/" removed.
std::string_view calledName(std::string_view argv0);

// The argument vector the scan takes, program name first: `argv` as the
// program was started with it, or `fallbackName` alone where it was started
// with no arguments at all (an execve with an empty vector).
std::vector<std::string_view> programArguments(int argc, const char* const* argv,
                                               std::string_view fallbackName);

}  // namespace options
