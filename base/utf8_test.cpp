/*
 * Runs the UTF-8 decoder over tables of byte strings. The Decode rows give the rune and size
 * expected of the first character, the Decides rows tell whether a prefix already settles it, and
 * the last test counts characters over whole strings. Several rows stand on either side of a limit
 * in the lead-byte table, so a bound moved by one shows up as a named case.
 */
#include "base/utf8.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"

namespace base {
namespace {

struct DecodeCase {
  std::string name;
  // Holds its own length, so it can carry a NUL. The Nul row builds it from a count, since the
  // literal "\0" would convert to an empty string, which decodeRune must not be given.
  std::string bytes;
  int32_t rune;
  // Tells a refused byte from a real U+FFFD: both give rune 0xFFFD, but the refused byte has size
  // 1 and the encoded character size 3.
  int size;
};

class Decode : public ::testing::TestWithParam<DecodeCase> {};

// Rows shorter than four bytes take the padded path of decodeRune. For E2 82 the third byte read
// is a padding NUL, no continuation, so the result is U+FFFD of size 1.
TEST_P(Decode, FirstCharacter) {
  const auto& c = GetParam();
  const Decoded d = decodeRune(asBytes(c.bytes));
  EXPECT_EQ(d.rune, c.rune);
  EXPECT_EQ(d.size, c.size);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Decode,
    ::testing::Values(DecodeCase{"Nul", std::string(1, '\0'), 0, 1},
                      DecodeCase{"LastAscii", "\x7f", 127, 1},
                      DecodeCase{"FirstTwoByte", "\xc2\x80", 0x80, 2},
                      DecodeCase{"LastTwoByte", "\xdf\xbf", 0x7FF, 2},
                      DecodeCase{"FirstThreeByte", "\xe0\xa0\x80", 0x800, 3},
                      DecodeCase{"ReplacementCharacter", "\xef\xbf\xbd", 0xFFFD, 3},
                      DecodeCase{"FirstFourByte", "\xf0\x90\x80\x80", 0x10000, 4},
                      DecodeCase{"LastRune", "\xf4\x8f\xbf\xbf", 0x10FFFF, 4},
                      // Overlong forms, surrogates, values above U+10FFFF, stray and cut sequences.
                      DecodeCase{"OverlongTwoByteNul", "\xc0\x80", 0xFFFD, 1},
                      DecodeCase{"OverlongTwoByteLast", "\xc1\xbf", 0xFFFD, 1},
                      DecodeCase{"OverlongThreeByte", "\xe0\x9f\xbf", 0xFFFD, 1},
                      DecodeCase{"OverlongFourByte", "\xf0\x8f\xbf\xbf", 0xFFFD, 1},
                      DecodeCase{"Surrogate", "\xed\xa0\x80", 0xFFFD, 1},
                      DecodeCase{"AboveLastRune", "\xf4\x90\x80\x80", 0xFFFD, 1},
                      DecodeCase{"LeadAboveF4", "\xf5\x80\x80\x80", 0xFFFD, 1},
                      DecodeCase{"ByteFF", "\xff", 0xFFFD, 1},
                      DecodeCase{"StrayContinuation", "\x80", 0xFFFD, 1},
                      DecodeCase{"CutThreeByteAtEnd", "\xe2\x82", 0xFFFD, 1},
                      DecodeCase{"CutThreeByteBeforeAscii", "\xe2\x82(", 0xFFFD, 1},
                      DecodeCase{"CutFourByteAtEnd", "\xf0\x9f\x98", 0xFFFD, 1},
                      // A cut sequence followed by a lead byte: the lead starts the next rune.
                      DecodeCase{"CutThreeByteBeforeTwoByte", "\xe2\x82\xc3\xa9", 0xFFFD, 1},
                      DecodeCase{"CutThreeByteBeforeCutTwoByte", "\xe2\x82\xc3", 0xFFFD, 1},
                      DecodeCase{"CutFourByteBeforeFourByteLead", "\xf0\x9f\x98\xf0", 0xFFFD, 1},
                      DecodeCase{"CutFourByteBeforeCutThreeByte", "\xf0\x9f\xe2\x82", 0xFFFD, 1}),
    testsupport::CaseName{});

struct DecidesCase {
  std::string name;
  std::string bytes;
  // True both for a whole valid sequence and for a prefix that no further byte can make valid.
  bool decides;
};

class Decides : public ::testing::TestWithParam<DecidesCase> {};

TEST_P(Decides, OnlyWhenMoreInputCouldNotChangeTheRune) {
  EXPECT_EQ(decidesRune(asBytes(GetParam().bytes)), GetParam().decides) << GetParam().bytes;
}

// E0 80 is decided after two bytes because E0 needs a second byte of at least A0. F0 9F 98 is not,
// as a fourth byte could still complete it.
INSTANTIATE_TEST_SUITE_P(Table, Decides,
                         ::testing::Values(DecidesCase{"Empty", "", false},
                                           DecidesCase{"Ascii", "a", true},
                                           DecidesCase{"TwoByteLeadAlone", "\xc3", false},
                                           DecidesCase{"WholeTwoByte", "\xc3\xa9", true},
                                           DecidesCase{"CutThreeByte", "\xe2\x82", false},
                                           DecidesCase{"OverlongThreeBytePrefix", "\xe0\x80", true},
                                           DecidesCase{"SurrogatePrefix", "\xed\xa0", true},
                                           DecidesCase{"FourByteLeadAlone", "\xf0", false},
                                           DecidesCase{"CutFourByte", "\xf0\x9f\x98", false},
                                           DecidesCase{"AboveLastRunePrefix", "\xf4\x90", true},
                                           DecidesCase{"LeadBeforeAscii", "\xe2(", true},
                                           DecidesCase{"StrayContinuation", "\x80", true},
                                           DecidesCase{"ByteFF", "\xff", true}),
                         testsupport::CaseName{});

TEST(CountRunes, InvalidBytesCountOneEach) {
  EXPECT_EQ(countRunes(""), 0u);
  EXPECT_EQ(countRunes("-L, --max"), 9u);
  // Counts C3 A9, E2 82 AC and FF as one each, then the cut E2 82 as two single bytes: five.
  EXPECT_EQ(countRunes("\xc3\xa9\xe2\x82\xac\xff\xe2\x82"), 5u);
}

}  // namespace
}  // namespace base
