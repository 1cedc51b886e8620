// Program-wide settings that shape what users see.
#pragma once

#include <string_view>

namespace options {

// Shown by --version and in the manual page; set by the program's entry.
inline std::string_view programVersion;

// The program's own description for the manual page; when left empty, the
// page explains how to set it.
inline std::string_view programDescription;

// The name a program is called by: its first argument with everything up
// to and including the last "/" removed.
std::string_view programName(std::string_view argv0);

}  // namespace options
