// Texts for the system's error numbers, fixed at build time so that they
// depend neither on the locale nor on the C library in use.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace quorvel {

// The lower-case text for `err`, or "errno N" for a number without one.
std::string ErrnoText(int err);

// Every number that has a text, with its text: what the tests hold against
// the C library of the system they run on.
std::span<const std::pair<int, std::string_view>> ErrnoTexts();

}  // namespace quorvel
