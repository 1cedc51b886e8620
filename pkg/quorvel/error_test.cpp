#include "pkg/quorvel/error.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <vector>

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

// Each text the program promises is the C library's own text for that
// number, first letter in lower case, on the system the test runs on; each
// number has one text.
TEST(ErrnoText, EveryTextInTheTableIsTheCLibrarys) {
  std::set<int> numbers;
  for (const auto& [number, text] : ErrnoTexts()) {
    EXPECT_TRUE(numbers.insert(number).second) << number << " is in the table twice";
    std::string expected = std::strerror(number);
    expected[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(expected[0])));
    EXPECT_EQ(text, expected) << number;
    EXPECT_EQ(ErrnoText(number), text) << number;
  }
}

// A number the table does not name reads as "errno N", whatever the C
// library knows of it: a newer C library names numbers past the table (glibc
// 2.43 names 134, EFTYPE), and the program's texts stay the same.
TEST(ErrnoText, EveryOtherNumberReadsAsItsNumber) {
  std::set<int> named;
  for (const auto& entry : ErrnoTexts()) named.insert(entry.first);
  std::vector<int> others = {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  for (int number = -1; number <= 4096; ++number) {
    if (!named.contains(number)) others.push_back(number);
  }
  for (const int number : others) EXPECT_EQ(ErrnoText(number), "errno " + std::to_string(number));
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
