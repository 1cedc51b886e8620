// Writes the manual page that is installed with zindra: the page of
// --create-manpage, from the same option table and the same writer, with
// what a reader of `man zindra` needs besides: a summary for whatis and
// apropos, a description for users, and the exit status, environment,
// files, examples and related commands.  The page's date is the day of the
// given time (SOURCE_DATE_EPOCH) in UTC, so that a rebuild gives the same
// page.  Run at build time only.
//   zindra_manpage SECONDS-SINCE-1970 zindra.1
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "base/exit_status.h"
#include "base/output.h"
#include "cmd/zindra/generated_file.h"
#include "cmd/zindra/identity.h"
#include "cmd/zindra/option_table.h"
#include "options/manual_page.h"
#include "options/program.h"
#include "options/registry.h"

namespace {

constexpr std::string_view kDescription =
    "zindra counts the line feeds of one fixed input file,\n"
    ".I main.cpp\n"
    "in the working directory, and writes a report line to standard output:\n"
    "the count, a space and the path, such as \"12 main.cpp\".\n"
    "\n"
    "While it counts, it writes one trace line to standard error for every read:\n"
    "the local date and time, the character read (its Unicode code point in\n"
    "decimal; 65533 with size 1 for a byte that is not valid UTF-8), its size in\n"
    "bytes, and the error of the read, \"<nil>\" for none.\n"
    "The read that meets the end of the input is traced as well.\n"
    "\n"
    "Only the line count is computed in this version, and only when lines are\n"
    "selected without words or characters; the other selections are accepted\n"
    "and report 0.\n"
    "With no selection at all, words, lines and bytes are taken, so the report\n"
    "is 0.\n"
    "\n"
    "Short options may be bundled, as in \\-cl; long options may be abbreviated\n"
    "to any unique prefix; \\-\\- ends the options.\n"
    "\\-\\-list-options prints the long option names, one per line, and\n"
    "\\-\\-create-manpage prints a manual page for the program; both are\n"
    "honoured wherever they stand on the command line.";

constexpr std::string_view kSections =
    ".SH EXIT STATUS\n"
    ".TP\n"
    "0\n"
    "A report after a clean count, or the usage text, the version, the option\n"
    "list or the manual page.\n"
    ".TP\n"
    "1\n"
    "A command-line diagnostic, or a count that met a failure: the input could\n"
    "not be opened, or a read failed other than at the end of the input.\n"
    ".TP\n"
    "70\n"
    "A malformed option name in the program's own option table, a programming\n"
    "error.\n"
    ".SH ENVIRONMENT\n"
    ".TP\n"
    ".B TZ\n"
    "The time zone of the trace's timestamps and of the manual page's date;\n"
    "without it, the system's setting.\n"
    ".SH FILES\n"
    ".TP\n"
    ".I main.cpp\n"
    "The input, in the working directory, opened for reading only.\n"
    ".SH EXAMPLES\n"
    "Count the line feeds of main.cpp, without the trace:\n"
    ".PP\n"
    ".RS\n"
    ".EX\n"
    "$ printf 'one\\entwo\\en' > main.cpp\n"
    "$ zindra \\-l 2>/dev/null\n"
    "2 main.cpp\n"
    ".EE\n"
    ".RE\n"
    ".PP\n"
    "The whole output for a main.cpp that holds \"hi\" and a line feed:\n"
    ".PP\n"
    ".RS\n"
    ".EX\n"
    "$ zindra \\-l\n"
    "2026/12/21 07:49:01 104, 1, <nil>\n"
    "2026/12/21 07:49:01 105, 1, <nil>\n"
    "2026/12/21 07:49:01 10, 1, <nil>\n"
    "2026/12/21 07:49:01 0, 0, &quorvel::MessageError{s:\"EOF\"}\n"
    "1 main.cpp\n"
    ".EE\n"
    ".RE\n"
    ".PP\n"
    "The long option names, for a completion script:\n"
    ".PP\n"
    ".RS\n"
    ".EX\n"
    "$ zindra \\-\\-list-options | head \\-n 2\n"
    "\\-\\-bytes\n"
    "\\-\\-no-bytes\n"
    ".EE\n"
    ".RE\n";

// The page without blanks at the ends of its lines, which roff ignores and
// linters report: the term of an option whose value has no name ends in
// the space before that name.
std::string withoutTrailingBlanks(std::string_view page) {
  std::string out;
  out.reserve(page.size());
  while (!page.empty()) {
    const size_t end = page.find('\n');
    std::string_view line = page.substr(0, end);
    line.remove_suffix(line.size() - (line.find_last_not_of(" \t") + 1));
    out.append(line);
    if (end == std::string_view::npos) break;
    out.push_back('\n');
    page.remove_prefix(end + 1);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    base::writeErr("usage: zindra_manpage SECONDS-SINCE-1970 FILE\n");
    return base::kExitFailure;
  }
  const auto when = static_cast<time_t>(std::strtoll(argv[1], nullptr, 10));
  const std::string date = options::utcManualDate(when);
  if (date.empty()) {
    base::writeErr("zindra_manpage: no date for the time " + std::string(argv[1]) + "\n");
    return base::kExitFailure;
  }

  const options::ProgramInfo program{.programVersion = zindra::kVersion,
                                     .programDescription = kDescription,
                                     .manualDate = [&date] { return std::string(date); },
                                     .manualSummary = zindra::kSummary,
                                     .manualSections = kSections};
  constexpr std::string_view name = zindra::kProgramName;
  options::OptionRegistry registry;
  zindra::registerCompleteTable(registry, program, name);
  return zindra::writeGeneratedFileStatus(
      argv[2], withoutTrailingBlanks(options::manualPageText(registry, name, program)));
}
