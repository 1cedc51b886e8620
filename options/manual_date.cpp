/*
 * Writes dates with its own table of English months, so the month name does not depend on the
 * locale.
 */
#include "options/manual_date.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "base/integer_text.h"

namespace options {
namespace {

constexpr std::array<std::string_view, 12> kMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December",
};

}  // namespace

std::string formatManualDate(const std::tm& when) {
  // The cast turns a negative month into a huge one, so a single comparison guards both ends of
  // the table.
  const auto month = static_cast<size_t>(when.tm_mon);
  std::string date(month < kMonths.size() ? kMonths[month] : "");
  date.append(" ");
  base::appendNumber(date, when.tm_mday);
  date.append(", ");
  // tm_year counts from 1900, so 126 gives 2026; widening first keeps the sum from overflowing
  // int.
  base::appendNumber(date, static_cast<int64_t>(when.tm_year) + 1900);
  return date;
}

std::string localManualDate() { return localManualDate(::time(nullptr)); }

std::string localManualDate(time_t when) {
  std::tm local{};
  if (localtime_r(&when, &local) == nullptr) return {};
  return formatManualDate(local);
}

std::string utcManualDate(time_t when) {
  std::tm utc{};
  if (gmtime_r(&when, &utc) == nullptr) return {};
  return formatManualDate(utc);
}

}  // namespace options
