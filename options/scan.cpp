#include "options/scan.h"

#include <algorithm>

#include "base/utf8.h"
#include "options/long_name.h"
#include "options/manual_page.h"
#include "options/option_list.h"
#include "options/program.h"
#include "options/usage.h"

namespace options {
namespace {

constexpr int kStatusFailure = 1;

ScanStop plainDiagnostic(std::string line) { return {std::move(line) + "\n", kStatusFailure}; }

// A usable value is a following argument that is not empty and does not
// begin with "-".
bool usableValue(std::span<const std::string_view> argv, size_t at) {
  return at < argv.size() && !argv[at].empty() && argv[at][0] != '-';
}

// Whether `letters`, taken character by character, holds `letter`.
bool holdsLetter(std::string_view letters, std::string_view letter) {
  while (!letters.empty()) {
    const auto size = static_cast<size_t>(base::decodeRune(base::asBytes(letters)).size);
    if (letters.substr(0, size) == letter) return true;
    letters.remove_prefix(size);
  }
  return false;
}

class Scanner {
 public:
  Scanner(OptionRegistry& registry, const ScanContext& context, std::span<const std::string> known,
          std::vector<std::string_view>& positional)
      : registry_(registry),
        argv_(context.argv),
        name_(programName(context.argv[0])),
        known_(known),
        positional_(positional) {}

  std::optional<ScanStop> run();

 private:
  std::optional<ScanStop> longOption(size_t at);
  std::optional<ScanStop> shortBundle(size_t at);
  std::optional<ScanStop> settle(std::string_view prefix, const ActionResult& result) const {
    return failWithUsage(registry_, name_, prefix, result);
  }
  // Settles an action's result; the "Error in flag DASH FLAG:" prefix is
  // made only when it is needed.
  std::optional<ScanStop> settleAction(std::string_view dash, std::string_view flag,
                                       const ActionResult& result) const {
    if (std::holds_alternative<std::monostate>(result)) return std::nullopt;
    return settle("Error in flag " + std::string(dash) + std::string(flag) + ":", result);
  }
  std::optional<ScanStop> badFlag(std::string_view typed) const {
    return settle("Bad flag:", Failure{std::string(typed)});
  }

  OptionRegistry& registry_;
  std::span<const std::string_view> argv_;
  std::string_view name_;
  std::span<const std::string> known_;
  std::vector<std::string_view>& positional_;
  size_t skip_ = 1;  // passes over the program name, then over taken values
};

std::optional<ScanStop> Scanner::run() {
  for (size_t at = 0; at < argv_.size(); ++at) {
    const std::string_view arg = argv_[at];
    std::optional<ScanStop> stop;
    if (skip_ > 0) {
      --skip_;
    } else if (arg == "--") {
      positional_.insert(positional_.end(), argv_.begin() + static_cast<ptrdiff_t>(at) + 1,
                         argv_.end());
      return std::nullopt;
    } else if (arg.size() >= 2 && arg[0] == '-' && arg[1] != '-') {
      stop = shortBundle(at);
    } else if (arg.size() >= 3 && arg.starts_with("--")) {
      stop = longOption(at);
    } else {
      positional_.push_back(arg);
    }
    if (stop) return stop;
  }
  return std::nullopt;
}

std::optional<ScanStop> Scanner::longOption(size_t at) {
  const std::string_view typed = argv_[at];
  const std::string_view name = matchLongName(typed, known_);
  if (name.empty()) return badFlag(typed);
  const auto entries = registry_.entries();
  const auto found = std::ranges::find_if(entries, [name](const OptionEntry& e) {
    return std::ranges::find(e.longNames, name) != e.longNames.end();
  });
  if (found == entries.end()) return badFlag(typed);
  const OptionEntry* entry = &*found;

  if (const size_t eq = typed.find('='); eq != std::string_view::npos) {
    if (!entry->acceptsValue()) {
      return plainDiagnostic("Flag " + std::string(typed) + " doesn't want an argument!");
    }
    return settleAction("", typed, entry->action(typed.substr(eq + 1)));
  }
  if (entry->acceptsValue() && usableValue(argv_, at + 1)) {
    ++skip_;
    return settleAction("", name, entry->action(argv_[at + 1]));
  }
  if (entry->requiresValue) {
    return plainDiagnostic("Flag " + std::string(typed) + " requires argument!");
  }
  return settleAction("", name, entry->action({}));
}

std::optional<ScanStop> Scanner::shortBundle(size_t at) {
  const std::string_view bundle = argv_[at];
  for (size_t pos = 1; pos < bundle.size();) {
    const auto size = static_cast<size_t>(base::decodeRune(base::asBytes(bundle.substr(pos))).size);
    const std::string_view letter = bundle.substr(pos, size);
    pos += size;
    bool held = false;
    for (const OptionEntry& entry : registry_.entries()) {
      if (!holdsLetter(entry.shortLetters, letter)) continue;
      held = true;
      std::optional<ScanStop> stop;
      if (entry.acceptsValue() && usableValue(argv_, at + skip_ + 1)) {
        const std::string_view value = argv_[at + skip_ + 1];
        ++skip_;
        stop = settleAction("-", letter, entry.action(value));
      } else if (entry.requiresValue) {
        stop = plainDiagnostic("Flag -" + std::string(letter) + " requires argument!");
      } else {
        stop = settleAction("-", letter, entry.action({}));
      }
      if (stop) return stop;
    }
    if (!held) return badFlag("-" + std::string(letter));
  }
  return std::nullopt;
}

void addBuiltInEntries(OptionRegistry& registry, std::string_view name) {
  registry.addEntry({"--help", "-h"}, "Show usage message", false, std::nullopt,
                    [&registry, name](std::string_view) -> ActionResult {
                      return Finish{usageText(registry, name) + "\n", 0};
                    });
  registry.addEntry({"--version"}, "Show version", false, std::nullopt,
                    [](std::string_view) -> ActionResult {
                      return Finish{std::string(programVersion) + "\n", 0};
                    });
}

}  // namespace

std::optional<ScanStop> failWithUsage(const OptionRegistry& registry, std::string_view programName,
                                      std::string_view prefix, const ActionResult& result) {
  if (const auto* finish = std::get_if<Finish>(&result))
    return ScanStop{finish->output, finish->status};
  const auto* failure = std::get_if<Failure>(&result);
  if (failure == nullptr) return std::nullopt;
  std::string text = usageText(registry, programName);
  text.append("\n\n").append(prefix).append(" ").append(failure->message).append("\n");
  return ScanStop{std::move(text), kStatusFailure};
}

std::optional<ScanStop> scanArguments(OptionRegistry& registry, const ScanContext& context,
                                      std::vector<std::string_view>& positional) {
  const std::string_view name = programName(context.argv[0]);
  addBuiltInEntries(registry, name);
  const std::vector<std::string> known = knownLongNames(registry);

  if (listingRequested(context.argv.subspan(1), known))
    return ScanStop{optionListText(registry), 0};
  if (manualPageRequested(context.argv, known)) {
    const std::string date = context.today();
    return ScanStop{manualPageText(registry, {name, date, programVersion}), 0};
  }
  return Scanner(registry, context, known, positional).run();
}

}  // namespace options
