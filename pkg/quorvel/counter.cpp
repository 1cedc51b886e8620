/*
 * Runs one counting pass over an input and writes its report line. The public entry points forward
 * to templates that serve both kinds of Io. These open the input, wrap it in a reader, feed each
 * rune to the trace and the counter, and turn the error that ended the pass into the outcome.
 */
#include "pkg/quorvel/counter.h"

#include <optional>
#include <string>

#include "base/integer_text.h"
#include "pkg/quorvel/trace.h"

namespace quorvel {
namespace {

// The pass and the count for any kind of Io.  Given the final SystemIo,
// the compiler calls the clock and write(2) directly, which matters once
// per character.
template <typename AnyIo>
Error linePass(AnyIo& io, Counter& counter, std::string_view path, bool cb) {
  TraceFormatter trace(path);
  Error end = counter.FileReader.ForEachRune([&](int32_t rune, int size) {
    io.err(trace.FormatRune(io.now(), rune, size));
    if (rune == '\n') ++counter.Lines;
    if (cb) counter.Bytes += size;
  });
  // The read that ended the pass is traced too, so the trace has one line more than there were
  // runes.
  io.err(trace.Format(io.now(), 0, 0, end));
  return end;
}

std::string reportLine(int64_t lines, std::string_view filename) {
  std::string line;
  base::appendNumber(line, lines);
  line.append(" ").append(filename).append("\n");
  return line;
}

template <typename AnyIo>
CountOutcome count(AnyIo& io, std::string_view filename, bool cw, bool cc, bool cl, bool cb,
                   bool mll) {
  if (!cw && !cc && !cl && !cb && !mll) cw = cl = cb = true;

  bool failed = false;
  std::optional<InputFile> file;
  auto opened = InputFile::Open(io, filename);
  if (auto* error = std::get_if<PathError>(&opened)) {
    io.out(Message(*error) + "\n");
    failed = true;
  } else {
    file.emplace(std::move(std::get<InputFile>(opened)));
  }

  // After a failed open the reader gets null, and a pass over it ends at once with an error,
  // leaving 0 lines to report.
  RuneReader reader(file ? &*file : nullptr);
  Counter counter{reader};
  const bool processLine = cw || cc;
  if (cl && !processLine) {
    // Lines counted before a failed read stay in the counter and are still reported below.
    if (!IsEndOfInput(linePass(io, counter, filename, cb))) failed = true;
  }
  io.out(reportLine(counter.Lines, filename));
  return failed ? CountOutcome::kFailed : CountOutcome::kClean;
}

}  // namespace

Error CountLines(Io& io, Counter& counter, std::string_view path, bool cb) {
  return linePass(io, counter, path, cb);
}

CountOutcome Count(Io& io, std::string_view filename, bool cw, bool cc, bool cl, bool cb,
                   bool mll) {
  return count(io, filename, cw, cc, cl, cb, mll);
}

CountOutcome Count(std::string_view filename, bool cw, bool cc, bool cl, bool cb, bool mll) {
  SystemIo io;
  return count(io, filename, cw, cc, cl, cb, mll);
}

}  // namespace quorvel
