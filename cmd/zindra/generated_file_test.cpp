/*
 * Tests the writing of generated files against a real temporary directory, with the system's calls
 * or with one of them made to fail. Each parameterised case names a call and an errno, and
 * FailingCalls passes the other calls through, so the directory afterwards shows what the cleanup
 * really did. A separate test writes to a device, which must be neither replaced nor removed.
 */
#include "cmd/zindra/generated_file.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

namespace zindra {
namespace {

// The system's calls, but for one that fails with the errno given.  A
// failing write writes half of what it was given first, as a disk that
// fills up does.
class FailingCalls final : public FileCalls {
 public:
  FailingCalls(std::string_view failing, int error) : failing_(failing), error_(error) {}
  bool isSpecial(const char* path) override { return system_.isSpecial(path); }
  // When made to fail it opens nothing and leaves `fd` as it was, so the code under test must not
  // go on to use it.
  int create(const char* path, int& fd) override {
    return failing_ == "create" ? error_ : system_.create(path, fd);
  }
  int write(int fd, std::string_view bytes) override {
    if (failing_ != "write") return system_.write(fd, bytes);
    // Of the 10001 bytes of kPage, 5000 really reach the file, so a missing cleanup would leave a
    // short file for the test to find.
    system_.write(fd, bytes.substr(0, bytes.size() / 2));
    return error_;
  }
  int close(int fd) override {
    // Closes for real even when a failure is to be reported, so the test leaks no descriptor.
    const int error = system_.close(fd);
    return failing_ == "close" ? error_ : error;
  }
  int rename(const char* from, const char* to) override {
    return failing_ == "rename" ? error_ : system_.rename(from, to);
  }
  void remove(const char* path) override { system_.remove(path); }

 private:
  SystemFileCalls system_;
  std::string_view failing_;
  int error_;
};

class GeneratedFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and the
    // directory's name is read back from it.
    std::string pattern = ::testing::TempDir() + "generated_file_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = dir_ + "/zindra.1";
  }
  void TearDown() override {
    // The files go first, since rmdir removes only an empty directory.
    for (const std::string& name : names()) ::unlink((dir_ + "/" + name).c_str());
    ::rmdir(dir_.c_str());
  }
  // Gives every entry except the directory's own two. A leftover zindra.1.new would therefore make
  // the comparison with the expected set fail.
  std::set<std::string> names() const {
    std::set<std::string> found;
    if (DIR* d = ::opendir(dir_.c_str())) {
      while (const dirent* entry = ::readdir(d)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") found.insert(name);
      }
      ::closedir(d);
    }
    return found;
  }
  // A missing file reads as empty text, so a test must use names() to tell it from an empty file.
  std::string contents() const {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  // The stream is a temporary, closed at the end of the statement, so the text is in the file
  // before the next call.
  void put(const std::string& text) const { std::ofstream(path_, std::ios::binary) << text; }

  std::string dir_;
  std::string path_;
};

const std::string kPage = std::string(10000, 'x') + "\n";

TEST_F(GeneratedFile, AWholeWriteLeavesTheTextUnderTheNameAlone) {
  put("the page of an earlier build\n");
  SystemFileCalls calls;
  EXPECT_FALSE(writeGeneratedFile(path_.c_str(), kPage, calls).has_value());
  EXPECT_EQ(contents(), kPage);
  EXPECT_EQ(names(), std::set<std::string>{"zindra.1"});
}

// Whichever call fails, it is the one reported, with its own errno, and
// what the write made goes: the name holds what it held before, or nothing.
struct Failure {
  const char* call;
  int error;
};
// Found by GoogleTest through the argument's namespace; prints the call's name as the parameter's
// value.
void PrintTo(const Failure& failure, std::ostream* out) { *out << failure.call; }
class FailedWrite : public GeneratedFile, public ::testing::WithParamInterface<Failure> {};

TEST_P(FailedWrite, ReportsTheCallThatFailedAndLeavesNoShortFile) {
  const Failure failure = GetParam();
  // Both rounds share one directory, so the round without an earlier page must come first: the
  // page put by the second stays there.
  for (const bool earlier : {false, true}) {
    SCOPED_TRACE(earlier ? "over an earlier page" : "no earlier page");
    const std::string before = earlier ? "the page of an earlier build\n" : "";
    if (earlier) put(before);
    FailingCalls calls(failure.call, failure.error);
    const auto reported = writeGeneratedFile(path_.c_str(), kPage, calls);
    ASSERT_TRUE(reported.has_value());
    EXPECT_EQ(reported->call, failure.call);
    EXPECT_EQ(reported->error, failure.error) << std::strerror(reported->error);
    // With no earlier page the directory must end up empty, which shows that the temporary file
    // went too.
    EXPECT_EQ(names(), earlier ? std::set<std::string>{"zindra.1"} : std::set<std::string>{});
    if (earlier) {
      EXPECT_EQ(contents(), before);
    }
  }
}

// The rename case gets furthest: the whole text is written and closed under the temporary name,
// and must still be removed.
INSTANTIATE_TEST_SUITE_P(EachCall, FailedWrite,
                         ::testing::Values(Failure{"create", EACCES}, Failure{"write", ENOSPC},
                                           Failure{"close", EIO}, Failure{"rename", EXDEV}),
                         [](const auto& info) { return std::string(info.param.call); });

// A device is written in place, not replaced by a file of the same name.
TEST(GeneratedFileOnDevice, AFullDiskFailsTheWriteAndTheDeviceStays) {
  struct stat status = {};
  if (::stat("/dev/full", &status) != 0 || !S_ISCHR(status.st_mode)) {
    GTEST_SKIP() << "no /dev/full";
  }
  SystemFileCalls calls;
  const auto reported = writeGeneratedFile("/dev/full", kPage, calls);
  ASSERT_TRUE(reported.has_value());
  EXPECT_EQ(reported->call, "write");
  EXPECT_EQ(reported->error, ENOSPC);
  ASSERT_EQ(::stat("/dev/full", &status), 0);
  EXPECT_TRUE(S_ISCHR(status.st_mode));
  // Nothing may have been created beside the device, since the temporary name is for regular files
  // and new ones only.
  EXPECT_NE(::access("/dev/full.new", F_OK), 0);
}

TEST(FileFailureText, NamesThePathTheCallAndItsError) {
  EXPECT_EQ(fileFailureText("gen/zindra.1", {"close", EIO}),
            std::string("gen/zindra.1: close: ") + std::strerror(EIO) + "\n");
}

}  // namespace
}  // namespace zindra
