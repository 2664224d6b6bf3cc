/*
 * Gives tests scratch directories, whole-file byte access and a way to run code without root's
 * rights, using the file system and a forked child.
 */
#include "TestFiles.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace lexmoor {

namespace fs = std::filesystem;

namespace {

// Tests of one process may hold several directories of the same tag at once.
int NextSerial() {
  static int serial = 0;
  return ++serial;
}

}  // namespace

TempDir::TempDir(const std::string& tag)
    : path_(fs::temp_directory_path() / ("lxm-" + tag + "-" + std::to_string(::getpid()) + "-" +
                                         std::to_string(NextSerial()))) {
  // A directory left by an earlier process that had the same pid would otherwise lend its files to
  // this test.
  fs::remove_all(path_);
  fs::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Only the top directory gets its permissions back; the error codes keep the destructor from
  // throwing.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

bool WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Closing flushes the buffer, so a late write failure still shows in the returned state.
  out.close();
  return static_cast<bool>(out);
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

bool RunningAsRoot() {
  return geteuid() == 0;
}

int RunUnprivileged(const std::function<int()>& body) {
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    // Groups go first, because after setuid the process may no longer change them.
    bool dropped = !RunningAsRoot() ||
                   (setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0);
    _exit(dropped ? body() : 255);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  // 255 is reserved for a failed drop, so a body returning 255 or -1 also gives -1.
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 255) return -1;
  return WEXITSTATUS(status);
}

}  // namespace lexmoor
