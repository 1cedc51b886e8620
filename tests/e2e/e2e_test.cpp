// End-to-end cases: the built program run in a temporary directory with a
// small main.cpp, its exact output, trace and exit status compared.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/expected.h"
#include "tests/e2e/run_binary.h"
#include "tests/support/case_name.h"

namespace e2e {
namespace {

// Runs the program against rows of data and compares what it prints, traces and returns. For a
// Conformance row, prepare puts the wanted kind of main.cpp, or none, into a fresh directory; the
// test body then runs the row's arguments there and checks both streams and the status. The
// instantiations group the rows into counting, input failures, rejected options and requests
// answered without counting. Manual pages carry a date, so they have their own row type and body,
// and the plain tests at the end cover what a row cannot hold, such as time zones, program names
// and redirected streams. Each test makes its own TempDir, so no files pass between them.
enum class Input { kFile, kMissing, kDirectory, kLoop };

// Rows fill this by position and stop early where the defaults fit, as the help rows do after
// `out`. A new field therefore goes last, with a default; put in the middle, it would shift the
// values of the existing rows.
struct Case {
  // Keep it unique within an instantiation and made of ASCII letters, digits and underscores,
  // which is what googletest accepts in a parameter's name.
  std::string name;
  std::vector<std::string> args;  // after the program name
  std::string out{};
  std::string err{};  // trace lines, each header written as "T "
  int status = 0;
  // Written only for Input::kFile. Content with a NUL byte needs a string built with its length,
  // since a bare literal ends at the first NUL: NulAndMultiByte passes 7 for its 1 + 2 + 4 bytes.
  std::string content{};  // of main.cpp
  Input input = Input::kFile;
};

// Googletest finds this through the namespace of Case when it prints a parameter, so it has to
// stay beside the type. The brackets keep an empty argument visible: {"--files0-from", ""} prints
// as "args: [--files0-from] []".
void PrintTo(const Case& c, std::ostream* os) {
  *os << "args:";
  for (const auto& a : c.args) *os << " [" << a << "]";
}

// Input::kMissing matches no branch, which leaves the directory without a main.cpp. The function
// returns void because the ASSERT macros need that.
void prepare(const TempDir& dir, Input input, const std::string& content) {
  if (input == Input::kFile) dir.write("main.cpp", content);
  // A directory can be opened for reading, and it is the read that fails. That reaches a different
  // failure from a missing file.
  if (input == Input::kDirectory) {
    ASSERT_EQ(::mkdir(dir.file("main.cpp").c_str(), 0755), 0);
  }
  if (input == Input::kLoop) {
    // The target is a relative name, looked up in the link's own directory, so the link points to
    // itself and opening it fails with ELOOP.
    ASSERT_EQ(::symlink("main.cpp", dir.file("main.cpp").c_str()), 0);
  }
}

class Conformance : public ::testing::TestWithParam<Case> {};

TEST_P(Conformance, ExactOutputTraceAndStatus) {
  const Case& c = GetParam();
  TempDir dir;
  prepare(dir, c.input, c.content);
  // The program name goes in front here because rows list only the arguments after it; the
  // expected usage texts name "zindra" too.
  std::vector<std::string> argv{"zindra"};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  const RunResult r = runIn(dir, argv);
  EXPECT_EQ(r.out, c.out);
  // Headers hold the time of the run, so they are masked before the comparison. Their real content
  // is checked by TraceHeaderIsLocalTimeInTheTimeZoneOfTz.
  EXPECT_EQ(maskHeaders(r.err), c.err);
  EXPECT_EQ(r.status, c.status);
}

// The report for no line feeds. It is also what rows expect when the input cannot be opened or
// read, and when the options chosen do not lead to a count of lines.
const std::string kReport = "0 main.cpp\n";

// 4095 letters and then a two-byte character across the first chunk edge.
Case straddlingChunkEdge() {
  std::string trace;
  // The letters fill bytes 0 to 4094, so 0xC3 is the last byte of a 4096-byte chunk and 0xA9 the
  // first of the next. Joined they give one line, 233 with size 2; decoded apart, each half would
  // give 65533 with size 1.
  for (int i = 0; i < 4095; ++i) trace += T("97, 1, <nil>");
  trace += T("233, 2, <nil>") + T(kEof);
  return Case{"CharacterAcrossChunkEdge",         {"-l"}, kReport, trace, 0,
              std::string(4095, 'a') + "\xc3\xa9"};
}

// More line feeds than four digits can count.
Case manyLineFeeds() {
  std::string trace;
  for (int i = 0; i < 12345; ++i) trace += T("10, 1, <nil>");
  return Case{"MoreLineFeedsThanFourDigits", {"-l"}, "12345 main.cpp\n", trace + T(kEof), 0,
              std::string(12345, '\n')};
}

// Lines are counted and traced for -l alone or with bytes or the longest line; adding words or
// characters gives 0 and an empty trace, and the later of -l and --no-lines wins. Only line feeds
// count, so "a\nb" gives 1. In InvalidUtf8 the size tells a real U+FFFD (65533, 3) from a bad byte
// (65533, 1), and the cut pair E2 82 gives two such lines. Operands never replace main.cpp, and
// "--" turns a later -l into an operand.
INSTANTIATE_TEST_SUITE_P(
    Counting, Conformance,
    ::testing::Values(
        Case{"OneLine", {"-l"}, "1 main.cpp\n", kHiTrace, 0, "hi\n"},
        Case{"EmptyInput", {"-l"}, kReport, T(kEof), 0, ""},
        Case{"LastLineWithoutLineFeed",
             {"-l"},
             "1 main.cpp\n",
             T("97, 1, <nil>") + T("10, 1, <nil>") + T("98, 1, <nil>") + T(kEof),
             0,
             "a\nb"},
        Case{"CarriageReturnLineFeeds",
             {"-l"},
             "2 main.cpp\n",
             T("120, 1, <nil>") + T("13, 1, <nil>") + T("10, 1, <nil>") + T("121, 1, <nil>") +
                 T("13, 1, <nil>") + T("10, 1, <nil>") + T(kEof),
             0,
             "x\r\ny\r\n"},
        Case{"InvalidUtf8",
             {"-l"},
             kReport,
             T("65533, 1, <nil>") + T("65533, 3, <nil>") + T("65533, 1, <nil>") +
                 T("65533, 1, <nil>") + T(kEof),
             0,
             "\xff\xef\xbf\xbd\xe2\x82"},
        Case{"NulAndMultiByte",
             {"-l"},
             kReport,
             T("0, 1, <nil>") + T("233, 2, <nil>") + T("128512, 4, <nil>") + T(kEof),
             0,
             std::string("\0\xc3\xa9\xf0\x9f\x98\x80", 7)},
        Case{"OtherLineBreaksAreNotLineFeeds",
             {"-l"},
             kReport,
             T("11, 1, <nil>") + T("12, 1, <nil>") + T("8232, 3, <nil>") + T("8233, 3, <nil>") +
                 T(kEof),
             0,
             "\v\f\xe2\x80\xa8\xe2\x80\xa9"},
        straddlingChunkEdge(), manyLineFeeds(),
        Case{"LinesAndBytes", {"-l", "-c"}, "1 main.cpp\n", kHiTrace, 0, "hi\n"},
        Case{"LinesAndMaxLineLength", {"-lL"}, "1 main.cpp\n", kHiTrace, 0, "hi\n"},
        Case{"NoSelection", {}, kReport, "", 0, "hi\n"},
        Case{"LinesAndWords", {"-lw"}, kReport, "", 0, "hi\n"},
        Case{"LinesAndChars", {"-lm"}, kReport, "", 0, "hi\n"},
        Case{"BytesAlone", {"-c"}, kReport, "", 0, "hi\n"},
        Case{"MaxLineLengthAlone", {"-L"}, kReport, "", 0, "hi\n"},
        Case{"LinesAfterNoLines", {"--no-lines", "-l"}, "1 main.cpp\n", kHiTrace, 0, "hi\n"},
        Case{"NoLinesAfterLines", {"-l", "--no-lines"}, kReport, "", 0, "hi\n"},
        Case{"BundledLetters", {"-cl"}, "1 main.cpp\n", kHiTrace, 0, "hi\n"},
        Case{"AbbreviatedLongName", {"--lin"}, "1 main.cpp\n", kHiTrace, 0, "hi\n"},
        Case{"OperandIgnored", {"--lines", "extra"}, "1 main.cpp\n", kHiTrace, 0, "hi\n"},
        Case{"OperandsIgnored", {"-l", "-", "", "notes.txt"}, "1 main.cpp\n", kHiTrace, 0, "hi\n"},
        Case{"OptionsAfterDoubleDashIgnored",
             {"-l", "--", "-x", "--bogus"},
             "1 main.cpp\n",
             kHiTrace,
             0,
             "hi\n"},
        Case{"LinesAfterDoubleDashIgnored", {"--", "-l"}, kReport, "", 0, "hi\n"},
        Case{"AbbreviationsOfOtherCounts", {"--ch", "--w", "--b", "--m"}, kReport, "", 0, "hi\n"},
        Case{"NamesFileAccepted",
             {"--files0-from=-", "--files0-from=", "--files0-from", "names.lst",
              "--files0-from=a=b", "--files", "x"},
             kReport,
             "",
             0,
             "hi\n"}),
    testsupport::CaseName{});

// A failed open prints its message before the report and gives status 1 even when nothing is to be
// counted. A directory opens, so its error shows only when the line pass reads it: -l gives status
// 1, while no option or -lw gives 0. A missing file and a link loop differ in the message but
// share one trace line.
INSTANTIATE_TEST_SUITE_P(
    Failures, Conformance,
    ::testing::Values(
        Case{"MissingInput",
             {"-l"},
             "open main.cpp: no such file or directory\n" + kReport,
             T(kNoFile),
             1,
             "",
             Input::kMissing},
        Case{"MissingInputWithoutPass",
             {},
             "open main.cpp: no such file or directory\n" + kReport,
             "",
             1,
             "",
             Input::kMissing},
        Case{"DirectoryRead", {"-l"}, kReport, T(kDirectoryRead), 1, "", Input::kDirectory},
        // The text of each architecture's own number for the error.
        Case{"SymbolicLinkLoop",
             {"-l"},
             "open main.cpp: too many levels of symbolic links\n" + kReport,
             T(kNoFile),
             1,
             "",
             Input::kLoop},
        Case{"DirectoryWithoutPass", {}, kReport, "", 0, "", Input::kDirectory},
        Case{"DirectoryWithLinesAndWords", {"-lw"}, kReport, "", 0, "", Input::kDirectory}),
    testsupport::CaseName{});

// A rejected option is reported on standard output with the usage text and status 1. The empty
// trace is part of the check: for {"-l", "-x"}, the valid -l must not start a pass before -x is
// refused.
Case badFlag(std::string name, std::vector<std::string> args, const std::string& shown) {
  return Case{std::move(name), std::move(args), withUsage("Bad flag: " + shown), "", 1, "hi\n"};
}
// For messages that come without the usage text; the line feed is added here, so rows give the
// line without it.
Case plain(std::string name, std::vector<std::string> args, const std::string& line) {
  return Case{std::move(name), std::move(args), line + "\n", "", 1, "hi\n"};
}

// Messages repeat the option as typed, so --byt=1 is not shown as --bytes. In a bundle only the
// failing letter is shown: -cx gives "-x" and -c- gives "--". A whole two-byte letter stays
// together, but the cut E2 82 shows just E2. A separate value that is empty or starts with a dash
// is not taken for --files0-from, though the Counting rows accept both after an equals sign.
INSTANTIATE_TEST_SUITE_P(
    Diagnostics, Conformance,
    ::testing::Values(
        badFlag("ThreeDashes", {"---"}, "---"), badFlag("EmptyNameWithValue", {"--=x"}, "--=x"),
        badFlag("EmptyNameWithEmptyValue", {"--="}, "--="),
        badFlag("NoPrefixAlone", {"--no-"}, "--no-"), badFlag("AmbiguousPrefixL", {"--l"}, "--l"),
        badFlag("AmbiguousPrefixLi", {"--li"}, "--li"), badFlag("AmbiguousPrefixC", {"--c"}, "--c"),
        badFlag("UpperCaseLongName", {"--LINES"}, "--LINES"),
        badFlag("CorrectlySpelledNoMaxLineLength", {"--no-max-line-length"},
                "--no-max-line-length"),
        badFlag("ListOptionsWithTrailingLetter", {"--list-optionsx"}, "--list-optionsx"),
        badFlag("UnknownLetter", {"-x"}, "-x"),
        badFlag("UnknownLetterAfterLines", {"-l", "-x"}, "-x"),
        badFlag("UnknownLetterInBundle", {"-cx"}, "-x"), badFlag("DashInBundle", {"-c-"}, "--"),
        badFlag("EqualsInBundle", {"-c=1"}, "-="), badFlag("UpperCaseH", {"-H"}, "-H"),
        badFlag("UpperCaseC", {"-C"}, "-C"),
        badFlag("UnknownLetterBeforeHelpLetter", {"-xh"}, "-x"),
        badFlag("UnknownLetterBeforeHelp", {"-x", "--help"}, "-x"),
        badFlag("MultiByteLetter", {"-\xc3\xa9"}, "-\xc3\xa9"),
        badFlag("InvalidByteLetter", {"-\xff"}, "-\xff"),
        badFlag("CutMultiByteLetter", {"-\xe2\x82"}, "-\xe2"),
        plain("NamesFileWithoutValue", {"--files0-from"}, "Flag --files0-from requires argument!"),
        plain("NamesFileValueLooksLikeOption", {"--files0-from", "-x"},
              "Flag --files0-from requires argument!"),
        plain("NamesFileValueDash", {"--files0-from", "-"},
              "Flag --files0-from requires argument!"),
        plain("NamesFileValueDoubleDash", {"--files0-from", "--"},
              "Flag --files0-from requires argument!"),
        plain("NamesFileValueEmpty", {"--files0-from", ""},
              "Flag --files0-from requires argument!"),
        plain("AbbreviatedNamesFileWithoutValue", {"--files"}, "Flag --files requires argument!"),
        plain("BytesWithValue", {"--bytes=1"}, "Flag --bytes=1 doesn't want an argument!"),
        plain("AbbreviatedBytesWithValue", {"--byt=1"}, "Flag --byt=1 doesn't want an argument!"),
        plain("LinesWithEmptyValue", {"--lines="}, "Flag --lines= doesn't want an argument!"),
        plain("HelpWithValue", {"--help=x"}, "Flag --help=x doesn't want an argument!"),
        plain("VersionWithValue", {"--version=x"}, "Flag --version=x doesn't want an argument!")),
    testsupport::CaseName{});

// These rows leave the trace empty and the status 0. Help is taken in order: it wins before a bad
// letter, while the Diagnostics rows show a bad letter winning before it. The option list does not
// depend on order: it is found after -x, after "--", and even where --files0-from would look for
// its value, and it wins over the manual page on either side.
INSTANTIATE_TEST_SUITE_P(
    Requests, Conformance,
    ::testing::Values(
        Case{"Help", {"--help"}, usage("zindra") + "\n"},
        Case{"HelpLetter", {"-h"}, usage("zindra") + "\n"},
        Case{"HelpAbbreviated", {"--h"}, usage("zindra") + "\n"},
        Case{"HelpInBundle", {"-ch"}, usage("zindra") + "\n"},
        Case{"HelpBeforeUnknownLetter", {"-hx"}, usage("zindra") + "\n"},
        Case{"HelpBeforeUnknownOption", {"--help", "-x"}, usage("zindra") + "\n"},
        Case{"Version", {"--version"}, kVersion + "\n"},
        Case{"VersionAbbreviated", {"--v"}, kVersion + "\n"},
        Case{"ListOptions", {"--list-options"}, kOptionList},
        Case{"ListOptionsAbbreviated", {"--lis"}, kOptionList},
        Case{"ListOptionsWithValue", {"--list-options=x"}, kOptionList},
        Case{"ListOptionsAfterManualPage", {"--create-manpage", "--list-options"}, kOptionList},
        Case{"ListOptionsBeforeManualPage", {"--list-options", "--create-manpage"}, kOptionList},
        Case{"ListOptionsAfterUnknownLetter", {"-x", "--list-options"}, kOptionList},
        Case{"ListOptionsAfterDoubleDash", {"--", "--list-options"}, kOptionList},
        Case{"ListOptionsAsNamesFileValue", {"--files0-from", "--list-options"}, kOptionList}),
    testsupport::CaseName{});

// The manual page, with today's date on either side of the run.
struct PageCase {
  std::string name;
  // The whole argument vector with the program name first, unlike Case::args, because the page
  // prints a name taken from that first entry.
  std::vector<std::string> argv;
};

// The plain TEST further down can use the same suite name, since this one is registered under its
// instantiation prefix, as Requests/ManualPage.
class ManualPage : public ::testing::TestWithParam<PageCase> {};

TEST_P(ManualPage, WholePageWithNameAndDate) {
  TempDir dir;
  const std::vector<std::string>& argv = GetParam().argv;
  // The run may cross midnight, so the date is taken before and after it, and a page with either
  // one passes.
  const std::string before = utcDate();
  const RunResult r = runIn(dir, argv);
  const std::string after = utcDate();
  // Keeps what follows the last slash: "./PROG" gives "PROG", a name without a slash stays whole,
  // and "dir/" gives an empty string, as substr accepts a start equal to the length.
  const std::string name =
      argv[0].substr(argv[0].rfind('/') == std::string::npos ? 0 : argv[0].rfind('/') + 1);
  EXPECT_TRUE(r.out == manualPage(name, before) || r.out == manualPage(name, after)) << r.out;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

// A page request wins over an earlier --help or bad letter and is found after "--" too. --cr is
// the shortest abbreviation tried here, as --c is ambiguous. RequestAsProgramName has the request
// as its only entry and still gets a page, whereas --list-options in that place is not obeyed.
INSTANTIATE_TEST_SUITE_P(
    Requests, ManualPage,
    ::testing::Values(PageCase{"Request", {"zindra", "--create-manpage"}},
                      PageCase{"Abbreviated", {"zindra", "--cr"}},
                      PageCase{"WithValue", {"zindra", "--create-manpage=x"}},
                      PageCase{"AfterHelp", {"zindra", "--help", "--create-manpage"}},
                      PageCase{"AfterUnknownLetterAndDoubleDash",
                               {"zindra", "-x", "--", "--create-manpage"}},
                      PageCase{"RequestAsProgramName", {"--create-manpage"}},
                      PageCase{"NameAfterAbsolutePath", {"/usr/local/bin/PROG", "--cr"}},
                      PageCase{"NameAfterRelativePath", {"./PROG", "--cr"}},
                      PageCase{"EmptyNameAfterSlash", {"dir/", "--cr"}}),
    testsupport::CaseName{});

// UTC+14 and UTC-12 lie 26 hours apart, so at any moment at least one of
// them has another date than UTC: the page must show the zone's own.
TEST(ManualPage, DateIsTheLocalDateOfTheTimeZone) {
  TempDir dir;
  bool differed = false;
  // POSIX zone strings count hours west of UTC, so XST-14 lies 14 hours east and its offset here
  // is positive, while YST+12 lies west and is negative.
  for (const auto& [tz, offset] :
       {std::pair{"XST-14", 14 * 3600L}, std::pair{"YST+12", -12 * 3600L}}) {
    RunSetup setup;
    setup.env = baseEnvironment(tz);
    const std::string before = dateEastOfUtc(offset);
    const std::string page = runIn(dir, {"zindra", "--create-manpage"}, setup).out;
    const std::string after = dateEastOfUtc(offset);
    // Only the title line is compared, as that is where the date under test stands.
    const std::string line = page.substr(0, page.find('\n'));
    EXPECT_TRUE(line == titleLine("zindra", before) || line == titleLine("zindra", after))
        << tz << ": " << line;
    differed = differed || before != utcDate();
  }
  // Shows that the loop could tell local dates from UTC ones. At 05:00 UTC the eastern zone still
  // has the same date (19:00), but the western one is at 17:00 the day before.
  EXPECT_TRUE(differed) << "neither zone had another date than UTC";
}

TEST(ProgramName, TakenAfterTheLastSlash) {
  TempDir dir;
  for (const std::string argv0 : {"/usr/local/bin/PROG", "./PROG", "PROG", "a/b/"}) {
    // Nothing follows the last slash of "a/b/", so the usage text is expected with an empty name.
    const std::string name = argv0 == "a/b/" ? "" : "PROG";
    EXPECT_EQ(runIn(dir, {argv0, "-h"}).out, usage(name) + "\n") << argv0;
  }
}

TEST(ProgramName, ListingRequestAsProgramNameIsNotARequest) {
  TempDir dir;
  // The file holds one line feed, so the 0 in the report comes from a normal run with no option
  // chosen.
  dir.write("main.cpp", "a\n");
  const RunResult r = runIn(dir, {"--list-options"});
  EXPECT_EQ(r.out, "0 main.cpp\n");
  EXPECT_EQ(r.status, 0);
}

TEST(Streams, OpenFailureTraceAndReportComeInOrder) {
  TempDir dir;
  RunSetup setup;
  // With both streams merged into r.out, their relative order can be checked: the open message,
  // then the trace line, then the report. Output held back until exit could let the trace line
  // overtake the message. No main.cpp is written, which is what makes the open fail.
  setup.err = Stream::kMerged;
  const RunResult r = runIn(dir, {"zindra", "-l"}, setup);
  EXPECT_EQ(maskHeaders(r.out),
            "open main.cpp: no such file or directory\n" + T(kNoFile) + kReport);
}

TEST(Streams, TraceHeaderIsLocalTimeInTheTimeZoneOfTz) {
  TempDir dir;
  dir.write("main.cpp", "");
  // An empty main.cpp gives a single trace line, for the end of input, with rune 0 and size 0. The
  // fourth group is the hour.
  const std::regex header(R"(^(\d{4})/(\d\d)/(\d\d) (\d\d):(\d\d):(\d\d) 0, 0, )");
  // Returns -1 when no header matches, which the ASSERT_GE checks below turn into a failure. The
  // lambda returns an int, so it can use EXPECT but not ASSERT.
  auto hourIn = [&](const std::string& tz) {
    RunSetup setup;
    setup.env = baseEnvironment(tz);
    // Kept in a named string because the match results point into it.
    const std::string err = runIn(dir, {"zindra", "-l"}, setup).err;
    std::smatch m;
    EXPECT_TRUE(std::regex_search(err, m, header)) << err;
    return m.size() > 4 ? std::stoi(m[4].str()) : -1;
  };
  const int utc = hourIn("UTC0");
  const int east = hourIn("XST-9");
  ASSERT_GE(utc, 0);
  ASSERT_GE(east, 0);
  // The remainder handles the step past midnight: 20 in UTC becomes 29, and so 5 in the eastern
  // zone.
  EXPECT_EQ((utc + 9) % 24, east);
}

TEST(Streams, BrokenPipeEndsTheProcessEvenWhenIgnoredAtStart) {
  TempDir dir;
  dir.write("main.cpp", "hi\n");
  // An ignored SIGPIPE stays ignored across exec, and a write to the broken pipe would then merely
  // return EPIPE. Ending by the signal in that case requires the program to restore its default
  // action. Both streams are tried: --version writes to standard output, and -l writes its trace
  // to standard error.
  for (const bool ignored : {false, true}) {
    RunSetup toOut;
    toOut.out = Stream::kBrokenPipe;
    toOut.ignoreBrokenPipe = ignored;
    EXPECT_EQ(runIn(dir, {"zindra", "--version"}, toOut).signal, SIGPIPE);
    RunSetup toErr;
    toErr.err = Stream::kBrokenPipe;
    toErr.ignoreBrokenPipe = ignored;
    EXPECT_EQ(runIn(dir, {"zindra", "-l"}, toErr).signal, SIGPIPE);
  }
}

TEST(Streams, FailedWritesChangeNoStatus) {
  TempDir dir;
  dir.write("main.cpp", "hi\n");
  RunSetup setup;
  // Writes to the full device fail with ENOSPC. The expected statuses are those the same arguments
  // give with working streams: 0 for a count, 1 for a bad flag and 0 for help.
  setup.out = Stream::kDevFull;
  setup.err = Stream::kDevFull;
  EXPECT_EQ(runIn(dir, {"zindra", "-l"}, setup).status, 0);
  EXPECT_EQ(runIn(dir, {"zindra", "-x"}, setup).status, 1);
  EXPECT_EQ(runIn(dir, {"zindra", "--help"}, setup).status, 0);
}

}  // namespace
}  // namespace e2e
