// zindra: scans its command line against the option table below, answers
// the help, version, option-list and manual-page requests, and otherwise
// counts the line feeds of main.cpp in the working directory.
#include <ctime>
#include <string_view>
#include <vector>

#include "base/output.h"
#include "options/program.h"
#include "options/registry.h"
#include "options/scan.h"
#include "pkg/quorvel/counter.h"

namespace {

constexpr std::string_view fixedInputPath = "main.cpp";

// Used when the program is started without even a program name.
constexpr std::string_view kFallbackName = "zindra";

struct Cells {
  bool& fBytes;
  bool& fChars;
  bool& fLines;
  std::string& fFilesFrom;
  bool& fMaxLineLength;
  bool& fWords;
};

Cells registerOptionTable() {
  auto& r = options::OptionRegistry::global();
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
  return {bytes, chars, lines, filesFrom, maxLineLength, words};
}

// The option table is registered before main runs.
const Cells cells = registerOptionTable();

}  // namespace

int main(int argc, char** argv) {
  base::restoreBrokenPipeDefault();
  options::programVersion = "v0.0.0a";

  std::vector<std::string_view> args(argv, argv + (argc > 0 ? argc : 0));
  if (args.empty()) args.push_back(kFallbackName);

  std::vector<std::string_view> positionalArguments;
  const options::ScanContext context{args, options::localManualDate};
  if (auto stop =
          options::scanArguments(options::OptionRegistry::global(), context, positionalArguments)) {
    base::writeOutLines(stop->output);
    return stop->status;
  }
  const auto outcome = quorvel::Count(fixedInputPath, cells.fWords, cells.fChars, cells.fLines,
                                      cells.fBytes, cells.fMaxLineLength);
  return outcome == quorvel::CountOutcome::kClean ? 0 : 1;
}
