// Formats the trace lines of the line pass:
//   "YYYY/MM/DD hh:mm:ss <rune>, <size>, <error literal>\n"
// in the local time zone.  One line buffer is made up front and reused, and
// the date-time header is formatted again only when the second changes.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "pkg/quorvel/error.h"

namespace quorvel {

class TraceFormatter {
 public:
  // `path` bounds the length of any error literal the lines may hold.
  explicit TraceFormatter(std::string_view path);

  // The whole line for one read at time `now`, newline included.  The view
  // stays valid until the next call.
  std::string_view Format(time_t now, int32_t rune, int size, const Error& error);

 private:
  void FormatHeader(time_t now);

  std::string line_;
  size_t headerSize_ = 0;
  time_t headerSecond_ = 0;
  bool haveHeader_ = false;
};

}  // namespace quorvel
