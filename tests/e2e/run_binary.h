// Runs a binary as a child process under conditions the test chooses and
// collects what it wrote and how it ended.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace e2e {

// What a standard stream of the child is connected to.
enum class Stream {
  kPipe,        // captured
  kMerged,      // standard error only: the same pipe as standard output
  kDevFull,     // every write fails with ENOSPC
  kClosed,      // not open at all
  kBrokenPipe,  // a pipe whose reading end is already closed
  kDevNull,
};

// The child's environment unless a test says otherwise: the time zone
// `tz` (UTC by default) and the C locale, and what the test itself was started with to change the
// clock or the loader (LD_PRELOAD and FAKETIME*, as libfaketime uses them), so that a faked clock
// reaches the program as it reaches the test.
std::vector<std::string> baseEnvironment(const std::string& tz = "UTC0");

// How a run is set up, besides its program, argument vector and directory,
// which runIn and runTraced take as their own arguments.
struct RunSetup {
  std::string binary;  // the program; empty: the built one
  std::vector<std::string> env = baseEnvironment();
  Stream out = Stream::kPipe;
  Stream err = Stream::kPipe;
  bool ignoreBrokenPipe = false;  // start the child with SIGPIPE ignored
  std::optional<uid_t> uid;       // run as this user (needs root)
  // Once standard error has brought this many bytes, the child is killed
  // (with SIGKILL) and what it wrote so far is the result; 0: no limit.
  size_t errLimit = 0;
};

struct RunResult {
  std::string out;
  std::string err;
  int status = -1;  // exit status, or -1 when a signal ended the child
  int signal = 0;   // the signal that ended the child, or 0
};

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
};

// Runs the program (`setup.binary`, the built one when left empty) with
// the whole argument vector `argv` (program name first; may be empty) in
// `dir`.  When ZINDRA_E2E_WRAPPER names a command (for example
// "/usr/bin/valgrind -q --error-exitcode=86"), runs it under that command.
RunResult runIn(const TempDir& dir, std::vector<std::string> argv, const RunSetup& setup = {});

// Where strace is expected; tests that need it skip when it is missing.
inline constexpr const char* kStrace = "/usr/bin/strace";

// What a run under strace gave: the program's own result and strace's log
// of the system calls named in `calls` (such as "trace=read,write").
struct TracedRun {
  RunResult result;
  std::string log;
};

// Runs the built program with `args` (after its name) in `dir` under
// strace, never under the wrapper.
TracedRun runTraced(const TempDir& dir, const std::string& calls,
                    const std::vector<std::string>& args, const RunSetup& setup = {});

}  // namespace e2e
