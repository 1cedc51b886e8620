#include "pkg/quorvel/trace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace quorvel {
namespace {

// Runs the tests of this file in UTC, whatever the machine's zone.
class Trace : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC0", 1);
    tzset();
  }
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

TEST_F(Trace, YearsBeforeAThousandArePaddedToFourDigits) {
  TraceFormatter trace("p");
  EXPECT_EQ(trace.Format(-62135596800 + 86400 * 40, 1, 1, {}).substr(0, 20),
            "0001/02/10 00:00:00 ");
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
