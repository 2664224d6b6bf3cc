// The lxm commands: each takes the arguments after its name and returns the exit status.
#pragma once

#include <string>
#include <vector>

namespace lexmoor {

using Args = std::vector<std::string>;

int CheckCommand(const Args& args);
int DictBuildCommand(const Args& args);
int DictWordsCommand(const Args& args);
int DictInfoCommand(const Args& args);
int DictListCommand(const Args& args);
int UserAddCommand(const Args& args);
int UserListCommand(const Args& args);
int UserResetCommand(const Args& args);
int UserRepairCommand(const Args& args);
int SuggestCommand(const Args& args);
int PhonemesCommand(const Args& args);
int SoundKeyCommand(const Args& args);
int SimilarityCommand(const Args& args);
// lxm -a, pipe, -l, -v: the ispell-compatible modes; args may hold the mode flag anywhere.
int PipeCommand(const Args& args);
// lxm lsp: the language server.
int LspCommand(const Args& args);
// lxm -c FILE, -x FILE: the interactive check in the terminal.
int TerminalCheckCommand(const Args& args);
// True when the options ask for it: -c or -x without a pipe mode.
bool IsTerminalCheckCommandLine(const Args& args);

}  // namespace lexmoor
