// The error values that counting meets, with their message texts and the
// literal forms that the trace prints.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace quorvel {

// A failure described by a fixed text, such as the end of input.
struct MessageError {
  std::string_view s;
};

// A failed operation on a path, with the system's error number.
struct PathError {
  std::string_view Op;
  std::string_view Path;  // as it was opened
  int Err;
};

// Empty (success) or one of the two records.
using Error = std::variant<std::monostate, MessageError, PathError>;

inline constexpr MessageError kEndOfInput{"EOF"};
inline constexpr MessageError kNoFile{"invalid argument"};

inline bool IsError(const Error& e) { return !std::holds_alternative<std::monostate>(e); }

// True for the error that ends a read to the end of the input.
inline bool IsEndOfInput(const Error& e) {
  const auto* m = std::get_if<MessageError>(&e);
  return m != nullptr && m->s == kEndOfInput.s;
}

// The one-line message: the text itself, or "op path: system text".
std::string Message(const Error& e);

// Appends the literal form: "<nil>", or "&type{field:value, ...}".
void AppendLiteral(std::string& out, const Error& e);

// Longest literal form that AppendLiteral can produce for a path of `pathSize` bytes.
size_t MaxLiteralSize(size_t pathSize);

}  // namespace quorvel
