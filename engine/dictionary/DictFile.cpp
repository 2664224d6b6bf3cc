#include "dictionary/DictFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace lexmoor {

namespace {

CDictFile* Wrap(int fd) {
  return fd < 0 ? nullptr : new CDictFile{fd};
}

}  // namespace

CDictFile* OpenDictFile(const std::string& path, FileAccess access) {
  int flags = (access == FileAccess::ReadOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC;
  int fd = open(path.c_str(), flags);
  if (fd >= 0) {
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      close(fd);
      return nullptr;
    }
  }
  return Wrap(fd);
}

CDictFile* CreateDictFile(const std::string& path) {
  return Wrap(open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
}

void CloseDictFile(CDictFile* file) {
  if (!file) return;
  close(file->Fd);
  delete file;
}

size_t ReadAt(CDictFile* file, int64_t offset, void* buffer, size_t count) {
  if (!file || offset < 0) return 0;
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
  size_t done = 0;
  while (done < count) {
    ssize_t n =
        pwrite(file->Fd, static_cast<const char*>(buffer) + done, count - done, offset + done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

int64_t FileSize(CDictFile* file) {
  struct stat st;
  if (!file || fstat(file->Fd, &st) != 0) return -1;
  return st.st_size;
}

bool Truncate(CDictFile* file, int64_t length) {
  return file && ftruncate(file->Fd, length) == 0;
}

FileLock::FileLock(CDictFile* file) : file_(file) {
  if (file_)
    while (flock(file_->Fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

FileLock::~FileLock() {
  if (file_) flock(file_->Fd, LOCK_UN);
}

}  // namespace lexmoor
