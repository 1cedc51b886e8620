#include "pkg/quorvel/trace.h"

#include <charconv>
#include <cstring>

namespace quorvel {
namespace {

// Room for a header with a year of any size, two numbers and the separators.
constexpr size_t kFixedRoom = 64;

char* twoDigits(char* p, int value) {
  p[0] = static_cast<char>('0' + value / 10);
  p[1] = static_cast<char>('0' + value % 10);
  return p + 2;
}

char* decimal(char* p, char* end, long long value) { return std::to_chars(p, end, value).ptr; }

}  // namespace

TraceFormatter::TraceFormatter(std::string_view path) {
  line_.resize(kFixedRoom + MaxLiteralSize(path.size()));
}

void TraceFormatter::FormatHeader(time_t now) {
  std::tm tm{};
  if (localtime_r(&now, &tm) == nullptr) tm = std::tm{};
  char* const start = line_.data();
  char* const end = start + kFixedRoom;
  const long long year = static_cast<long long>(tm.tm_year) + 1900;
  char* p = start;
  if (year >= 0 && year < 1000) {  // at least four digits
    for (long long scale = 1000; scale > 1 && year < scale; scale /= 10) *p++ = '0';
  }
  p = decimal(p, end, year);
  *p++ = '/';
  p = twoDigits(p, tm.tm_mon + 1);
  *p++ = '/';
  p = twoDigits(p, tm.tm_mday);
  *p++ = ' ';
  p = twoDigits(p, tm.tm_hour);
  *p++ = ':';
  p = twoDigits(p, tm.tm_min);
  *p++ = ':';
  p = twoDigits(p, tm.tm_sec);
  *p++ = ' ';
  headerSize_ = static_cast<size_t>(p - start);
  headerSecond_ = now;
  haveHeader_ = true;
}

std::string_view TraceFormatter::Format(time_t now, int32_t rune, int size, const Error& error) {
  if (!haveHeader_ || now != headerSecond_) FormatHeader(now);
  char* const start = line_.data();
  char* const end = start + line_.size();
  char* p = start + headerSize_;
  p = decimal(p, end, rune);
  *p++ = ',';
  *p++ = ' ';
  p = decimal(p, end, size);
  if (!IsError(error)) {
    std::memcpy(p, ", <nil>\n", 8);
    return {start, static_cast<size_t>(p + 8 - start)};
  }
  std::string literal = ", ";
  AppendLiteral(literal, error);
  literal.push_back('\n');
  std::memcpy(p, literal.data(), literal.size());
  return {start, static_cast<size_t>(p - start) + literal.size()};
}

}  // namespace quorvel
