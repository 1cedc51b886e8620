/*
 * Checks the order of the known names and which argument vectors ask for the manual page. The
 * built-in entries are not added here, so only the two requests and the test's own options compete
 * for a prefix.
 */
#include "options/requests.h"

#include <gtest/gtest.h>

namespace options {
namespace {

std::string fixedDate() { return "June 9, 2031"; }
const ProgramInfo kProgram{"v1", "", fixedDate};

TEST(KnownLongNames, RequestsFirstThenEveryEntrysNames) {
  OptionRegistry r;
  // The letter "-a" has no place in the expected list, which holds long names only.
  r.addSwitchPair({"-a", "--all"}, {"--none", "--nothing"}, "on", "off");
  EXPECT_EQ(knownLongNames(r), (std::vector<std::string>{"--list-options", "--create-manpage",
                                                         "--all", "--none", "--nothing"}));
}

TEST(ManualPageRequested, LooksAtEveryElementTheProgramNameIncluded) {
  OptionRegistry r;
  // This option makes "--c" ambiguous, while "--cr" still fits one name.
  r.addSwitchPair({"--chars"}, {}, "", "");
  const auto known = knownLongNames(r);
  // Text from "=" on is left out of the match, but "--create-manpagex" is longer than the name and
  // matches nothing.
  const std::pair<std::vector<std::string_view>, bool> table[] = {
      {{"--create-manpage"}, true},
      {{"p", "--cr"}, true},
      {{"p", "--c"}, false},
      {{"p", "--create-manpage=x"}, true},
      {{"p", "--create-manpagex"}, false},
      {{"p", "--", "-x", "--cre"}, true},
      {{"p"}, false},
  };
  for (const auto& [argv, requested] : table) {
    EXPECT_EQ(answerRequests(r, argv, known, kProgram, "p").has_value(), requested) << argv.back();
  }
}

}  // namespace
}  // namespace options
