/*
 * Runs whole command lines through scanArguments and checks the cells, the positional arguments
 * and the stop. Fixture owns the registry, the program information and the positional list; its
 * scan() puts "prog" in front of the given arguments. Each scan appends the built-in entries
 * again, so a fixture serves a single scan. For the same reason withUsage() has to be called after
 * the scan, when its text includes those entries.
 */
#include "options/scan.h"

#include <gtest/gtest.h>

#include "options/program.h"
#include "options/usage.h"

namespace options {
namespace {

std::string fixedDate() { return "June 9, 2031"; }

// The stop a scan gave.  A scan that went on fails the test, and what it
// gives then matches no case.
Stop stopOf(const std::optional<Stop>& stop) {
  // ASSERT_TRUE needs a function returning void, so the check is EXPECT_TRUE and the line below
  // supplies a stop for the missing case.
  EXPECT_TRUE(stop.has_value()) << "the scan went on";
  return stop.value_or(Stop{"(the scan went on)", -1});
}

// A registry that reaches the paths the program's own table cannot: short
// letters taking values, and actions that fail.
struct Fixture {
  ProgramInfo program{"v0", "", fixedDate};
  // Members are initialized in the order they are declared, so the registry must stand before the
  // references that its calls return. That order is also the order of the entries, with those of
  // the constructor body after them.
  OptionRegistry registry;
  bool& verbose = registry.addSwitchPair({"-v", "--verbose"}, {"--quiet"}, "talk", "hush");
  std::string& input = registry.addValueOption({"-i", "--input"}, "IN", "input");
  std::string& output = registry.addValueOption({"-o"}, "OUT", "output");
  std::vector<std::string_view> positional;

  Fixture() {
    // This entry accepts no value, so the scan passes an empty one and the message reads "no ()".
    registry.addEntry(
        {"--fail", "-f"}, "always fails", /*requiresValue=*/false, /*valueLabel=*/std::nullopt,
        [](std::string_view v) -> ActionResult { return Failure{"no (" + std::string(v) + ")"}; });
    // A label without requiresValue makes the value optional: "--fail-value" alone runs the action
    // with an empty value.
    registry.addEntry({"--fail-value"}, "fails with a value", /*requiresValue=*/false,
                      /*valueLabel=*/std::string_view("V"), [](std::string_view v) -> ActionResult {
                        return Failure{"bad " + std::string(v)};
                      });
    // The new cell is dropped here, so if this entry acted in place of the first, `verbose` would
    // stay false.
    registry.addSwitchPair({"--verbose"}, {}, "a later entry with the same name", "");
  }

