/*
 * Compares the three generators' output with complete expected scripts, so a change of wording,
 * spacing or order shows up here. The fixture supplies a small registry whose help texts need
 * escaping, and the later tests build their own registries to cover several value names and none.
 * The registries hold only what a test adds, which is why --help and --version do not appear,
 * while the two requests end each list of names.
 */
#include "options/completion.h"

#include <gtest/gtest.h>

namespace options {
namespace {

// A switch with a letter, its counterpart, and an option taking a file,
// with help texts that hold each shell's quoting characters.
class Completion : public ::testing::Test {
 protected:
  Completion() {
    // The brackets and the colon matter to zsh, the single quotes to both zsh and fish. The second
    // text ends in one backslash, which unescaped would reach the closing bracket in zsh and the
    // closing quote in fish.
    registry_.addSwitchPair({"-a", "--all"}, {"--no-all"}, "all [of] it: 'x'", "none\\");
    // The label is empty, yet the option still counts as taking a value: the expected scripts
    // offer files after it.
    registry_.addValueOption({"--from"}, "", "names from a file");
  }
  OptionRegistry registry_;
};

// The two word lists differ only in -a, which is missing where two dashes have been typed. --from
// is both in the case pattern, because it takes a value, and in the lists, because its name can be
// completed.
TEST_F(Completion, BashOffersEveryLongNameAndFilesAfterAValueOption) {
  EXPECT_EQ(bashCompletion(registry_, "p"),
            "# bash completion for p; generated from its option table\n"
            "_p() {\n"
            "  local cur prev words cword split\n"
            "  _init_completion -s || return\n"
            "  case $prev in\n"
            "    '--from')\n"
            "      _filedir\n"
            "      return\n"
            "      ;;\n"
            "  esac\n"
            "  $split && return\n"
            "  case $cur in\n"
            "    --*) COMPREPLY=($(compgen -W '--all --no-all --from --list-options "
            "--create-manpage' -- \"$cur\")) ;;\n"
            "    -*) COMPREPLY=($(compgen -W '-a --all --no-all --from --list-options "
            "--create-manpage' -- \"$cur\")) ;;\n"
            "    *) _filedir ;;\n"
            "  esac\n"
            "}\n"
            "complete -F _p p\n");
}

TEST_F(Completion, ZshEscapesItsSyntaxInDescriptions) {
  EXPECT_EQ(zshCompletion(registry_, "p"),
            "#compdef p\n"
            "# zsh completion for p; generated from its option table\n"
            "_arguments -s -S \\\n"
            "  '-a[all \\[of\\] it\\: '\\''x'\\'']' \\\n"
            "  '--all[all \\[of\\] it\\: '\\''x'\\'']' \\\n"
            "  '--no-all[none\\\\]' \\\n"
            "  '--from=[names from a file]:file:_files' \\\n"
            "  '--list-options[List the long option names, one per line]' \\\n"
            "  '--create-manpage[Write the manual page]' \\\n"
            "  '*:file:_files'\n");
}

// Brackets and the colon stay as they are, since only quotes and backslashes are special inside
// fish's single quotes. -a and --all share one command because they belong to one entry, while
// --no-all has an entry and a help text of its own.
TEST_F(Completion, FishQuotesWithItsOwnEscapes) {
  EXPECT_EQ(fishCompletion(registry_, "p"),
            "# fish completion for p; generated from its option table\n"
            "complete -c 'p' -s 'a' -l 'all' -d 'all [of] it: \\'x\\''\n"
            "complete -c 'p' -l 'no-all' -d 'none\\\\'\n"
            "complete -c 'p' -l 'from' -r -F -d 'names from a file'\n"
            "complete -c 'p' -l 'list-options' -d 'List the long option names, one per line'\n"
            "complete -c 'p' -l 'create-manpage' -d 'Write the manual page'\n");
}

// Registries unlike the program's own: several names that take a value,
// one of them a letter, and none at all.
TEST(CompletionOfOtherRegistries, BashListsEveryValueNameInOneCase) {
  // Two entries give three names, which must end up in a single pattern joined by bars. The letter
  // -i is in the pattern and in the second word list but not in the first, and the labels IN and
  // OUT appear nowhere.
  OptionRegistry registry;
  registry.addValueOption({"-i", "--input"}, "IN", "input");
  registry.addValueOption({"--out"}, "OUT", "output");
  EXPECT_EQ(bashCompletion(registry, "q"),
            "# bash completion for q; generated from its option table\n"
            "_q() {\n"
            "  local cur prev words cword split\n"
            "  _init_completion -s || return\n"
            "  case $prev in\n"
            "    '-i'|'--input'|'--out')\n"
            "      _filedir\n"
            "      return\n"
            "      ;;\n"
            "  esac\n"
            "  $split && return\n"
            "  case $cur in\n"
            "    --*) COMPREPLY=($(compgen -W '--input --out --list-options "
            "--create-manpage' -- \"$cur\")) ;;\n"
            "    -*) COMPREPLY=($(compgen -W '-i --input --out --list-options "
            "--create-manpage' -- \"$cur\")) ;;\n"
            "    *) _filedir ;;\n"
            "  esac\n"
            "}\n"
            "complete -F _q q\n");
}

// With no value option the script must have neither the case on $prev nor the $split line. The
// first word list shrinks to the two requests, as -x has no long name.
TEST(CompletionOfOtherRegistries, WithoutValueOptionsNothingWaitsForAValue) {
  OptionRegistry registry;
  // The empty list of counterpart names adds no entry: the scripts below hold nothing for it, and
  // its empty help text is not shown.
  registry.addSwitchPair({"-x"}, {}, "x", "");
  EXPECT_EQ(
      bashCompletion(registry, "q"),
      "# bash completion for q; generated from its option table\n"
      "_q() {\n"
      "  local cur prev words cword split\n"
      "  _init_completion -s || return\n"
      "  case $cur in\n"
      "    --*) COMPREPLY=($(compgen -W '--list-options --create-manpage' -- \"$cur\")) ;;\n"
      "    -*) COMPREPLY=($(compgen -W '-x --list-options --create-manpage' -- \"$cur\")) ;;\n"
      "    *) _filedir ;;\n"
      "  esac\n"
      "}\n"
      "complete -F _q q\n");
  // No argument here has an "=" or a file action of its own; files come only from the last line.
  EXPECT_EQ(zshCompletion(registry, "q"),
            "#compdef q\n"
            "# zsh completion for q; generated from its option table\n"
            "_arguments -s -S \\\n"
            "  '-x[x]' \\\n"
            "  '--list-options[List the long option names, one per line]' \\\n"
            "  '--create-manpage[Write the manual page]' \\\n"
            "  '*:file:_files'\n");
  // Without a value option, -r and -F are absent from each command.
  EXPECT_EQ(fishCompletion(registry, "q"),
            "# fish completion for q; generated from its option table\n"
            "complete -c 'q' -s 'x' -d 'x'\n"
            "complete -c 'q' -l 'list-options' -d 'List the long option names, one per line'\n"
            "complete -c 'q' -l 'create-manpage' -d 'Write the manual page'\n");
}

}  // namespace
}  // namespace options
