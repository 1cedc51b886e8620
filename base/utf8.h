// UTF-8 decoding of one character at a time.
//
// Valid sequences are the shortest forms of the code points up to U+10FFFF,
// surrogates excluded.  Anything else decodes as U+FFFD with a size of one
// byte, so that every byte belongs to exactly one decoded character.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace base {

inline constexpr int32_t kReplacementRune = 0xFFFD;
inline constexpr size_t kMaxRuneBytes = 4;

struct Decoded {
  int32_t rune;
  int size;  // 1 to 4
};

namespace utf8_detail {

struct Lead {
  int length;            // 0 for a byte that cannot start a sequence
  unsigned char lo, hi;  // range allowed for the second byte
};

// The lead byte fixes the length and narrows the second byte, which is how
// overlong forms, surrogates and values above U+10FFFF are refused.
constexpr Lead classify(unsigned char b) {
  if (b < 0x80) return {1, 0, 0};
  if (b < 0xC2) return {0, 0, 0};
  if (b < 0xE0) return {2, 0x80, 0xBF};
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  if (b == 0xED) return {3, 0x80, 0x9F};
  if (b < 0xF0) return {3, 0x80, 0xBF};
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b < 0xF4) return {4, 0x80, 0xBF};
  if (b == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

inline constexpr std::array<Lead, 256> kLeads = [] {
  std::array<Lead, 256> leads{};
  for (size_t b = 0; b != leads.size(); ++b) leads[b] = classify(static_cast<unsigned char>(b));
  return leads;
}();

constexpr bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace utf8_detail

// Decodes the character at `p`, behind which at least kMaxRuneBytes bytes
// can be read.  Inline, for the reader's path through a full buffer.
inline Decoded decodeHeld(const unsigned char* p) {
  using namespace utf8_detail;
  const unsigned char b0 = p[0];
  if (b0 < 0x80) return {b0, 1};
  const Lead& lead = kLeads[b0];
  if (lead.length == 0 || p[1] < lead.lo || p[1] > lead.hi) return {kReplacementRune, 1};
  const int32_t two = (b0 & (0x7F >> lead.length)) << 6 | (p[1] & 0x3F);
  if (lead.length == 2) return {two, 2};
  if (!isContinuation(p[2])) return {kReplacementRune, 1};
  const int32_t three = two << 6 | (p[2] & 0x3F);
  if (lead.length == 3) return {three, 3};
  if (!isContinuation(p[3])) return {kReplacementRune, 1};
  return {three << 6 | (p[3] & 0x3F), 4};
}

// Decodes the character at the front of `bytes`, which must not be empty.
Decoded decodeRune(std::span<const unsigned char> bytes);

// Tells whether `bytes` (fewer than four) already decide their first
// character: they hold a whole valid sequence, or they show that no valid
// sequence can follow.  False means more input could change the result.
bool decidesRune(std::span<const unsigned char> bytes);

// Views text as bytes for the decoder.
inline std::span<const unsigned char> asBytes(std::string_view text) {
  return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

// Number of decoded characters in `text` (an invalid byte counts as one).
size_t countRunes(std::string_view text);

}  // namespace base
