// The program's option table: the eleven options it registers at start-up.
#pragma once

#include <string>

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

}  // namespace zindra
