// Byte-wise random access to a dictionary file. Nothing here throws; failures come back as
// results.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lexmoor {

struct CDictFile {
  int Fd = -1;
};

enum class FileAccess { ReadOnly, ReadWrite };

// Null when the file cannot be opened (or created) as asked.
CDictFile* OpenDictFile(const std::string& path, FileAccess access);
CDictFile* CreateDictFile(const std::string& path);
void CloseDictFile(CDictFile* file);

// Bytes actually read or written; less than asked on a short read or an error.
size_t ReadAt(CDictFile* file, int64_t offset, void* buffer, size_t count);
size_t WriteAt(CDictFile* file, int64_t offset, const void* buffer, size_t count);
int64_t FileSize(CDictFile* file);
bool Truncate(CDictFile* file, int64_t length);

// Advisory exclusive lock held while one process edits a shared user dictionary.
class FileLock {
 public:
  explicit FileLock(CDictFile* file);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  CDictFile* file_;
};

}  // namespace lexmoor
