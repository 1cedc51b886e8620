/*
 * Resumes writes that took only part of a piece and hands text over line by line; both loops
 * shrink a view until nothing is left.
 */
#include "base/output.h"

#include <cerrno>
#include <csignal>

namespace base {

void writeRest(int fd, std::string_view bytes, ssize_t n) {
  for (;;) {
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
    } else if (n < 0 && errno != EINTR) {
      return;  // failures are not reported
    }
    if (bytes.empty()) return;
    n = ::write(fd, bytes.data(), bytes.size());
  }
}

void writeOutLines(std::string_view text) {
  while (!text.empty()) {
    const size_t nl = text.find('\n');
    // A last line without a newline goes out as it is.
    const size_t len = nl == std::string_view::npos ? text.size() : nl + 1;
    writeOut(text.substr(0, len));
    text.remove_prefix(len);
  }
}

void restoreBrokenPipeDefault() { std::signal(SIGPIPE, SIG_DFL); }

}  // namespace base
