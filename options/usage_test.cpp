/*
 * Compares the help table and the usage text as whole strings, so column spacing, label placement
 * and line order are pinned together. Each test fills a fresh registry and checks what it renders.
 */
#include "options/usage.h"

#include <gtest/gtest.h>

namespace options {
namespace {

TEST(OptionHelpTable, NamesCellsForEveryKindOfEntry) {
  OptionRegistry r;
  r.addSwitchPair({"-a", "--all"}, {"--none"}, "on", "off");
  // An empty label still counts as a label, so the expected cell ends in a bare "=".
  r.addValueOption({"--file"}, "", "takes a file");
  r.addValueOption({"-o", "-p"}, "OUT", "letters with a label");
  r.addValueOption({"-q", "--quiet", "--silent"}, "LVL", "both with a label");
  // Registered long name first, yet the expected cell puts the letter before it.
  r.addEntry({"--help", "-h"}, "help", /*requiresValue=*/false, /*valueLabel=*/std::nullopt, {});
  EXPECT_EQ(optionHelpTable(r),
            "Options:\n"
            "  -a, --all                  on\n"
            "  --none                     off\n"
            "  --file=                    takes a file\n"
            "  -o, -p OUT                 letters with a label\n"
            "  -q, --quiet, --silent=LVL  both with a label\n"
            "  -h, --help                 help\n");
}

TEST(OptionHelpTable, OneEntryHasNoOptionsLine) {
  OptionRegistry r;
  r.addSwitchPair({"--x"}, {}, "only", "");
  EXPECT_EQ(optionHelpTable(r), "  --x  only\n");
  EXPECT_EQ(usageText(r, ""), "Usage of :\n\n  --x  only\n");
}

}  // namespace
}  // namespace options
