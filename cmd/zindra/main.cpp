// zindra: scans its command line against its option table, answers the
// help, version, option-list and manual-page requests, and otherwise counts
// the line feeds of main.cpp in the working directory.
#include <string_view>
#include <vector>

#include "base/exit_status.h"
#include "base/output.h"
#include "cmd/zindra/identity.h"
#include "cmd/zindra/option_table.h"
#include "options/program.h"
#include "options/registry.h"
#include "options/scan.h"
#include "pkg/quorvel/counter.h"

namespace {

constexpr std::string_view fixedInputPath = "main.cpp";

// Used when the program is started without even a program name.
constexpr std::string_view kFallbackName = zindra::kProgramName;

// The option table is registered before main runs.
const zindra::Cells cells = zindra::registerOptionTable(options::OptionRegistry::global());

}  // namespace

int main(int argc, char** argv) {
  base::restoreBrokenPipeDefault();
  const options::ProgramInfo program{.programVersion = zindra::kVersion};

  const std::vector<std::string_view> args = options::programArguments(argc, argv, kFallbackName);

  std::vector<std::string_view> positionalArguments;
  if (auto stop = options::scanArguments(options::OptionRegistry::global(), {args, program},
                                         positionalArguments)) {
    base::writeOutLines(stop->output);
    return stop->status;
  }
  const auto outcome =
      quorvel::Count(fixedInputPath, /*cw=*/cells.fWords, /*cc=*/cells.fChars,
                     /*cl=*/cells.fLines, /*cb=*/cells.fBytes, /*mll=*/cells.fMaxLineLength);
  return outcome == quorvel::CountOutcome::kClean ? base::kExitSuccess : base::kExitFailure;
}
