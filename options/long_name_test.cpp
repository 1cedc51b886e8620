/*
 * Checks the matcher against a realistic list of names and against a small list whose names are
 * prefixes of one another.
 */
#include "options/long_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace options {
namespace {

const std::vector<std::string> kNames = {
    "--list-options",       "--create-manpage", "--bytes",    "--no-bytes",    "--chars",
    "--no-chars",           "--lines",          "--no-lines", "--files0-from", "--max-line-length",
    "--no-max-line-lenght", "--words",          "--no-words", "--help",        "--version"};

// "--li" fails because both --list-options and --lines begin with it, while "--lis" fits one name.
// "--files=a=b" is cut at its first equals sign to "--files". "--=x" is cut to "--", which begins
// every name, but "=--lines" is not cut and begins none.
TEST(MatchLongName, ExactCutOrUniquePrefix) {
  const std::pair<const char*, const char*> table[] = {
      {"--lines", "--lines"},
      {"--lin", "--lines"},
      {"--lines=3", "--lines"},
      {"--l", ""},
      {"--li", ""},
      {"--lis", "--list-options"},
      {"--c", ""},
      {"--cr", "--create-manpage"},
      {"--ch", "--chars"},
      {"--no-", ""},
      {"--no-w", "--no-words"},
      {"--files=a=b", "--files0-from"},
      {"--", ""},
      {"--=x", ""},
      {"", ""},
      {"-", ""},
      {"=--lines", ""},
      {"--LINES", ""},
      {"--linesx", ""},
      {"--no-max-line-length", ""},
      {"--list-options=", "--list-options"},
      {"x", ""},
  };
  for (const auto& [typed, expected] : table) {
    EXPECT_EQ(matchLongName(typed, kNames), expected) << typed;
  }
}

TEST(MatchLongName, AnExactNameWinsOverLongerNamesItBegins) {
  // "--a" stands second, so the exact match must win over a longer name listed earlier.
  const std::vector<std::string> names = {"--ab", "--a", "--abc"};
  EXPECT_EQ(matchLongName("--a", names), "--a");
  EXPECT_EQ(matchLongName("--ab", names), "--ab");
}

}  // namespace
}  // namespace options
