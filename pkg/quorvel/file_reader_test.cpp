/*
 * Drives the reader over a scripted input and compares its runes, sizes and final error with a
 * decode of the same bytes in one piece. The script is shared state reached through script(), so a
 * test resets it first, then sets the input and the faults, and then drains the reader up to its
 * first error. The tests vary where reads are cut, where calls are interrupted and where a read
 * fails, and also check how an input is opened and closed.
 */
#include "pkg/quorvel/file_reader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "base/utf8.h"
#include "pkg/quorvel/scripted_io.h"

namespace quorvel {
namespace {

using testing::resetScript;
using testing::script;
using testing::ScriptedIo;

using Runes = std::vector<std::pair<int32_t, int>>;

// Every kind of character, and bytes that cannot form one, in one text.
const std::string kMixed =
    "ab\n\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xff\xc3(\xe2\x82\n\xed\xa0\x80\xf4\x90\x80\x80"
    "\xc0\xaf\xef\xbf\xbd\x80x";

// kMixed is 32 bytes long, which divides the 4096-byte buffer, so cuts at full buffers fall
// between two copies of it. The shorter read sizes in the tests are what move cuts into the middle
// of a character.
std::string longMixed() {
  std::string text;
  while (text.size() < 3 * kBufferSize) text += kMixed;
  return text;
}

// The reference result: with all bytes in view at once, no character is ever split by a read. The
// loop ends because each step drops the bytes just decoded.
Runes decodeWhole(const std::string& text) {
  Runes runes;
  auto bytes = base::asBytes(text);
  while (!bytes.empty()) {
    const auto d = base::decodeRune(bytes);
    runes.emplace_back(d.rune, d.size);
    bytes = bytes.subspan(static_cast<size_t>(d.size));
  }
  return runes;
}

struct Drained {
  Runes runes;
  Error end;
};

// Collects runes up to the first error, which is kept apart in `end`. The failing read must carry
// rune 0 and size 0, so it cannot be taken for a character. A null file is allowed.
Drained drain(InputFile* file) {
  FileReader reader(file);
  Drained d;
  for (;;) {
    const RuneRead r = reader.ReadRune();
    if (IsError(r.error)) {
      EXPECT_EQ(r.rune, 0);
      EXPECT_EQ(r.size, 0);
      d.end = r.error;
      return d;
    }
    d.runes.emplace_back(r.rune, r.size);
  }
}

Drained drainScripted() {
  auto opened = InputFile::Open(ScriptedIo(), "main.cpp");
  EXPECT_TRUE(std::holds_alternative<InputFile>(opened));
  return drain(&std::get<InputFile>(opened));
}

bool isEof(const Error& e) {
  const auto* m = std::get_if<MessageError>(&e);
  return m != nullptr && m->s == "EOF";
}

class ReadSplits : public ::testing::TestWithParam<std::vector<size_t>> {};

TEST_P(ReadSplits, RunesAreThoseOfAOnePieceDecode) {
  resetScript();
  script().input = longMixed();
  script().readSizes = GetParam();
  const Drained d = drainScripted();
  EXPECT_EQ(d.runes, decodeWhole(script().input));
  EXPECT_TRUE(isEof(d.end));
  for (const size_t room : script().requests) EXPECT_LE(room, kBufferSize);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReadSplits,
                         ::testing::Values(std::vector<size_t>{1}, std::vector<size_t>{2},
                                           std::vector<size_t>{3}, std::vector<size_t>{5},
                                           std::vector<size_t>{7}, std::vector<size_t>{4095},
                                           std::vector<size_t>{1, 2, 3, 4},
                                           std::vector<size_t>{4093, 1, 1, 1},
                                           std::vector<size_t>{}));

TEST(FileReader, SplitInsideEveryMultiByteCharacterDecodesWhole) {
  const std::string text = "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80";
  for (size_t cut = 1; cut < text.size(); ++cut) {
    resetScript();
    script().input = text;
    script().readSizes = {cut, text.size()};
    EXPECT_EQ(drainScripted().runes, (Runes{{233, 2}, {8364, 3}, {128512, 4}})) << cut;
  }
}

TEST(FileReader, CharacterAcrossTheChunkEdgeDecodesOnce) {
  resetScript();
  script().input = std::string(4095, 'a') + "\xc3\xa9";
  const Drained d = drainScripted();
  ASSERT_EQ(d.runes.size(), 4096u);
  EXPECT_EQ(d.runes.back(), std::make_pair(233, 2));
}

// Every read asks for all the free room of the 4096-byte buffer: the whole
// buffer when nothing is held, less only by the bytes of a held part.
TEST(FileReader, EveryReadAsksForTheBuffersFreeRoom) {
  // In the second row the first read takes 4095 letters and the lead byte c3; that byte is held,
  // so the next read has room for 4095. In the third, two bytes of a four-byte character are held,
  // leaving 4094. The last request in each row is the one that finds the end.
  const std::pair<std::string, std::vector<size_t>> table[] = {
      {std::string(3 * kBufferSize + 100, 'a'), {4096, 4096, 4096, 4096, 4096}},
      {std::string(4095, 'a') + "\xc3\xa9", {4096, 4095, 4096}},
      {std::string(4094, 'a') + "\xf0\x9f\x98\x80", {4096, 4094, 4096}},
      {"", {4096}},
  };
  for (const auto& [input, requests] : table) {
    resetScript();
    script().input = input;
    drainScripted();
    EXPECT_EQ(script().requests, requests) << input.size();
  }
}

TEST(FileReader, InterruptedOpenAndReadsAreRepeatedSilently) {
  resetScript();
  script().input = kMixed;
  script().openInterrupts = 3;
  script().interruptEvery = 1;
  script().readSizes = {2};
  const Drained d = drainScripted();
  EXPECT_EQ(d.runes, decodeWhole(kMixed));
  EXPECT_TRUE(isEof(d.end));
  // Three interrupted attempts and the one that succeeds.
  EXPECT_EQ(script().opens, 4);
}

TEST(FileReader, FailedReadComesAfterEveryByteReadBeforeIt) {
  const std::string text = longMixed().substr(0, 5000);
  // Small k cuts at each of the first offsets of kMixed. The later step of 331 is 11 more than a
  // multiple of 32, so those cuts also land at changing offsets.
  for (size_t k = 0; k <= text.size(); k += (k < 20 ? 1 : 331)) {
    resetScript();
    script().input = text;
    script().failAt = k;
    script().readSizes = {3, 4096};
    const Drained d = drainScripted();
    // The bytes before the failure decode as a one-piece decode of them would,
    // but a sequence cut short by the failure is made of U+FFFD bytes.
    size_t sum = 0;
    for (const auto& r : d.runes) sum += static_cast<size_t>(r.second);
    EXPECT_EQ(sum, k) << k;
    EXPECT_EQ(d.runes, decodeWhole(text.substr(0, k))) << k;
    const auto* p = std::get_if<PathError>(&d.end);
    ASSERT_NE(p, nullptr) << k;
    EXPECT_EQ(p->Op, "read");
    EXPECT_EQ(p->Path, "main.cpp");
    EXPECT_EQ(p->Err, EIO);
  }
}

TEST(FileReader, AbsentFileGivesInvalidArgumentWithoutReading) {
  resetScript();
  const Drained d = drain(nullptr);
  EXPECT_TRUE(d.runes.empty());
  const auto* m = std::get_if<MessageError>(&d.end);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->s, "invalid argument");
  EXPECT_TRUE(script().requests.empty());
}

TEST(InputFile, FailedOpenIsAPathErrorAndClosesNothing) {
  resetScript();
  script().openError = ENOENT;
  {
    auto opened = InputFile::Open(ScriptedIo(), "main.cpp");
    const auto* p = std::get_if<PathError>(&opened);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Op, "open");
    EXPECT_EQ(p->Err, ENOENT);
  }
  EXPECT_EQ(script().closes, 0);
}

TEST(InputFile, ClosedExactlyOnce) {
  resetScript();
  {
    auto opened = InputFile::Open(ScriptedIo(), "main.cpp");
    // Two objects have held the file by the end of this block, and the one moved from must not
    // close it again.
    InputFile moved(std::move(std::get<InputFile>(opened)));
  }
  EXPECT_EQ(script().closes, 1);
}

}  // namespace
}  // namespace quorvel
