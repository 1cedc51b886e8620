#include "options/scan.h"

#include <algorithm>
#include <string>

#include "base/exit_status.h"
#include "base/utf8.h"
#include "options/long_name.h"
#include "options/requests.h"
#include "options/usage.h"

namespace options {
namespace {

// A diagnostic line without the usage text.
Stop diagnostic(std::string line) { return {std::move(line) + "\n", base::kExitFailure}; }
// The usage text, an empty line and the diagnostic "PREFIX MESSAGE".
Stop usageFailure(const OptionRegistry& registry, std::string_view name, std::string_view prefix,
                  const Failure& error) {
  std::string text = usageText(registry, name);
  text.append("\n\n").append(prefix).append(" ").append(error.message).append("\n");
  return {std::move(text), base::kExitFailure};
}
// A usable value is a following argument that is not empty and does not
// begin with "-".
bool usableValue(std::span<const std::string_view> argv, size_t at) {
  return at < argv.size() && !argv[at].empty() && argv[at][0] != '-';
}

// Whether `letters` holds `letter`, one character of a bundle.  An entry's
// letters are single bytes (its short names are "-" and one byte), so a
// character of several bytes is never one of them.
bool holdsLetter(std::string_view letters, std::string_view letter) {
  return letter.size() == 1 && letters.find(letter[0]) != std::string_view::npos;
}

class Scanner {
 public:
  Scanner(const OptionRegistry& registry, const ScanContext& context, std::string_view name,
          std::span<const std::string> known, std::vector<std::string_view>& positional)
      : registry_(registry),
        argv_(context.argv),
        name_(name),
        known_(known),
        positional_(positional) {}

  std::optional<Stop> run();

 private:
  std::optional<Stop> longOption(size_t at);
  std::optional<Stop> shortBundle(size_t at);
  // Runs the action of `entry` for the option written DASH FLAG; a failure
  // is reported as "Error in flag DASH FLAG:", a prefix made only then.
  std::optional<Stop> act(const OptionEntry& entry, std::string_view value, std::string_view dash,
                          std::string_view flag) const;
  Stop badFlag(std::string_view typed) const {
    return usageFailure(registry_, name_, "Bad flag:", Failure{std::string(typed)});
  }

  const OptionRegistry& registry_;
  std::span<const std::string_view> argv_;
  std::string_view name_;
  std::span<const std::string> known_;
  std::vector<std::string_view>& positional_;
  size_t skip_ = 1;  // passes over the program name, then over taken values
};

std::optional<Stop> Scanner::act(const OptionEntry& entry, std::string_view value,
                                 std::string_view dash, std::string_view flag) const {
  ActionResult result = entry.action(value);
  if (auto* stop = std::get_if<Stop>(&result)) return std::move(*stop);
  const auto* failure = std::get_if<Failure>(&result);
  if (failure == nullptr) return std::nullopt;
  return failWithUsage(registry_, name_,
                       "Error in flag " + std::string(dash) + std::string(flag) + ":", *failure);
}

std::optional<Stop> Scanner::run() {
  for (size_t at = 0; at < argv_.size(); ++at) {
    const std::string_view arg = argv_[at];
    std::optional<Stop> stop;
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

std::optional<Stop> Scanner::longOption(size_t at) {
  const std::string_view typed = argv_[at];
  const std::string_view name = matchLongName(typed, known_);
  if (name.empty()) return badFlag(typed);
  const auto entries = registry_.entries();
  const auto found = std::ranges::find_if(entries, [name](const OptionEntry& e) {
    return std::ranges::find(e.longNames, name) != e.longNames.end();
  });
  if (found == entries.end()) return badFlag(typed);
  const OptionEntry& entry = *found;

  if (const size_t eq = typed.find('='); eq != std::string_view::npos) {
    if (!entry.acceptsValue()) {
      return diagnostic("Flag " + std::string(typed) + " doesn't want an argument!");
    }
    return act(entry, typed.substr(eq + 1), "", typed);
  }
  if (entry.acceptsValue() && usableValue(argv_, at + 1)) {
    ++skip_;
    return act(entry, argv_[at + 1], "", name);
  }
  if (entry.requiresValue) {
    return diagnostic("Flag " + std::string(typed) + " requires argument!");
  }
  return act(entry, {}, "", name);
}

std::optional<Stop> Scanner::shortBundle(size_t at) {
  const std::string_view bundle = argv_[at];
  for (size_t pos = 1; pos < bundle.size();) {
    const auto size = static_cast<size_t>(base::decodeRune(base::asBytes(bundle.substr(pos))).size);
    const std::string_view letter = bundle.substr(pos, size);
    pos += size;
    bool held = false;
    for (const OptionEntry& entry : registry_.entries()) {
      if (!holdsLetter(entry.shortLetters, letter)) continue;
      held = true;
      std::optional<Stop> stop;
      if (entry.acceptsValue() && usableValue(argv_, at + skip_ + 1)) {
        const std::string_view value = argv_[at + skip_ + 1];
        ++skip_;
        stop = act(entry, value, "-", letter);
      } else if (entry.requiresValue) {
        stop = diagnostic("Flag -" + std::string(letter) + " requires argument!");
      } else {
        stop = act(entry, {}, "-", letter);
      }
      if (stop) return stop;
    }
    if (!held) return badFlag("-" + std::string(letter));
  }
  return std::nullopt;
}

}  // namespace

std::optional<Stop> failWithUsage(const OptionRegistry& registry, std::string_view programName,
                                  std::string_view prefix, const std::optional<Failure>& error) {
  if (!error) return std::nullopt;
  return usageFailure(registry, programName, prefix, *error);
}

std::optional<Stop> scanArguments(OptionRegistry& registry, const ScanContext& context,
                                  std::vector<std::string_view>& positional) {
  // The name the program was called by, for the usage text and the page.
  const std::string_view name = calledName(context.argv[0]);
  addBuiltInEntries(registry, context.program, name);
  const std::vector<std::string> known = knownLongNames(registry);
  if (auto stop = answerRequests(registry, context.argv, known, context.program, name)) {
    return stop;
  }
  return Scanner(registry, context, name, known, positional).run();
}

}  // namespace options