  std::optional<Stop> scan(std::vector<std::string_view> argv) {
    // The context views this local vector, which ends with the call. The collected positional
    // arguments still hold, as they view the string literals of the tests.
    argv.insert(argv.begin(), "prog");
    return scanArguments(registry, ScanContext{argv, program}, positional);
  }
  std::string withUsage(const std::string& line) const {
    return usageText(registry, "prog") + "\n\n" + line + "\n";
  }
};

TEST(Scan, ShortLettersTakeTheFollowingArgumentsInTurn) {
  Fixture f;
  // "i" takes the argument right after the bundle, "a", and raises skip_ to 1; "o" then looks one
  // further and takes "b". The main loop passes over both, so only "c" is positional.
  EXPECT_EQ(f.scan({"-io", "a", "b", "c"}), std::nullopt);
  EXPECT_EQ(f.input, "a");
  EXPECT_EQ(f.output, "b");
  EXPECT_EQ(f.positional, (std::vector<std::string_view>{"c"}));
}

TEST(Scan, ShortLetterWithoutAUsableValue) {
  Fixture f;
  // "v" acts before "i" is looked at, so its effect stays although the scan stops. "-x" begins
  // with a dash and is no usable value, and the stop comes before it is judged as an option
  // itself.
  const Stop stop = stopOf(f.scan({"-vi", "-x"}));
  EXPECT_EQ(stop.output, "Flag -i requires argument!\n");
  EXPECT_EQ(stop.status, 1);
  EXPECT_TRUE(f.verbose);
}

TEST(Scan, LongValueFromTheNextArgumentOrAfterTheEqualsSign) {
  Fixture f;
  // Only the first "=" separates, so the second option stores "y=z", which "w" then replaces. The
  // prefixes "--in" and "--inp" both fit "--input" alone.
  EXPECT_EQ(f.scan({"--in", "x", "--input=y=z", "--inp", "w", "pos"}), std::nullopt);
  EXPECT_EQ(f.input, "w");
  EXPECT_EQ(f.positional, (std::vector<std::string_view>{"pos"}));
}

TEST(Scan, FailingActionsAreReportedWithTheUsageText) {
  // An exact name wins over a prefix, so "--fail" is not ambiguous although "--fail-value" begins
  // with it. With "=" the report shows the argument as typed, otherwise the full name. An empty
  // line stands for the "Bad flag:" report.
  const std::pair<std::vector<std::string_view>, std::string> table[] = {
      {{"-f"}, "Error in flag -f: no ()"},
      {{"--fa"}, ""},  // ambiguous: --fail and --fail-value
      {{"--fail"}, "Error in flag --fail: no ()"},
      {{"--fail-v=1"}, "Error in flag --fail-v=1: bad 1"},
      {{"--fail-v", "2"}, "Error in flag --fail-value: bad 2"},
      {{"--fail-v"}, "Error in flag --fail-value: bad "},
  };
  for (const auto& [args, line] : table) {
    Fixture f;
    const Stop stop = stopOf(f.scan(args));
    EXPECT_EQ(stop.output, f.withUsage(line.empty() ? "Bad flag: " + std::string(args[0]) : line));
    EXPECT_EQ(stop.status, 1);
  }
}

TEST(Scan, TheFirstEntryHoldingANameActs) {
  Fixture f;
  EXPECT_EQ(f.scan({"--verbose"}), std::nullopt);
  EXPECT_TRUE(f.verbose);
}

TEST(Scan, BuiltInEntriesComeLastAndAnswerRequests) {
  Fixture f;
  // Must be set before the scan, which copies the version view into the action as it appends the
  // entry.
  f.program.programVersion = "v9";
  // "--ver" would also fit "--verbose"; "--vers" is the shortest prefix that leaves only
  // "--version".
  EXPECT_EQ(stopOf(f.scan({"--vers"})).output, "v9\n");
  // Taken after the scan, because appending the built-in entries can move the storage that the
  // span views.
  const auto entries = f.registry.entries();
  ASSERT_GE(entries.size(), 2u);
  const auto builtIns = entries.last(2);
  EXPECT_EQ(builtIns.front().longNames[0], "--help");
  EXPECT_EQ(builtIns.front().shortLetters, "h");
  EXPECT_EQ(builtIns.back().longNames[0], "--version");
}

TEST(Scan, RequestsRunBeforeTheScanAndListingWins) {
  Fixture f;
  // No entry holds the letter "x", so the scan would report a bad flag; the status 0 shows that it
  // was never reached.
  const Stop stop = stopOf(f.scan({"-x", "--create-manpage", "--list-options"}));
  // "--verbose" appears once for each of its two entries, the entry with only "-o" adds no line,
  // and the requests are missing because they are no entries.
  EXPECT_EQ(stop.output,
            "--verbose\n--quiet\n--input\n--fail\n--fail-value\n--verbose\n--help\n--version\n");
  EXPECT_EQ(stop.status, 0);
  Fixture g;
  EXPECT_NE(stopOf(g.scan({"-x", "--cr"})).output.find(".TH \"prog\" 1 \"June 9, 2031\""),
            std::string::npos);
}

TEST(Scan, DoubleDashEndsTheOptions) {
  Fixture f;
  // Only the first "--" is consumed. Everything after it is kept as given, the second "--" and the
  // empty string included.
  EXPECT_EQ(f.scan({"a", "--", "-v", "--", ""}), std::nullopt);
  EXPECT_FALSE(f.verbose);
  EXPECT_EQ(f.positional, (std::vector<std::string_view>{"a", "-v", "--", ""}));
}

// A lone "-" names standard input by convention: an argument, not a
// bundle of no letters.
TEST(Scan, ALoneDashIsAnArgument) {
  Fixture f;
  // A bundle needs at least two characters, so "-" falls through to the positional arguments and
  // the options after it are still scanned.
  EXPECT_EQ(f.scan({"-", "-v", "-"}), std::nullopt);
  EXPECT_TRUE(f.verbose);
  EXPECT_EQ(f.positional, (std::vector<std::string_view>{"-", "-"}));
}

TEST(FailWithUsage, SuccessGoesOn) {
  OptionRegistry r;
  EXPECT_EQ(failWithUsage(r, "p", "P", std::nullopt), std::nullopt);
  // The last two of the four newlines come from failWithUsage; the first two already belong to the
  // usage text of an empty registry.
  EXPECT_EQ(stopOf(failWithUsage(r, "p", "Bad flag:", Failure{"-x"})).output,
            "Usage of p:\n\n\n\nBad flag: -x\n");
}

}  // namespace
}  // namespace options
