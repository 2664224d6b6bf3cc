// Runs the built lxm as a whole process and captures what it writes.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "TestFiles.h"

namespace lexmoor {

struct LxmResult {
  int status = -1;
  std::string out, err;
};

inline std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The environment that keeps lxm's settings in dir, never the user's own.
inline std::string LxmEnvironment(const TempDir& dir) {
  return "XDG_CONFIG_HOME=" + Quote(dir / "config") + " XDG_DATA_HOME=" + Quote(dir / "data");
}

// args are quoted one by one; input goes to standard input, standard output to the file
// output (default: captured).
inline LxmResult RunLxm(const TempDir& dir, const std::string& args, const std::string& input = "",
                        const std::string& output = "") {
  WriteBytes(dir / "stdin", input);
  std::string cmd = LxmEnvironment(dir) + " " + Quote(LXM_PATH) + " " + args + " <" +
                    Quote(dir / "stdin") + " >" + Quote(output.empty() ? dir / "stdout" : output) +
                    " 2>" + Quote(dir / "stderr");
  int raw = std::system(cmd.c_str());
  LxmResult r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  if (output.empty()) r.out = ReadBytes(dir / "stdout");
  r.err = ReadBytes(dir / "stderr");
  return r;
}

}  // namespace lexmoor
