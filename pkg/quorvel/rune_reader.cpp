/*
 * Opens a file through Io and turns its bytes into runes for the inline loops in RuneReader. Those
 * loops call NextSlow when too few bytes are held, and it has Refill read more before decoding. A
 * read's error waits in pending_ while the bytes before it are decoded, and stops further reads
 * until TakeError clears it.
 */
#include "pkg/quorvel/rune_reader.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace quorvel {

std::variant<InputFile, PathError> InputFile::Open(Io& io, std::string_view path) {
  const std::string name(path);
  for (;;) {
    const int fd = io.open(name.c_str());
    if (fd >= 0) return InputFile(io, path, fd);
    if (errno != EINTR) return PathError{"open", path, errno};
  }
}

InputFile::InputFile(InputFile&& other) noexcept
    : io_(other.io_), path_(other.path_), fd_(other.fd_) {
  // The destructor skips a negative descriptor, so only the new owner closes the file.
  other.fd_ = -1;
}

InputFile::~InputFile() {
  if (fd_ >= 0) io_->close(fd_);
}

InputFile::Result InputFile::Read(std::span<unsigned char> room) {
  for (;;) {
    const ssize_t n = io_->read(fd_, room.data(), room.size());
    if (n > 0) return {static_cast<size_t>(n), {}};
    if (n == 0) return {0, kEndOfInput};
    if (errno != EINTR) return {0, PathError{"read", path_, errno}};
  }
}

base::Decoded RuneReader::NextSlow() {
  Refill();
  if (read_ == fill_) return {0, 0};  // the error is pending
  const base::Decoded d = base::decodeRune(std::span(buffer_).subspan(read_, fill_ - read_));
  read_ += static_cast<size_t>(d.size);
  return d;
}

// Reads until the held bytes decide the next rune or a read fails.
void RuneReader::Refill() {
  while (fill_ - read_ < base::kMaxRuneBytes && !IsError(pending_) &&
         !base::decidesRune(std::span(buffer_).subspan(read_, fill_ - read_))) {
    if (file_ == nullptr) {
      pending_ = kNoFile;
      return;
    }
    const size_t held = fill_ - read_;
    std::memmove(buffer_.data(), buffer_.data() + read_, held);
    read_ = 0;
    fill_ = held;
    // Fewer than kMaxRuneBytes are held here, so the room is never empty and a count of 0 can only
    // mean the end of input.
    const InputFile::Result r = file_->Read(std::span(buffer_).subspan(fill_));
    fill_ += r.count;
    pending_ = r.error;
  }
}

}  // namespace quorvel
