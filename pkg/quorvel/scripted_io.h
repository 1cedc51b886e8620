// A scripted stand-in for the system calls and streams of counting, for
// tests and fuzzing: it serves a byte string in chosen read sizes, with
// interrupted calls and failures where the script puts them.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

#include "pkg/quorvel/io.h"

namespace quorvel::testing {

struct Script {
  std::string input;                  // what the file holds
  std::vector<size_t> readSizes;      // most bytes each read returns, cycled; empty: all it may
  int openError = 0;                  // errno of a failing open, 0 for success
  int openInterrupts = 0;             // EINTR results before the open goes through
  int interruptEvery = 0;             // every n-th read call gives EINTR first (0: never)
  size_t failAt = std::string::npos;  // the read that would pass this offset fails...
  int failError = 5;                  // ...with this errno
  time_t clock = 0;

  // What happened.
  std::string out;
  std::string err;
  std::vector<size_t> requests;  // the room of every read call
  int opens = 0;
  int closes = 0;
  size_t offset = 0;
};

// The script the fake uses; reset it for every case.
Script& script();
void resetScript();

const Io& ScriptedIo();

}  // namespace quorvel::testing
