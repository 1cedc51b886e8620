#include "pkg/quorvel/counter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <regex>

#include "base/utf8.h"
#include "pkg/quorvel/scripted_io.h"

namespace quorvel {
namespace {

using testing::resetScript;
using testing::script;
using testing::ScriptedIo;

struct Selection {
  bool cw, cc, cl, cb, mll;
  bool pass;  // whether the line pass runs
};

class Selections : public ::testing::TestWithParam<Selection> {};

TEST_P(Selections, DecideWhetherTheLinePassRuns) {
  const Selection& s = GetParam();
  resetScript();
  script().input = "a\nb\n";
  EXPECT_EQ(Count(ScriptedIo(), "main.cpp", s.cw, s.cc, s.cl, s.cb, s.mll), CountOutcome::kClean);
  EXPECT_EQ(script().out, s.pass ? "2 main.cpp\n" : "0 main.cpp\n");
  EXPECT_EQ(script().err.empty(), !s.pass);
  EXPECT_EQ(script().requests.empty(), !s.pass);
  EXPECT_EQ(script().closes, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, Selections,
                         ::testing::Values(Selection{false, false, false, false, false,
                                                     false},  // default: words, lines, bytes
                                           Selection{false, false, true, false, false, true},
                                           Selection{false, false, true, true, true, true},
                                           Selection{true, false, true, false, false, false},
                                           Selection{false, true, true, false, false, false},
                                           Selection{false, false, false, true, false, false},
                                           Selection{false, false, false, false, true, false}));

TEST(Count, TheReportHoldsTheWholeCount) {
  for (const size_t lines : {9, 10, 9999, 10000, 65536, 123456}) {
    resetScript();
    script().input = std::string(lines, '\n');
    EXPECT_EQ(Count(ScriptedIo(), "main.cpp", false, false, true, false, false),
              CountOutcome::kClean);
    EXPECT_EQ(script().out, std::to_string(lines) + " main.cpp\n");
  }
}

TEST(CountLines, SumsSizesWhenAskedAndCountsOnlyLineFeeds) {
  resetScript();
  script().input = "x\r\n\xc3\xa9\v\f\xe2\x80\xa8\xff\n";
  auto opened = InputFile::Open(ScriptedIo(), "main.cpp");
  FileReader fileReader(&std::get<InputFile>(opened));
  Counter counter{fileReader};
  const Error end = CountLines(ScriptedIo(), counter, "main.cpp", true);
  EXPECT_TRUE(std::holds_alternative<MessageError>(end));
  EXPECT_EQ(counter.Lines, 2);
  EXPECT_EQ(counter.Bytes, static_cast<int64_t>(script().input.size()));
  EXPECT_EQ(counter.Words + counter.Chars + counter.MaxLineLength, 0);
}

TEST(Count, EveryReadIsTracedWithTheClockOfItsLine) {
  resetScript();
  script().input = "hi\n";
  script().clock = 0;
  EXPECT_EQ(Count(ScriptedIo(), "main.cpp", false, false, true, false, false),
            CountOutcome::kClean);
  const std::regex line(R"(\d{4}/\d\d/\d\d \d\d:\d\d:\d\d [^\n]*\n)");
  const auto lines = std::distance(
      std::sregex_iterator(script().err.begin(), script().err.end(), line), std::sregex_iterator());
  EXPECT_EQ(lines, 4);
  EXPECT_NE(script().err.find(" 0, 0, &quorvel::MessageError{s:\"EOF\"}\n"), std::string::npos);
}

TEST(Count, FailuresAreReportedAndTheOutcomeSaysSo) {
  resetScript();
  script().openError = ENOENT;
  EXPECT_EQ(Count(ScriptedIo(), "main.cpp", false, false, true, false, false),
            CountOutcome::kFailed);
  EXPECT_EQ(script().out, "open main.cpp: no such file or directory\n0 main.cpp\n");
  EXPECT_NE(script().err.find("0, 0, &quorvel::MessageError{s:\"invalid argument\"}\n"),
            std::string::npos);
  EXPECT_EQ(script().closes, 0);

  resetScript();
  script().input = "a\nb\nc";
  script().failAt = 3;
  EXPECT_EQ(Count(ScriptedIo(), "main.cpp", false, false, true, false, false),
            CountOutcome::kFailed);
  EXPECT_EQ(script().out, "1 main.cpp\n");
  EXPECT_NE(
      script().err.find("0, 0, &quorvel::PathError{Op:\"read\", Path:\"main.cpp\", Err:0x5}\n"),
      std::string::npos);
}

TEST(Count, ADirectoryOpenedWithoutAPassIsClean) {
  resetScript();
  script().failAt = 0;
  script().failError = EISDIR;
  EXPECT_EQ(Count(ScriptedIo(), "main.cpp", false, false, false, false, false),
            CountOutcome::kClean);
  EXPECT_EQ(Count(ScriptedIo(), "main.cpp", false, false, true, false, false),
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
  for (size_t k = 0; k <= text.size(); k += (k < 64 ? 1 : 97)) {
    resetScript();
    script().input = text;
    script().failAt = k;
    script().interruptEvery = 2;
    script().readSizes = {1, 4096, 7};
    EXPECT_EQ(Count(ScriptedIo(), "main.cpp", false, false, true, true, false),
              CountOutcome::kFailed);
    const std::string prefix = text.substr(0, k);
    EXPECT_EQ(script().out, std::to_string(countOf(prefix, '\n')) + " main.cpp\n") << k;
    EXPECT_EQ(countOf(script().err, '\n'), base::countRunes(prefix) + 1) << k;
    const std::string last =
        " 0, 0, &quorvel::PathError{Op:\"read\", Path:\"main.cpp\", Err:0x5}\n";
    EXPECT_TRUE(script().err.ends_with(last)) << k;
    EXPECT_EQ(script().err.find("Err:"), script().err.size() - last.size() + last.find("Err:"))
        << k;
    for (const size_t room : script().requests) EXPECT_LE(room, kBufferSize);
  }
}

}  // namespace
}  // namespace quorvel
