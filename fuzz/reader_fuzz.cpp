// Fuzzes the buffered rune reader: arbitrary bytes, served in an arbitrary
// pattern of read sizes with interruptions and perhaps a failing read,
// must decode exactly as a one-piece decode of the bytes read, through
// ReadRune and through ForEachRune, the loop the line pass runs.
//
// Input layout: [n] [n read sizes] [interrupt period] [fail flag] [2 bytes
// failure offset] [file bytes...]; missing header bytes count as 0.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "pkg/quorvel/rune_reader.h"
#include "tests/support/scripted_io.h"

namespace {

struct Cursor {
  const uint8_t* data;
  size_t size;
  uint8_t take() {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
};

void check(bool ok) {
  if (!ok) std::abort();
}

using Runes = std::vector<std::pair<int32_t, int>>;

// What one of the reader's two loops read over a fresh fake with `script`:
// its runes, then the error it ended with.  `drive(reader, runes)` runs the
// loop and gives that error.
struct Run {
  Runes runes;
  quorvel::Error end;
};

template <typename Drive>
Run runLoop(const testsupport::Script& script, Drive drive) {
  using namespace quorvel;
  testsupport::ScriptedIo io;
  io.script = script;
  auto opened = InputFile::Open(io, "main.cpp");
  RuneReader reader(&std::get<InputFile>(opened));
  Run run;
  run.end = drive(reader, run.runes);
  for (const size_t room : io.record.requests) check(room > 0 && room <= kBufferSize);
  return run;
}

quorvel::Error readRunes(quorvel::RuneReader& reader, Runes& runes) {
  for (;;) {
    const quorvel::RuneRead r = reader.ReadRune();
    if (quorvel::IsError(r.error)) {
      check(r.rune == 0 && r.size == 0);
      return r.error;
    }
    runes.emplace_back(r.rune, r.size);
  }
}

// The loop the line pass runs.
quorvel::Error forEachRune(quorvel::RuneReader& reader, Runes& runes) {
  return reader.ForEachRune([&](int32_t rune, int size) { runes.emplace_back(rune, size); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quorvel;
  Cursor in{data, size};
  testsupport::Script s;
  const size_t splits = in.take() % 8;
  for (size_t i = 0; i < splits; ++i) {
    const uint8_t b = in.take();
    s.readSizes.push_back(b == 0 ? kBufferSize : b);
  }
  s.interruptEvery = in.take() % 4;
  const bool fails = (in.take() & 1) != 0;
  const size_t failOffset = static_cast<size_t>(in.take()) << 8 | in.take();
  s.input.assign(reinterpret_cast<const char*>(in.data), in.size);
  if (fails) s.failAt = failOffset % (s.input.size() + 1);
  const size_t delivered = fails ? s.failAt : s.input.size();

  Runes expected;
  for (auto bytes = base::asBytes(std::string_view(s.input).substr(0, delivered));
       !bytes.empty();) {
    const base::Decoded d = base::decodeRune(bytes);
    expected.emplace_back(d.rune, d.size);
    bytes = bytes.subspan(static_cast<size_t>(d.size));
  }

  // Both loops give exactly the one-piece decode, then the same error.
  for (const Run& run : {runLoop(s, readRunes), runLoop(s, forEachRune)}) {
    check(run.runes == expected);
    check(fails ? std::holds_alternative<PathError>(run.end)
                : std::holds_alternative<MessageError>(run.end));
  }
  return 0;
}
