// The process's exit statuses, named once.
#pragma once

namespace base {

enum ExitStatus : int {
  kExitSuccess = 0,    // a report after a clean count, or a request answered
  kExitFailure = 1,    // a command-line diagnostic, or a count that met a failure
  kExitSoftware = 70,  // a programming error: a malformed name in the option table
};

}  // namespace base
