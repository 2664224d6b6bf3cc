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

// How lxm is run: what goes to standard input, where standard output goes (default: captured),
// which standard descriptor is closed in it (as `>&-` closes it), a time limit after which
// it is stopped (status 124), and what goes in front of the program (variables, a command
// that runs it).
struct LxmRun {
  std::string input = {};
  std::string output = {};
  int closed = -1;
  int timeLimit = 0;  // seconds; 0 for none
  std::string before = {};
};

// args are quoted one by one.
inline LxmResult RunLxmAs(const TempDir& dir, const std::string& args, const LxmRun& run) {
  WriteBytes(dir / "stdin", run.input);
  const std::string redirect[3] = {"<" + Quote(dir / "stdin"),
                                   ">" + Quote(run.output.empty() ? dir / "stdout" : run.output),
                                   "2>" + Quote(dir / "stderr")};
  std::string cmd = LxmEnvironment(dir) + " ";
  if (!run.before.empty()) cmd += run.before + " ";
  if (run.timeLimit > 0) cmd += "timeout " + std::to_string(run.timeLimit) + " ";
  cmd += Quote(LXM_PATH) + " " + args;
  WriteBytes(dir / "stdout", "");
  WriteBytes(dir / "stderr", "");
  for (int fd = 0; fd < 3; ++fd)
    cmd += " " + (fd == run.closed ? std::to_string(fd) + (fd ? ">&-" : "<&-") : redirect[fd]);
  int raw = std::system(cmd.c_str());
  LxmResult r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  if (run.output.empty()) r.out = ReadBytes(dir / "stdout");
  r.err = ReadBytes(dir / "stderr");
  return r;
}

// input goes to standard input, standard output to the file output (default: captured).
inline LxmResult RunLxm(const TempDir& dir, const std::string& args, const std::string& input = "",
                        const std::string& output = "") {
  return RunLxmAs(dir, args, {input, output});
}

}  // namespace lexmoor
