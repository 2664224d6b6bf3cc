// Byte-wise random access to a dictionary file, and the few folder operations that keep a
// user dictionary whole. The only place that touches descriptors. Nothing here throws;
// failures come back as results, with errno saying why.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lexmoor {

struct CDictFile {
  int Fd = -1;
  int LockDepth = 0;  // FileLocks held: one nested in another (a repair within a change) shares it
  int64_t JournalLookDue = 0;  // steady-clock ns: before it, lookups need not look for a journal
};

enum class FileAccess { ReadOnly, ReadWrite };

// Null when the file cannot be opened (or created) as asked.
CDictFile* OpenDictFile(const std::string& path, FileAccess access);
CDictFile* CreateDictFile(const std::string& path);
// A new, empty file with a name of its own in the folder of beside; its name in tempPath.
CDictFile* CreateTempDictFile(const std::string& beside, std::string& tempPath);
void CloseDictFile(CDictFile* file);

// Bytes actually read or written; less than asked on a short read or an error.
size_t ReadAt(CDictFile* file, int64_t offset, void* buffer, size_t count);
size_t WriteAt(CDictFile* file, int64_t offset, const void* buffer, size_t count);
// The whole buffer written; false (errno set) otherwise.
bool WriteAllAt(CDictFile* file, int64_t offset, const void* buffer, size_t count);
int64_t FileSize(CDictFile* file);
// Device and inode: which file this is, whatever name it has now.
bool FileIdentity(CDictFile* file, uint64_t& device, uint64_t& inode);
bool Truncate(CDictFile* file, int64_t length);
// Data on the disk before it returns (fsync).
bool SyncFile(CDictFile* file);

bool PathExists(const std::string& path);
bool RenamePath(const std::string& from, const std::string& to);
// True also when there was nothing to remove.
bool RemovePath(const std::string& path);
// Makes the folder's entries (a creation, rename or removal in it) durable.
bool SyncFolderOf(const std::string& path);

// Advisory exclusive lock held while one process edits a shared user dictionary (or repairs
// one that a crashed writer left). Nests.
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
