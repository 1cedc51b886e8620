#include "pkg/quorvel/io.h"

#include <fcntl.h>

#include <cerrno>

namespace quorvel {

// A descriptor below 3 means a standard stream was closed when the program
// started.  Moving the input above them keeps the later writes to standard
// output or standard error from reaching the input file.  A move that fails
// fails the open with the move's error, whatever the close leaves in errno.
int SystemIo::open(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0 || fd > STDERR_FILENO) return fd;
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  const int error = errno;
  ::close(fd);
  errno = error;
  return moved;
}

}  // namespace quorvel
