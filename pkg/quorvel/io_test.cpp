#include "pkg/quorvel/io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <variant>

#include "pkg/quorvel/rune_reader.h"

namespace quorvel {
namespace {

// AddressSanitizer's runtime opens descriptors of its own while the program
// runs, and waits for ever where a limit leaves it none: the build's
// sanitizer option, or gcc given -fsanitize=address by other flags.
#if defined(ZINDRA_ADDRESS_SANITIZER) || defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

// With standard input closed when the program starts, the input file's
// open lands on descriptor 0.  It is moved above the standard streams, and
// descriptor 0 is left closed as it was, not held by a second copy.
TEST(SystemIo, InputOpenedWhereAStreamIsClosedMovesAboveTheStreams) {
  const int saved = ::dup(STDIN_FILENO);
  ASSERT_GE(saved, 0);
  ::close(STDIN_FILENO);
  SystemIo io;
  const int fd = io.open("/dev/null");
  const bool lowOpen = ::fcntl(STDIN_FILENO, F_GETFD) != -1;
  const int flags = fd < 0 ? 0 : ::fcntl(fd, F_GETFD);
  if (fd >= 0) io.close(fd);
  ::dup2(saved, STDIN_FILENO);  // the test's own standard input, back as it was
  ::close(saved);
  EXPECT_GT(fd, STDERR_FILENO);
  EXPECT_FALSE(lowOpen);
  EXPECT_NE(flags & FD_CLOEXEC, 0);
}

// With standard input closed and no descriptor above the standard streams
// allowed (RLIMIT_NOFILE of 3), the move fails with EINVAL: the open fails
// with that error, reported as the open's, and descriptor 0 is closed again.
TEST(SystemIo, InputThatCannotMoveAboveTheStreamsFailsWithTheMovesError) {
  if (kAddressSanitizer) {
    GTEST_SKIP() << "under AddressSanitizer, whose runtime needs descriptors that a limit of 3 "
                    "leaves none of";
  }
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
  const int saved = ::dup(STDIN_FILENO);
  ASSERT_GE(saved, 0);
  ::close(STDIN_FILENO);
  rlimit three = limit;
  three.rlim_cur = 3;
  const bool lowered = ::setrlimit(RLIMIT_NOFILE, &three) == 0;
  SystemIo io;
  const auto opened = InputFile::Open(io, "/dev/null");
  const bool lowOpen = ::fcntl(STDIN_FILENO, F_GETFD) != -1;
  ::setrlimit(RLIMIT_NOFILE, &limit);
  ::dup2(saved, STDIN_FILENO);  // the test's own standard input, back as it was
  ::close(saved);
  ASSERT_TRUE(lowered);
  const auto* error = std::get_if<PathError>(&opened);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(Message(*error), "open /dev/null: invalid argument");
  EXPECT_FALSE(lowOpen);
}

}  // namespace
}  // namespace quorvel
