#include "pkg/quorvel/io.h"

#include <fcntl.h>
#include <unistd.h>

#include "base/output.h"

namespace quorvel {
namespace {

// A descriptor below 3 means a standard stream was closed when the program
// started.  Moving the input above them keeps the later writes to standard
// output or standard error from reaching the input file.
int openReadOnly(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0 || fd > STDERR_FILENO) return fd;
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  ::close(fd);
  return moved;
}

time_t clockSeconds() { return ::time(nullptr); }

constexpr Io kSystemIo = {
    openReadOnly, ::read, ::close, base::writeOut, base::writeErr, clockSeconds,
};

}  // namespace

const Io& SystemIo() { return kSystemIo; }

}  // namespace quorvel
