/*
 * Renders an error value in two forms, a message for the report and a literal for the trace. Both
 * try the two records in turn and treat what is left as success.
 */
#include "pkg/quorvel/error.h"

#include "base/integer_text.h"
#include "pkg/quorvel/errno_text.h"

namespace quorvel {
namespace {

constexpr std::string_view kMessageType = "quorvel::MessageError";
constexpr std::string_view kPathType = "quorvel::PathError";

// The text goes in byte for byte without escapes, so a path adds exactly its own size to the
// literal.
void appendQuoted(std::string& out, std::string_view label, std::string_view text) {
  out.append(label).append(":\"").append(text).push_back('"');
}

void appendHex(std::string& out, int value) {
  out.append("0x");
  base::appendNumber(out, value, 16);
}

}  // namespace

std::string Message(const Error& e) {
  if (const auto* m = std::get_if<MessageError>(&e)) return std::string(m->s);
  if (const auto* p = std::get_if<PathError>(&e)) {
    return std::string(p->Op) + " " + std::string(p->Path) + ": " + ErrnoText(p->Err);
  }
  return {};
}

void AppendLiteral(std::string& out, const Error& e) {
  if (const auto* m = std::get_if<MessageError>(&e)) {
    out.append("&").append(kMessageType).append("{");
    appendQuoted(out, "s", m->s);
    out.append("}");
  } else if (const auto* p = std::get_if<PathError>(&e)) {
    out.append("&").append(kPathType).append("{");
    appendQuoted(out, "Op", p->Op);
    out.append(", ");
    appendQuoted(out, "Path", p->Path);
    out.append(", Err:");
    appendHex(out, p->Err);
    out.append("}");
  } else {
    out.append("<nil>");
  }
}

// Beyond type name and path, the form sketched below takes 37 bytes, so 64 leaves 27 over;
// kEndOfInput and kNoFile fit even with a path size of 0.
size_t MaxLiteralSize(size_t pathSize) {
  // "&" type "{Op:\"read\", Path:\"" path "\", Err:0x" 8 digits "}", with room to spare.
  return kPathType.size() + pathSize + 64;
}

}  // namespace quorvel
