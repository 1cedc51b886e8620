// The counting package: one pass over one input file and its report line.
#pragma once

#include <cstdint>
#include <string_view>

#include "pkg/quorvel/io.h"
#include "pkg/quorvel/rune_reader.h"

namespace quorvel {

// The counting state for one input.  Only Lines and Bytes are ever
// computed; the other counts stay 0.
struct Counter {
  RuneReader& FileReader;  // the field name is fixed; the class reads runes
  int64_t Words = 0;
  int64_t Chars = 0;
  int64_t Lines = 0;
  int64_t Bytes = 0;
  int64_t MaxLineLength = 0;
};

// Whether Count met a failure: the input could not be opened, or a read
// failed other than at the end of the input.
enum class CountOutcome { kClean, kFailed };

// Counts `filename` for the given selections (words, characters, lines,
// bytes, maximum line length) and writes the report line.  With no
// selection, words, lines and bytes are taken.  The line pass, with its
// trace on standard error, runs only for lines without words or characters.
// This one works on the real system, the other through any Io.
CountOutcome Count(std::string_view filename, bool cw, bool cc, bool cl, bool cb, bool mll);
CountOutcome Count(Io& io, std::string_view filename, bool cw, bool cc, bool cl, bool cb, bool mll);

// Reads rune by rune up to the first read that gives an error, tracing
// every read on standard error, counting line feeds and, when `cb` is set,
// summing the sizes.  Returns the error that ended the pass.
Error CountLines(Io& io, Counter& counter, std::string_view path, bool cb);

}  // namespace quorvel
