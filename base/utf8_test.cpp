/*
 * Runs the decoder over two tables and a few counts. One table gives the rune and size decoded at
 * the front of a byte string, the other whether a possibly incomplete string already settles its
 * first rune. The counts then check that decoding moves on correctly from one rune to the next.
 */
#include "base/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace base {
namespace {

struct DecodeCase {
  std::string bytes;
  int32_t rune;
  int size;
};

class Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, FirstCharacter) {
  const auto& c = GetParam();
  // Strings under four bytes take decodeRune's padded path; the four-byte ones are decoded in
  // place.
  const Decoded d = decodeRune(asBytes(c.bytes));
  EXPECT_EQ(d.rune, c.rune);
  EXPECT_EQ(d.size, c.size);
}

// C2 80 is the smallest two-byte form: (0xC2 & 0x1F) << 6 gives 0x80. EF BF BD is a genuine
// U+FFFD, told from an invalid byte only by its size of 3.
INSTANTIATE_TEST_SUITE_P(
    Table, Decode,
    ::testing::Values(
        DecodeCase{std::string(1, '\0'), 0, 1}, DecodeCase{"\x7f", 127, 1},
        DecodeCase{"\xc2\x80", 0x80, 2}, DecodeCase{"\xdf\xbf", 0x7FF, 2},
        DecodeCase{"\xe0\xa0\x80", 0x800, 3}, DecodeCase{"\xef\xbf\xbd", 0xFFFD, 3},
        DecodeCase{"\xf0\x90\x80\x80", 0x10000, 4}, DecodeCase{"\xf4\x8f\xbf\xbf", 0x10FFFF, 4},
        // Overlong forms, surrogates, values above U+10FFFF, stray and cut sequences.
        DecodeCase{"\xc0\x80", 0xFFFD, 1}, DecodeCase{"\xc1\xbf", 0xFFFD, 1},
        DecodeCase{"\xe0\x9f\xbf", 0xFFFD, 1}, DecodeCase{"\xf0\x8f\xbf\xbf", 0xFFFD, 1},
        DecodeCase{"\xed\xa0\x80", 0xFFFD, 1}, DecodeCase{"\xf4\x90\x80\x80", 0xFFFD, 1},
        DecodeCase{"\xf5\x80\x80\x80", 0xFFFD, 1}, DecodeCase{"\xff", 0xFFFD, 1},
        DecodeCase{"\x80", 0xFFFD, 1}, DecodeCase{"\xe2\x82", 0xFFFD, 1},
        DecodeCase{"\xe2\x82(", 0xFFFD, 1}, DecodeCase{"\xf0\x9f\x98", 0xFFFD, 1},
        // A cut sequence followed by a lead byte: the lead starts the next rune.
        DecodeCase{"\xe2\x82\xc3\xa9", 0xFFFD, 1}, DecodeCase{"\xe2\x82\xc3", 0xFFFD, 1},
        DecodeCase{"\xf0\x9f\x98\xf0", 0xFFFD, 1}, DecodeCase{"\xf0\x9f\xe2\x82", 0xFFFD, 1}));

struct DecidesCase {
  std::string bytes;
  bool decides;
};

class Decides : public ::testing::TestWithParam<DecidesCase> {};

TEST_P(Decides, OnlyWhenMoreInputCouldNotChangeTheRune) {
  EXPECT_EQ(decidesRune(asBytes(GetParam().bytes)), GetParam().decides) << GetParam().bytes;
}

// E2 82 stays open because a third byte could complete it, while E0 80 is settled: after E0 the
// second byte must be at least A0.
INSTANTIATE_TEST_SUITE_P(
    Table, Decides,
    ::testing::Values(DecidesCase{"", false}, DecidesCase{"a", true}, DecidesCase{"\xc3", false},
                      DecidesCase{"\xc3\xa9", true}, DecidesCase{"\xe2\x82", false},
                      DecidesCase{"\xe0\x80", true}, DecidesCase{"\xed\xa0", true},
                      DecidesCase{"\xf0", false}, DecidesCase{"\xf0\x9f\x98", false},
                      DecidesCase{"\xf4\x90", true}, DecidesCase{"\xe2(", true},
                      DecidesCase{"\x80", true}, DecidesCase{"\xff", true}));

TEST(CountRunes, InvalidBytesCountOneEach) {
  EXPECT_EQ(countRunes(""), 0u);
  EXPECT_EQ(countRunes("-L, --max"), 9u);
  // Two whole characters, then FF, E2 and 82 as one each: 2 + 3 = 5.
  EXPECT_EQ(countRunes("\xc3\xa9\xe2\x82\xac\xff\xe2\x82"), 5u);
}

}  // namespace
}  // namespace base
