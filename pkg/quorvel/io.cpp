#include "pkg/quorvel/io.h"

#include <fcntl.h>
#include <unistd.h>

#include "base/output.h"

namespace quorvel {
namespace {

class RealIo final : public Io {
 public:
  // A descriptor below 3 means a standard stream was closed when the
  // program started.  Moving the input above them keeps the later writes
  // to standard output or standard error from reaching the input file.
  int open(const char* path) override {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0 || fd > STDERR_FILENO) return fd;
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    ::close(fd);
    return moved;
  }
  ssize_t read(int fd, void* buf, size_t count) override { return ::read(fd, buf, count); }
  int close(int fd) override { return ::close(fd); }
  void out(std::string_view text) override { base::writeOut(text); }
  void err(std::string_view text) override { base::writeErr(text); }
  time_t now() override { return ::time(nullptr); }
};

}  // namespace

Io& SystemIo() {
  static RealIo io;
  return io;
}

}  // namespace quorvel
