// Fuzzes the argument scan with the program's own option table: arbitrary
// argument vectors (NUL-separated in the input, the program name first)
// must never crash, must end in status 0 or 1 (or go on to counting), must
// give the same result every time, and may change the registry only by
// appending the help and version entries.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cmd/zindra/identity.h"
#include "cmd/zindra/option_table.h"
#include "options/program.h"
#include "options/registry.h"
#include "options/scan.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

std::string fixedDate() { return "January 1, 2030"; }

struct Result {
  bool stopped;
  std::string output;
  int status;
  std::vector<std::string> positional;
  bool operator==(const Result&) const = default;
};

// Everything about an entry but its action.
std::string describe(const options::OptionEntry& e) {
  std::string d = e.shortLetters + "|" + e.helpText + "|" + (e.requiresValue ? "v" : "-");
  for (const std::string& n : e.longNames) d += "|" + n;
  if (e.valueLabel) d += "|=" + *e.valueLabel;
  return d;
}

Result scanOnce(std::span<const std::string_view> argv) {
  options::OptionRegistry registry;
  zindra::registerOptionTable(registry);
  std::vector<std::string> before(registry.entries().size());
  std::ranges::transform(registry.entries(), before.begin(), describe);
  std::vector<std::string_view> positional;
  const options::ProgramInfo program{.programVersion = zindra::kVersion, .manualDate = fixedDate};
  const auto stop = options::scanArguments(registry, {argv, program}, positional);

  const auto entries = registry.entries();
  check(entries.size() == before.size() + 2);
  for (size_t i = 0; i < before.size(); ++i) check(describe(entries[i]) == before[i]);
  check(entries[before.size()].longNames == std::vector<std::string>{"--help"});
  check(entries[before.size() + 1].longNames == std::vector<std::string>{"--version"});

  Result r{stop.has_value(), stop ? stop->output : "", stop ? stop->status : -1, {}};
  r.positional.assign(positional.begin(), positional.end());
  check(!r.stopped || r.status == 0 || r.status == 1);
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> argv;
  for (size_t start = 0;;) {
    const size_t nul = bytes.find('\0', start);
    argv.emplace_back(std::string_view(bytes).substr(start, nul - start));
    if (nul == std::string::npos) break;
    start = nul + 1;
  }
  const Result first = scanOnce(argv);
  check(scanOnce(argv) == first);
  return 0;
}
