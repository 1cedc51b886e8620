// Output to a file whose every byte counts (a generated file), where a
// failed write must be reported: the part of the output module that the
// standard streams' writers, which drop failures, do not need.
#pragma once

#include <string_view>

namespace base {

// Writes all of `bytes` to `fd`, retrying short and interrupted writes:
// gives 0 once all is written, else the errno of the write that failed.
int writeWhole(int fd, std::string_view bytes);

}  // namespace base
