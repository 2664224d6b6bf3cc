#include "TreeWalk.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "CliSupport.h"

extern char** environ;

namespace lexmoor {

namespace {

bool Matches(const std::string& pattern, const std::string& path, bool folders) {
  auto match = [&](const std::string& s) { return fnmatch(pattern.c_str(), s.c_str(), 0) == 0; };
  size_t slash = path.find_last_of('/');
  if (match(path) || (slash != std::string::npos && match(path.substr(slash + 1)))) return true;
  if (!folders) return false;
  for (size_t at = path.find('/'); at != std::string::npos; at = path.find('/', at + 1)) {
    std::string folder = path.substr(0, at);
    size_t start = folder.find_last_of('/');
    if (match(folder) || (start != std::string::npos && match(folder.substr(start + 1))))
      return true;
  }
  return false;
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string Join(const std::string& dir, const std::string& name) {
  if (dir == ".") return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// Every regular file under DIR, outside .git folders, without following links. A folder that
// cannot be listed is said on stderr and the walk goes on; false when one could not.
bool WalkFolder(const std::string& dir, std::vector<std::string>& files) {
  namespace fs = std::filesystem;
  bool whole = true;
  std::vector<fs::path> folders{dir};
  while (!folders.empty()) {
    fs::path folder = std::move(folders.back());
    folders.pop_back();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      fs::file_type type = it->symlink_status(ec).type();
      if (type == fs::file_type::directory && it->path().filename() != ".git")
        folders.push_back(it->path());
      else if (type == fs::file_type::regular)
        files.push_back(it->path().lexically_relative(dir).string());
    }
    if (ec) whole = false, Fail(folder.string(), "cannot list: " + ec.message());
  }
  std::sort(files.begin(), files.end());
  return whole;
}

}  // namespace

bool FileFilter::Accepts(const std::string& path) const {
  for (const std::string& p : Exclude)
    if (Matches(p, path, true)) return false;
  if (Include.empty()) return true;
  for (const std::string& p : Include)
    if (Matches(p, path, false)) return true;
  return false;
}

bool GitListFiles(const std::string& dir, std::vector<std::string>& files, std::string& said) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return false;
  // Its warnings (a folder it could not open) in a file of their own, read once it is done.
  int err = memfd_create("git-stderr", MFD_CLOEXEC);
  if (err < 0) {
    close(out[0]), close(out[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::vector<std::string> args = {
      "git", "-C", dir, "ls-files", "--cached", "--others", "--exclude-standard", "-z"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  int spawned = posix_spawnp(&pid, "git", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string listing;
  char buffer[1 << 16];
  for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0)
      listing.append(buffer, static_cast<size_t>(n));
    else if (errno != EINTR)
      break;
  }
  close(out[0]);
  int status = 0;
  if (spawned == 0)
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  said.clear();
  for (ssize_t n; spawned == 0 && (n = pread(err, buffer, sizeof buffer, said.size())) > 0;)
    said.append(buffer, static_cast<size_t>(n));
  close(err);
  if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  for (size_t at = 0; at < listing.size();) {
    size_t end = listing.find('\0', at);
    if (end == std::string::npos) end = listing.size();
    // Tracked files deleted from the work tree, links and submodules are left out.
    std::string name = listing.substr(at, end - at);
    if (IsRegularFile(Join(dir, name))) files.push_back(name);
    at = end + 1;
  }
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  return true;
}

bool ListInputs(const std::vector<std::string>& operands, const FileFilter& filter,
                std::vector<std::string>& files) {
  bool listed = true;
  for (const std::string& operand : operands) {
    struct stat st;
    if (operand == "-" || stat(operand.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      // A file that cannot be opened is reported when it is checked.
      if (operand == "-" || filter.Accepts(operand)) files.push_back(operand);
      continue;
    }
    std::vector<std::string> found;
    std::string gitSaid;
    if (GitListFiles(operand, found, gitSaid)) {
      // Git leaves out what it cannot read, with a warning: the listing is not whole.
      for (size_t at = 0, end; at < gitSaid.size(); at = end + 1) {
        end = std::min(gitSaid.find('\n', at), gitSaid.size());
        if (end > at) listed = false, Fail(operand, "git: " + gitSaid.substr(at, end - at));
      }
    } else if (!WalkFolder(operand, found)) {
      listed = false;
    }
    for (const std::string& name : found)
      if (filter.Accepts(name)) files.push_back(Join(operand, name));
  }
  return listed;
}

}  // namespace lexmoor
