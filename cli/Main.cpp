// lxm: the command line of the Lexmoor spelling checker.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>

#include "CliSupport.h"
#include "PipeArgs.h"
#include "lexmoor/FileReplace.h"
#include "lexmoor/StandardDescriptors.h"
#include "lexmoor/Version.h"

using namespace lexmoor;

namespace {

struct Command {
  const char* group;
  const char* name;  // null for a group without sub-commands
  int (*run)(const Args&);
  const char* summary;
};

constexpr Command kCommands[] = {
    {"check", nullptr, CheckCommand, "report the words the dictionaries do not hold"},
    {"dict", "build", DictBuildCommand, "build a main dictionary from word lists"},
    {"dict", "words", DictWordsCommand, "print every word of a dictionary"},
    {"dict", "info", DictInfoCommand, "print sections, entries and words of a dictionary"},
    {"dict", "list", DictListCommand,
     "list the main dictionaries that come with lxm, and their names"},
    {"user", "add", UserAddCommand, "add words to a user dictionary"},
    {"user", "list", UserListCommand, "print the words of a user dictionary"},
    {"user", "reset", UserResetCommand, "empty a user dictionary"},
    {"user", "repair", UserRepairCommand, "save the readable words of a damaged user dictionary"},
    {"suggest", nullptr, SuggestCommand, "suggest corrections for words"},
    {"phonemes", nullptr, PhonemesCommand, "print the phoneme strings of words"},
    {"soundkey", nullptr, SoundKeyCommand, "print the sound keys of words"},
    {"similarity", nullptr, SimilarityCommand, "print the likeness score of two texts"},
    {"pipe", nullptr, PipeCommand, "serve an editor in the ispell pipe protocol (also -a, -l)"},
    {"lsp", nullptr, LspCommand, "serve an editor as a language server on stdin and stdout"},
    {"-c", nullptr, TerminalCheckCommand, "check files interactively in the terminal (also -x)"},
};

void PrintHelp(FILE* to, const char* group) {
  std::fputs(group ? "Commands:\n" : "Usage: lxm COMMAND [ARGS...]\nCommands:\n", to);
  for (const Command& c : kCommands) {
    if (group && std::strcmp(c.group, group) != 0) continue;
    std::string name = std::string(c.group) + (c.name ? std::string(" ") + c.name : "");
    std::fprintf(to, "  lxm %-12s %s\n", name.c_str(), c.summary);
  }
  if (!group) std::fputs("  lxm --version    print the version of lxm (also lxm version)\n", to);
  std::fputs("Each command takes --help.\n", to);
}

int Run(const Args& args) {
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintHelp(args.empty() ? stderr : stdout, nullptr);
    return args.empty() ? kExitError : kExitOk;
  }
  if (args[0] == "--version" || args[0] == "version") {
    std::puts("lxm (Lexmoor) " LEXMOOR_VERSION);
    return kExitOk;
  }
  // nano's and mail programs' speller: lxm -c FILE, lxm -x FILE.
  if (IsTerminalCheckCommandLine(args)) return TerminalCheckCommand(args);
  // Editors that take lxm for ispell put -a, -l or -vv anywhere among their options.
  if (IsPipeCommandLine(args)) return PipeCommand(args);
  bool groupKnown = false;
  for (const Command& c : kCommands) {
    if (args[0] != c.group) continue;
    groupKnown = true;
    if (!c.name) return c.run(Args(args.begin() + 1, args.end()));
    if (args.size() > 1 && args[1] == c.name) return c.run(Args(args.begin() + 2, args.end()));
  }
  if (groupKnown) {
    bool help = args.size() > 1 && (args[1] == "--help" || args[1] == "-h");
    if (!help) std::fprintf(stderr, "lxm %s: unknown or missing sub-command\n", args[0].c_str());
    PrintHelp(help ? stdout : stderr, args[0].c_str());
    return help ? kExitOk : kExitError;
  }
  std::fprintf(stderr, "lxm: unknown command %s (see lxm --help)\n", args[0].c_str());
  return kExitError;
}

}  // namespace

int main(int argc, char** argv) {
  // Else a dictionary opened on a closed descriptor 1 or 2 would get what lxm prints.
  if (!KeepStandardDescriptorsOpen()) return kExitError;
  Args args(argv + 1, argv + argc);
  // The terminal check does it once its screen has set the handlers that restore the terminal.
  if (!IsTerminalCheckCommandLine(args)) RemoveTempFilesOnSignals();
  // A reader that goes away makes writes fail with EPIPE, reported like any failed write,
  // instead of killing the process without a word.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    return FinishOutput(Run(args));
  } catch (const std::exception& e) {
    // A worker that failed (out of memory, say) ends the command with its reason, not abort.
    std::fprintf(stderr, "lxm: %s\n", e.what());
    return kExitError;
  }
}
