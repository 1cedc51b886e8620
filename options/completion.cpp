/*
 * Generates completion scripts for bash, zsh and fish as strings. The registry's entries and the
 * requests are first flattened into one list of offers, which the three generators walk in the
 * same order, so the scripts name the same options. Names and help texts then pass through the
 * quoting that the target shell needs; the bash script uses the names alone.
 */
#include "options/completion.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "options/requests.h"

namespace options {
namespace {

// One thing to offer: an entry of the registry or a request.
struct Offer {
  std::vector<std::string> names;  // "-c", then "--bytes", ...
  std::string_view help;
  bool takesFile = false;
};

// Names are copied into the offers, but `help` only views its text, so that text must outlive the
// result.
std::vector<Offer> offers(const OptionRegistry& registry) {
  std::vector<Offer> out;
  for (const OptionEntry& entry : registry.entries()) {
    Offer offer{{}, entry.helpText, entry.acceptsValue()};
    for (const char letter : entry.shortLetters) offer.names.push_back({'-', letter});
    offer.names.insert(offer.names.end(), entry.longNames.begin(), entry.longNames.end());
    out.push_back(std::move(offer));
  }
  // Requests come after the entries and keep `takesFile` false, so no script waits for a value
  // after them.
  std::ranges::transform(kRequestNames, std::back_inserter(out), [](const RequestName& request) {
    return Offer{{std::string(request.name)}, request.help};
  });
  return out;
}

// `text` in single quotes for bash and zsh: '\'' ends the quote, adds a
// quote and opens the next.
std::string shellQuoted(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'') {
      out.append(R"('\'')");
    } else {
      out.push_back(c);
    }
  }
  return out + "'";
}

// `text` in single quotes for fish, where \' and \\ are the escapes.
std::string fishQuoted(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out + "'";
}

// A zsh _arguments description: brackets and colons are its syntax.
std::string zshDescription(std::string_view help) {
  std::string out;
  for (const char c : help) {
    // The backslash is escaped too; otherwise one at the end of a help text would swallow the
    // closing bracket of the description.
    if (c == '[' || c == ']' || c == ':' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

// Every name of the offers, in order, those starting with `--` only when
// `longOnly`, separated by spaces.
std::string nameList(const std::vector<Offer>& all, bool longOnly) {
  std::string out;
  for (const Offer& offer : all) {
    for (const std::string& name : offer.names) {
      if (longOnly && !name.starts_with("--")) continue;
      if (!out.empty()) out.push_back(' ');
      out.append(name);
    }
  }
  return out;
}

}  // namespace

std::string bashCompletion(const OptionRegistry& registry, std::string_view programName) {
  const std::vector<Offer> all = offers(registry);
  std::string valueNames;
  for (const Offer& offer : all) {
    if (!offer.takesFile) continue;
    for (const std::string& name : offer.names) {
      if (!valueNames.empty()) valueNames.push_back('|');
      // Builds a case pattern such as '-i'|'--input'|'--out', which matches whichever of the names
      // stands before the cursor.
      valueNames.append(shellQuoted(name));
    }
  }
  const std::string function = "_" + std::string(programName);
  std::string out =
      "# bash completion for " + std::string(programName) + "; generated from its option table\n";
  out += function + "() {\n";
  out += "  local cur prev words cword split\n";
  // With -s, a word typed as --name=value is split: the name lands in `prev`, the value in `cur`,
  // and `split` becomes true.
  out += "  _init_completion -s || return\n";
  // A case with an empty pattern would be a bash syntax error, so without value options the whole
  // block is left out.
  if (!valueNames.empty()) {
    out += "  case $prev in\n    " + valueNames + ")\n      _filedir\n      return\n      ;;\n";
    // Reached after --name=value when the name takes no file: there is nothing to offer, so the
    // function returns.
    out += "  esac\n  $split && return\n";
  }
  out += "  case $cur in\n";
  // This pattern must stand before -*, which also matches words starting with two dashes; bash
  // takes the first branch that fits.
  out += "    --*) COMPREPLY=($(compgen -W " + shellQuoted(nameList(all, /*longOnly=*/true)) +
         " -- \"$cur\")) ;;\n";
  out += "    -*) COMPREPLY=($(compgen -W " + shellQuoted(nameList(all, /*longOnly=*/false)) +
         " -- \"$cur\")) ;;\n";
  out += "    *) _filedir ;;\n  esac\n}\n";
  out += "complete -F " + function + " " + std::string(programName) + "\n";
  return out;
}

std::string zshCompletion(const OptionRegistry& registry, std::string_view programName) {
  // zsh's completion system looks for the #compdef tag on the first line, so nothing may be
  // written before it.
  std::string out = "#compdef " + std::string(programName) + "\n";
  out += "# zsh completion for " + std::string(programName) + "; generated from its option table\n";
  out += "_arguments -s -S \\\n";
  for (const Offer& offer : offers(registry)) {
    const std::string description = "[" + zshDescription(offer.help) + "]";
    for (const std::string& name : offer.names) {
      std::string argument = name;
      // In _arguments the "=" lets the value follow either in the same word after an equals sign
      // or as the next word.
      if (offer.takesFile) argument.append("=");
      argument.append(description);
      if (offer.takesFile) argument.append(":file:_files");
      // The order of escaping matters: zsh removes the quotes first and _arguments reads the
      // brackets and colons afterwards, so the description is escaped before the whole argument is
      // quoted.
      out += "  " + shellQuoted(argument) + " \\\n";
    }
  }
  // The one argument line without a trailing backslash, which ends the command continued from
  // above.
  out += "  '*:file:_files'\n";
  return out;
}

std::string fishCompletion(const OptionRegistry& registry, std::string_view programName) {
  std::string out =
      "# fish completion for " + std::string(programName) + "; generated from its option table\n";
  for (const Offer& offer : offers(registry)) {
    out += "complete -c " + fishQuoted(programName);
    for (const std::string& name : offer.names) {
      // fish wants names without their dashes, so "--from" becomes -l 'from' and "-a" becomes -s
      // 'a'.
      out += name.starts_with("--") ? " -l " + fishQuoted(name.substr(2))
                                    : " -s " + fishQuoted(name.substr(1));
    }
    // -r makes the option require an argument and -F offers files for it.
    if (offer.takesFile) out += " -r -F";
    out += " -d " + fishQuoted(offer.help) + "\n";
  }
  return out;
}

}  // namespace options
