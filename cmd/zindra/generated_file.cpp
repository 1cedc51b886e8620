#include "cmd/zindra/generated_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/output.h"

namespace zindra {

namespace {

bool fail(const char* path, int error) {
  base::writeErr(std::string(path) + ": " + std::strerror(error) + "\n");
  return false;
}

// Takes away what a failed write left, so that no build takes it as made;
// only a regular file (a device such as /dev/full stays where it is).
void removeShortFile(const char* path) {
  struct stat status = {};
  if (::stat(path, &status) == 0 && S_ISREG(status.st_mode)) std::remove(path);
}

}  // namespace

bool writeGeneratedFile(const char* path, std::string_view text) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return fail(path, errno);
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  int error = errno;
  const bool closed = std::fclose(file) == 0;
  if (written && closed) return true;
  if (written) error = errno;  // the failure came with the close (a full disk, often)
  removeShortFile(path);
  return fail(path, error);
}

}  // namespace zindra
