#include "base/output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

namespace base {
namespace {

// A piece that the kernel takes in parts must still arrive whole.  The
// pipe has the smallest capacity, its reader takes its time, and a timer
// signal keeps interrupting the blocked writer, so that write(2) returns
// after a part of the piece (or with EINTR before any of it).
class ShortWrites : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::pipe(pipe_), 0);
    ::fcntl(pipe_[1], F_SETPIPE_SZ, 4096);
    struct sigaction interrupt = {};
    interrupt.sa_handler = [](int) {};  // no SA_RESTART: the write returns early
    ::sigaction(SIGALRM, &interrupt, &savedAction_);
  }
  void TearDown() override {
    const itimerval off{};
    ::setitimer(ITIMER_REAL, &off, nullptr);
    ::sigaction(SIGALRM, &savedAction_, nullptr);
    ::close(pipe_[0]);
  }

  // Writes `piece` with writeAll while a slow reader drains the pipe;
  // gives what the reader got.
  std::string throughSlowPipe(const std::string& piece) {
    std::string received;
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    sigset_t saved;
    pthread_sigmask(SIG_BLOCK, &alarm, &saved);  // the reader thread inherits the block
    std::thread reader([&] {
      char buf[1024];
      for (ssize_t n; (n = ::read(pipe_[0], buf, sizeof buf)) != 0;) {
        if (n > 0) received.append(buf, static_cast<size_t>(n));
        std::this_thread::sleep_for(std::chrono::microseconds(50));
      }
    });
    pthread_sigmask(SIG_SETMASK, &saved, nullptr);
    const itimerval often{{0, 300}, {0, 300}};
    ::setitimer(ITIMER_REAL, &often, nullptr);
    writeAll(pipe_[1], piece);
    const itimerval off{};
    ::setitimer(ITIMER_REAL, &off, nullptr);
    ::close(pipe_[1]);
    reader.join();
    return received;
  }

  int pipe_[2] = {-1, -1};
  struct sigaction savedAction_ = {};
};

TEST_F(ShortWrites, TheRestOfThePieceFollows) {
  std::string piece;
  for (int i = 0; piece.size() < (1 << 19); ++i) piece += std::to_string(i) + "\n";
  EXPECT_EQ(throughSlowPipe(piece), piece);
}

}  // namespace
}  // namespace base
