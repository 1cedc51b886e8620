// The program under hostile conditions: closed and failing streams, inputs
// that trickle in, huge and malformed argument vectors.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/expected.h"
#include "tests/e2e/run_binary.h"

namespace e2e {
namespace {

// Puts the program under unusual conditions and checks that its output and status stay exact. Each
// test makes its own directory, describes the condition in a RunSetup or in the argument vector,
// and compares the result of runIn or runTraced with the texts of expected.h. Two helpers serve
// single tests: readFile shows that main.cpp was not written to, and canBecome tells whether the
// permission test can run as another user.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A closed stream leaves its descriptor number free, and open returns the lowest free one. Without
// a countermeasure main.cpp could become descriptor 1 or 2, and output meant for the stream would
// go to the input file.
TEST(ClosedStreams, NothingReachesTheInputAndTheOtherStreamStillWorks) {
  TempDir dir;
  dir.write("main.cpp", "hi\n");
  RunSetup noOut;
  noOut.out = Stream::kClosed;
  RunResult r = runIn(dir, {"zindra", "-l"}, noOut);
  EXPECT_EQ(maskHeaders(r.err), kHiTrace);
  EXPECT_EQ(r.status, 0);

  RunSetup noErr;
  noErr.err = Stream::kClosed;
  r = runIn(dir, {"zindra", "-l"}, noErr);
  EXPECT_EQ(r.out, "1 main.cpp\n");
  EXPECT_EQ(r.status, 0);

  RunSetup neither;
  neither.out = Stream::kClosed;
  neither.err = Stream::kClosed;
  // With both streams closed, the status and the unchanged file are all that is left to check.
  EXPECT_EQ(runIn(dir, {"zindra", "-l"}, neither).status, 0);
  EXPECT_EQ(runIn(dir, {"zindra", "-x"}, neither).status, 1);
  EXPECT_EQ(readFile(dir.file("main.cpp")), "hi\n");
}

// Which descriptor the input got, and every descriptor written to, as
// strace saw them.
TEST(ClosedStreams, TheInputIsNeverADescriptorThatIsWrittenTo) {
  if (::access(kStrace, X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  TempDir dir;
  dir.write("main.cpp", "hi\n");
  // Standard error is closed in both rounds, so the free number the open may get is 1 in the first
  // and 2 in the second, given that standard input is open.
  for (const Stream out : {Stream::kClosed, Stream::kPipe}) {
    RunSetup setup;
    setup.out = out;
    setup.err = Stream::kClosed;
    // The question mark lets strace go on where the architecture has no fcntl64.
    const std::string text = runTraced(dir, "trace=openat,fcntl,?fcntl64,write", {"-l"}, setup).log;
    std::smatch m;
    // A failed open is logged with -1, which the digits do not match, so this finds the successful
    // one. The code below needs its number, hence ASSERT.
    ASSERT_TRUE(
        std::regex_search(text, m, std::regex(R"(openat\([^"]*"main\.cpp"[^)]*\)\s+=\s+(\d+))")))
        << text;
    int input = std::stoi(m[1]);
    // What a runtime (the loader, a sanitizer) did before the open is not
    // the program's.
    const std::string afterOpen = m.suffix();
    // A low descriptor may be moved by F_DUPFD_CLOEXEC, whose argument 3 is the smallest number
    // allowed. If the open returned 1 and the call returned 3, the input to watch is 3. This
    // search overwrites m, so the suffix had to be copied out first.
    if (std::regex_search(afterOpen, m,
                          std::regex(R"(fcntl(?:64)?\()" + std::to_string(input) +
                                     R"(, F_DUPFD_CLOEXEC, 3\)\s+=\s+(\d+))"))) {
      input = std::stoi(m[1]);
    }
    EXPECT_GT(input, 2) << text;
    // The comma ends the number, so that descriptor 3 does not match a write to 30.
    EXPECT_EQ(afterOpen.find("write(" + std::to_string(input) + ","), std::string::npos) << text;
  }
}

// The table has runs that succeed and runs that are refused, since the lost output must turn
// neither status into the other. Signal 0 shows that the process ended by itself.
TEST(FailingStreams, OutputLostStatusUnchanged) {
  TempDir dir;
  dir.write("main.cpp", "hi\n");
  const std::pair<std::vector<std::string>, int> table[] = {
      {{"zindra", "-l"}, 0},
      {{"zindra", "--create-manpage"}, 0},
      {{"zindra", "--list-options"}, 0},
      {{"zindra", "--bogus"}, 1},
      {{"zindra", "--files0-from"}, 1},
  };
  for (const auto& [argv, status] : table) {
    RunSetup setup;
    setup.out = Stream::kDevFull;
    const RunResult r = runIn(dir, argv, setup);
    EXPECT_EQ(r.status, status) << argv[1];
    EXPECT_EQ(r.signal, 0) << argv[1];
  }
}

TEST(Fifo, CharactersSplitAcrossWritesArriveWhole) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.file("main.cpp").c_str(), 0644), 0);
  const std::string bytes = "a\xc3\xa9\n\xe2\x82\xac\xf0\x9f\x98\x80\xff\n";
  // Opening a FIFO for writing blocks until a reader opens it, so the writer needs a thread of its
  // own while runIn starts the program.
  std::thread writer([&] {
    const int fd = ::open(dir.file("main.cpp").c_str(), O_WRONLY);
    for (const char c : bytes) {
      // One byte per write with a pause after it lets the program's reads end inside a character.
      // The 13 bytes must still come out as seven trace lines, with the lone \xff as 65533 of size
      // 1, before the end-of-input line.
      if (::write(fd, &c, 1) != 1) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::close(fd);
  });
  const RunResult r = runIn(dir, {"zindra", "-l", "-c"});
  writer.join();
  EXPECT_EQ(maskHeaders(r.err), T("97, 1, <nil>") + T("233, 2, <nil>") + T("10, 1, <nil>") +
                                    T("8364, 3, <nil>") + T("128512, 4, <nil>") +
                                    T("65533, 1, <nil>") + T("10, 1, <nil>") + T(kEof));
  EXPECT_EQ(r.out, "2 main.cpp\n");
  EXPECT_EQ(r.status, 0);
}

// Even argv[0] is absent here, so the program must not count on having a name.
TEST(ArgumentVector, EmptyVectorCountsAsIfNoArgumentsWereGiven) {
  TempDir dir;
  dir.write("main.cpp", "hi\n");
  const RunResult r = runIn(dir, {});
  EXPECT_EQ(r.out, "0 main.cpp\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

TEST(ArgumentVector, HundredThousandArguments) {
  TempDir dir;
  dir.write("main.cpp", "hi\n");
  std::vector<std::string> argv{"zindra"};
  // Repeating a flag must not repeat its effect: one trace and one report are expected.
  argv.insert(argv.end(), 100000, "-l");
  RunResult r = runIn(dir, argv);
  EXPECT_EQ(r.out, "1 main.cpp\n");
  EXPECT_EQ(maskHeaders(r.err), kHiTrace);

  argv.assign(100000, "positional");
  // assign has replaced the program name as well, so it is set again. The deciding argument is the
  // last one, which shows that the whole vector is searched.
  argv[0] = "zindra";
  argv.back() = "--list-o";
  r = runIn(dir, argv);
  EXPECT_EQ(r.out, kOptionList);
  argv.back() = "-x";
  r = runIn(dir, argv);
  EXPECT_EQ(r.out, withUsage("Bad flag: -x"));
  EXPECT_EQ(r.status, 1);
}

TEST(ArgumentVector, LongestArgumentTheKernelPasses) {
  TempDir dir;
  dir.write("main.cpp", "hi\n");
  // Linux limits a single argument to 131072 bytes with its terminating NUL, which leaves 131071
  // characters.
  constexpr size_t kLongest = 131071;
  // "--files0-from=" takes 14 characters and the value fills the rest. The next two arguments
  // subtract one and two for their dashes.
  RunResult r = runIn(dir, {"zindra", "--files0-from=" + std::string(kLongest - 14, 'a'), "-l"});
  EXPECT_EQ(r.out, "1 main.cpp\n");
  r = runIn(dir, {"zindra", "-" + std::string(kLongest - 1, 'l')});
  EXPECT_EQ(r.out, "1 main.cpp\n");
  const std::string bogus = "--" + std::string(kLongest - 2, 'x');
  r = runIn(dir, {"zindra", bogus});
  EXPECT_EQ(r.out, withUsage("Bad flag: " + bogus));
  EXPECT_EQ(r.status, 1);
}

TEST(ArgumentVector, InvalidUtf8AndControlBytesPassThroughUnchanged) {
  TempDir dir;
  dir.write("main.cpp", "hi\n");
  // After the valid "l" in "-l\x1b[2J" the escape byte is the first bad flag and is shown alone.
  // "\xff\n\x7f" is accepted as the value of --files0-from, so the complaint is about the -x
  // behind it. In the last row the name begins after the slash.
  const struct {
    std::vector<std::string> argv;
    std::string out;
    int status;
  } table[] = {
      {{"zindra", "-\x01"}, withUsage("Bad flag: -\x01"), 1},
      {{"zindra", "-l\x1b[2J"}, withUsage("Bad flag: -\x1b"), 1},
      {{"zindra", "--\xff\xfe"}, withUsage("Bad flag: --\xff\xfe"), 1},
      {{"zindra", "--lines=\xff"}, "Flag --lines=\xff doesn't want an argument!\n", 1},
      {{"zindra", "--files0-from", "\xff\n\x7f", "-x"}, withUsage("Bad flag: -x"), 1},
      {{"\xff\x1b[0m/\x01\xfe", "-h"}, usage("\x01\xfe") + "\n", 0},
  };
  for (const auto& [argv, out, status] : table) {
    const RunResult r = runIn(dir, argv);
    EXPECT_EQ(r.out, out) << argv[1];
    EXPECT_EQ(r.status, status) << argv[1];
  }
  const RunResult page = runIn(dir, {"\xc3\x28/\x07", "--cr"});
  // Nine bytes reach up to the section number: five for .TH, space and quote, one for the name,
  // three for the closing quote, space and 1. The date behind them varies.
  EXPECT_EQ(page.out.substr(0, 9), ".TH \"\x07\" 1");
}

// An input past 4 GiB opens and reads like any other on every target, the
// 32-bit ones included; the run is stopped after its first characters.
TEST(LargeFile, InputAbove4GiBOpensAndIsTraced) {
  TempDir dir;
  // Extending the file to 5 GiB keeps these three bytes and fills the rest with a hole that reads
  // as NUL bytes, hence the "0, 1, <nil>" after the line feed.
  dir.write("main.cpp", "hi\n");
  // Sparse; the 64-bit call makes it this large whatever the build's off_t.
  ASSERT_EQ(::truncate64(dir.file("main.cpp").c_str(), off64_t{5} << 30), 0);
  RunSetup setup;
  // The four lines compared below take 34 + 34 + 33 + 32 = 133 bytes with their headers, so they
  // fit under the limit.
  setup.errLimit = 256;  // a few trace lines
  const RunResult r = runIn(dir, {"zindra", "-l"}, setup);
  const std::string first =
      T("104, 1, <nil>") + T("105, 1, <nil>") + T("10, 1, <nil>") + T("0, 1, <nil>");
  // Just the beginning is compared, because the output may be cut off in the middle of a line.
  EXPECT_EQ(maskHeaders(r.err).substr(0, first.size()), first);
  // The report comes after the end of the input, which this run never reaches.
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.signal, SIGKILL);
}

// Whether a child can take the identity `uid`: root inside a user
// namespace can only where the namespace maps that user.
bool canBecome(uid_t uid) {
  // The change is tried in a child because a process that has given up root cannot take it back.
  // The group goes first, since after setuid the right to change it is gone. _exit skips the exit
  // handlers and buffers copied from the parent.
  const pid_t pid = ::fork();
  if (pid == 0) _exit(::setgid(uid) == 0 && ::setuid(uid) == 0 ? 0 : 1);
  int status = 0;
  // A failed fork or a child ended by a signal counts as no.
  return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// A mode-000 input is unreadable to its owner as well; root, who could
// read it anyway, runs the program as an unprivileged user.
TEST(Permissions, UnreadableInput) {
  TempDir dir;
  dir.write("main.cpp", "hi\n");
  ASSERT_EQ(::chmod(dir.file("main.cpp").c_str(), 0), 0);
  RunSetup setup;
  // Root passes the permission check whatever the mode, so the open would succeed and the test
  // would prove nothing.
  if (::geteuid() == 0) {
    if (!canBecome(65534)) {
      GTEST_SKIP() << "root here cannot become another user (a user namespace without that user)";
    }
    // A copy inside the temporary directory, which that user can reach.
    setup.binary = dir.file("zindra");
    std::filesystem::copy_file(ZINDRA_BINARY, setup.binary);
    setup.uid = 65534;
  }
  const RunResult r = runIn(dir, {"zindra", "-l"}, setup);
  // The missing permission is named on standard output; the trace shows the same "invalid
  // argument" as for a missing file.
  EXPECT_EQ(r.out, "open main.cpp: permission denied\n0 main.cpp\n");
  EXPECT_EQ(maskHeaders(r.err), T(kNoFile));
  EXPECT_EQ(r.status, 1);
}

}  // namespace
}  // namespace e2e
