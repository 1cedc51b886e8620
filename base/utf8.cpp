#include "base/utf8.h"

#include <algorithm>

namespace base {
namespace {

using utf8_detail::isContinuation;
using utf8_detail::Lead;

// Index of the first byte in [1, end) that breaks the sequence, or `end`.
size_t firstBadByte(const Lead& lead, std::span<const unsigned char> bytes, size_t end) {
  if (end > 1 && (bytes[1] < lead.lo || bytes[1] > lead.hi)) return 1;
  for (size_t i = 2; i < end; ++i) {
    if (!isContinuation(bytes[i])) return i;
  }
  return end;
}

}  // namespace

// Fewer than four bytes are padded with NULs, which no sequence continues
// with: a sequence cut short decodes as U+FFFD of size 1, as it must.
Decoded decodeRune(std::span<const unsigned char> bytes) {
  if (bytes.size() >= kMaxRuneBytes) return decodeHeld(bytes.data());
  std::array<unsigned char, kMaxRuneBytes> padded{};
  std::ranges::copy(bytes, padded.begin());
  return decodeHeld(padded.data());
}

bool decidesRune(std::span<const unsigned char> bytes) {
  if (bytes.empty()) return false;
  const Lead lead = utf8_detail::kLeads[bytes[0]];
  const auto len = static_cast<size_t>(lead.length);
  if (len == 0 || bytes.size() >= len) return true;
  return firstBadByte(lead, bytes, bytes.size()) != bytes.size();
}

size_t countRunes(std::string_view text) {
  auto bytes = asBytes(text);
  size_t count = 0;
  while (!bytes.empty()) {
    bytes = bytes.subspan(static_cast<size_t>(decodeRune(bytes).size));
    ++count;
  }
  return count;
}

}  // namespace base
