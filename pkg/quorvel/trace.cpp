#include "pkg/quorvel/trace.h"

#include <algorithm>
#include <cstddef>

#include "base/integer_text.h"

namespace quorvel {

namespace {

// Room for a header with a year of any size and two numbers with their
// separators.
constexpr size_t kFixedRoom = 64;
constexpr size_t kMaxHeader = 32;

}  // namespace

TraceFormatter::TraceFormatter(std::string_view path) {
  line_.resize(kFixedRoom + MaxLiteralSize(path.size()));
}

[[gnu::noinline]] void TraceFormatter::FormatHeader(time_t now) {
  using trace_detail::twoDigits;
  std::tm tm{};
  if (localtime_r(&now, &tm) == nullptr) tm = std::tm{};
  using trace_detail::fourDigits;
  std::string header;
  const int64_t year = static_cast<int64_t>(tm.tm_year) + 1900;
  char rest[24];
  char* p = rest;
  if (year >= 0 && year < 10000) {
    p = fourDigits(p, static_cast<uint32_t>(year));  // zero-padded to four digits
  } else {
    base::appendNumber(header, year);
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
  header.append(rest, p);
  headerSize_ = std::min(header.size(), kMaxHeader);
  std::copy_n(header.begin(), headerSize_, line_.begin());
  headerSecond_ = now;
}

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
