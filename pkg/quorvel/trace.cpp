#include "pkg/quorvel/trace.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>

#include "base/integer_text.h"

namespace quorvel {

namespace {

// The longest header: an int year of eleven characters ("-2147481748") and
// "/MM/DD hh:mm:ss ".
constexpr size_t kMaxHeader = 11 + 16;
// Room for the header and a rune's message: FormatRune copies 16 bytes at
// once, an ASCII message at the header's end or a suffix after at most
// seven digits, and those copies may reach past the line's own end.
constexpr size_t kFixedRoom = 64;
static_assert(kFixedRoom >= kMaxHeader + sizeof(trace_detail::AsciiMessage));
static_assert(kFixedRoom >= kMaxHeader + 7 + sizeof(trace_detail::Suffix));

}  // namespace

TraceFormatter::TraceFormatter(std::string_view path) {
  line_.resize(kFixedRoom + MaxLiteralSize(path.size()));
}

// Out of line, as FormatAny: it runs once a second, and keeping it out of
// FormatRune keeps the per-character path, which is inlined into the pass,
// small.
[[gnu::noinline]] void TraceFormatter::FormatHeader(time_t now) {
  using trace_detail::fourDigits;
  using trace_detail::twoDigits;
  std::tm tm{};
  if (localtime_r(&now, &tm) == nullptr) tm = std::tm{};
  char* const start = line_.data();
  char* p = start;
  const int64_t year = static_cast<int64_t>(tm.tm_year) + 1900;
  if (year >= 0 && year < 10000) {
    p = fourDigits(p, static_cast<uint32_t>(year));  // zero-padded to four digits
  } else {
    p = std::to_chars(p, start + kMaxHeader, year).ptr;
  }
  *p++ = '/';
  p = twoDigits(p, static_cast<uint32_t>(tm.tm_mon + 1));
  *p++ = '/';
  p = twoDigits(p, static_cast<uint32_t>(tm.tm_mday));
  *p++ = ' ';
  p = twoDigits(p, static_cast<uint32_t>(tm.tm_hour));
  *p++ = ':';
  p = twoDigits(p, static_cast<uint32_t>(tm.tm_min));
  *p++ = ':';
  p = twoDigits(p, static_cast<uint32_t>(tm.tm_sec));
  *p++ = ' ';
  headerSize_ = static_cast<size_t>(p - start);
  headerSecond_ = now;
}

// Out of line: the rare lines (errors, values no read gives).
[[gnu::noinline]] std::string_view TraceFormatter::FormatAny(int32_t rune, int size,
                                                             const Error& error) {
  std::string rest;
  base::appendNumber(rest, rune);
  rest.append(", ");
  base::appendNumber(rest, size);
  rest.append(", ");
  AppendLiteral(rest, error);
  rest.push_back('\n');
  std::copy_n(rest.data(), rest.size(), line_.begin() + static_cast<std::ptrdiff_t>(headerSize_));
  return {line_.data(), headerSize_ + rest.size()};
}

}  // namespace quorvel
