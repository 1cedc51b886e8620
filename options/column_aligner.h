// Tab-stop column alignment ("elastic tabstops").
//
// Each line's pieces ended by a tab are its cells; cell k lies in column k.
// A block of column k is a run of consecutive lines that all have a cell k
// (within one block of column k-1); every cell of a block is padded with
// spaces to the block's widest cell plus two.  The text after a line's
// last tab belongs to no column and is left as it is.
#pragma once

#include <string>
#include <string_view>

namespace options {

// Aligns `text`, counting widths in characters (code points).
std::string alignColumns(std::string_view text);

}  // namespace options
