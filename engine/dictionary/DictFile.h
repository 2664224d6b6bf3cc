// Byte-wise random access to a dictionary file. Nothing here throws; failures come back as
// results.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lexmoor {

struct DictFile {
  int fd = -1;
};

enum class FileAccess { ReadOnly, ReadWrite };

// Null when the file cannot be opened (or created) as asked.
DictFile* OpenDictFile(const std::string& path, FileAccess access);
DictFile* CreateDictFile(const std::string& path);
void CloseDictFile(DictFile* file);

// Bytes actually read or written; less than asked on a short read or an error.
size_t ReadAt(DictFile* file, int64_t offset, void* buffer, size_t count);
size_t WriteAt(DictFile* file, int64_t offset, const void* buffer, size_t count);
int64_t FileSize(DictFile* file);
bool Truncate(DictFile* file, int64_t length);

// Advisory exclusive lock held while one process edits a shared user dictionary.
class FileLock {
 public:
  explicit FileLock(DictFile* file);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  DictFile* file_;
};

}  // namespace lexmoor
