#include "pkg/quorvel/error.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

#include "pkg/quorvel/errno_text.h"

namespace quorvel {
namespace {

TEST(ErrnoText, StandardTextsInLowerCaseAndNumbersWithoutOne) {
  const std::pair<int, const char*> table[] = {
      {1, "operation not permitted"},
      {2, "no such file or directory"},
      {5, "input/output error"},
      {6, "no such device or address"},
      {12, "cannot allocate memory"},
      {13, "permission denied"},
      {19, "no such device"},
      {20, "not a directory"},
      {21, "is a directory"},
      {22, "invalid argument"},
      {23, "too many open files in system"},
      {24, "too many open files"},
      {36, "file name too long"},
      {40, "too many levels of symbolic links"},
      {121, "remote I/O error"},
      {132, "operation not possible due to RF-kill"},
      {0, "errno 0"},
      {41, "errno 41"},
      {58, "errno 58"},
      {133, "errno 133"},
      {-1, "errno -1"},
  };
  for (const auto& [number, text] : table) EXPECT_EQ(ErrnoText(number), text) << number;
}

// Every number of the table against the C library's own text, first letter
// in lower case; a number the library has no text for must have none either.
TEST(ErrnoText, EveryNumberReadsAsTheSystemsStandardText) {
  for (int number = 1; number <= 132; ++number) {
    std::string text = std::strerror(number);
    if (text.starts_with("Unknown error")) {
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
    const char* message;
    const char* literal;
  } table[] = {
      {Error{}, "", "<nil>"},
      {kEndOfInput, "EOF", R"(&quorvel::MessageError{s:"EOF"})"},
      {kNoFile, "invalid argument", R"(&quorvel::MessageError{s:"invalid argument"})"},
      {PathError{"open", "main.cpp", 2}, "open main.cpp: no such file or directory",
       R"(&quorvel::PathError{Op:"open", Path:"main.cpp", Err:0x2})"},
      {PathError{"read", "main.cpp", 21}, "read main.cpp: is a directory",
       R"(&quorvel::PathError{Op:"read", Path:"main.cpp", Err:0x15})"},
      {PathError{"read", "d/f", 132}, "read d/f: operation not possible due to RF-kill",
       R"(&quorvel::PathError{Op:"read", Path:"d/f", Err:0x84})"},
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
