// The system calls and streams that counting uses, gathered behind one
// seam so that tests can script every result (short reads, interrupted
// calls, failures) without touching a real file.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <string_view>

namespace quorvel {

struct Io {
  int (*open)(const char* path);  // read-only; -1 with errno set on failure
  ssize_t (*read)(int fd, void* buf, size_t count);
  int (*close)(int fd);
  void (*out)(std::string_view text);  // standard output, one write
  void (*err)(std::string_view text);  // standard error, one write
  time_t (*now)();                     // the clock, in whole seconds
};

// The real system: open(2), read(2), close(2), the standard streams and
// the realtime clock.
const Io& SystemIo();

}  // namespace quorvel
