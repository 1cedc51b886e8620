#include "options/manual_page.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/restore.h"

namespace options {
namespace {

TEST(TermText, LettersFirstThenLongNamesThenTheLabel) {
  OptionRegistry r;
  r.addEntry({"--help", "-h"}, "", /*requiresValue=*/false, /*valueLabel=*/std::nullopt, {});
  r.addEntry({"-a", "-b"}, "", /*requiresValue=*/false, /*valueLabel=*/std::nullopt, {});
  r.addEntry({"--one", "--two"}, "", /*requiresValue=*/false, /*valueLabel=*/std::nullopt, {});
  r.addValueOption({"--files0-from"}, "", "");
  r.addValueOption({"-f", "--file"}, "F", "");
  const char* const comma[] = {R"(\-h,\-\-help)", R"(\-a,\-b)", R"(\-\-one,\-\-two)",
                               R"(\-\-files0-from )", R"(\-f,\-\-file F)"};
  for (size_t i = 0; i < r.entries().size(); ++i) {
    EXPECT_EQ(termText(r.entries()[i]), comma[i]);
  }
  EXPECT_EQ(synopsisText(r),
            " [\\-h|\\-\\-help] [\\-a|\\-b] [\\-\\-one|\\-\\-two] [\\-\\-files0-from ] "
            "[\\-f|\\-\\-file F]");
}

TEST(RoffParagraphs, EmptyLinesBecomeParagraphBreaks) {
  const std::pair<const char*, const char*> table[] = {
      {"", ".PP\n"},
      {"one", "one\n"},
      {"one\n", "one\n.PP\n"},
      {"a\n\nb", "a\n.PP\nb\n"},
      {"a\n\n\nb", "a\n.PP\n.PP\nb\n"},
      {"\\-x", "\\-x\n"},
  };
  for (const auto& [text, roff] : table) EXPECT_EQ(roffParagraphs(text), roff) << text;
}

TEST(ManualDate, FullEnglishMonthAndUnpaddedDay) {
  std::tm tm{};
  tm.tm_year = 126;
  tm.tm_mon = 2;
  tm.tm_mday = 5;
  EXPECT_EQ(manualDate(tm), "March 5, 2026");
  tm.tm_mon = 11;
  tm.tm_mday = 21;
  EXPECT_EQ(manualDate(tm), "December 21, 2026");
}

// Dates past 2038 and far from UTC: the time passes whole to the C
// library on every target, the 32-bit ones included.
TEST(ManualDate, OfATimeInTheZoneAndInUtc) {
  const testsupport::ScopedEnv zone{"TZ", "XST-14"};
  const struct {
    int64_t when;
    const char* local;
    const char* utc;
  } table[] = {
      {1772712245, "March 6, 2026", "March 5, 2026"},               // 12:04:05 UTC
      {INT64_C(2240611200), "January 1, 2041", "January 1, 2041"},  // 00:00:00 UTC
      {INT64_C(4294967296) + INT64_C(12 * 3600), "February 8, 2106", "February 7, 2106"},
  };
  for (const auto& row : table) {
    EXPECT_EQ(localManualDate(static_cast<time_t>(row.when)), row.local) << row.when;
    EXPECT_EQ(utcManualDate(static_cast<time_t>(row.when)), row.utc) << row.when;
  }
}

TEST(ManualPage, SummaryAndExtraSectionsGoWhereTheyBelong) {
  OptionRegistry r;
  r.addSwitchPair({"-a", "--all"}, {}, "all of it", "");
  const ProgramInfo program{.programVersion = "v1",
                            .programDescription = "",
                            .today = nullptr,
                            .summary = "does things",
                            .manualSections = ".SH EXIT STATUS\n0 always.\n"};
  const std::string page = manualPageText(r, "p", "May 1, 2027", program);
  EXPECT_NE(page.find(".SH NAME\np\n\\- does things\n.SH SYNOPSIS\n"), std::string::npos) << page;
  EXPECT_TRUE(page.ends_with("all of it\n.SH EXIT STATUS\n0 always.\n")) << page;
}

TEST(ManualPage, EmptyProgramNameLeavesItsPlacesEmpty) {
  OptionRegistry r;
  r.addSwitchPair({"-a", "--all"}, {}, "all of it", "");
  EXPECT_EQ(manualPageText(r, "", "May 1, 2027", {.programVersion = "v1"}),
            ".TH \"\" 1 \"May 1, 2027\" \"v1\" \"\"\n.SH NAME\n\n.SH SYNOPSIS\n  [\\-a|\\-\\-all]\n"
            ".SH DESCRIPTION\n" +
                roffParagraphs(descriptionText("")) +
                "\n.SH OPTIONS\n.TP\n\\-a,\\-\\-all\nall of it\n");
}

}  // namespace
}  // namespace options
