#include "pkg/quorvel/io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace quorvel {
namespace {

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

}  // namespace
}  // namespace quorvel
