/*
 * Pads tab-separated cells with spaces so that columns line up. The text is cut into lines of
 * cells, a recursion over the columns then gives each cell its padded width, and the output is
 * rebuilt from cells, spaces and trailing text. The cells are views into the caller's text, so
 * nothing is copied before the last step.
 */
#include "options/column_aligner.h"

#include <algorithm>
#include <vector>

#include "base/utf8.h"

namespace options {
namespace {

constexpr size_t kGap = 2;  // spaces after the widest cell of a block

struct Line {
  std::vector<std::string_view> cells;
  // Runs parallel to `cells`: splitLines sizes it with zeros and sizeColumn fills it in.
  std::vector<size_t> widths;  // padded width of each cell
  std::string_view trailing;
  bool newline = false;
};

std::vector<Line> splitLines(std::string_view text) {
  std::vector<Line> lines;
  while (!text.empty()) {
    Line line;
    const size_t nl = text.find('\n');
    std::string_view rest = text.substr(0, nl);
    line.newline = nl != std::string_view::npos;
    // A last line without a newline takes the whole rest, which ends the loop; "a\n" gives one
    // line, with no empty one after it.
    text.remove_prefix(line.newline ? nl + 1 : text.size());
    for (size_t tab = rest.find('\t'); tab != std::string_view::npos; tab = rest.find('\t')) {
      line.cells.push_back(rest.substr(0, tab));
      rest.remove_prefix(tab + 1);
    }
    line.trailing = rest;
    line.widths.resize(line.cells.size());
    lines.push_back(std::move(line));
  }
  return lines;
}

// Sizes the blocks of `column` among lines [begin, end), then the blocks of
// the next column inside each of them.
void sizeColumn(std::vector<Line>& lines, size_t begin, size_t end, size_t column) {
  size_t i = begin;
  while (i < end) {
    if (lines[i].cells.size() <= column) {
      ++i;
      continue;
    }
    size_t blockEnd = i;
    size_t widest = 0;
    for (; blockEnd < end && lines[blockEnd].cells.size() > column; ++blockEnd) {
      widest = std::max(widest, base::countRunes(lines[blockEnd].cells[column]));
    }
    // For "a\tx\nlong\ty\n" the widest cell is 4, so the width is 6: "a" gets five spaces and
    // "long" two.
    const size_t width = widest + kGap;
    for (size_t j = i; j < blockEnd; ++j) lines[j].widths[column] = width;
    // The recursion ends once no line of the block has a cell in the next column.
    sizeColumn(lines, i, blockEnd, column + 1);
    i = blockEnd;
  }
}

}  // namespace

std::string alignColumns(std::string_view text) {
  std::vector<Line> lines = splitLines(text);
  sizeColumn(lines, 0, lines.size(), 0);
  std::string out;
  out.reserve(text.size() * 2);
  for (const Line& line : lines) {
    for (size_t k = 0; k < line.cells.size(); ++k) {
      out.append(line.cells[k]);
      const size_t used = base::countRunes(line.cells[k]);
      out.append(line.widths[k] > used ? line.widths[k] - used : 0, ' ');
    }
    out.append(line.trailing);
    if (line.newline) out.push_back('\n');
  }
  return out;
}

}  // namespace options
