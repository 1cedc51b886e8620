// Raw, unbuffered output to the standard streams.
//
// Every piece handed to one of these functions becomes one write(2) (more
// only when the kernel takes less than the whole piece).  Interrupted writes
// are retried; a failed write is dropped silently, since nothing the program
// writes may change its exit status.  This module is the only place that
// writes to a file descriptor.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <string_view>

namespace base {

// Goes on after a first write that did not take the whole piece: `n` is
// what that write returned.
void writeRest(int fd, std::string_view bytes, ssize_t n);

// Writes all of `bytes` to `fd`, completing short writes and retrying on
// EINTR.  Failures other than EINTR end the attempt without a report.
// Inline, since the trace writes one line per character: the usual case
// costs the write(2) call and one comparison.
inline void writeAll(int fd, std::string_view bytes) {
  const ssize_t n = ::write(fd, bytes.data(), bytes.size());
  if (n != static_cast<ssize_t>(bytes.size())) [[unlikely]] {
    writeRest(fd, bytes, n);
  }
}

inline void writeOut(std::string_view bytes) { writeAll(STDOUT_FILENO, bytes); }  // standard output
inline void writeErr(std::string_view bytes) { writeAll(STDERR_FILENO, bytes); }  // standard error

// Writes `text` to standard output one line (up to and including each
// newline) per write, so a reader of a pipe sees whole lines.
void writeOutLines(std::string_view text);

// Puts SIGPIPE back to its default action, so a closed pipe ends the
// process even when the parent started it with the signal ignored.
void restoreBrokenPipeDefault();

}  // namespace base
