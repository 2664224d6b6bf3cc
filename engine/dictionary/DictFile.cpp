/*
 * Reads, writes, creates, renames, removes and syncs dictionary files through POSIX descriptors.
 * Each changing call passes PassGate, which counts it against the one armed fault and lets it run,
 * fails it or skips it with pretended success; reads and opens of existing files bypass the gate.
 * Calls that run also tell powercut what they are about to change or have just synced, so that
 * CutPower can put back what was never synced. A handle made by Wrap owns its descriptor until
 * CloseDictFile.
 */
#include "dictionary/DictFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/Descriptors.h"
#include "core/TempFiles.h"
#include "dictionary/FileFaults.h"
#include "dictionary/PowerCut.h"
#include "lexmoor/RegularFile.h"

namespace lexmoor {

namespace {

struct Faults {
  FaultMode mode = FaultMode::None;
  int64_t after = 0;
  int error = EIO;
  int64_t done = 0;
  bool struck = false;
};
Faults faults;

// What a changing operation does under the armed fault.
enum class Gate { Go, Fail, Skip };

Gate PassGate() {
  Faults& f = faults;
  // Nothing is counted while no fault is armed. With after = 2 the operations that find done at 0
  // and 1 pass, and the third is struck.
  if (f.mode == FaultMode::None || f.done++ < f.after) return Gate::Go;
  if (f.mode == FaultMode::Fail) {
    // The count stays past the limit after the strike, so this flag is what lets later operations
    // through; a crash has no such test and skips them all.
    if (f.struck) return Gate::Go;
    f.struck = true;
    errno = f.error;
    return Gate::Fail;
  }
  f.struck = true;
  return Gate::Skip;
}

// Runs a changing operation under the armed fault: its own result, the failed one (errno
// set) or the skipped one's pretended success.
template <typename R, typename Op>
R Gated(R failed, R skipped, Op op) {
  switch (PassGate()) {
    case Gate::Fail:
      return failed;
    case Gate::Skip:
      return skipped;
    case Gate::Go:
      break;
  }
  return op();
}

CDictFile* Wrap(int fd) {
  fd = AboveStandardDescriptors(fd);
  if (fd < 0) return nullptr;
  auto* file = new CDictFile;
  file->Fd = fd;
  return file;
}

// A "crashed" writer's new file: what it writes there vanishes.
CDictFile* Nowhere() {
  return Wrap(open("/dev/null", O_RDWR | O_CLOEXEC));
}

// mkstemp's file is private; a dictionary gets the usual permissions of a new file.
bool ShareLikeNewFile(int fd) {
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives 0644.
  mode_t mask = umask(0);
  umask(mask);
  return fchmod(fd, 0666 & ~mask) == 0;
}

CDictFile* MakeTemp(std::string& tempPath) {
  std::vector<char> name(tempPath.begin(), tempPath.end());
  name.push_back('\0');
  int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return nullptr;
  if (!ShareLikeNewFile(fd)) {
    // close and unlink may overwrite errno, and the caller needs the one from fchmod.
    int error = errno;
    close(fd);
    unlink(name.data());
    errno = error;
    return nullptr;
  }
  tempPath = name.data();
  return Wrap(fd);
}

}  // namespace

void SetFileFaults(FaultMode mode, int64_t after, int error) {
  faults = Faults{mode, after, error, 0, false};
  if (mode == FaultMode::PowerCut)
    powercut::Arm();
  else
    powercut::Disarm();
}

void ClearFileFaults() {
  faults = Faults{};
  powercut::Disarm();
}

bool CutPower(Unsynced lost) {
  // Disarms first, which also resets the count and the struck flag: read those before calling
  // this.
  faults = Faults{};
  return powercut::Restore(lost);
}

int64_t ChangingOperations() {
  return faults.done;
}

bool FaultStruck() {
  return faults.struck;
}

CDictFile* OpenDictFile(const std::string& path, FileAccess access) {
  std::string reason;  // errno says it to the caller
  return Wrap(OpenRegularFile(path, access == FileAccess::ReadOnly ? O_RDONLY : O_RDWR, reason));
}

CDictFile* CreateDictFile(const std::string& path) {
  if (Gate gate = PassGate(); gate != Gate::Go) return gate == Gate::Skip ? Nowhere() : nullptr;
  // Must come before the open, whose O_TRUNC empties a file already at that path. A temporary file
  // is noted afterwards instead, as its name is known only then.
  powercut::BeforeCreate(path);
  return Wrap(open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
}

CDictFile* CreateTempDictFile(const std::string& beside, std::string& tempPath) {
  tempPath = TempPattern(beside);
  if (Gate gate = PassGate(); gate != Gate::Go) return gate == Gate::Skip ? Nowhere() : nullptr;
  CDictFile* file = MakeTemp(tempPath);
  if (file) powercut::AfterCreate(tempPath);
  return file;
}

void CloseDictFile(CDictFile* file) {
  if (!file) return;
  close(file->Fd);
  delete file;
}

size_t ReadAt(CDictFile* file, int64_t offset, void* buffer, size_t count) {
  if (!file || offset < 0) return 0;
  if (file->View) {
    const std::vector<unsigned char>& bytes = file->View->Bytes;
    // Clamped so that the subtraction below cannot wrap. In a view of 100 bytes, 24 bytes asked at
    // 90 give 10, and at 500 give none.
    auto at = static_cast<size_t>(std::min<int64_t>(offset, static_cast<int64_t>(bytes.size())));
    size_t n = std::min(count, bytes.size() - at);
    std::copy_n(bytes.begin() + static_cast<ptrdiff_t>(at), n, static_cast<unsigned char*>(buffer));
    return n;
  }
  size_t done = 0;
  while (done < count) {
    ssize_t n = pread(file->Fd, static_cast<char*>(buffer) + done, count - done, offset + done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

size_t WriteAt(CDictFile* file, int64_t offset, const void* buffer, size_t count) {
  if (!file || offset < 0) return 0;
  // A skipped write reports the full count, so a caller comparing it with what it asked for sees
  // success.
  return Gated<size_t>(0, count, [&] {
    powercut::BeforeDataChange(file->Fd);
    size_t done = 0;
    while (done < count) {
      ssize_t n =
          pwrite(file->Fd, static_cast<const char*>(buffer) + done, count - done, offset + done);
      if (n < 0 && errno == EINTR) continue;
      // A pwrite that returns 0 sets no errno, so one is supplied here.
      if (n == 0) errno = ENOSPC;
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    return done;
  });
}

bool WriteAllAt(CDictFile* file, int64_t offset, const void* buffer, size_t count) {
  if (!file || offset < 0) {
    // Checked here too, because WriteAt returns 0 for a bad handle, which would pass for success
    // when count is 0.
    errno = EBADF;
    return false;
  }
  return WriteAt(file, offset, buffer, count) == count;
}

int64_t FileSize(CDictFile* file) {
  if (file && file->View) return static_cast<int64_t>(file->View->Bytes.size());
  struct stat st;
  if (!file || fstat(file->Fd, &st) != 0) return -1;
  return st.st_size;
}

// Asks the file itself even when it has a view, unlike FileSize.
int64_t ChangeTime(CDictFile* file) {
  struct stat st;
  if (!file || fstat(file->Fd, &st) != 0) return -1;
  return int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec;
}

bool FileIdentity(CDictFile* file, uint64_t& device, uint64_t& inode) {
  struct stat st;
  if (!file || fstat(file->Fd, &st) != 0) return false;
  device = st.st_dev;
  inode = st.st_ino;
  return true;
}

bool Truncate(CDictFile* file, int64_t length) {
  return file && Gated(false, true, [&] {
           powercut::BeforeDataChange(file->Fd);
           return ftruncate(file->Fd, length) == 0;
         });
}

bool SyncFile(CDictFile* file) {
  return file && Gated(false, true, [&] {
           if (fsync(file->Fd) != 0) return false;
           // Told only after a successful fsync, since a failed one proves nothing about what is
           // on the disk.
           powercut::AfterFileSync(file->Fd);
           return true;
         });
}

bool PathExists(const std::string& path) {
  struct stat st;
  // lstat does not follow links, so a symbolic link counts even when its target is gone.
  return lstat(path.c_str(), &st) == 0;
}

bool RenamePath(const std::string& from, const std::string& to) {
  return Gated(false, true, [&] {
    powercut::BeforeRename(from, to);
    return std::rename(from.c_str(), to.c_str()) == 0;
  });
}

bool RemovePath(const std::string& path) {
  return Gated(false, true, [&] {
    powercut::BeforeRemove(path);
    return unlink(path.c_str()) == 0 || errno == ENOENT;
  });
}

bool SyncFolderOf(const std::string& path) {
  return Gated(false, true, [&] {
    int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = fsync(fd) == 0;
    int error = errno;
    close(fd);
    if (synced) powercut::AfterFolderSync(FolderOf(path));
    errno = error;
    return synced;
  });
}

FileLock::FileLock(CDictFile* file) : file_(file) {
  // Only the outermost lock on a handle calls flock. The depth belongs to the handle: a second one
  // opened on the same file would wait for the first, even within one process.
  if (!file_ || file_->LockDepth++ > 0) return;
  while (flock(file_->Fd, LOCK_EX) != 0 && errno == EINTR) {
  }
}

FileLock::~FileLock() {
  if (file_ && --file_->LockDepth == 0) flock(file_->Fd, LOCK_UN);
}

}  // namespace lexmoor
