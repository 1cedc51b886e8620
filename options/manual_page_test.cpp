/*
 * Pins the roff text made from an option registry: the term of one entry, the synopsis, the
 * paragraph conversion and the whole page. The tests that need a registry fill a local one, so
 * they share no state. The pieces are checked alone first, and the page tests then show where
 * those pieces and the ProgramInfo fields land.
 */
#include "options/manual_page.h"

#include <gtest/gtest.h>

namespace options {
namespace {

TEST(TermText, LettersFirstThenLongNamesThenTheLabel) {
  OptionRegistry r;
  r.addEntry({"--help", "-h"}, "", /*requiresValue=*/false, /*valueLabel=*/std::nullopt, {});
  r.addEntry({"-a", "-b"}, "", /*requiresValue=*/false, /*valueLabel=*/std::nullopt, {});
  r.addEntry({"--one", "--two"}, "", /*requiresValue=*/false, /*valueLabel=*/std::nullopt, {});
  // An empty default is still a label, so the expected term keeps the blank before it:
  // "\-\-files0-from ".
  r.addValueOption({"--files0-from"}, "", "");
  r.addValueOption({"-f", "--file"}, "F", "");
  // The dashes that begin a name are escaped, while the one inside "files0-from" stays plain.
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
  // A newline at the very end counts as the start of an empty line: "one" gives no break, but
  // "one\n" gives ".PP" after it.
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

TEST(ManualPage, SummaryAndExtraSectionsGoWhereTheyBelong) {
  OptionRegistry r;
  r.addSwitchPair({"-a", "--all"}, {}, "all of it", "");
  // A fixed manualDate keeps the page from depending on the day of the run.
  const ProgramInfo program{.programVersion = "v1",
                            .programDescription = "",
                            .manualDate = [] { return "May 1, 2027"; },
                            .manualSummary = "does things",
                            .manualSections = ".SH EXIT STATUS\n0 always.\n"};
  const std::string page = manualPageText(r, "p", program);
  EXPECT_NE(page.find(".SH NAME\np\n\\- does things\n.SH SYNOPSIS\n"), std::string::npos) << page;
  // The sections text closes the page unchanged, with no newline added after its own.
  EXPECT_TRUE(page.ends_with("all of it\n.SH EXIT STATUS\n0 always.\n")) << page;
}

TEST(ManualPage, EmptyProgramNameLeavesItsPlacesEmpty) {
  OptionRegistry r;
  r.addSwitchPair({"-a", "--all"}, {}, "all of it", "");
  // With no name, two blanks remain before the synopsis, one of them the leading blank of
  // synopsisText. The empty summary adds no "\-" line, and the empty description brings in the
  // built-in text.
  EXPECT_EQ(
      manualPageText(r, "", {.programVersion = "v1", .manualDate = [] { return "May 1, 2027"; }}),
      ".TH \"\" 1 \"May 1, 2027\" \"v1\" \"\"\n.SH NAME\n\n.SH SYNOPSIS\n  [\\-a|\\-\\-all]\n"
      ".SH DESCRIPTION\n"
      "To add a description to your program, define options::programDescription.\n"
      ".PP\n"
      "If you want paragraphs, just use two newlines in a row, like latex.\n"
      "\n"
      ".SH OPTIONS\n.TP\n\\-a,\\-\\-all\nall of it\n");
}

}  // namespace
}  // namespace options
