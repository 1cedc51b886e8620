/*
 * Checks how names are split, how a malformed name ends the process, and which cells the
 * registered actions change. The registry tests run actions straight from entries(), without a
 * scan, so they see each ActionResult itself. Every test that needs a registry builds its own, and
 * the global one stays untouched.
 */
#include "options/registry.h"

#include <gtest/gtest.h>

namespace options {
namespace {

TEST(SplitNames, LettersAndLongNamesInAnyOrder) {
  // "--hel" is a prefix of "--help", yet both are kept, since splitting compares no names with
  // each other.
  const auto split = std::get<SplitNames>(splitNames({"--help", "-h", "-x", "--hel"}));
  EXPECT_EQ(split.shortLetters, "hx");
  EXPECT_EQ(split.longNames, (std::vector<std::string>{"--help", "--hel"}));
}

TEST(SplitNames, MalformedNamesAreNamedInTheMessage) {
  // The rows follow the order of the checks: "ab" has two bytes and so passes the size check, then
  // fails on its first byte, while "-ab" fails only on its second.
  const std::pair<const char*, const char*> table[] = {
      {"", "Invalid very short flag: "},
      {"-", "Invalid very short flag: -"},
      {"ab", "Invalid flag, doesn't start with '-':ab"},
      {"-ab", "Invalid long flag, doesn't start with '--':-ab"},
  };
  for (const auto& [name, message] : table) {
    // The valid name in front shows that one bad name replaces the whole result with a message.
    const auto result = splitNames({"--ok", name});
    ASSERT_TRUE(std::holds_alternative<std::string>(result)) << name;
    EXPECT_EQ(std::get<std::string>(result), message);
  }
}

// With status 70, as the manual page documents (EX_SOFTWARE), whatever the
// constant in the code says.
TEST(OptionRegistryDeathTest, MalformedNameStopsTheProgram) {
  // The statement runs in a child process, so the exit does not end the test program; the last
  // argument is matched against the child's standard error.
  EXPECT_EXIT(OptionRegistry().addEntry({"bad"}, "h", /*requiresValue=*/false,
                                        /*valueLabel=*/std::nullopt, {}),
              ::testing::ExitedWithCode(70), "Invalid flag, doesn't start with '-':bad");
}

TEST(OptionRegistry, SwitchPairSharesOneCellAndSkipsEmptyLists) {
  OptionRegistry r;
  bool& both = r.addSwitchPair({"-b", "--both"}, {"--no-both"}, "on", "off");
  bool& onOnly = r.addSwitchPair({"--on"}, {}, "on", "");
  r.addSwitchPair({}, {"--off"}, "", "off");
  // Three calls give 2 + 1 + 1 entries. The assertion must stop the test on a wrong count, because
  // the indexing below is unchecked.
  ASSERT_EQ(r.entries().size(), 4u);
  EXPECT_EQ(r.entries()[0].longNames[0], "--both");
  EXPECT_EQ(r.entries()[1].longNames[0], "--no-both");
  EXPECT_EQ(r.entries()[2].longNames[0], "--on");
  EXPECT_EQ(r.entries()[3].longNames[0], "--off");
  EXPECT_FALSE(both);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(r.entries()[0].action("")));
  EXPECT_TRUE(both);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(r.entries()[1].action("")));
  EXPECT_FALSE(both);
  // Running the first pair's actions has left this cell alone, as each call makes its own.
  EXPECT_FALSE(onOnly);
  for (const OptionEntry& e : r.entries()) {
    EXPECT_FALSE(e.requiresValue);
    EXPECT_FALSE(e.acceptsValue());
  }
}

TEST(OptionRegistry, SwitchGivenAValueFailsAndLeavesTheCell) {
  OptionRegistry r;
  bool& cell = r.addSwitchPair({"--x"}, {}, "on", "");
  const ActionResult result = r.entries()[0].action("1");
  ASSERT_TRUE(std::holds_alternative<Failure>(result));
  EXPECT_EQ(std::get<Failure>(result).message, "unexpected flag: 1");
  // The action returns its failure before the assignment, so the cell keeps its initial false.
  EXPECT_FALSE(cell);
}

TEST(OptionRegistry, ValueOptionStoresTheLastValueAndLabelsWithTheDefault) {
  OptionRegistry r;
  std::string& cell = r.addValueOption({"--file"}, "F", "help");
  EXPECT_EQ(cell, "F");
  // This reference stays valid only because nothing more is registered in this test.
  const OptionEntry& e = r.entries()[0];
  EXPECT_TRUE(e.requiresValue);
  EXPECT_EQ(e.valueLabel, "F");
  e.action("a=b");
  // An empty value is stored like any other and does not bring back the default "F".
  e.action("");
  EXPECT_EQ(cell, "");
  e.action("last");
  EXPECT_EQ(cell, "last");
}

}  // namespace
}  // namespace options
