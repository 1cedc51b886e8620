// Integer to text without locale or allocation beyond the result.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>

namespace base {

// Appends `value` in the given radix (lower-case digits, no prefix).
inline void appendNumber(std::string& out, int64_t value, int radix = 10) {
  char digits[24];
  const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value, radix);
  out.append(digits, r.ptr);
}

}  // namespace base
