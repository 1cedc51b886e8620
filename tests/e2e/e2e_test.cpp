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

namespace e2e {
namespace {

// Runs the built program on a main.cpp of a chosen kind and compares its output, trace and exit
// status exactly. Most tests are rows of a table: a Case goes through prepare, which sets up the
// directory, then through runIn, and the result is held against texts from expected.h. The
// separate tests further down use RunSetup for what a Case cannot describe, such as the time zone
// or where the streams lead. Timestamps differ from run to run, so a trace has to pass through
// maskHeaders before it is compared.
enum class Input { kFile, kMissing, kDirectory, kLoop };

// The tables fill these members by position, so their order matters, and a new member belongs at
// the end with a default. A row may stop early: Case{{"--version"}, kVersion + "\n"} expects an
// empty trace and status 0.
struct Case {
  std::vector<std::string> args;  // after the program name
  std::string out{};
  std::string err{};  // trace lines, each header written as "T "
  int status = 0;
  std::string content{};  // of main.cpp
  // With kFile, empty content still creates an empty main.cpp; a missing file has to be asked for
  // with kMissing.
  Input input = Input::kFile;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// Case. The brackets keep empty arguments visible: {"-l", ""} prints as "args: [-l] []".
void PrintTo(const Case& c, std::ostream* os) {
  *os << "args:";
  for (const auto& a : c.args) *os << " [" << a << "]";
}

// kMissing matches none of the branches, which leaves the directory without a main.cpp. The
// function returns void because the ASSERT macros leave it with a plain return.
void prepare(const TempDir& dir, Input input, const std::string& content) {
  if (input == Input::kFile) dir.write("main.cpp", content);
  if (input == Input::kDirectory) {
    ASSERT_EQ(::mkdir(dir.file("main.cpp").c_str(), 0755), 0);
  }
  if (input == Input::kLoop) {
    // The link's target is its own name, so resolving it never reaches a file and the open fails
    // with ELOOP.
    ASSERT_EQ(::symlink("main.cpp", dir.file("main.cpp").c_str()), 0);
  }
}

class Conformance : public ::testing::TestWithParam<Case> {};

TEST_P(Conformance, ExactOutputTraceAndStatus) {
  const Case& c = GetParam();
  TempDir dir;
  prepare(dir, c.input, c.content);
  // Case::args leaves the program name out, so it is put in front here; the usage texts in the
  // tables expect this same name.
  std::vector<std::string> argv{"zindra"};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  const RunResult r = runIn(dir, argv);
  // EXPECT instead of ASSERT lets one failing run report differences in all three results.
  EXPECT_EQ(r.out, c.out);
  EXPECT_EQ(maskHeaders(r.err), c.err);
  EXPECT_EQ(r.status, c.status);
}

// The report when no line feed was counted. A run without -l prints it too, even for "hi\n".
const std::string kReport = "0 main.cpp\n";

// 4095 letters and then a two-byte character across the first chunk edge.
Case straddlingChunkEdge() {
  std::string trace;
  for (int i = 0; i < 4095; ++i) trace += T("97, 1, <nil>");
  // The character's two bytes lie at offsets 4095 and 4096. A decoder that did not carry the first
  // byte over to the next chunk would trace 65533 with size 1 instead of 233 with size 2.
  trace += T("233, 2, <nil>") + T(kEof);
  return Case{{"-l"}, kReport, trace, 0, std::string(4095, 'a') + "\xc3\xa9"};
}

// More line feeds than four digits can count.
Case manyLineFeeds() {
  std::string trace;
  for (int i = 0; i < 12345; ++i) trace += T("10, 1, <nil>");
  return Case{{"-l"}, "12345 main.cpp\n", trace + T(kEof), 0, std::string(12345, '\n')};
}

// Line feeds are what counts: "a\nb" gives 1, "\r\n" counts once, and 11, 12, 8232 and 8233 add
// nothing. Undecodable bytes are traced one at a time as 65533 with size 1, while a real U+FFFD in
// the input has size 3. The string with a NUL needs its length, 1 + 2 + 4 = 7, or it would end at
// the first byte. Without -l there is no trace; of -l and --no-lines the later one wins.
INSTANTIATE_TEST_SUITE_P(
    Counting, Conformance,
    ::testing::Values(Case{{"-l"}, "1 main.cpp\n", kHiTrace, 0, "hi\n"},
                      Case{{"-l"}, kReport, T(kEof), 0, ""},
                      Case{{"-l"},
                           "1 main.cpp\n",
                           T("97, 1, <nil>") + T("10, 1, <nil>") + T("98, 1, <nil>") + T(kEof),
                           0,
                           "a\nb"},
                      Case{{"-l"},
                           "2 main.cpp\n",
                           T("120, 1, <nil>") + T("13, 1, <nil>") + T("10, 1, <nil>") +
                               T("121, 1, <nil>") + T("13, 1, <nil>") + T("10, 1, <nil>") + T(kEof),
                           0,
                           "x\r\ny\r\n"},
                      Case{{"-l"},
                           kReport,
                           T("65533, 1, <nil>") + T("65533, 3, <nil>") + T("65533, 1, <nil>") +
                               T("65533, 1, <nil>") + T(kEof),
                           0,
                           "\xff\xef\xbf\xbd\xe2\x82"},
                      Case{{"-l"},
                           kReport,
                           T("0, 1, <nil>") + T("233, 2, <nil>") + T("128512, 4, <nil>") + T(kEof),
                           0,
                           std::string("\0\xc3\xa9\xf0\x9f\x98\x80", 7)},
                      Case{{"-l"},
                           kReport,
                           T("11, 1, <nil>") + T("12, 1, <nil>") + T("8232, 3, <nil>") +
                               T("8233, 3, <nil>") + T(kEof),
                           0,
                           "\v\f\xe2\x80\xa8\xe2\x80\xa9"},
                      straddlingChunkEdge(), manyLineFeeds(),
                      Case{{"-l", "-c"}, "1 main.cpp\n", kHiTrace, 0, "hi\n"},
                      Case{{"-lL"}, "1 main.cpp\n", kHiTrace, 0, "hi\n"},
                      Case{{}, kReport, "", 0, "hi\n"}, Case{{"-lw"}, kReport, "", 0, "hi\n"},
                      Case{{"-lm"}, kReport, "", 0, "hi\n"}, Case{{"-c"}, kReport, "", 0, "hi\n"},
                      Case{{"-L"}, kReport, "", 0, "hi\n"},
                      Case{{"--no-lines", "-l"}, "1 main.cpp\n", kHiTrace, 0, "hi\n"},
                      Case{{"-l", "--no-lines"}, kReport, "", 0, "hi\n"},
                      Case{{"-cl"}, "1 main.cpp\n", kHiTrace, 0, "hi\n"},
                      Case{{"--lin"}, "1 main.cpp\n", kHiTrace, 0, "hi\n"},
                      Case{{"--lines", "extra"}, "1 main.cpp\n", kHiTrace, 0, "hi\n"},
                      Case{{"-l", "-", "", "notes.txt"}, "1 main.cpp\n", kHiTrace, 0, "hi\n"},
                      Case{{"-l", "--", "-x", "--bogus"}, "1 main.cpp\n", kHiTrace, 0, "hi\n"},
                      Case{{"--", "-l"}, kReport, "", 0, "hi\n"},
                      Case{{"--ch", "--w", "--b", "--m"}, kReport, "", 0, "hi\n"},
                      Case{{"--files0-from=-", "--files0-from=", "--files0-from", "names.lst",
                            "--files0-from=a=b", "--files", "x"},
                           kReport,
                           "",
                           0,
                           "hi\n"}));

// A failed open puts its message on standard output before the report and gives status 1 with or
// without -l. A directory opens without an error and fails at the read, so it shows up just in the
// run with -l; without it the status stays 0 and the trace empty.
INSTANTIATE_TEST_SUITE_P(
    Failures, Conformance,
    ::testing::Values(
        Case{{"-l"},
             "open main.cpp: no such file or directory\n" + kReport,
             T(kNoFile),
             1,
             "",
             Input::kMissing},
        Case{
            {}, "open main.cpp: no such file or directory\n" + kReport, "", 1, "", Input::kMissing},
        Case{{"-l"}, kReport, T(kDirectoryRead), 1, "", Input::kDirectory},
        // The text of each architecture's own number for the error.
        Case{{"-l"},
             "open main.cpp: too many levels of symbolic links\n" + kReport,
             T(kNoFile),
             1,
             "",
             Input::kLoop},
        Case{{}, kReport, "", 0, "", Input::kDirectory},
        Case{{"-lw"}, kReport, "", 0, "", Input::kDirectory}));

// A rejected flag ends the run before any counting: main.cpp is readable here, yet neither a trace
// nor a report is expected. `shown` is the flag as the message prints it, which can be shorter
// than the argument, as with "-cx" and "-x".
Case badFlag(std::vector<std::string> args, const std::string& shown) {
  return Case{std::move(args), withUsage("Bad flag: " + shown), "", 1, "hi\n"};
}
// For diagnostics that come without the usage text; otherwise the same expectations as in badFlag.
Case plain(std::vector<std::string> args, const std::string& line) {
  return Case{std::move(args), line + "\n", "", 1, "hi\n"};
}

// An abbreviation has to fit a single option: "--li" could be --lines or --list-options and is
// refused, while the Counting rows accept "--lin". In a group of short flags the first bad one is
// shown alone, as a whole character if it decodes ("-\xc3\xa9") and as one byte if not ("-\xe2").
// The first problem from the left decides, so "-xh" is a bad flag and not a request for help. A
// separate value for --files0-from may be neither empty nor start with a dash.
INSTANTIATE_TEST_SUITE_P(
    Diagnostics, Conformance,
    ::testing::Values(badFlag({"---"}, "---"), badFlag({"--=x"}, "--=x"), badFlag({"--="}, "--="),
                      badFlag({"--no-"}, "--no-"), badFlag({"--l"}, "--l"),
                      badFlag({"--li"}, "--li"), badFlag({"--c"}, "--c"),
                      badFlag({"--LINES"}, "--LINES"),
                      badFlag({"--no-max-line-length"}, "--no-max-line-length"),
                      badFlag({"--list-optionsx"}, "--list-optionsx"), badFlag({"-x"}, "-x"),
                      badFlag({"-l", "-x"}, "-x"), badFlag({"-cx"}, "-x"), badFlag({"-c-"}, "--"),
                      badFlag({"-c=1"}, "-="), badFlag({"-H"}, "-H"), badFlag({"-C"}, "-C"),
                      badFlag({"-xh"}, "-x"), badFlag({"-x", "--help"}, "-x"),
                      badFlag({"-\xc3\xa9"}, "-\xc3\xa9"), badFlag({"-\xff"}, "-\xff"),
                      badFlag({"-\xe2\x82"}, "-\xe2"),
                      plain({"--files0-from"}, "Flag --files0-from requires argument!"),
                      plain({"--files0-from", "-x"}, "Flag --files0-from requires argument!"),
                      plain({"--files0-from", "-"}, "Flag --files0-from requires argument!"),
                      plain({"--files0-from", "--"}, "Flag --files0-from requires argument!"),
                      plain({"--files0-from", ""}, "Flag --files0-from requires argument!"),
                      plain({"--files"}, "Flag --files requires argument!"),
                      plain({"--bytes=1"}, "Flag --bytes=1 doesn't want an argument!"),
                      plain({"--byt=1"}, "Flag --byt=1 doesn't want an argument!"),
                      plain({"--lines="}, "Flag --lines= doesn't want an argument!"),
                      plain({"--help=x"}, "Flag --help=x doesn't want an argument!"),
                      plain({"--version=x"}, "Flag --version=x doesn't want an argument!")));

// Help takes effect where it stands, so "-hx" prints the usage although "-xh" is refused. The
// option list is found anywhere: after a bad flag, after "--", in the place of a flag's value, and
// on either side of --create-manpage.
INSTANTIATE_TEST_SUITE_P(
    Requests, Conformance,
    ::testing::Values(Case{{"--help"}, usage("zindra") + "\n"},
                      Case{{"-h"}, usage("zindra") + "\n"}, Case{{"--h"}, usage("zindra") + "\n"},
                      Case{{"-ch"}, usage("zindra") + "\n"}, Case{{"-hx"}, usage("zindra") + "\n"},
                      Case{{"--help", "-x"}, usage("zindra") + "\n"},
                      Case{{"--version"}, kVersion + "\n"}, Case{{"--v"}, kVersion + "\n"},
                      Case{{"--list-options"}, kOptionList}, Case{{"--lis"}, kOptionList},
                      Case{{"--list-options=x"}, kOptionList},
                      Case{{"--create-manpage", "--list-options"}, kOptionList},
                      Case{{"--list-options", "--create-manpage"}, kOptionList},
                      Case{{"-x", "--list-options"}, kOptionList},
                      Case{{"--", "--list-options"}, kOptionList},
                      Case{{"--files0-from", "--list-options"}, kOptionList}));

// The manual page, with today's date on either side of the run.
class ManualPage : public ::testing::TestWithParam<std::vector<std::string>> {};

// The page's name is the part of argv[0] after its last slash, and the parameter is the whole
// argument vector, program name included.
TEST_P(ManualPage, WholePageWithNameAndDate) {
  TempDir dir;
  const std::vector<std::string>& argv = GetParam();
  // The run may cross midnight, so the date is taken on both sides of it and a page with either
  // one is accepted.
  const std::string before = utcDate();
  const RunResult r = runIn(dir, argv);
  const std::string after = utcDate();
  // For "dir/" the slash is at 3 and the substring from 4 is empty, so the page is expected to
  // have an empty name.
  const std::string name =
      argv[0].substr(argv[0].rfind('/') == std::string::npos ? 0 : argv[0].rfind('/') + 1);
  EXPECT_TRUE(r.out == manualPage(name, before) || r.out == manualPage(name, after)) << r.out;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

// Neither --help, a bad flag nor "--" in front keeps the page from being made. The row with a
// single element has the request as argv[0] itself and still expects the page, under the name
// "--create-manpage"; --list-options in that place is not a request, as a ProgramName test below
// shows.
INSTANTIATE_TEST_SUITE_P(
    Requests, ManualPage,
    ::testing::Values(std::vector<std::string>{"zindra", "--create-manpage"},
                      std::vector<std::string>{"zindra", "--cr"},
                      std::vector<std::string>{"zindra", "--create-manpage=x"},
                      std::vector<std::string>{"zindra", "--help", "--create-manpage"},
                      std::vector<std::string>{"zindra", "-x", "--", "--create-manpage"},
                      std::vector<std::string>{"--create-manpage"},
                      std::vector<std::string>{"/usr/local/bin/PROG", "--cr"},
                      std::vector<std::string>{"./PROG", "--cr"},
                      std::vector<std::string>{"dir/", "--cr"}));

// UTC+14 and UTC-12 lie 26 hours apart, so at any moment at least one of
// them has another date than UTC: the page must show the zone's own.
TEST(ManualPage, DateIsTheLocalDateOfTheTimeZone) {
  TempDir dir;
  // Guards against an empty success: if both zones shared UTC's date, a program that printed the
  // UTC date would pass as well.
  bool differed = false;
  // The sign in a POSIX TZ string is reversed: "XST-14" lies 14 hours east of UTC, so its offset
  // is +50400 seconds, and "YST+12" lies west with -43200.
  for (const auto& [tz, offset] :
       {std::pair{"XST-14", 14 * 3600L}, std::pair{"YST+12", -12 * 3600L}}) {
    RunSetup setup;
    setup.env = baseEnvironment(tz);
    const std::string before = dateEastOfUtc(offset);
    const std::string page = runIn(dir, {"zindra", "--create-manpage"}, setup).out;
    const std::string after = dateEastOfUtc(offset);
    // The date stands in the title line, so the rest of the page is left to the test above.
    const std::string line = page.substr(0, page.find('\n'));
    EXPECT_TRUE(line == titleLine("zindra", before) || line == titleLine("zindra", after))
        << tz << ": " << line;
    // At 05:00 UTC the eastern zone reads 19:00 on the same day and the western one 17:00 on the
    // day before, so the second round sets the flag.
    differed = differed || before != utcDate();
  }
  EXPECT_TRUE(differed) << "neither zone had another date than UTC";
}

// "a/b/" ends in a slash, which leaves an empty name and a usage text that begins "Usage of :".
TEST(ProgramName, TakenAfterTheLastSlash) {
  TempDir dir;
  for (const std::string argv0 : {"/usr/local/bin/PROG", "./PROG", "PROG", "a/b/"}) {
    const std::string name = argv0 == "a/b/" ? "" : "PROG";
    EXPECT_EQ(runIn(dir, {argv0, "-h"}).out, usage(name) + "\n") << argv0;
  }
}

// With no arguments after the program name this is a plain run without -l, hence the 0 although
// main.cpp holds a line feed.
TEST(ProgramName, ListingRequestAsProgramNameIsNotARequest) {
  TempDir dir;
  dir.write("main.cpp", "a\n");
  const RunResult r = runIn(dir, {"--list-options"});
  EXPECT_EQ(r.out, "0 main.cpp\n");
  EXPECT_EQ(r.status, 0);
}

// The open message and the report go to standard output and the trace to standard error. Merged,
// they keep this order only if the message is written out before the trace; left in a buffer until
// exit, it would come after it. No main.cpp is written, so that the open fails.
TEST(Streams, OpenFailureTraceAndReportComeInOrder) {
  TempDir dir;
  RunSetup setup;
  setup.err = Stream::kMerged;
  const RunResult r = runIn(dir, {"zindra", "-l"}, setup);
  EXPECT_EQ(maskHeaders(r.out),
            "open main.cpp: no such file or directory\n" + T(kNoFile) + kReport);
}

TEST(Streams, TraceHeaderIsLocalTimeInTheTimeZoneOfTz) {
  TempDir dir;
  dir.write("main.cpp", "");
  // An empty input makes the end-of-input line the first one, which the "0, 0, " after the header
  // matches. Group 4 is the hour.
  const std::regex header(R"(^(\d{4})/(\d\d)/(\d\d) (\d\d):(\d\d):(\d\d) 0, 0, )");
  auto hourIn = [&](const std::string& tz) {
    RunSetup setup;
    setup.env = baseEnvironment(tz);
    const std::string err = runIn(dir, {"zindra", "-l"}, setup).err;
    std::smatch m;
    EXPECT_TRUE(std::regex_search(err, m, header)) << err;
    // Without a match there is no group 4 to convert; the -1 then stops the test at the ASSERT_GE
    // lines, before the comparison.
    return m.size() > 4 ? std::stoi(m[4].str()) : -1;
  };
  const int utc = hourIn("UTC0");
  const int east = hourIn("XST-9");
  ASSERT_GE(utc, 0);
  ASSERT_GE(east, 0);
  // The remainder takes care of midnight: 20 in UTC is 29 % 24 = 5 in the zone nine hours east.
  EXPECT_EQ((utc + 9) % 24, east);
}

TEST(Streams, BrokenPipeEndsTheProcessEvenWhenIgnoredAtStart) {
  TempDir dir;
  dir.write("main.cpp", "hi\n");
  // An ignored signal stays ignored across exec. In the second round the failing write alone would
  // therefore not end the process, and the program itself has to see to it that it dies of
  // SIGPIPE.
  for (const bool ignored : {false, true}) {
    RunSetup toOut;
    toOut.out = Stream::kBrokenPipe;
    toOut.ignoreBrokenPipe = ignored;
    // --version writes to standard output and -l writes its trace to standard error, so the two
    // runs cover both streams.
    EXPECT_EQ(runIn(dir, {"zindra", "--version"}, toOut).signal, SIGPIPE);
    RunSetup toErr;
    toErr.err = Stream::kBrokenPipe;
    toErr.ignoreBrokenPipe = ignored;
    EXPECT_EQ(runIn(dir, {"zindra", "-l"}, toErr).signal, SIGPIPE);
  }
}

// Writes to a full device fail without a signal, unlike those to a broken pipe. The status still
// depends on the flags and the input alone: 1 for the bad flag, 0 for the others.
TEST(Streams, FailedWritesChangeNoStatus) {
  TempDir dir;
  dir.write("main.cpp", "hi\n");
  RunSetup setup;
  setup.out = Stream::kDevFull;
  setup.err = Stream::kDevFull;
  EXPECT_EQ(runIn(dir, {"zindra", "-l"}, setup).status, 0);
  EXPECT_EQ(runIn(dir, {"zindra", "-x"}, setup).status, 1);
  EXPECT_EQ(runIn(dir, {"zindra", "--help"}, setup).status, 0);
}

}  // namespace
}  // namespace e2e
