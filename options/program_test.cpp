#include "options/program.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace options {
namespace {

// A program started with no arguments at all takes the fallback for its
// name; otherwise its arguments are taken whole, an empty name too.
TEST(ProgramArguments, TheStartedVectorOrTheFallbackName) {
  const char* const none[] = {nullptr};
  const char* const empty[] = {"", nullptr};
  const char* const three[] = {"./bin/prog", "-l", "--", nullptr};
  const struct {
    int argc;
    const char* const* argv;
    std::vector<std::string_view> expected;
  } table[] = {
      {0, none, {"fallback"}},
      {1, empty, {""}},
      {3, three, {"./bin/prog", "-l", "--"}},
  };
  for (const auto& row : table) {
    EXPECT_EQ(programArguments(row.argc, row.argv, "fallback"), row.expected) << row.argc;
  }
}

}  // namespace
}  // namespace options
