// UTF-8 decoding of one character at a time.
//
// Valid sequences are the shortest forms of the code points up to U+10FFFF,
// surrogates excluded.  Anything else decodes as U+FFFD with a size of one
// byte, so that every byte belongs to exactly one decoded character.
#pragma once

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
