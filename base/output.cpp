#include "base/output.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace base {

void writeAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
}

void writeOut(std::string_view bytes) { writeAll(STDOUT_FILENO, bytes); }

void writeErr(std::string_view bytes) { writeAll(STDERR_FILENO, bytes); }

void writeOutLines(std::string_view text) {
  while (!text.empty()) {
    const size_t nl = text.find('\n');
    const size_t len = nl == std::string_view::npos ? text.size() : nl + 1;
    writeOut(text.substr(0, len));
    text.remove_prefix(len);
  }
}

void restoreBrokenPipeDefault() { std::signal(SIGPIPE, SIG_DFL); }

}  // namespace base
