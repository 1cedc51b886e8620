#include "base/output.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace base {
namespace {

// Goes on after a first write that did not take the whole piece: `n` is
// what that write returned.
[[gnu::noinline]] void writeRest(int fd, std::string_view bytes, ssize_t n) {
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

}  // namespace

void writeAll(int fd, std::string_view bytes) {
  const ssize_t n = ::write(fd, bytes.data(), bytes.size());
  if (n != static_cast<ssize_t>(bytes.size())) writeRest(fd, bytes, n);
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
