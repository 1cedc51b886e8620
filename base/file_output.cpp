#include "base/file_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace base {

int writeWhole(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
    } else if (n == 0) {
      return EIO;  // a write that takes nothing would never end
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

}  // namespace base
