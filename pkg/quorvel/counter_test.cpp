#include "pkg/quorvel/counter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "base/utf8.h"
#include "tests/support/restore.h"
#include "tests/support/scripted_io.h"

namespace quorvel {
namespace {

using testsupport::ScriptedIo;

struct Selection {
  bool cw, cc, cl, cb, mll;
  bool pass;  // whether the line pass runs
};

class Selections : public testing::TestWithParam<Selection> {};

// The counts a case selects, by name: "None" for no selection at all.
std::string selected(const testing::TestParamInfo<Selection>& info) {
  const Selection& s = info.param;
  std::string name;
  if (s.cw) name += "Words";
  if (s.cc) name += "Chars";
  if (s.cl) name += "Lines";
  if (s.cb) name += "Bytes";
  if (s.mll) name += "MaxLineLength";
  return name.empty() ? "None" : name;
}

TEST_P(Selections, DecideWhetherTheLinePassRuns) {
  const Selection& s = GetParam();
  ScriptedIo io;
  io.script.input = "a\nb\n";
  EXPECT_EQ(
      Count(io, "main.cpp", /*cw=*/s.cw, /*cc=*/s.cc, /*cl=*/s.cl, /*cb=*/s.cb, /*mll=*/s.mll),
      CountOutcome::kClean);
  EXPECT_EQ(io.record.out, s.pass ? "2 main.cpp\n" : "0 main.cpp\n");
  // Without a pass nothing is read or traced, but the file is opened all the same, so one close is
  // expected in both cases.
  EXPECT_EQ(io.record.err.empty(), !s.pass);
  EXPECT_EQ(io.record.requests.empty(), !s.pass);
  EXPECT_EQ(io.record.closes, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Selections,
    testing::Values(
        // None: the default of words, lines and bytes runs no pass.
        Selection{.cw = false, .cc = false, .cl = false, .cb = false, .mll = false, .pass = false},
        Selection{.cw = false, .cc = false, .cl = true, .cb = false, .mll = false, .pass = true},
        Selection{.cw = false, .cc = false, .cl = true, .cb = true, .mll = true, .pass = true},
        Selection{.cw = true, .cc = false, .cl = true, .cb = false, .mll = false, .pass = false},
        Selection{.cw = false, .cc = true, .cl = true, .cb = false, .mll = false, .pass = false},
        Selection{.cw = false, .cc = false, .cl = false, .cb = true, .mll = false, .pass = false},
        Selection{.cw = false, .cc = false, .cl = false, .cb = false, .mll = true, .pass = false}),
    selected);

TEST(Count, TheReportHoldsTheWholeCount) {
  // The sizes step over changes in the number of digits, such as 9 to 10, and go past 65535, so a
  // narrow count or a fixed-width field would show up here.
  for (const size_t lines : {9, 10, 9999, 10000, 65536, 123456}) {
    ScriptedIo io;
    io.script.input = std::string(lines, '\n');
    EXPECT_EQ(
        Count(io, "main.cpp", /*cw=*/false, /*cc=*/false, /*cl=*/true, /*cb=*/false, /*mll=*/false),
        CountOutcome::kClean);
    EXPECT_EQ(io.record.out, std::to_string(lines) + " main.cpp\n");
  }
}

TEST(CountLines, SumsSizesWhenAskedAndCountsOnlyLineFeeds) {
  // These 12 bytes include carriage return, vertical tab, form feed and U+2028 (e2 80 a8), none of
  // which may count as a line; the two line feeds do. The invalid byte ff adds 1 to the sum, so
  // Bytes must equal the input's size.
  const std::string input = "x\r\n\xc3\xa9\v\f\xe2\x80\xa8\xff\n";
  for (const bool cb : {true, false}) {
    ScriptedIo io;
    io.script.input = input;
    auto opened = InputFile::Open(io, "main.cpp");
    RuneReader runeReader(&std::get<InputFile>(opened));
    Counter counter{runeReader};
    const Error end = CountLines(io, counter, "main.cpp", cb);
    EXPECT_TRUE(std::holds_alternative<MessageError>(end));
    EXPECT_EQ(counter.Lines, 2) << cb;
    EXPECT_EQ(counter.Bytes, cb ? static_cast<int64_t>(input.size()) : 0) << cb;
  }
}

// A clock that moves a second at each reading: every line shows the
// reading taken for it, the last read's included.
TEST(Count, EveryReadIsTracedWithTheClockOfItsLine) {
  // The expected times are in UTC, so the zone is fixed for this test.
  const testsupport::ScopedEnv utc{"TZ", "UTC0"};
  ScriptedIo io;
  io.script.input = "hi\n";
  io.script.clock = 1772712245;  // 2026-03-05 12:04:05 UTC
  io.script.clockStep = 1;
  EXPECT_EQ(
      Count(io, "main.cpp", /*cw=*/false, /*cc=*/false, /*cl=*/true, /*cb=*/false, /*mll=*/false),
      CountOutcome::kClean);
  EXPECT_EQ(io.record.err,
            "2026/03/05 12:04:05 104, 1, <nil>\n"
            "2026/03/05 12:04:06 105, 1, <nil>\n"
            "2026/03/05 12:04:07 10, 1, <nil>\n"
            "2026/03/05 12:04:08 0, 0, &quorvel::MessageError{s:\"EOF\"}\n");
}

TEST(Count, FailuresAreReportedAndTheOutcomeSaysSo) {
  ScriptedIo io;
  io.script.openError = ENOENT;
  EXPECT_EQ(
      Count(io, "main.cpp", /*cw=*/false, /*cc=*/false, /*cl=*/true, /*cb=*/false, /*mll=*/false),
      CountOutcome::kFailed);
  EXPECT_EQ(io.record.out, "open main.cpp: no such file or directory\n0 main.cpp\n");
  // The pass still runs without a file: its first read gives the kNoFile error, which is traced.
  EXPECT_NE(io.record.err.find("0, 0, &quorvel::MessageError{s:\"invalid argument\"}\n"),
            std::string::npos);
  EXPECT_EQ(io.record.closes, 0);

  io = ScriptedIo{};
  io.script.input = "a\nb\nc";
  // Three bytes, "a\nb", arrive before the failure, so one line feed is counted and reported
  // although the outcome is a failure.
  io.script.failAt = 3;
  EXPECT_EQ(
      Count(io, "main.cpp", /*cw=*/false, /*cc=*/false, /*cl=*/true, /*cb=*/false, /*mll=*/false),
      CountOutcome::kFailed);
  EXPECT_EQ(io.record.out, "1 main.cpp\n");
  EXPECT_NE(
      io.record.err.find("0, 0, &quorvel::PathError{Op:\"read\", Path:\"main.cpp\", Err:0x5}\n"),
      std::string::npos);
}

TEST(Count, ADirectoryOpenedWithoutAPassIsClean) {
  ScriptedIo io;
  // Opening succeeds here and the first read would fail. With no selection no read is made, so the
  // outcome stays clean; asking for lines makes the read and meets EISDIR.
  io.script.failAt = 0;
  io.script.failError = EISDIR;
  EXPECT_EQ(
      Count(io, "main.cpp", /*cw=*/false, /*cc=*/false, /*cl=*/false, /*cb=*/false, /*mll=*/false),
      CountOutcome::kClean);
  EXPECT_EQ(
      Count(io, "main.cpp", /*cw=*/false, /*cc=*/false, /*cl=*/true, /*cb=*/false, /*mll=*/false),
      CountOutcome::kFailed);
}

}  // namespace
}  // namespace quorvel

namespace quorvel {
namespace {

size_t countOf(const std::string& text, char c) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), c));
}

