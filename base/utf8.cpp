#include "base/utf8.h"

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

Decoded decodeRune(std::span<const unsigned char> bytes) {
  if (bytes.size() >= kMaxRuneBytes) return decodeHeld(bytes.data());
  const unsigned char b0 = bytes[0];
  if (b0 < 0x80) return {b0, 1};
  const Lead lead = utf8_detail::kLeads[b0];
  const auto len = static_cast<size_t>(lead.length);
  if (len == 0 || bytes.size() < len || firstBadByte(lead, bytes, len) != len) {
    return {kReplacementRune, 1};
  }
  int32_t rune = b0 & (0x7F >> len);
  for (size_t i = 1; i < len; ++i) rune = (rune << 6) | (bytes[i] & 0x3F);
  return {rune, lead.length};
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
