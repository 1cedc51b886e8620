// The system calls and streams that counting uses, gathered behind one
// seam so that tests can script every result (short reads, interrupted
// calls, failures) without touching a real file.  Each call through the
// seam is one indirect call, and none at all where the type is known.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <ctime>
#include <string_view>

#include "base/output.h"

namespace quorvel {

class Io {
 public:
  virtual int open(const char* path) = 0;  // read-only; -1 with errno set on failure
  virtual ssize_t read(int fd, void* buf, size_t count) = 0;
  virtual int close(int fd) = 0;
  virtual void out(std::string_view text) = 0;  // standard output, one write
  virtual void err(std::string_view text) = 0;  // standard error, one write
  virtual time_t now() = 0;                     // the clock, in whole seconds

 protected:
  Io() = default;
  Io(const Io&) = default;
  Io& operator=(const Io&) = default;
  ~Io() = default;
};

// The real system: open(2), read(2), close(2), the standard streams and
// the realtime clock.  Final, so that code that knows it has this type
// calls the system directly, as the traced pass does for every character.
class SystemIo final : public Io {
 public:
  int open(const char* path) override;
  ssize_t read(int fd, void* buf, size_t count) override { return ::read(fd, buf, count); }
  int close(int fd) override { return ::close(fd); }
  void out(std::string_view text) override { base::writeOut(text); }
  void err(std::string_view text) override { base::writeErr(text); }
  time_t now() override { return ::time(nullptr); }
};

}  // namespace quorvel
