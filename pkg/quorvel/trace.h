// Formats the trace lines of the line pass:
//   "YYYY/MM/DD hh:mm:ss <rune>, <size>, <error literal>\n"
// in the local time zone.  One line buffer is made up front and reused; the
// date-time header stays at its front and is formatted again only when the
// second changes.  A line for a successful read, the case of nearly every
// line, is finished inline by writing the rune's digits and one fixed
// suffix.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

#include "pkg/quorvel/error.h"

namespace quorvel {

namespace trace_detail {

inline constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

inline char* twoDigits(char* p, uint32_t value) {
  std::memcpy(p, &kDigitPairs[2 * static_cast<size_t>(value)], 2);
  return p + 2;
}

// The largest rune a decoder gives, U+10FFFF, has seven digits.
inline constexpr uint32_t kMaxRune = 0x10FFFF;

// Values of four to seven digits.
char* longDecimal(char* p, uint32_t v);

// Most runes have two or three digits, so those come first.
inline char* unsignedDecimal(char* p, uint32_t v) {
  if (v < 10) {
    *p = static_cast<char>('0' + v);
    return p + 1;
  }
  if (v < 100) return twoDigits(p, v);
  if (v < 1000) {
    *p = static_cast<char>('0' + v / 100);
    return twoDigits(p + 1, v % 100);
  }
  return longDecimal(p, v);
}

// ", N, <nil>\n" for the sizes a successful read has, padded to 16 bytes
// so that one constant-size copy places it.
inline constexpr size_t kNilSuffixSize = 11;
using Suffix = std::array<char, 16>;
inline constexpr std::array<Suffix, 5> kNilSuffix = [] {
  std::array<Suffix, 5> all{};
  constexpr std::string_view text = ", 0, <nil>\n";
  for (size_t n = 0; n != all.size(); ++n) {
    for (size_t i = 0; i != text.size(); ++i) all[n][i] = text[i];
    all[n][2] = static_cast<char>('0' + n);
  }
  return all;
}();

}  // namespace trace_detail

class TraceFormatter {
 public:
  // `path` bounds the length of any error literal the lines may hold.
  explicit TraceFormatter(std::string_view path);

  // The whole line for one read at time `now`, newline included.  The view
  // stays valid until the next call.
  std::string_view Format(time_t now, int32_t rune, int size, const Error& error) {
    using namespace trace_detail;
    if (now != headerSecond_ || !haveHeader_) FormatHeader(now);
    // Negative runes wrap above kMaxRune; they and the rest go the general way.
    if (IsError(error) || static_cast<uint32_t>(rune) > kMaxRune || size < 0 || size > 4) {
      return FormatAny(rune, size, error);
    }
    char* const start = line_.data();
    char* const p = unsignedDecimal(start + headerSize_, static_cast<uint32_t>(rune));
    std::memcpy(p, kNilSuffix[static_cast<size_t>(size)].data(), sizeof(Suffix));
    return {start, static_cast<size_t>(p - start) + kNilSuffixSize};
  }

 private:
  void FormatHeader(time_t now);
  std::string_view FormatAny(int32_t rune, int size, const Error& error);

  std::string line_;
  size_t headerSize_ = 0;
  time_t headerSecond_ = 0;
  bool haveHeader_ = false;
};

}  // namespace quorvel
