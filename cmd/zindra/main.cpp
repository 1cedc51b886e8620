// zindra: scans its command line against its option table, answers the
// help, version, option-list and manual-page requests, and otherwise counts
// the line feeds of main.cpp in the working directory.
#include <string_view>
#include <vector>

#include "base/output.h"
#include "cmd/zindra/option_table.h"
#include "options/manual_page.h"
#include "options/program.h"
#include "options/registry.h"
#include "options/scan.h"
#include "pkg/quorvel/counter.h"

namespace {

constexpr std::string_view fixedInputPath = "main.cpp";

// Used when the program is started without even a program name.
constexpr std::string_view kFallbackName = "zindra";

// The option table is registered before main runs.
const zindra::Cells cells = zindra::registerOptionTable(options::OptionRegistry::global());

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
