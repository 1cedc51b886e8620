// The one renderer of an entry's names, which every view of the registry
// writes in its own style: letters first, then long names.
#pragma once

#include <string>
#include <string_view>

#include "options/registry.h"

namespace options {

// How a view writes names: the dash before a letter, what stands for the
// leading "--" of a long name, and what separates two names.
struct NameStyle {
  std::string_view letterDash;
  std::string_view longDash;
  std::string_view separator;
};

inline constexpr NameStyle kUsageNames{"-", "--", ", "};              // "-c, --bytes"
inline constexpr NameStyle kRoffTermNames{"\\-", "\\-\\-", ","};      // "\-c,\-\-bytes"
inline constexpr NameStyle kRoffSynopsisNames{"\\-", "\\-\\-", "|"};  // "\-c|\-\-bytes"

// The entry's letters, then its long names, in `style`; no value label.
std::string entryNames(const OptionEntry& entry, const NameStyle& style);

}  // namespace options
