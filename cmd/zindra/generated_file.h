// The one way the build-time generators (the installed manual page, the
// shell completions) write what they made: into the file the build names.
// A generator writes the file itself, rather than to a shell redirection,
// so that a write that fails (a full disk, a missing directory) fails the
// build with a message and leaves no short file behind that the next build
// would take as up to date.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zindra {

// The calls that writing a generated file makes, behind one seam so that a
// test can fail any of them.  Each gives 0, or the errno of its failure.
class FileCalls {
 public:
  virtual bool isSpecial(const char* path) = 0;           // there, and not a regular file
  virtual int create(const char* path, int& fd) = 0;      // for writing, emptied
  virtual int write(int fd, std::string_view bytes) = 0;  // all of `bytes`
  virtual int close(int fd) = 0;
  virtual int rename(const char* from, const char* to) = 0;
  virtual void remove(const char* path) = 0;

 protected:
  FileCalls() = default;
  FileCalls(const FileCalls&) = default;
  FileCalls& operator=(const FileCalls&) = default;
  ~FileCalls() = default;
};

// The system's calls; the write is base/file_output's.
class SystemFileCalls final : public FileCalls {
 public:
  bool isSpecial(const char* path) override;
  int create(const char* path, int& fd) override;
  int write(int fd, std::string_view bytes) override;
  int close(int fd) override;
  int rename(const char* from, const char* to) override;
  void remove(const char* path) override;
};

// The call that failed ("create", "write", "close", "rename") and its errno.
struct FileFailure {
  std::string_view call;
  int error;
};

// Writes `text` to the file at `path`, replacing it: into `path`.new first,
// which takes the name only once it is whole and closed, so that neither a
// failure nor an interrupted build leaves a short file under the name.  A
// path that is there but is not a regular file (a device such as /dev/full)
// is written in place.  On a failure, nothing written stays.
std::optional<FileFailure> writeGeneratedFile(const char* path, std::string_view text,
                                              FileCalls& calls);

// The line that reports a failure: "PATH: CALL: TEXT\n".
std::string fileFailureText(const char* path, const FileFailure& failure);

// A generator's last step: writes `text` to `path` with the system's calls,
// reports a failure on standard error, and gives the generator's exit status.
int writeGeneratedFileStatus(const char* path, std::string_view text);

}  // namespace zindra
