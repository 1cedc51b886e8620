/*
 * Fakes open, read, close, the output streams and the clock from one script, and records in that
 * script what was asked of it. A test fills script(), runs the code, then reads the results back
 * from the same object. The script and the read count last for the whole program, so resetScript()
 * has to run between cases.
 */
#include "pkg/quorvel/scripted_io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace quorvel::testing {
namespace {

constexpr int kFakeFd = 100;
Script current;
size_t calls = 0;

int fakeOpen(const char*) {
  ++current.opens;
  if (current.openInterrupts > 0) {
    --current.openInterrupts;
    errno = EINTR;
    return -1;
  }
  if (current.openError != 0) {
    errno = current.openError;
    return -1;
  }
  return kFakeFd;
}

ssize_t fakeRead(int fd, void* buf, size_t count) {
  if (fd != kFakeFd) {
    errno = EBADF;
    return -1;
  }
  current.requests.push_back(count);
  ++calls;
  // With interruptEvery 2, calls 1, 4 and 7 are interrupted and two go through between them.
  if (current.interruptEvery > 0 && calls % static_cast<size_t>(current.interruptEvery + 1) == 1) {
    errno = EINTR;
    return -1;
  }
  Script& s = current;
  size_t n = std::min(count, s.input.size() - s.offset);
  if (!s.readSizes.empty()) n = std::min(n, s.readSizes[(calls - 1) % s.readSizes.size()]);
  // Bytes before failAt are delivered first: at offset 0 with failAt 4, a read of 10 gives 4, and
  // the next one fails.
  if (s.failAt != std::string::npos && s.offset + n > s.failAt) n = s.failAt - s.offset;
  if (n == 0 && s.failAt != std::string::npos && s.offset == s.failAt) {
    errno = s.failError;
    return -1;
  }
  std::memcpy(buf, s.input.data() + s.offset, n);
  s.offset += n;
  return static_cast<ssize_t>(n);
}

int fakeClose(int) {
  ++current.closes;
  return 0;
}

void fakeOut(std::string_view text) { current.out.append(text); }
void fakeErr(std::string_view text) { current.err.append(text); }
time_t fakeNow() { return current.clock; }

constexpr Io kScripted = {fakeOpen, fakeRead, fakeClose, fakeOut, fakeErr, fakeNow};

}  // namespace

Script& script() { return current; }

void resetScript() {
  current = Script{};
  calls = 0;
}

const Io& ScriptedIo() { return kScripted; }

}  // namespace quorvel::testing
