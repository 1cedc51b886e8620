/*
 * Puts generated text under its final name only after create, write and close have all succeeded,
 * and turns the first failure into a message and an exit status. SystemFileCalls hands errno back
 * as a return value, so later calls cannot overwrite it.
 */
#include "cmd/zindra/generated_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/exit_status.h"
#include "base/file_output.h"
#include "base/output.h"

namespace zindra {

// A stat that fails, as for a missing file, gives false, so a new file goes through the temporary
// name. Links are followed: a link to a device counts as special.
bool SystemFileCalls::isSpecial(const char* path) {
  struct stat status = {};
  return ::stat(path, &status) == 0 && !S_ISREG(status.st_mode);
}

int SystemFileCalls::create(const char* path, int& fd) {
  fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  return fd < 0 ? errno : 0;
}

int SystemFileCalls::write(int fd, std::string_view bytes) { return base::writeWhole(fd, bytes); }

int SystemFileCalls::close(int fd) { return ::close(fd) == 0 ? 0 : errno; }

int SystemFileCalls::rename(const char* from, const char* to) {
  return std::rename(from, to) == 0 ? 0 : errno;
}

void SystemFileCalls::remove(const char* path) { ::unlink(path); }

std::optional<FileFailure> writeGeneratedFile(const char* path, std::string_view text,
                                              FileCalls& calls) {
  const bool inPlace = calls.isSpecial(path);
  const std::string written = inPlace ? std::string(path) : std::string(path) + ".new";
  int fd = -1;
  // Returns at once, as there is no descriptor to close and no new file to remove.
  if (const int error = calls.create(written.c_str(), fd); error != 0) {
    return FileFailure{"create", error};
  }
  std::optional<FileFailure> failure;
  // Does not return on failure, because the descriptor must still be closed. The close below then
  // keeps this earlier error.
  if (const int error = calls.write(fd, text); error != 0) failure = FileFailure{"write", error};
  // A close can fail on its own (a full disk, on file systems that write
  // late), and then reports its own errno.
  if (const int error = calls.close(fd); error != 0 && !failure) {
    failure = FileFailure{"close", error};
  }
  if (!failure && !inPlace) {
    if (const int error = calls.rename(written.c_str(), path); error != 0) {
      failure = FileFailure{"rename", error};
    }
  }
  // Skipped when writing in place, where the name written is the device itself.
  if (failure && !inPlace) calls.remove(written.c_str());
  return failure;
}

std::string fileFailureText(const char* path, const FileFailure& failure) {
  return std::string(path) + ": " + std::string(failure.call) + ": " +
         std::strerror(failure.error) + "\n";
}

int writeGeneratedFileStatus(const char* path, std::string_view text) {
  SystemFileCalls calls;
  const auto failure = writeGeneratedFile(path, text, calls);
  if (failure) base::writeErr(fileFailureText(path, *failure));
  return failure ? base::kExitFailure : base::kExitSuccess;
}

}  // namespace zindra
