#include "base/utf8.h"

#include <array>

namespace base {
namespace {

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

constexpr std::array<Lead, 256> kLeads = [] {
  std::array<Lead, 256> leads{};
  for (size_t b = 0; b != leads.size(); ++b) leads[b] = classify(static_cast<unsigned char>(b));
  return leads;
}();

constexpr const Lead& leadOf(unsigned char b) { return kLeads[b]; }

constexpr bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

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
  const unsigned char b0 = bytes[0];
  if (b0 < 0x80) return {b0, 1};
  const Lead lead = leadOf(b0);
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
  const Lead lead = leadOf(bytes[0]);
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
