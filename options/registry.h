// The process-wide registry of command-line options.  Options are
// registered once at start-up; the scan, the usage text, the option list
// and the manual page are all derived by walking it from first to last.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace options {

// The error value of an action: the message of what went wrong.
struct Failure {
  std::string message;
};

// How a run ends before counting: this text on standard output, then this
// exit status.
struct Stop {
  std::string output;
  int status;
};

// What running an action gives: success, a failure, or the end of the run.
using ActionResult = std::variant<std::monostate, Failure, Stop>;
using Action = std::function<ActionResult(std::string_view value)>;

struct OptionEntry {
  std::vector<std::string> longNames;  // each "--" and at least one more character
  std::string shortLetters;            // the letters of the two-character names
  std::string helpText;
  bool requiresValue = false;
  std::optional<std::string> valueLabel;  // present exactly when a value is accepted
  Action action;

  bool acceptsValue() const { return valueLabel.has_value(); }
};

// A registration's names, split into letters and long names.
struct SplitNames {
  std::string shortLetters;
  std::vector<std::string> longNames;
};

// Splits `names` by their form, or gives the message for the first
// malformed one.
std::variant<SplitNames, std::string> splitNames(std::initializer_list<std::string_view> names);

// Not copyable, nor movable: the actions of its entries hold references
// into its own storage (the cells, and for the help entry the registry).
class OptionRegistry {
 public:
  OptionRegistry() = default;
  OptionRegistry(const OptionRegistry&) = delete;
  OptionRegistry& operator=(const OptionRegistry&) = delete;

  // The one registry of the process.
  static OptionRegistry& global();

  // Appends one entry.  A malformed name is a programming error: it is
  // reported on standard error and the process stops with
  // base::kExitSoftware, with nothing appended.
  void addEntry(std::initializer_list<std::string_view> names, std::string_view helpText,
                bool requiresValue, std::optional<std::string_view> valueLabel, Action action);

  // Registers the on entry (sets the new cell) and then the off entry
  // (clears it); an empty list of names skips its entry.
  bool& addSwitchPair(std::initializer_list<std::string_view> onNames,
                      std::initializer_list<std::string_view> offNames, std::string_view onHelp,
                      std::string_view offHelp);

  // Registers an entry that requires a value and stores it in the new cell;
  // the default value is also the label shown in the help.
  std::string& addValueOption(std::initializer_list<std::string_view> names,
                              std::string_view defaultValue, std::string_view helpText);

  std::span<const OptionEntry> entries() const { return entries_; }

 private:
  std::vector<OptionEntry> entries_;
  std::deque<bool> switches_;  // deques keep references to cells stable
  std::deque<std::string> values_;
};

}  // namespace options
