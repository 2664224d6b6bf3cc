#include "lexmoor/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lexmoor {

namespace {

std::string Reason(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The new file takes the old one's place in every respect a reader sees.
bool TakeOver(int fd, const std::string& path, unsigned newMode) {
  struct stat old;
  if (stat(path.c_str(), &old) != 0) {
    mode_t mask = umask(0);
    umask(mask);
    return fchmod(fd, newMode & ~mask) == 0;
  }
  // Giving a file away is for root alone; where that is refused the group, at least, is kept,
  // and failing both the file is the writer's, as any new one would be.
  if (fchown(fd, old.st_uid, old.st_gid) != 0 &&
      fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
  }
  return fchmod(fd, old.st_mode & 07777) == 0;
}

bool LinkBackup(const std::string& path, const std::string& backup) {
  if (access(path.c_str(), F_OK) != 0) return true;  // nothing to keep yet
  if (unlink(backup.c_str()) != 0 && errno != ENOENT) return false;
  return link(path.c_str(), backup.c_str()) == 0;
}

}  // namespace

bool ReplaceFile(const std::string& Path, std::string_view Bytes, std::string& Error,
                 const std::string& BackupPath, unsigned NewMode) {
  size_t slash = Path.rfind('/');
  std::string temp = FolderOf(Path) + "/." +
                     Path.substr(slash == std::string::npos ? 0 : slash + 1) + ".lxm-XXXXXX";
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return Error = Reason("cannot create a file beside it"), false;
  const char* failed = !WriteAll(fd, Bytes)           ? "cannot write"
                       : !TakeOver(fd, Path, NewMode) ? "cannot keep its permissions"
                       : fsync(fd) != 0               ? "cannot sync"
                                                      : nullptr;
  if (close(fd) != 0 && !failed) failed = "cannot write";
  if (!failed && !BackupPath.empty() && !LinkBackup(Path, BackupPath))
    failed = "cannot make the backup";
  if (!failed && rename(temp.c_str(), Path.c_str()) != 0) failed = "cannot replace";
  if (failed) {
    Error = Reason(failed);
    unlink(temp.c_str());
    return false;
  }
  int dir = open(FolderOf(Path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) fsync(dir), close(dir);
  return true;
}

}  // namespace lexmoor
