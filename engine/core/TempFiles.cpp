#include "core/TempFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <memory>
#include <vector>

#include "core/Descriptors.h"
#include "lexmoor/FileReplace.h"

namespace lexmoor {

namespace {

constexpr std::string_view kTag = ".lxm-";
constexpr size_t kRandomLength = 6;  // mkstemp's XXXXXX
constexpr time_t kStaleAfter = 10 * 60;

std::string BaseName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The names of temporaries being written, for a signal handler. A slot's version is odd while
// it holds a name; the handler uses a name only if the version did not move while it read it.
struct HeldSlot {
  std::atomic<bool> Claimed{false};
  std::atomic<unsigned> Version{0};
  char Path[PATH_MAX];
};
HeldSlot heldSlots[32];

void Hold(const std::string& path) {
  if (path.size() >= PATH_MAX) return;
  for (HeldSlot& slot : heldSlots) {
    if (slot.Claimed.exchange(true)) continue;
    std::memcpy(slot.Path, path.c_str(), path.size() + 1);
    slot.Version.fetch_add(1);
    return;
  }
  // All taken: this one is left to a later RemoveStaleTemps.
}

bool RandomPart(std::string_view s) {
  if (s.size() != kRandomLength) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

// .NAME.lxm-XXXXXX for any NAME.
bool IsTempName(std::string_view name) {
  size_t least = 1 + 1 + kTag.size() + kRandomLength;
  return name.size() >= least && name[0] == '.' &&
         name.substr(name.size() - kRandomLength - kTag.size(), kTag.size()) == kTag &&
         RandomPart(name.substr(name.size() - kRandomLength));
}

// .NAME.XXXXXX for this NAME.
bool IsLegacyName(std::string_view name, const std::string& base) {
  return name.size() == base.size() + 2 + kRandomLength && name[0] == '.' &&
         name.substr(1, base.size()) == base && name[base.size() + 1] == '.' &&
         RandomPart(name.substr(base.size() + 2));
}

bool BeginsLike(int fd, off_t size, std::string_view start) {
  std::string bytes(std::min(static_cast<size_t>(size), start.size()), '\0');
  return pread(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()) &&
         start.substr(0, bytes.size()) == bytes;
}

bool LooksOrphaned(const struct stat& st) {
  return S_ISREG(st.st_mode) && st.st_uid == geteuid() && st.st_nlink == 1 &&
         std::time(nullptr) - st.st_mtime >= kStaleAfter;
}

void RemoveIfStale(int folder, const char* name, bool legacy, std::string_view legacyStart) {
  struct stat named, st;
  if (fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !LooksOrphaned(named)) return;
  int fd = openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  // A live writer holds the lock; a file of another kind does not begin like ours.
  bool stale = fstat(fd, &st) == 0 && st.st_dev == named.st_dev && st.st_ino == named.st_ino &&
               LooksOrphaned(st) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
               (!legacy || BeginsLike(fd, st.st_size, legacyStart));
  if (stale && fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
      named.st_ino == st.st_ino && named.st_dev == st.st_dev)
    unlinkat(folder, name, 0);
  close(fd);
}

const int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previousActions[std::size(kCleanedSignals)];

void RemoveTempsThenGoOn(int signal, siginfo_t* info, void* context) {
  RemoveHeldTemps();
  for (size_t i = 0; i < std::size(kCleanedSignals); ++i) {
    if (kCleanedSignals[i] != signal) continue;
    const struct sigaction& before = previousActions[i];
    if (before.sa_flags & SA_SIGINFO) return before.sa_sigaction(signal, info, context);
    if (before.sa_handler != SIG_DFL) return before.sa_handler(signal);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigaction(signal, &standard, nullptr);
    raise(signal);  // taken when the handler returns
  }
}

}  // namespace

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string ResolvedPath(const std::string& path) {
  std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : path;
}

std::string TempPattern(const std::string& beside) {
  return FolderOf(beside) + "/." + BaseName(beside) + std::string(kTag) + "XXXXXX";
}

int CreateHeldTemp(const std::string& beside, std::string& tempPath) {
  std::string name = TempPattern(beside);
  int fd = AboveStandardDescriptors(mkostemp(name.data(), O_CLOEXEC));
  if (fd < 0) return -1;
  Hold(name);
  while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
  tempPath = name;
  return fd;
}

void ForgetTemp(const std::string& tempPath) {
  for (HeldSlot& slot : heldSlots) {
    if (!(slot.Version.load() & 1) || tempPath != slot.Path) continue;
    slot.Version.fetch_add(1);
    slot.Claimed.store(false);
    return;
  }
}

void RemoveHeldTemps() {
  for (HeldSlot& slot : heldSlots) {
    unsigned version = slot.Version.load();
    if (!(version & 1)) continue;
    char path[PATH_MAX];
    std::memcpy(path, slot.Path, sizeof path);
    path[PATH_MAX - 1] = '\0';
    if (slot.Version.load() == version) unlink(path);
  }
}

void RemoveStaleTemps(const std::string& beside, std::string_view legacyStart) {
  DIR* dir = opendir(FolderOf(beside).c_str());
  if (!dir) return;
  const std::string base = BaseName(beside);
  std::vector<std::string> found;  // removed once the listing is done
  std::vector<bool> legacy;
  while (const dirent* entry = readdir(dir)) {
    bool old = !legacyStart.empty() && IsLegacyName(entry->d_name, base);
    if (!old && !IsTempName(entry->d_name)) continue;
    found.emplace_back(entry->d_name);
    legacy.push_back(old);
  }
  for (size_t i = 0; i < found.size(); ++i)
    RemoveIfStale(dirfd(dir), found[i].c_str(), legacy[i], legacyStart);
  closedir(dir);
}

void RemoveTempFilesOnSignals() {
  for (size_t i = 0; i < std::size(kCleanedSignals); ++i) {
    struct sigaction handler {};
    handler.sa_sigaction = RemoveTempsThenGoOn;
    handler.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&handler.sa_mask);
    struct sigaction& before = previousActions[i];
    if (sigaction(kCleanedSignals[i], nullptr, &before) != 0) continue;
    // An ignored signal ends nothing: what is being written must stay.
    if (!(before.sa_flags & SA_SIGINFO) && before.sa_handler == SIG_IGN) continue;
    sigaction(kCleanedSignals[i], &handler, nullptr);
  }
}

}  // namespace lexmoor
