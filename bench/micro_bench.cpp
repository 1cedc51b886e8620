// Micro-benchmarks of the per-rune work: decoding and trace formatting.
#include <benchmark/benchmark.h>

#include <string>

#include "base/utf8.h"
#include "pkg/quorvel/rune_reader.h"
#include "pkg/quorvel/trace.h"
#include "tests/support/scripted_io.h"

namespace {

std::string mixedText(size_t size) {
  const std::string piece = "plain ascii text\n\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xff\xe2\x82 ";
  std::string text;
  while (text.size() < size) text += piece;
  // For 65536 bytes, 2184 pieces of 30 bytes leave 16, so the cut falls after "plain ascii text"
  // and splits no sequence.
  text.resize(size);
  return text;
}

void DecodeRune(benchmark::State& state) {
  const std::string text = mixedText(1 << 16);
  for (auto _ : state) {
    auto bytes = base::asBytes(text);
    while (!bytes.empty()) {
      const base::Decoded d = base::decodeRune(bytes);
      benchmark::DoNotOptimize(d);
      // The size is at least 1 even for an invalid byte, so the loop ends.
      bytes = bytes.subspan(static_cast<size_t>(d.size));
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(DecodeRune);

// The reader's loop that the line pass runs, over 64 KiB of mixed text.
void ForEachRune(benchmark::State& state) {
  using namespace quorvel;
  for (auto _ : state) {
    // A pass uses up the reader's input, so each iteration builds a new one with the clock
    // stopped.
    state.PauseTiming();
    testsupport::ScriptedIo io;
    io.script.input = mixedText(1 << 16);
    auto opened = InputFile::Open(io, "main.cpp");
    // The reader keeps to the InputFile inside `opened`, which therefore has to outlive it.
    RuneReader reader(&std::get<InputFile>(opened));
    state.ResumeTiming();
    int64_t runes = 0;
    reader.ForEachRune([&](int32_t rune, int size) {
      benchmark::DoNotOptimize(rune + size);
      ++runes;
    });
    state.counters["runes"] = static_cast<double>(runes);
  }
}
BENCHMARK(ForEachRune);

void FormatTraceLine(benchmark::State& state) {
  quorvel::TraceFormatter trace("main.cpp");
  time_t now = 1772712245;
  int32_t rune = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(trace.Format(now, rune, 1, {}));
    // The step is odd, so the rune takes all 65536 values before one repeats; its low twelve bits
    // are zero once in 4096 lines, which moves the clock on.
    rune = (rune + 7919) & 0xFFFF;
    now += (rune & 0xFFF) == 0;  // a new second now and then
  }
}
BENCHMARK(FormatTraceLine);

}  // namespace

BENCHMARK_MAIN();
