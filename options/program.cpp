/*
 * Prepares the argument vector and the shown program name as views into the caller's strings,
 * which must outlive them.
 */
#include "options/program.h"

namespace options {

std::string_view calledName(std::string_view argv0) {
  const size_t slash = argv0.rfind('/');
  return slash == std::string_view::npos ? argv0 : argv0.substr(slash + 1);
}

std::vector<std::string_view> programArguments(int argc, const char* const* argv,
                                               std::string_view fallbackName) {
  // The scan reads the first element without a check, so the vector must hold at least one.
  if (argc <= 0) return {fallbackName};
  return {argv, argv + argc};
}

}  // namespace options
