// The command line of lxm's ispell-compatible modes, with the options that ispell clients
// pass (accepted, and ignored where they mean nothing here).
#pragma once

#include <string>
#include <vector>

#include "Pipe.h"

enum class SuggestKind { Typo, Sound };

struct PipeArgs {
  enum class Mode { Pipe, List, Version, Help };
  Mode RunMode = Mode::Pipe;
  std::string MainDict;  // -d: a name, a file of the dictionary directory, or a path
  std::string UserDict;  // -p
  bool KindGiven = false;
  SuggestKind Kind = SuggestKind::Typo;
  PipeOptions Options;
};

// Reads every argument after the program name ("pipe" may come first); false with a one-line
// reason in error when an argument is not understood.
bool ParsePipeArgs(const std::vector<std::string>& args, PipeArgs& parsed, std::string& error);

// True when the first argument asks for one of these modes: "pipe", or an ispell option
// (clients put -a, -l or -vv anywhere among their options).
bool IsPipeCommandLine(const std::vector<std::string>& args);
