// The one way the build-time generators (the installed manual page, the
// shell completions) write what they made: into the file the build names.
// A generator writes the file itself, rather than to a shell redirection,
// so that a write that fails (a full disk, a missing directory) fails the
// build with a message and leaves no short file behind that the next build
// would take as up to date.
#pragma once

#include <string_view>

namespace zindra {

// Writes `text` to the file at `path`, replacing it.  On a failure, says so
// on standard error, removes what was written, and returns false.
bool writeGeneratedFile(const char* path, std::string_view text);

}  // namespace zindra
