/*
 * Passes command lines that IsPipeCommandLine accepts to RunPipeCommand; others get the usage text
 * and status 2.
 */
#include <iostream>
#include <string>
#include <vector>

#include "PipeArgs.h"
#include "PipeCommand.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (IsPipeCommandLine(args)) return RunPipeCommand(args);
  std::cerr << "usage: lxm -a|-l|-v [-d DICT] [-p USERDICT] [--kind typo|sound]\n";
  return 2;
}
