// A buffered reader that hands out one decoded character (rune) at a time,
// and the input file it reads.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "base/utf8.h"
#include "pkg/quorvel/error.h"
#include "pkg/quorvel/io.h"

namespace quorvel {

inline constexpr size_t kBufferSize = 4096;

// An input file opened read-only, closed when the object goes.  The path is
// kept by reference for the error records of later reads.
class InputFile {
 public:
  // Opens `path`; an open that a signal interrupts is repeated.
  static std::variant<InputFile, PathError> Open(Io& io, std::string_view path);

  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&&) = delete;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();

  // Reads at most `room.size()` bytes.  Gives the count (at least 1), the
  // end-of-input error, or a path error for operation "read".
  struct Result {
    size_t count;
    Error error;
  };
  Result Read(std::span<unsigned char> room);

 private:
  InputFile(Io& io, std::string_view path, int fd) : io_(&io), path_(path), fd_(fd) {}

  Io* io_;
  std::string_view path_;
  int fd_;  // -1 once moved from
};

struct RuneRead {
  int32_t rune;
  int size;  // 0 exactly when `error` is present
  Error error;
};

// One 4096-byte buffer over a file, or over no file when its open failed.
class RuneReader {
 public:
  explicit RuneReader(InputFile* file) : file_(file) {}

  // The next rune.  A sequence split between two reads is decoded whole;
  // bytes that cannot form one come out as U+FFFD of size 1.  Once the
  // input is used up the pending error comes out with rune 0 and size 0.
  RuneRead ReadRune() {
    if (fill_ - read_ >= base::kMaxRuneBytes) {  // the held bytes decide the rune
      const base::Decoded d = base::decodeHeld(&buffer_[read_]);
      read_ += static_cast<size_t>(d.size);
      return {d.rune, d.size, {}};
    }
    const base::Decoded d = NextSlow();
    if (d.size != 0) return {d.rune, d.size, {}};
    return {0, 0, TakeError()};
  }

  // ReadRune up to the end: hands every rune to `use(rune, size)` until the
  // input is used up or a read fails, then gives the pending error and
  // clears it.  For the line pass, whose every rune makes system calls: the
  // read position stays in a register across them.
  template <typename Use>
  Error ForEachRune(Use&& use) {
    for (;;) {
      const unsigned char* p = buffer_.data() + read_;
      const unsigned char* const end = buffer_.data() + fill_;
      while (end - p >= static_cast<ptrdiff_t>(base::kMaxRuneBytes)) {
        const base::Decoded d = base::decodeHeld(p);
        p += d.size;
        use(d.rune, d.size);
      }
      read_ = static_cast<size_t>(p - buffer_.data());
      const base::Decoded d = NextSlow();
      if (d.size == 0) return TakeError();
      use(d.rune, d.size);
    }
  }

 private:
  // The next rune after reading as much as it needs, or rune 0 of size 0
  // once the input is used up or a read failed; the error is then pending.
  base::Decoded NextSlow();
  void Refill();
  Error TakeError() { return std::exchange(pending_, Error{}); }

  InputFile* file_;
  std::array<unsigned char, kBufferSize> buffer_{};
  size_t read_ = 0;
  size_t fill_ = 0;
  Error pending_;
};

}  // namespace quorvel
