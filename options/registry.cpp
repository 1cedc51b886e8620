/*
 * Turns registrations into entries and owns the cells that their actions write. addSwitchPair and
 * addValueOption first append a cell, then pass addEntry an action holding a reference to it. The
 * caller gets the same reference back and reads the result there once the scan has run the
 * actions. All names go through splitNames, and a malformed one ends the process before an entry
 * is appended.
 */
#include "options/registry.h"

#include <cstdlib>

#include "base/exit_status.h"
#include "base/output.h"

namespace options {
namespace {

// std::_Exit runs no destructors and no exit handlers, so the message has to be written before it.
[[noreturn]] void stopOnBadName(const std::string& message) {
  base::writeErr(message + "\n");
  std::_Exit(base::kExitSoftware);
}

Action switchAction(bool& cell, bool value) {
  return [&cell, value](std::string_view given) -> ActionResult {
    // The scan itself refuses "--x=1" for a switch and passes an empty value otherwise, so this
    // answers callers that run the action directly.
    if (!given.empty()) return Failure{"unexpected flag: " + std::string(given)};
    cell = value;
    return {};
  };
}

}  // namespace

std::variant<SplitNames, std::string> splitNames(std::initializer_list<std::string_view> names) {
  SplitNames split;
  for (const std::string_view name : names) {
    // The size check comes first because the checks below read name[0] and name[1].
    if (name.size() < 2) return "Invalid very short flag: " + std::string(name);
    if (name[0] != '-') return "Invalid flag, doesn't start with '-':" + std::string(name);
    if (name.size() == 2) {
      split.shortLetters.push_back(name[1]);
    } else if (name[1] != '-') {
      return "Invalid long flag, doesn't start with '--':" + std::string(name);
    } else {
      split.longNames.emplace_back(name);
    }
  }
  return split;
}

OptionRegistry& OptionRegistry::global() {
  // Built on the first call, so registrations made during static initialization find it ready.
  static OptionRegistry registry;
  return registry;
}

void OptionRegistry::addEntry(std::initializer_list<std::string_view> names,
                              std::string_view helpText, bool requiresValue,
                              std::optional<std::string_view> valueLabel, Action action) {
  auto split = splitNames(names);
  if (auto* message = std::get_if<std::string>(&split)) stopOnBadName(*message);
  // These names refer into `split`, so the moves below empty it, and it must not be read
  // afterwards.
  auto& [letters, longNames] = std::get<SplitNames>(split);
  OptionEntry entry{std::move(longNames), std::move(letters), std::string(helpText),
                    requiresValue,        std::nullopt,       std::move(action)};
  // An empty label differs from none: "" makes acceptsValue() true, std::nullopt makes it false.
  if (valueLabel) entry.valueLabel.emplace(*valueLabel);
  // Growing the vector can move the entries, so a span from entries() must not be used across a
  // registration.
  entries_.push_back(std::move(entry));
}

bool& OptionRegistry::addSwitchPair(std::initializer_list<std::string_view> onNames,
                                    std::initializer_list<std::string_view> offNames,
                                    std::string_view onHelp, std::string_view offHelp) {
  // The cell must exist before the entries, whose actions capture it.
  bool& cell = switches_.emplace_back(false);
  if (onNames.size() != 0) {
    addEntry(onNames, onHelp, /*requiresValue=*/false, /*valueLabel=*/std::nullopt,
             switchAction(cell, /*value=*/true));
  }
  if (offNames.size() != 0) {
    addEntry(offNames, offHelp, /*requiresValue=*/false, /*valueLabel=*/std::nullopt,
             switchAction(cell, /*value=*/false));
  }
  return cell;
}

std::string& OptionRegistry::addValueOption(std::initializer_list<std::string_view> names,
                                            std::string_view defaultValue,
                                            std::string_view helpText) {
  std::string& cell = values_.emplace_back(defaultValue);
  addEntry(names, helpText, /*requiresValue=*/true, /*valueLabel=*/defaultValue,
           [&cell](std::string_view value) -> ActionResult {
             cell = value;
             return {};
           });
  return cell;
}

}  // namespace options
