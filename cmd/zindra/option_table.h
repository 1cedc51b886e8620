// The program's option table: the eleven options it registers at start-up.
#pragma once

#include <string>
#include <string_view>

#include "options/program.h"
#include "options/registry.h"

namespace zindra {

// The cells the table's options write; the registry owns them.
struct Cells {
  bool& fBytes;
  bool& fChars;
  bool& fLines;
  std::string& fFilesFrom;
  bool& fMaxLineLength;
  bool& fWords;
};

// Registers the table into `registry`, in its fixed order.
Cells registerOptionTable(options::OptionRegistry& registry);

// The table as the scan completes it, the built-in help and version entries
// after it, for the build's writers of the manual page and the completions,
// which run no scan.
void registerCompleteTable(options::OptionRegistry& registry, const options::ProgramInfo& program,
                           std::string_view programName);

}  // namespace zindra
