// The program's fixed texts as users see them, and helpers to compare
// trace output whose timestamps vary.
#pragma once

#include <ctime>
#include <regex>
#include <string>

#include "cmd/zindra/identity.h"

namespace e2e {

// Spells out the program's texts in full and leaves open what varies: the program name, the date
// and the version. The longer texts build on the shorter ones, withUsage on usage and manualPage
// on titleLine. For traces, T builds the expected line and maskHeaders brings the real output into
// the same form, so the two must agree on the "T " mark. Apart from the version, nothing is taken
// from the program, so a changed option has to be entered separately in the usage, the option list
// and the manual page.
inline std::string usage(const std::string& name) {
  return "Usage of " + name +
         ":\n"
         "\n"
         "Options:\n"
         "  -c, --bytes            print the byte count\n"
         "  --no-bytes             exclude the byte count\n"
         "  -m, --chars            print the character counts\n"
         "  --no-chars             exlude the character counts\n"
         "  -l, --lines            print the newline count\n"
         "  --no-lines             exclude the newline count\n"
         "  --files0-from=         read input from the files specified by NUL-terminated names "
         "in file; If file is '-' the read names from standard input\n"
         "  -L, --max-line-length  print the maximum line length of the input\n"
         "  --no-max-line-lenght   exclude the maximum line length\n"
         "  -w, --words            print the word count\n"
         "  --no-words             exclude the word count\n"
         "  -h, --help             Show usage message\n"
         "  --version              Show version\n";
}

// The usage text, two empty lines and the diagnostic line.
inline std::string withUsage(const std::string& line) {
  // usage ends in a line feed of its own, so the two added here show as empty lines. The name is
  // fixed, which makes this fit only runs whose program name is zindra.
  return usage("zindra") + "\n\n" + line + "\n";
}

// Long names in the order of the usage text, without short forms or the "=" of --files0-from.
// --list-options and --create-manpage are accepted by the program but not listed.
inline const std::string kOptionList =
    "--bytes\n--no-bytes\n--chars\n--no-chars\n--lines\n--no-lines\n--files0-from\n"
    "--max-line-length\n--no-max-line-lenght\n--words\n--no-words\n--help\n--version\n";

// The version as the program shows it, from the build.
inline const std::string kVersion(zindra::kVersion);

// The manual page's title line.
inline std::string titleLine(const std::string& name, const std::string& date) {
  // The first raw string closes the date and opens the version, the second closes the version and
  // adds an empty last field. There is no line feed at the end, so the result can be compared with
  // a line cut out of the page.
  return ".TH \"" + name + "\" 1 \"" + date + R"(" ")" + kVersion + R"(" "")";
}

// The name appears three times: in the title, under NAME and under SYNOPSIS. "\\-" is a backslash
// and a dash in the output, the roff form of a minus sign; dashes inside an option's name stay
// bare.
inline std::string manualPage(const std::string& name, const std::string& date) {
  return titleLine(name, date) +
         "\n"
         ".SH NAME\n" +
         name +
         "\n"
         ".SH SYNOPSIS\n" +
         name +
         "  [\\-c|\\-\\-bytes] [\\-\\-no-bytes] [\\-m|\\-\\-chars] [\\-\\-no-chars] "
         "[\\-l|\\-\\-lines] [\\-\\-no-lines] [\\-\\-files0-from ] [\\-L|\\-\\-max-line-length] "
         "[\\-\\-no-max-line-lenght] [\\-w|\\-\\-words] [\\-\\-no-words] [\\-h|\\-\\-help] "
         "[\\-\\-version]\n"
         ".SH DESCRIPTION\n"
         "To add a description to your program, define options::programDescription.\n"
         ".PP\n"
         "If you want paragraphs, just use two newlines in a row, like latex.\n"
         "\n"
         ".SH OPTIONS\n"
         ".TP\n\\-c,\\-\\-bytes\nprint the byte count\n"
         ".TP\n\\-\\-no-bytes\nexclude the byte count\n"
         ".TP\n\\-m,\\-\\-chars\nprint the character counts\n"
         ".TP\n\\-\\-no-chars\nexlude the character counts\n"
         ".TP\n\\-l,\\-\\-lines\nprint the newline count\n"
         ".TP\n\\-\\-no-lines\nexclude the newline count\n"
         ".TP\n\\-\\-files0-from \nread input from the files specified by NUL-terminated names "
         "in file; If file is '-' the read names from standard input\n"
         ".TP\n\\-L,\\-\\-max-line-length\nprint the maximum line length of the input\n"
         ".TP\n\\-\\-no-max-line-lenght\nexclude the maximum line length\n"
         ".TP\n\\-w,\\-\\-words\nprint the word count\n"
         ".TP\n\\-\\-no-words\nexclude the word count\n"
         ".TP\n\\-h,\\-\\-help\nShow usage message\n"
         ".TP\n\\-\\-version\nShow version\n";
}

// These three messages have neither header nor line feed; T adds both. Rune and size are 0 because
// no character was read.
inline const std::string kEof = R"(0, 0, &quorvel::MessageError{s:"EOF"})";
// Expected after any failed open, be it a missing file, a link loop or a lack of permission; the
// actual cause appears just on standard output.
inline const std::string kNoFile = R"(0, 0, &quorvel::MessageError{s:"invalid argument"})";
// The error number is in hexadecimal: 0x15 is 21, EISDIR on Linux.
inline const std::string kDirectoryRead =
    R"(0, 0, &quorvel::PathError{Op:"read", Path:"main.cpp", Err:0x15})";

// One trace line with its header masked.
inline std::string T(const std::string& message) { return "T " + message + "\n"; }

// The trace of "hi\n".
inline const std::string kHiTrace =
    T("104, 1, <nil>") + T("105, 1, <nil>") + T("10, 1, <nil>") + T(kEof);

// Replaces every trace header ("YYYY/MM/DD hh:mm:ss ") at a line start by "T ".
inline std::string maskHeaders(const std::string& text) {
  // The group keeps the line feed before a header, and "$1" puts it back, so lines are not joined.
  // "2026/03/05 12:04:05 10, 1, <nil>" becomes "T 10, 1, <nil>"; a header of another shape stays
  // as it is and makes the comparison fail.
  static const std::regex header(R"((^|\n)\d{4}/\d\d/\d\d \d\d:\d\d:\d\d )");
  return std::regex_replace(text, header, "$1T ");
}

// Today's date as the manual page writes it, in the zone `offset` seconds
// east of UTC.
inline std::string dateEastOfUtc(long offset) {
  // A table of its own keeps the month names English in any locale.
  static const char* const months[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};
  // Shifting the clock and then reading it as UTC gives the zone's date without touching this
  // process's TZ: 20:00 on March 5 plus 50400 seconds is 10:00 on March 6.
  const time_t now = ::time(nullptr) + offset;
  std::tm tm{};
  gmtime_r(&now, &tm);
  // The day has no leading zero, as in "March 5, 2026"; tm_year counts from 1900.
  return std::string(months[tm.tm_mon]) + " " + std::to_string(tm.tm_mday) + ", " +
         std::to_string(tm.tm_year + 1900);
}

inline std::string utcDate() { return dateEastOfUtc(0); }

}  // namespace e2e
