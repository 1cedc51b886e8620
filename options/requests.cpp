/*
 * Provides the requests that come with every scan: help and version as ordinary entries, the
 * option list and the manual page as checks made beforehand. The scan calls addBuiltInEntries
 * first, so that knownLongNames and the generated texts include those two entries. It then hands
 * the known names to answerRequests and goes on only if that gives nothing.
 */
#include "options/requests.h"

#include <algorithm>
#include <iterator>

#include "base/exit_status.h"
#include "options/long_name.h"
#include "options/manual_page.h"
#include "options/option_list.h"
#include "options/usage.h"

namespace options {
namespace {

// True when one of `args`, matched as the scan matches long names (exactly,
// or as an unambiguous prefix), is the name `request`.
bool requested(std::span<const std::string_view> args, std::span<const std::string> known,
               std::string_view request) {
  // An argument that matches no name, or several, gives an empty name, which equals neither
  // request.
  return std::ranges::any_of(
      args, [&](std::string_view arg) { return matchLongName(arg, known) == request; });
}

}  // namespace

void addBuiltInEntries(OptionRegistry& registry, const ProgramInfo& program,
                       std::string_view programName) {
  // The usage text is made when the action runs, so it also shows entries appended later. The
  // registry and the characters behind `programName` must outlive the entry.
  registry.addEntry({"--help", "-h"}, "Show usage message", /*requiresValue=*/false,
                    /*valueLabel=*/std::nullopt,
                    [&registry, programName](std::string_view) -> ActionResult {
                      return Stop{usageText(registry, programName) + "\n", base::kExitSuccess};
                    });
  // Only the view of the version is captured, not `program`; a later change to programVersion has
  // no effect here.
  registry.addEntry({"--version"}, "Show version", /*requiresValue=*/false,
                    /*valueLabel=*/std::nullopt,
                    [version = program.programVersion](std::string_view) -> ActionResult {
                      return Stop{std::string(version) + "\n", base::kExitSuccess};
                    });
}

std::vector<std::string> knownLongNames(const OptionRegistry& registry) {
  std::vector<std::string> names;
  // The request names take part in prefix matching, so an option "--chars" makes "--c" ambiguous
  // with "--create-manpage".
  std::ranges::transform(kRequestNames, std::back_inserter(names),
                         [](const RequestName& request) { return std::string(request.name); });
  for (const OptionEntry& entry : registry.entries()) {
    names.insert(names.end(), entry.longNames.begin(), entry.longNames.end());
  }
  return names;
}

std::optional<Stop> answerRequests(const OptionRegistry& registry,
                                   std::span<const std::string_view> argv,
                                   std::span<const std::string> known, const ProgramInfo& program,
                                   std::string_view programName) {
  // subspan(1) requires a non-empty `argv`. Being checked first, the listing wins when both
  // requests are given.
  if (requested(argv.subspan(1), known, kListOptionsName)) {
    return Stop{optionListText(registry), base::kExitSuccess};
  }
  // A "--" does not end this search: "p -- --cre" still asks for the page.
  if (requested(argv, known, kCreateManpageName)) {
    return Stop{manualPageText(registry, programName, program), base::kExitSuccess};
  }
  return std::nullopt;
}

}  // namespace options
