// Formats the trace lines of the line pass:
//   "YYYY/MM/DD hh:mm:ss <rune>, <size>, <error literal>\n"
// in the local time zone.  One line buffer is made up front and reused; the
// date-time header stays at its front and is formatted again only when the
// second changes.  A line for a successful read, the case of nearly every
// line, is finished inline: an ASCII character's whole message is one
// 16-byte copy from a table, any other rune's is its digits and one fixed
// suffix.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>
#include <string_view>

#include "pkg/quorvel/error.h"

namespace quorvel {

namespace trace_detail {

// The largest rune a decoder gives, U+10FFFF, has seven digits.
inline constexpr uint32_t kMaxRune = 0x10FFFF;

// "0000" to "9999": four digits, or the last two of them, are one copy.
using DigitQuad = std::array<char, 4>;
inline constexpr std::array<DigitQuad, 10000> kDigitQuads = [] {
  std::array<DigitQuad, 10000> quads{};
  size_t value = 0;
  for (DigitQuad& quad : quads) {
    size_t rest = value++;
    for (size_t k = quad.size(); k-- > 0; rest /= 10) quad[k] = static_cast<char>('0' + rest % 10);
  }
  return quads;
}();

inline char* fourDigits(char* p, uint32_t value) {
  std::memcpy(p, kDigitQuads[value].data(), 4);
  return p + 4;
}

inline char* twoDigits(char* p, uint32_t value) {
  std::memcpy(p, kDigitQuads[value].data() + 2, 2);
  return p + 2;
}

// A value below 1000, without leading zeros.
inline char* shortDecimal(char* p, uint32_t v) {
  if (v < 10) {
    *p = static_cast<char>('0' + v);
    return p + 1;
  }
  if (v < 100) return twoDigits(p, v);
  *p = static_cast<char>('0' + v / 100);
  return twoDigits(p + 1, v % 100);
}

// A value up to kMaxRune: the digits above the last four, then those four.
inline char* unsignedDecimal(char* p, uint32_t v) {
  if (v < 1000) return shortDecimal(p, v);
  if (v < 10000) return fourDigits(p, v);
  return fourDigits(shortDecimal(p, v / 10000), v % 10000);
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

// The message of an ASCII character read alone, "104, 1, <nil>\n", with
// its length in the last of its 16 bytes, so that one constant-size copy
// places it.
using AsciiMessage = std::array<char, 16>;
inline constexpr std::array<AsciiMessage, 128> kAsciiMessages = [] {
  std::array<AsciiMessage, 128> all{};
  for (size_t rune = 0; rune != all.size(); ++rune) {
    AsciiMessage& m = all[rune];
    const DigitQuad& digits = kDigitQuads[rune];
    const size_t skip = rune < 10 ? 3 : rune < 100 ? 2 : 1;  // the leading zeros
    size_t n = 0;
    for (size_t i = skip; i != digits.size(); ++i) m[n++] = digits[i];
    for (size_t i = 0; i != kNilSuffixSize; ++i) m[n++] = kNilSuffix[1][i];
    m.back() = static_cast<char>(n);
  }
  return all;
}();

}  // namespace trace_detail

class TraceFormatter {
 public:
  // `path` bounds the length of any error literal the lines may hold.
  explicit TraceFormatter(std::string_view path);

  // The whole line for a read at time `now` that gave a rune, newline
  // included.  The view stays valid until the next call.
  std::string_view FormatRune(time_t now, int32_t rune, int size) {
    using namespace trace_detail;
    if (now != headerSecond_) [[unlikely]]
      FormatHeader(now);
    char* const start = line_.data();
    char* const message = start + headerSize_;
    const auto value = static_cast<uint32_t>(rune);  // a negative rune wraps above kMaxRune
    if (value < kAsciiMessages.size() && size == 1) {
      const AsciiMessage& m = kAsciiMessages[value];
      std::memcpy(message, m.data(), m.size());
      return {start, headerSize_ + static_cast<size_t>(m.back())};
    }
    if (value > kMaxRune || size < 0 || size > 4) [[unlikely]] {
      return FormatAny(rune, size, Error{});
    }
    char* const p = unsignedDecimal(message, value);
    std::memcpy(p, kNilSuffix[static_cast<size_t>(size)].data(), sizeof(Suffix));
    return {start, static_cast<size_t>(p - start) + kNilSuffixSize};
  }

  // The whole line for any read, as FormatRune does for a rune.
  std::string_view Format(time_t now, int32_t rune, int size, const Error& error) {
    if (!IsError(error)) return FormatRune(now, rune, size);
    if (now != headerSecond_) FormatHeader(now);
    return FormatAny(rune, size, error);
  }

 private:
  // No clock reads this second, so the first line always formats a header.
  static constexpr time_t kNoSecond = std::numeric_limits<time_t>::min();

  void FormatHeader(time_t now);
  std::string_view FormatAny(int32_t rune, int size, const Error& error);

  std::string line_;
  size_t headerSize_ = 0;
  time_t headerSecond_ = kNoSecond;
};

}  // namespace quorvel
