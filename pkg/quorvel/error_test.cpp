#include "pkg/quorvel/error.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

#include "pkg/quorvel/errno_text.h"

namespace quorvel {
namespace {

// By name, since the numbers are each architecture's own.
TEST(ErrnoText, StandardTextsInLowerCaseAndNumbersWithoutOne) {
  const std::pair<int, std::string> table[] = {
      {ELOOP, "too many levels of symbolic links"},
      {EACCES, "permission denied"},
      {ENFILE, "too many open files in system"},
      {ENOENT, "no such file or directory"},
      {EDQUOT, "disk quota exceeded"},
      {EPERM, "operation not permitted"},
      {EMFILE, "too many open files"},
      {ENXIO, "no such device or address"},
      {ERFKILL, "operation not possible due to RF-kill"},
      {EIO, "input/output error"},
      {ENAMETOOLONG, "file name too long"},
      {ENODEV, "no such device"},
      {ENOMEM, "cannot allocate memory"},
      {EISDIR, "is a directory"},
      {EREMOTEIO, "remote I/O error"},
      {EINVAL, "invalid argument"},
      {ENOTDIR, "not a directory"},
      {0, "errno 0"},
      {-1, "errno -1"},
      // The table ends with the errors that x86-64 numbers up to 132.
      {EHWPOISON, "errno " + std::to_string(EHWPOISON)},
      {4096, "errno 4096"},
  };
  for (const auto& [number, text] : table) EXPECT_EQ(ErrnoText(number), text) << number;
}

// Every number the system might give, against the C library's own text,
// first letter in lower case; a number the library has no text for must
// have none either.  EHWPOISON lies past the table's end.
TEST(ErrnoText, EveryNumberReadsAsTheSystemsStandardText) {
  for (int number = 1; number < 4096; ++number) {
    std::string text = std::strerror(number);
    if (text.starts_with("Unknown error") || number == EHWPOISON) {
      text = "errno " + std::to_string(number);
    } else {
      text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    }
    EXPECT_EQ(ErrnoText(number), text) << number;
  }
}

TEST(Error, MessagesAndLiteralForms) {
  const struct {
    Error error;
    std::string message;
    const char* literal;
  } table[] = {
      {Error{}, "", "<nil>"},
      {kEndOfInput, "EOF", R"(&quorvel::MessageError{s:"EOF"})"},
      {kNoFile, "invalid argument", R"(&quorvel::MessageError{s:"invalid argument"})"},
      {PathError{"open", "main.cpp", 2}, "open main.cpp: no such file or directory",
       R"(&quorvel::PathError{Op:"open", Path:"main.cpp", Err:0x2})"},
      {PathError{"read", "main.cpp", 21}, "read main.cpp: is a directory",
       R"(&quorvel::PathError{Op:"read", Path:"main.cpp", Err:0x15})"},
      {PathError{"read", "d/f", 13}, "read d/f: permission denied",
       R"(&quorvel::PathError{Op:"read", Path:"d/f", Err:0xd})"},
      {PathError{"open", "d/f", 110}, "open d/f: " + ErrnoText(110),
       R"(&quorvel::PathError{Op:"open", Path:"d/f", Err:0x6e})"},
  };
  for (const auto& row : table) {
    EXPECT_EQ(Message(row.error), row.message);
    std::string literal;
    AppendLiteral(literal, row.error);
    EXPECT_EQ(literal, row.literal);
    EXPECT_LE(literal.size(), MaxLiteralSize(3 + 5));
  }
}

}  // namespace
}  // namespace quorvel
