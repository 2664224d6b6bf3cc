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

// args are quoted one by one; input goes to standard input. The settings come from dir,
// never from the user's own.
inline LxmResult RunLxm(const TempDir& dir, const std::string& args,
                        const std::string& input = "") {
  WriteBytes(dir / "stdin", input);
  std::string cmd = "XDG_CONFIG_HOME=" + Quote(dir / "config") +
                    " XDG_DATA_HOME=" + Quote(dir / "data") + " " + Quote(LXM_PATH) + " " + args +
                    " <" + Quote(dir / "stdin") + " >" + Quote(dir / "stdout") + " 2>" +
                    Quote(dir / "stderr");
  int raw = std::system(cmd.c_str());
  LxmResult r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = ReadBytes(dir / "stdout");
  r.err = ReadBytes(dir / "stderr");
  return r;
}

}  // namespace lexmoor
