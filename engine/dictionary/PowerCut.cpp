#include "dictionary/PowerCut.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "core/TempFiles.h"

namespace lexmoor::powercut {

namespace {

// A file written since its last sync: its bytes as of then, and a descriptor that keeps it
// reachable whatever happens to its name.
struct UnsyncedData {
  int Fd = -1;
  std::string Synced;
};

// A folder entry changed since the folder's last sync. Kept is a second name that holds the
// file an entry pointed at before (a rename's target, a removed file) so that it can return.
struct UnsyncedName {
  enum class Kind { Create, Rename, Remove } What;
  std::string Folder, Path, From, Kept;
};

struct State {
  bool Armed = false;
  std::map<std::pair<dev_t, ino_t>, UnsyncedData> Data;
  std::vector<UnsyncedName> Names;
  int KeptSerial = 0;
};
State state;

bool ReadWhole(int fd, std::string& bytes) {
  struct stat st;
  if (fstat(fd, &st) != 0) return false;
  bytes.resize(static_cast<size_t>(st.st_size));
  for (size_t done = 0; done < bytes.size();) {
    ssize_t n = pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool WriteWhole(int fd, const std::string& bytes) {
  for (size_t done = 0; done < bytes.size();) {
    ssize_t n = pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
}

// A second name for what path names now, or empty when nothing is there.
std::string KeepAside(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return {};
  std::string kept = FolderOf(path) + "/.power-cut-kept-" + std::to_string(++state.KeptSerial);
  return link(path.c_str(), kept.c_str()) == 0 ? kept : std::string();
}

bool Undo(const UnsyncedName& n) {
  switch (n.What) {
    case UnsyncedName::Kind::Create:
      return unlink(n.Path.c_str()) == 0 || errno == ENOENT;
    case UnsyncedName::Kind::Rename:
      if (std::rename(n.Path.c_str(), n.From.c_str()) != 0) return false;
      return n.Kept.empty() || std::rename(n.Kept.c_str(), n.Path.c_str()) == 0;
    case UnsyncedName::Kind::Remove:
      return n.Kept.empty() || std::rename(n.Kept.c_str(), n.Path.c_str()) == 0;
  }
  return false;
}

}  // namespace

void Arm() {
  Disarm();
  state.Armed = true;
}

void Disarm() {
  for (auto& [key, data] : state.Data) close(data.Fd);
  for (const UnsyncedName& n : state.Names)
    if (!n.Kept.empty()) unlink(n.Kept.c_str());
  state = State{};
}

void BeforeDataChange(int fd) {
  struct stat st;
  if (!state.Armed || fstat(fd, &st) != 0) return;
  auto [at, added] = state.Data.try_emplace({st.st_dev, st.st_ino});
  if (!added) return;
  at->second.Fd = dup(fd);
  if (at->second.Fd < 0 || !ReadWhole(fd, at->second.Synced)) state.Data.erase(at);
}

void AfterFileSync(int fd) {
  struct stat st;
  if (!state.Armed || fstat(fd, &st) != 0) return;
  auto at = state.Data.find({st.st_dev, st.st_ino});
  if (at == state.Data.end()) return;
  close(at->second.Fd);
  state.Data.erase(at);
}

void BeforeCreate(const std::string& path) {
  if (!state.Armed) return;
  int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd >= 0) {
    BeforeDataChange(fd);
    close(fd);
    return;
  }
  AfterCreate(path);
}

void AfterCreate(const std::string& path) {
  if (state.Armed)
    state.Names.push_back({UnsyncedName::Kind::Create, FolderOf(path), path, {}, {}});
}

void BeforeRename(const std::string& from, const std::string& to) {
  if (state.Armed)
    state.Names.push_back({UnsyncedName::Kind::Rename, FolderOf(to), to, from, KeepAside(to)});
}

void BeforeRemove(const std::string& path) {
  if (state.Armed)
    state.Names.push_back({UnsyncedName::Kind::Remove, FolderOf(path), path, {}, KeepAside(path)});
}

void AfterFolderSync(const std::string& folder) {
  if (!state.Armed) return;
  std::vector<UnsyncedName> left;
  for (UnsyncedName& n : state.Names) {
    if (n.Folder != folder)
      left.push_back(std::move(n));
    else if (!n.Kept.empty())
      unlink(n.Kept.c_str());
  }
  state.Names = std::move(left);
}

bool Restore(Unsynced lost) {
  bool restored = true;
  if (lost != Unsynced::Names)
    for (auto& [key, data] : state.Data) restored = WriteWhole(data.Fd, data.Synced) && restored;
  if (lost != Unsynced::Data) {
    for (auto n = state.Names.rbegin(); n != state.Names.rend(); ++n) {
      restored = Undo(*n) && restored;
      n->Kept.clear();
    }
  }
  Disarm();
  return restored;
}

}  // namespace lexmoor::powercut
