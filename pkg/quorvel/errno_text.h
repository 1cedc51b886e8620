// Texts for the system's error numbers, fixed at build time so that they
// depend neither on the locale nor on the C library in use.
#pragma once

#include <string>

namespace quorvel {

// The lower-case text for `err`, or "errno N" for a number without one.
std::string ErrnoText(int err);

}  // namespace quorvel
