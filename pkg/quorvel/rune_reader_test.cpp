#include "pkg/quorvel/rune_reader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/utf8.h"
#include "tests/support/scripted_io.h"

namespace quorvel {
namespace {

using testsupport::ScriptedIo;

using Runes = std::vector<std::pair<int32_t, int>>;

// Every kind of character, and bytes that cannot form one, in one text.
const std::string kMixed =
    "ab\n\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xff\xc3(\xe2\x82\n\xed\xa0\x80\xf4\x90\x80\x80"
    "\xc0\xaf\xef\xbf\xbd\x80x\xe2\x82\xc3\xa9";

// The 36 bytes of kMixed do not divide 4096, so buffer edges fall at different places in it. The
// first edge comes 28 bytes into a copy, just after the first byte of \xef\xbf\xbd.
std::string longMixed() {
  std::string text;
  while (text.size() < 3 * kBufferSize) text += kMixed;
  return text;
}

// The loop ends only because decodeRune takes at least one byte from input that is not empty,
// malformed bytes included.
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

// The reader's two loops: a rune at a time, and the one the line pass runs.
enum class Loop { kReadRune, kForEachRune };
constexpr Loop kLoops[] = {Loop::kReadRune, Loop::kForEachRune};

// GoogleTest finds this by argument-dependent lookup, so PrintToString and the parameter listing
// show the loop's name instead of a bare value.
void PrintTo(Loop loop, std::ostream* os) {
  *os << (loop == Loop::kReadRune ? "ReadRune" : "ForEachRune");
}

// A null `file` is allowed and stands for a failed open.
Drained drain(InputFile* file, Loop loop) {
  RuneReader reader(file);
  Drained d;
  if (loop == Loop::kForEachRune) {
    d.end = reader.ForEachRune([&](int32_t rune, int size) { d.runes.emplace_back(rune, size); });
    return d;
  }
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

// The path is a literal, so an error in the result can still name it after the file is closed on
// return.
Drained drainScripted(ScriptedIo& io, Loop loop) {
  auto opened = InputFile::Open(io, "main.cpp");
  EXPECT_TRUE(std::holds_alternative<InputFile>(opened));
  return drain(&std::get<InputFile>(opened), loop);
}

class ReadSplits : public ::testing::TestWithParam<std::tuple<Loop, std::vector<size_t>>> {};

// The loop and the most bytes each read returns, as in ReadRune_Reads_1_2_3_4,
// or ReadRune_FullReads where every read returns all it may.
std::string loopAndSizes(const ::testing::TestParamInfo<ReadSplits::ParamType>& info) {
  const auto& [loop, sizes] = info.param;
  std::string name = ::testing::PrintToString(loop) + (sizes.empty() ? "_FullReads" : "_Reads");
  for (const size_t size : sizes) name += "_" + std::to_string(size);
  return name;
}

TEST_P(ReadSplits, RunesAreThoseOfAOnePieceDecode) {
  const auto& [loop, sizes] = GetParam();
  ScriptedIo io;
  io.script.input = longMixed();
  io.script.readSizes = sizes;
  const Drained d = drainScripted(io, loop);
  EXPECT_EQ(d.runes, decodeWhole(io.script.input));
  EXPECT_TRUE(IsEndOfInput(d.end));
  // A request larger than the buffer would let a read write past its end.
  for (const size_t room : io.record.requests) EXPECT_LE(room, kBufferSize);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ReadSplits,
    ::testing::Combine(::testing::ValuesIn(kLoops),
                       ::testing::Values(std::vector<size_t>{1}, std::vector<size_t>{2},
                                         std::vector<size_t>{3}, std::vector<size_t>{5},
                                         std::vector<size_t>{7}, std::vector<size_t>{4095},
                                         std::vector<size_t>{1, 2, 3, 4},
                                         std::vector<size_t>{4093, 1, 1, 1},
                                         std::vector<size_t>{})),
    loopAndSizes);

TEST(RuneReader, SplitInsideEveryMultiByteCharacterDecodesWhole) {
  const std::string text = "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80";
  for (const Loop loop : kLoops) {
    // The text is 9 bytes, so the cuts run from 1 to 8. Cuts 2 and 5 fall between characters, and
    // the others split one.
    for (size_t cut = 1; cut < text.size(); ++cut) {
      ScriptedIo io;
      io.script.input = text;
      io.script.readSizes = {cut, text.size()};
      EXPECT_EQ(drainScripted(io, loop).runes, (Runes{{233, 2}, {8364, 3}, {128512, 4}}))
          << ::testing::PrintToString(loop) << " " << cut;
    }
  }
}

TEST(RuneReader, CharacterAcrossTheChunkEdgeDecodesOnce) {
  for (const Loop loop : kLoops) {
    ScriptedIo io;
    io.script.input = std::string(4095, 'a') + "\xc3\xa9";
    const Drained d = drainScripted(io, loop);
    // The input is 4097 bytes, and the first 4096 end with \xc3. That byte must be held and joined
    // to \xa9 from the next read, which gives 4095 letters and one é; decoding it early would
    // raise the count.
    ASSERT_EQ(d.runes.size(), 4096u) << ::testing::PrintToString(loop);
    EXPECT_EQ(d.runes.back(), std::make_pair(233, 2)) << ::testing::PrintToString(loop);
  }
}

// Every read asks for all the free room of the 4096-byte buffer: the whole
// buffer when nothing is held, less only by the bytes of a held part.
TEST(RuneReader, EveryReadAsksForTheBuffersFreeRoom) {
  // In the second row the first read leaves \xc3 held, so the next asks for 4095; once é is
  // decoded nothing is held, and the read that finds the end asks for 4096. The third row holds
  // two bytes of its last character and asks for 4094.
  const std::pair<std::string, std::vector<size_t>> table[] = {
      {std::string(3 * kBufferSize + 100, 'a'), {4096, 4096, 4096, 4096, 4096}},
      {std::string(4095, 'a') + "\xc3\xa9", {4096, 4095, 4096}},
      {std::string(4094, 'a') + "\xf0\x9f\x98\x80", {4096, 4094, 4096}},
      {"", {4096}},
  };
  for (const Loop loop : kLoops) {
    for (const auto& [input, requests] : table) {
      ScriptedIo io;
      io.script.input = input;
      drainScripted(io, loop);
      EXPECT_EQ(io.record.requests, requests) << ::testing::PrintToString(loop) << input.size();
    }
  }
}

TEST(RuneReader, InterruptedOpenAndReadsAreRepeatedSilently) {
  for (const Loop loop : kLoops) {
    ScriptedIo io;
    io.script.input = kMixed;
    io.script.openInterrupts = 3;
    io.script.interruptEvery = 1;
    io.script.readSizes = {2};
    const Drained d = drainScripted(io, loop);
    EXPECT_EQ(d.runes, decodeWhole(kMixed)) << ::testing::PrintToString(loop);
    EXPECT_TRUE(IsEndOfInput(d.end));
    // Three interrupted opens and the one that succeeds.
    EXPECT_EQ(io.record.opens, 4);
  }
}

TEST(RuneReader, FailedReadComesAfterEveryByteReadBeforeIt) {
  const std::string text = longMixed().substr(0, 5000);
  for (const Loop loop : kLoops) {
    // Tries each offset from 0 to 20, which cuts inside the first multi-byte characters, then
    // strides of 331 up to 4985 to cross the buffer's edge cheaply.
    for (size_t k = 0; k <= text.size(); k += (k < 20 ? 1 : 331)) {
      ScriptedIo io;
      io.script.input = text;
      io.script.failAt = k;
      io.script.readSizes = {3, 4096};
      const Drained d = drainScripted(io, loop);
      // The bytes before the failure decode as a one-piece decode of them
      // would, but a sequence cut short by the failure is made of U+FFFD bytes.
      size_t sum = 0;
      for (const auto& r : d.runes) sum += static_cast<size_t>(r.second);
      EXPECT_EQ(sum, k) << k;
      // With k = 4 the bytes are "ab\n" and a lone \xc3, which comes out as U+FFFD of size 1, so
      // the sizes still add up to 4.
      EXPECT_EQ(d.runes, decodeWhole(text.substr(0, k))) << ::testing::PrintToString(loop) << k;
      const auto* p = std::get_if<PathError>(&d.end);
      ASSERT_NE(p, nullptr) << k;
      EXPECT_EQ(p->Op, "read");
      EXPECT_EQ(p->Path, "main.cpp");
      EXPECT_EQ(p->Err, EIO);
    }
  }
}

// Both loops give an error once and clear it: the read after it asks the
// input again, here one that has since recovered, instead of repeating the
// error from memory.
TEST(RuneReader, AnErrorIsGivenOnceAndTheNextReadAsksTheInput) {
  for (const Loop loop : kLoops) {
    ScriptedIo io;
    io.script.input = "ab";
    io.script.failAt = 1;
    auto opened = InputFile::Open(io, "main.cpp");
    RuneReader reader(&std::get<InputFile>(opened));
    Error end;
    if (loop == Loop::kForEachRune) {
      end = reader.ForEachRune([](int32_t, int) {});
    } else {
      // The condition does all the work: it drops each rune and leaves the first error in `end`.
      while (!IsError(end = reader.ReadRune().error)) {
      }
    }
    EXPECT_TRUE(std::holds_alternative<PathError>(end)) << ::testing::PrintToString(loop);
    io.script.failAt = std::string::npos;
    // The count of requests tells a fresh read from a remembered error, since a reader that still
    // held the error would return it without calling read.
    const size_t asked = io.record.requests.size();
    const RuneRead next = reader.ReadRune();
    EXPECT_EQ(next.rune, 'b') << ::testing::PrintToString(loop);
    EXPECT_GT(io.record.requests.size(), asked) << ::testing::PrintToString(loop);
    EXPECT_TRUE(IsEndOfInput(reader.ReadRune().error)) << ::testing::PrintToString(loop);
  }
}

// With no file (its open failed) there is nothing to read through: the
// first rune is the error, in both loops.
TEST(RuneReader, AbsentFileGivesInvalidArgument) {
  for (const Loop loop : kLoops) {
    // Refill sets the error before it touches any file, so no Io is needed here.
    const Drained d = drain(nullptr, loop);
    EXPECT_TRUE(d.runes.empty());
    const auto* m = std::get_if<MessageError>(&d.end);
    ASSERT_NE(m, nullptr) << ::testing::PrintToString(loop);
    EXPECT_EQ(m->s, "invalid argument");
  }
}

TEST(InputFile, FailedOpenIsAPathErrorAndClosesNothing) {
  ScriptedIo io;
  io.script.openError = ENOENT;
  {
    auto opened = InputFile::Open(io, "main.cpp");
    const auto* p = std::get_if<PathError>(&opened);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Op, "open");
    EXPECT_EQ(p->Err, ENOENT);
  }
  // Checked after the inner scope so that a close made by destroying `opened` would be counted.
  EXPECT_EQ(io.record.closes, 0);
}

TEST(InputFile, ClosedExactlyOnce) {
  ScriptedIo io;
  {
    auto opened = InputFile::Open(io, "main.cpp");
    // The variant still holds the moved-from file, so both objects are destroyed at the brace, and
    // only `moved` may close the descriptor. The move that puts the file into the variant inside
    // Open is covered by the same count.
    InputFile moved(std::move(std::get<InputFile>(opened)));
  }
  EXPECT_EQ(io.record.closes, 1);
}

}  // namespace
}  // namespace quorvel
