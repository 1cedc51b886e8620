/*
 * Fills a registry with the program's own options and returns references to the cells their values
 * live in. The generators' variant runs the same registration and then appends the built-in
 * entries, so both start from one table.
 */
#include "cmd/zindra/option_table.h"

#include "options/requests.h"

namespace zindra {

Cells registerOptionTable(options::OptionRegistry& r) {
  // Bound as a reference: a copy would keep the value from registration and miss what the scan
  // stores later.
  bool& bytes = r.addSwitchPair({"-c", "--bytes"}, {"--no-bytes"}, "print the byte count",
                                "exclude the byte count");
  bool& chars = r.addSwitchPair({"-m", "--chars"}, {"--no-chars"}, "print the character counts",
                                "exlude the character counts");
  bool& lines = r.addSwitchPair({"-l", "--lines"}, {"--no-lines"}, "print the newline count",
                                "exclude the newline count");
  std::string& filesFrom = r.addValueOption(
      {"--files0-from"}, "",
      "read input from the files specified by NUL-terminated names in file; If file is '-' the "
      "read names from standard input");
  bool& maxLineLength = r.addSwitchPair({"-L", "--max-line-length"}, {"--no-max-line-lenght"},
                                        "print the maximum line length of the input",
                                        "exclude the maximum line length");
  bool& words = r.addSwitchPair({"-w", "--words"}, {"--no-words"}, "print the word count",
                                "exclude the word count");
  // Positional, so the order must match the fields of Cells; two swapped bool cells would still
  // compile.
  return {bytes, chars, lines, filesFrom, maxLineLength, words};
}

void registerCompleteTable(options::OptionRegistry& registry, const options::ProgramInfo& program,
                           std::string_view programName) {
  // The returned cells are dropped, since only the entries matter here.
  registerOptionTable(registry);
  options::addBuiltInEntries(registry, program, programName);
}

}  // namespace zindra
