/*
 * Plays the script call by call: open uses up its interrupts before it fails or returns the one
 * descriptor read accepts, and read moves through the input only when it succeeds.
 */
#include "tests/support/scripted_io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace testsupport {
namespace {

constexpr int kFakeFd = 100;

}  // namespace

int ScriptedIo::open(const char*) {
  ++record.opens;
  if (script.openInterrupts > 0) {
    --script.openInterrupts;
    errno = EINTR;
    return -1;
  }
  if (script.openError != 0) {
    errno = script.openError;
    return -1;
  }
  return kFakeFd;
}

ssize_t ScriptedIo::read(int fd, void* buf, size_t count) {
  if (fd != kFakeFd) {
    errno = EBADF;
    return -1;
  }
  record.requests.push_back(count);
  ++reads_;
  // With interruptEvery 2, calls 1, 4 and 7 are interrupted.
  if (script.interruptEvery > 0 && reads_ % static_cast<size_t>(script.interruptEvery + 1) == 1) {
    errno = EINTR;
    return -1;
  }
  size_t n = std::min(count, script.input.size() - served_);
  if (!script.readSizes.empty()) {
    n = std::min(n, script.readSizes[(reads_ - 1) % script.readSizes.size()]);
  }
  // Bytes before failAt still arrive: with failAt 5, 9 bytes of input and requests of 4, reads
  // give 4, then 1, then the error.
  if (script.failAt != std::string::npos && served_ + n > script.failAt) {
    n = script.failAt - served_;
  }
  // A failAt equal to the input's length puts the error in place of end of file.
  if (n == 0 && script.failAt != std::string::npos && served_ == script.failAt) {
    errno = script.failError;
    return -1;
  }
  std::memcpy(buf, script.input.data() + served_, n);
  served_ += n;
  return static_cast<ssize_t>(n);
}

int ScriptedIo::close(int) {
  ++record.closes;
  return 0;
}

}  // namespace testsupport
