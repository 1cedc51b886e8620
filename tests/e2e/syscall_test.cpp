// What the program asks of the kernel, as strace sees it: one write per
// line of output on either stream, and reads of the input that ask for
// the whole 4096-byte buffer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/expected.h"
#include "tests/e2e/run_binary.h"
#include "tests/support/case_name.h"

namespace e2e {
namespace {

// The sizes of the writes to `fd`, in order, and what each returned.
std::vector<size_t> writeSizes(const std::string& log, int fd) {
  std::vector<size_t> sizes;
  const std::regex call("(^|\n)write\\(" + std::to_string(fd) + R"(, .*, (\d+)\) += (\d+))");
  for (std::sregex_iterator it(log.begin(), log.end(), call), end; it != end; ++it) {
    EXPECT_EQ((*it)[2], (*it)[3]) << "a short write in a test that expects none";
    sizes.push_back(std::stoul((*it)[2]));
  }
  return sizes;
}

// The sizes of the lines of `text`, each with its newline.
std::vector<size_t> lineSizes(const std::string& text) {
  std::vector<size_t> sizes;
  for (size_t start = 0; start < text.size();) {
    const size_t nl = text.find('\n', start);
    const size_t end = nl == std::string::npos ? text.size() : nl + 1;
    sizes.push_back(end - start);
    start = end;
  }
  return sizes;
}

struct OutputCase {
  std::string name;
  std::vector<std::string> args;
};

class OneWritePerLine : public ::testing::TestWithParam<OutputCase> {
 protected:
  void SetUp() override {
    if (::access(kStrace, X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  }
};

TEST_P(OneWritePerLine, OnBothStreams) {
  TempDir dir;
  dir.write("main.cpp", "hi\n\xc3\xa9\n");
  const TracedRun run = runTraced(dir, "trace=write", GetParam().args);
  ASSERT_FALSE(run.result.out.empty());
  EXPECT_EQ(writeSizes(run.log, 1), lineSizes(run.result.out)) << run.log;
  EXPECT_EQ(writeSizes(run.log, 2), lineSizes(run.result.err)) << run.log;
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, OneWritePerLine,
    ::testing::Values(OutputCase{"Help", {"--help"}}, OutputCase{"OptionList", {"--list-options"}},
                      OutputCase{"ManualPage", {"--create-manpage"}},
                      OutputCase{"Version", {"--version"}}, OutputCase{"BadFlag", {"-x"}},
                      OutputCase{"UnwantedArgument", {"--bytes=1"}},
                      OutputCase{"LineCount", {"-l"}}, OutputCase{"NoSelection", {}}),
    testsupport::CaseName{});

TEST(Reads, EachAsksTheInputForTheWholeBuffer) {
  if (::access(kStrace, X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  TempDir dir;
  dir.write("main.cpp", std::string(9000, 'a'));
  RunSetup quiet;
  quiet.err = Stream::kDevNull;
  const TracedRun run = runTraced(dir, "trace=openat,read", {"-l"}, quiet);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(run.log, m, std::regex(R"("main\.cpp".*\) += (\d+))"))) << run.log;
  // Reads before the open belong to a runtime (the loader, a sanitizer).
  const std::string afterOpen = m.suffix();
  const std::regex read("(^|\n)read\\(" + m[1].str() + R"(, .*, (\d+)\) += (\d+))");
  std::vector<std::pair<size_t, size_t>> reads;  // asked, got
  for (std::sregex_iterator it(afterOpen.begin(), afterOpen.end(), read), end; it != end; ++it) {
    reads.emplace_back(std::stoul((*it)[2]), std::stoul((*it)[3]));
  }
  EXPECT_EQ(reads, (std::vector<std::pair<size_t, size_t>>{
                       {4096, 4096}, {4096, 4096}, {4096, 808}, {4096, 0}}))
      << run.log;
  EXPECT_EQ(run.result.out, "0 main.cpp\n");
}

}  // namespace
}  // namespace e2e
