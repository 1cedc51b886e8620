// A scripted stand-in for the system calls and streams of counting, for
// tests, fuzzing and benchmarks: it serves a byte string in chosen read
// sizes, with interrupted calls and failures where its script puts them,
// and records what the code under test did.  Each object holds its own
// script, so a fresh one is a fresh world.
#pragma once

#include <cerrno>
#include <cstddef>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "pkg/quorvel/io.h"

namespace testsupport {

struct Script {
  std::string input;                  // what the file holds
  std::vector<size_t> readSizes;      // most bytes each read returns, cycled; empty: all it may
  int openError = 0;                  // errno of a failing open, 0 for success
  int openInterrupts = 0;             // EINTR results before the open goes through
  int interruptEvery = 0;             // every n-th read call gives EINTR first (0: never)
  size_t failAt = std::string::npos;  // the read that would pass this offset fails...
  int failError = EIO;                // ...with this errno
  time_t clock = 0;                   // what the clock reads first...
  time_t clockStep = 0;               // ...and how far it moves at each reading
};

struct Record {
  std::string out;
  std::string err;
  std::vector<size_t> requests;  // the room of every read call
  int opens = 0;
  int closes = 0;
};

class ScriptedIo final : public quorvel::Io {
 public:
  Script script;
  Record record;

  int open(const char* path) override;
  ssize_t read(int fd, void* buf, size_t count) override;
  int close(int fd) override;
  void out(std::string_view text) override { record.out.append(text); }
  void err(std::string_view text) override { record.err.append(text); }
  time_t now() override { return std::exchange(script.clock, script.clock + script.clockStep); }

 private:
  size_t reads_ = 0;   // read calls so far
  size_t served_ = 0;  // offset of the next byte to serve
};

}  // namespace testsupport
