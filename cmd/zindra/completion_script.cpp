// Writes one of zindra's shell completions into the given file, made from
// its option table; the build runs it for each shell.
//   zindra_completion bash|zsh|fish FILE
#include <string>
#include <string_view>

#include "base/exit_status.h"
#include "base/output.h"
#include "cmd/zindra/generated_file.h"
#include "cmd/zindra/identity.h"
#include "cmd/zindra/option_table.h"
#include "options/completion.h"
#include "options/program.h"
#include "options/registry.h"

int main(int argc, char** argv) {
  const std::string_view shell = argc == 3 ? argv[1] : "";
  std::string (*const make)(const options::OptionRegistry&, std::string_view) =
      shell == "bash"   ? options::bashCompletion
      : shell == "zsh"  ? options::zshCompletion
      : shell == "fish" ? options::fishCompletion
                        : nullptr;
  if (make == nullptr) {
    base::writeErr("usage: zindra_completion bash|zsh|fish FILE\n");
    return base::kExitFailure;
  }
  options::OptionRegistry registry;
  zindra::registerCompleteTable(registry, {.programVersion = zindra::kVersion},
                                zindra::kProgramName);
  return zindra::writeGeneratedFileStatus(argv[2], make(registry, zindra::kProgramName));
}
