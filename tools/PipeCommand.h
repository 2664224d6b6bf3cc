// lxm -a (also lxm pipe), lxm -l and lxm -v/-vv: the modes for editors that speak the ispell
// pipe protocol.
#pragma once

#include <string>
#include <vector>

// args: every argument after the program name. Returns the exit status.
int RunPipeCommand(const std::vector<std::string>& args);