// An input/output error after k bytes, for many k: the runes before it are
// traced and counted, then one line carries the error, and Count fails.
TEST(Count, InputOutputErrorAfterAnyNumberOfBytes) {
  std::string text;
  while (text.size() < 9000) text += "line \xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xff\n";
  // A line of the text is 16 bytes, so the single steps up to 64 cut at each offset of it. The
  // later step of 97 is six lines and one byte, which moves the cut one offset further each time.
  for (size_t k = 0; k <= text.size(); k += (k < 64 ? 1 : 97)) {
    ScriptedIo io;
    io.script.input = text;
    io.script.failAt = k;
    io.script.interruptEvery = 2;
    io.script.readSizes = {1, 4096, 7};
    EXPECT_EQ(
        Count(io, "main.cpp", /*cw=*/false, /*cc=*/false, /*cl=*/true, /*cb=*/true, /*mll=*/false),
        CountOutcome::kFailed);
    const std::string prefix = text.substr(0, k);
    EXPECT_EQ(io.record.out, std::to_string(countOf(prefix, '\n')) + " main.cpp\n") << k;
    EXPECT_EQ(countOf(io.record.err, '\n'), base::countRunes(prefix) + 1) << k;
    const std::string last =
        " 0, 0, &quorvel::PathError{Op:\"read\", Path:\"main.cpp\", Err:0x5}\n";
    EXPECT_TRUE(io.record.err.ends_with(last)) << k;
    // The first "Err:" in the trace must be the one in its last line, so no earlier read carried a
    // path error.
    EXPECT_EQ(io.record.err.find("Err:"), io.record.err.size() - last.size() + last.find("Err:"))
        << k;
    for (const size_t room : io.record.requests) EXPECT_LE(room, kBufferSize);
  }
}

}  // namespace
}  // namespace quorvel
