// The shell completions of a program, derived from its registry the way
// the usage text and the manual page are: every long name the program
// accepts (each entry's, and the two requests that are no entries), its
// letters, and each entry's help text where the shell shows one.  Nothing
// here reads the program's output.
#pragma once

#include <string>
#include <string_view>

#include "options/registry.h"

namespace options {

// The bash function `_NAME` and its `complete` line; needs the helpers of
// the bash-completion package.  A file name is offered after an option that
// takes a value, and where no option is being typed.
std::string bashCompletion(const OptionRegistry& registry, std::string_view programName);

// A zsh completion function (an `#compdef` file) for `_arguments`.
std::string zshCompletion(const OptionRegistry& registry, std::string_view programName);

// fish `complete` commands, one per entry and request.
std::string fishCompletion(const OptionRegistry& registry, std::string_view programName);

}  // namespace options
