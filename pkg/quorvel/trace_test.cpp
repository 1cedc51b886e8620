#include "pkg/quorvel/trace.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <string>

#include "tests/support/restore.h"

namespace quorvel {
namespace {

// Runs the tests of this file in UTC, whatever the machine's zone, and
// gives the zone back afterwards.
class Trace : public ::testing::Test {
 protected:
  testsupport::ScopedEnv utc_{"TZ", "UTC0"};
};

constexpr time_t k2026March5 = 1772712245;  // 2026-03-05 12:04:05 UTC

TEST_F(Trace, HeaderThenTheThreeLiterals) {
  TraceFormatter trace("main.cpp");
  EXPECT_EQ(trace.Format(k2026March5, 104, 1, {}), "2026/03/05 12:04:05 104, 1, <nil>\n");
  EXPECT_EQ(trace.Format(k2026March5, 0, 0, kEndOfInput),
            "2026/03/05 12:04:05 0, 0, &quorvel::MessageError{s:\"EOF\"}\n");
  EXPECT_EQ(
      trace.Format(k2026March5 + 1, 0, 0, PathError{"read", "main.cpp", 21}),
      "2026/03/05 12:04:06 0, 0, &quorvel::PathError{Op:\"read\", Path:\"main.cpp\", Err:0x15}\n");
}

TEST_F(Trace, HeaderFollowsTheClockAcrossSecondsAndDays) {
  TraceFormatter trace("main.cpp");
  EXPECT_EQ(trace.Format(0, 1114111, 4, {}), "1970/01/01 00:00:00 1114111, 4, <nil>\n");
  EXPECT_EQ(trace.Format(86399, 65533, 1, {}), "1970/01/01 23:59:59 65533, 1, <nil>\n");
  EXPECT_EQ(trace.Format(86400, 10, 1, {}), "1970/01/02 00:00:00 10, 1, <nil>\n");
  EXPECT_EQ(trace.Format(86400, 10, 1, {}), "1970/01/02 00:00:00 10, 1, <nil>\n");
}

// The header is made at a second's first line and kept for the rest of the
// second, by successful reads and errors alike (made again for each line,
// it costs the line pass 2.3 times its user time).  So a zone changed
// within a second does not show in that second's lines.
TEST_F(Trace, HeaderIsMadeOnceASecond) {
  TraceFormatter trace("main.cpp");
  EXPECT_EQ(trace.Format(k2026March5, 104, 1, {}), "2026/03/05 12:04:05 104, 1, <nil>\n");
  const testsupport::ScopedEnv east{"TZ", "XST-14"};
  EXPECT_EQ(trace.Format(k2026March5, 955, 2, {}), "2026/03/05 12:04:05 955, 2, <nil>\n");
  EXPECT_EQ(trace.Format(k2026March5, 0, 0, kEndOfInput),
            "2026/03/05 12:04:05 0, 0, &quorvel::MessageError{s:\"EOF\"}\n");
}

// The next second's header is made in the zone of that moment.
TEST_F(Trace, AZoneChangeShowsFromTheNextSecond) {
  TraceFormatter trace("main.cpp");
  EXPECT_EQ(trace.Format(k2026March5, 104, 1, {}), "2026/03/05 12:04:05 104, 1, <nil>\n");
  const testsupport::ScopedEnv east{"TZ", "XST-14"};
  EXPECT_EQ(trace.Format(k2026March5 + 1, 104, 1, {}), "2026/03/06 02:04:06 104, 1, <nil>\n");
  EXPECT_EQ(trace.Format(k2026March5 + 2, 0, 0, kEndOfInput),
            "2026/03/06 02:04:07 0, 0, &quorvel::MessageError{s:\"EOF\"}\n");
}

// The clock runs on past 2038 on every target, the 32-bit ones included.
TEST_F(Trace, HeaderAfter2038) {
  TraceFormatter trace("main.cpp");
  EXPECT_EQ(trace.Format(static_cast<time_t>(INT64_C(2240611200)), 104, 1, {}),
            "2041/01/01 00:00:00 104, 1, <nil>\n");
  EXPECT_EQ(trace.Format(static_cast<time_t>(INT64_C(4294967296)), 10, 1, {}),
            "2106/02/07 06:28:16 10, 1, <nil>\n");
}

// The clock of the given year's tenth of February, 00:00:00 UTC.
time_t tenthOfFebruary(int year) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = 1;
  tm.tm_mday = 10;
  return timegm(&tm);
}

TEST_F(Trace, YearsArePaddedToFourDigits) {
  const std::pair<int, const char*> table[] = {
      {1, "0001"},    {9, "0009"},    {10, "0010"},     {42, "0042"},
      {99, "0099"},   {100, "0100"},  {999, "0999"},    {1000, "1000"},
      {2026, "2026"}, {9999, "9999"}, {10000, "10000"},
  };
  for (const auto& [year, text] : table) {
    TraceFormatter trace("p");
    EXPECT_EQ(trace.Format(tenthOfFebruary(year), 1, 1, {}),
              std::string(text) + "/02/10 00:00:00 1, 1, <nil>\n");
  }
}

TEST_F(Trace, LongPathsFitTheLine) {
  const std::string path(5000, 'p');
  TraceFormatter trace(path);
  const std::string_view line = trace.Format(0, 0, 0, PathError{"read", path, 5});
  EXPECT_EQ(line.size(),
            std::string_view(
                "1970/01/01 00:00:00 0, 0, &quorvel::PathError{Op:\"read\", Path:\"\", Err:0x5}\n")
                    .size() +
                path.size());
}

}  // namespace
}  // namespace quorvel

namespace quorvel {
namespace {

TEST_F(Trace, EveryDigitCountOfRunesAndSizes) {
  TraceFormatter trace("p");
  const std::pair<int32_t, const char*> runes[] = {
      {0, "0"},
      {9, "9"},
      {10, "10"},
      {99, "99"},
      {100, "100"},
      {999, "999"},
      {1000, "1000"},
      {9999, "9999"},
      {10000, "10000"},
      {65533, "65533"},
      {99999, "99999"},
      {100000, "100000"},
      {999999, "999999"},
      {1000000, "1000000"},
      {1114111, "1114111"},
      {2147483647, "2147483647"},
      {-1, "-1"},
  };
  for (const auto& [rune, text] : runes) {
    EXPECT_EQ(trace.Format(0, rune, 1, {}).substr(20), std::string(text) + ", 1, <nil>\n");
  }
  EXPECT_EQ(trace.Format(0, 65, 5, {}).substr(20), "65, 5, <nil>\n");
  EXPECT_EQ(trace.Format(0, 65, -2, {}).substr(20), "65, -2, <nil>\n");
}

}  // namespace
}  // namespace quorvel
