#include "lexmoor/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

#include "core/TempFiles.h"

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

// A new file is its writer's: only root may give it away, and its owner only to a group the
// owner is in.
bool CanGiveTo(uid_t owner, gid_t group) {
  if (geteuid() == 0) return true;
  if (owner != geteuid()) return false;
  if (group == getegid()) return true;
  int count = getgroups(0, nullptr);
  std::vector<gid_t> groups(static_cast<size_t>(std::max(count, 0)));
  count = getgroups(count, groups.data());
  groups.resize(static_cast<size_t>(std::max(count, 0)));
  return std::find(groups.begin(), groups.end(), group) != groups.end();
}

// Rename would let anyone who may write the folder replace a file they may not write, give
// it to its writer and leave other hard links with the old text.
bool MayReplace(const std::string& target, const struct stat& st, std::string& error) {
  if (!S_ISREG(st.st_mode)) return error = "not a regular file", false;
  if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
    return error = Reason("not writable"), false;
  if (!CanGiveTo(st.st_uid, st.st_gid))
    return errno = EPERM, error = Reason("cannot keep its owner and group"), false;
  if (st.st_nlink > 1)
    return error = "has " + std::to_string(st.st_nlink) +
                   " hard links, which a new file would part: not rewritten",
           false;
  return true;
}

// Null when the new file takes the old one's place in every respect a reader sees; else what
// could not be kept.
const char* TakeOver(int fd, const struct stat* old, unsigned newMode) {
  if (!old) {
    mode_t mask = umask(0);
    umask(mask);
    return fchmod(fd, newMode & ~mask) == 0 ? nullptr : "cannot set its permissions";
  }
  struct stat mine;
  if (fstat(fd, &mine) != 0) return "cannot keep its owner and group";
  if ((mine.st_uid != old->st_uid || mine.st_gid != old->st_gid) &&
      fchown(fd, old->st_uid, old->st_gid) != 0)
    return "cannot keep its owner and group";
  return fchmod(fd, old->st_mode & 07777) == 0 ? nullptr : "cannot keep its permissions";
}

bool LinkBackup(const std::string& path, const std::string& backup) {
  if (access(path.c_str(), F_OK) != 0) return true;  // nothing to keep yet
  if (unlink(backup.c_str()) != 0 && errno != ENOENT) return false;
  return link(path.c_str(), backup.c_str()) == 0;
}

// A folder is looked through for what killed writers left once in a process's life.
void RemoveStaleTempsOnce(const std::string& target) {
  static std::mutex guard;
  static std::set<std::string> swept;
  {
    std::lock_guard<std::mutex> lock(guard);
    if (!swept.insert(FolderOf(target)).second) return;
  }
  RemoveStaleTemps(target);
}

}  // namespace

bool CanReplaceFile(const std::string& Path, std::string& Error) {
  const std::string target = ResolvedPath(Path);
  struct stat st;
  if (stat(target.c_str(), &st) == 0) return MayReplace(target, st, Error);
  if (errno == ENOENT) return true;
  Error = Reason("cannot open");
  return false;
}

bool ReplaceFile(const std::string& Path, std::string_view Bytes, std::string& Error,
                 const std::string& BackupPath, unsigned NewMode) {
  const std::string target = ResolvedPath(Path);
  struct stat old;
  bool exists = stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return Error = Reason("cannot open"), false;
  if (exists && !MayReplace(target, old, Error)) return false;
  RemoveStaleTempsOnce(target);
  std::string temp;
  int fd = CreateHeldTemp(target, temp);
  if (fd < 0) return Error = Reason("cannot create a file beside it"), false;
  const char* failed = TakeOver(fd, exists ? &old : nullptr, NewMode);
  if (!failed && !WriteAll(fd, Bytes)) failed = "cannot write";
  if (!failed && fsync(fd) != 0) failed = "cannot sync";
  if (close(fd) != 0 && !failed) failed = "cannot write";
  if (!failed && !BackupPath.empty() && !LinkBackup(target, BackupPath))
    failed = "cannot make the backup";
  if (!failed && rename(temp.c_str(), target.c_str()) != 0) failed = "cannot replace";
  if (failed) {
    Error = Reason(failed);
    unlink(temp.c_str());
  }
  ForgetTemp(temp);
  if (failed) return false;
  int dir = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) fsync(dir), close(dir);
  return true;
}

}  // namespace lexmoor
