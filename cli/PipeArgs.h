// The command line of lxm's ispell-compatible modes, with the options that ispell clients
// pass (accepted, and ignored where they mean nothing here).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Pipe.h"
#include "lexmoor/Engine.h"

namespace lexmoor {

struct Settings;

// The suggestion kinds lxm offers (-a and lxm suggest share them).
enum class SuggestKind { Typo, Sound, Best };

// "typo", "sound" or "best"; false for any other name.
bool ParseSuggestKind(std::string_view name, SuggestKind& kind);
// The names ParseSuggestKind takes, as "typo|sound|best".
std::string SuggestKindNames();
// The kind the settings choose for the window's suggestions.
SuggestKind SavedSuggestKind(const Settings& settings);
// A request of that kind; the engine's ResultList.
const StringList& SuggestOfKind(CEngine* engine, SuggestKind kind, const std::string& word,
                                int maximum);

struct PipeArgs {
  enum class Mode { Pipe, List, Version, Help };
  Mode RunMode = Mode::Pipe;
  std::string MainDict;  // -d: a name, a file of the dictionary directory, or a path
  std::string UserDict;  // -p
  SuggestKind Kind = SuggestKind::Best;
  PipeOptions Options;
};

// Reads every argument after the program name ("pipe" may come first); false with a one-line
// reason in error when an argument is not understood.
bool ParsePipeArgs(const std::vector<std::string>& args, PipeArgs& parsed, std::string& error);

// True when the first argument asks for one of these modes: "pipe", or an ispell option
// (clients put -a, -l or -vv anywhere among their options).
bool IsPipeCommandLine(const std::vector<std::string>& args);

}  // namespace lexmoor
