#include "options/manual_date.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "tests/support/restore.h"

namespace options {
namespace {

TEST(ManualDate, FullEnglishMonthAndUnpaddedDay) {
  std::tm tm{};
  tm.tm_year = 126;
  tm.tm_mon = 2;
  tm.tm_mday = 5;
  EXPECT_EQ(formatManualDate(tm), "March 5, 2026");
  tm.tm_mon = 11;
  tm.tm_mday = 21;
  EXPECT_EQ(formatManualDate(tm), "December 21, 2026");
}

// Each month by its English name, written out here, not taken from the
// code's table.
TEST(ManualDate, EveryMonthByItsName) {
  const char* const names[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};
  std::tm tm{};
  tm.tm_year = 131;
  tm.tm_mday = 9;
  for (int month = 0; month != 12; ++month) {
    tm.tm_mon = month;
    EXPECT_EQ(formatManualDate(tm), std::string(names[month]) + " 9, 2031") << month;
  }
}

// Dates past 2038 and far from UTC: the time passes whole to the C
// library on every target, the 32-bit ones included.
TEST(ManualDate, OfATimeInTheZoneAndInUtc) {
  const testsupport::ScopedEnv zone{"TZ", "XST-14"};
  const struct {
    int64_t when;
    const char* local;
    const char* utc;
  } table[] = {
      {1772712245, "March 6, 2026", "March 5, 2026"},               // 12:04:05 UTC
      {INT64_C(2240611200), "January 1, 2041", "January 1, 2041"},  // 00:00:00 UTC
      {INT64_C(4102444800), "January 1, 2100", "January 1, 2100"},  // 00:00:00 UTC
      {INT64_C(4294967296) + INT64_C(12 * 3600), "February 8, 2106", "February 7, 2106"},
  };
  for (const auto& row : table) {
    EXPECT_EQ(localManualDate(static_cast<time_t>(row.when)), row.local) << row.when;
    EXPECT_EQ(utcManualDate(static_cast<time_t>(row.when)), row.utc) << row.when;
  }
}

// A moment whose year the C library cannot break down has no date, in the
// zone or in UTC, rather than one made of an unset time.
TEST(ManualDate, NoneForATimeBeyondTheCalendar) {
  if (sizeof(time_t) < 8) GTEST_SKIP() << "a 32-bit time_t ends in 2038, within the calendar";
  const testsupport::ScopedEnv zone{"TZ", "UTC0"};
  const time_t last = std::numeric_limits<time_t>::max();
  EXPECT_EQ(localManualDate(last), "");
  EXPECT_EQ(utcManualDate(last), "");
}

}  // namespace
}  // namespace options
