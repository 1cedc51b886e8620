#include "pkg/quorvel/counter.h"

#include <optional>
#include <string>

#include "base/integer_text.h"
#include "pkg/quorvel/trace.h"

namespace quorvel {

Error CountLines(Io& io, Counter& counter, std::string_view path, bool cb) {
  TraceFormatter trace(path);
  for (;;) {
    const RuneRead r = counter.FileReader.ReadRune();
    io.err(trace.Format(io.now(), r.rune, r.size, r.error));
    if (IsError(r.error)) return r.error;
    if (r.rune == '\n') ++counter.Lines;
    if (cb) counter.Bytes += r.size;
  }
}

namespace {

std::string reportLine(int64_t lines, std::string_view filename) {
  std::string line;
  base::appendNumber(line, lines);
  line.append(" ").append(filename).append("\n");
  return line;
}

}  // namespace

CountOutcome Count(Io& io, std::string_view filename, bool cw, bool cc, bool cl, bool cb,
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

  RuneReader reader(file ? &*file : nullptr);
  Counter counter{reader};
  const bool processLine = cw || cc;
  if (cl && !processLine) {
    if (!IsEndOfInput(CountLines(io, counter, filename, cb))) failed = true;
  }
  io.out(reportLine(counter.Lines, filename));
  return failed ? CountOutcome::kFailed : CountOutcome::kClean;
}

}  // namespace quorvel
