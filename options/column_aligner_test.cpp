#include "options/column_aligner.h"

#include <gtest/gtest.h>

namespace options {
namespace {

TEST(AlignColumns, Table) {
  const std::pair<const char*, const char*> table[] = {
      {"", ""},
      {"no tabs\n", "no tabs\n"},
      {"a\tx\nlong\ty\n", "a     x\nlong  y\n"},
      // A line without a tab ends the block.
      {"a\tx\nbreak\nlong\ty\n", "a  x\nbreak\nlong  y\n"},
      // Column 1 blocks lie inside column 0 blocks.
      {"a\tb\tc\nd\teeee\tf\ng\th\n", "a  b     c\nd  eeee  f\ng  h\n"},
      // Widths count characters, not bytes; trailing text is left as it is.
      {"\xc3\xa9\xc3\xa9\tx  \nab\ty\n", "\xc3\xa9\xc3\xa9  x  \nab  y\n"},
      // An empty cell still takes the gap; a last line without newline stays so.
      {"\tx\n\ty", "  x\n  y"},
  };
  for (const auto& [raw, aligned] : table) EXPECT_EQ(alignColumns(raw), aligned) << raw;
}

}  // namespace
}  // namespace options
