// Raw, unbuffered output to the standard streams.
//
// Every piece handed to one of these functions becomes one write(2) (more
// only when the kernel takes less than the whole piece).  Interrupted writes
// are retried; a failed write is dropped silently, since nothing the program
// writes may change its exit status.  This module is the only place that
// writes to a file descriptor.
#pragma once

#include <string_view>

namespace base {

// Writes all of `bytes` to `fd`, completing short writes and retrying on
// EINTR.  Failures other than EINTR end the attempt without a report.
void writeAll(int fd, std::string_view bytes);

void writeOut(std::string_view bytes);  // standard output
void writeErr(std::string_view bytes);  // standard error

// Writes `text` to standard output one line (up to and including each
// newline) per write, so a reader of a pipe sees whole lines.
void writeOutLines(std::string_view text);

// Puts SIGPIPE back to its default action, so a closed pipe ends the
// process even when the parent started it with the signal ignored.
void restoreBrokenPipeDefault();

}  // namespace base
