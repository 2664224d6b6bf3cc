// Byte-wise random access to a dictionary file, and the few folder operations that keep a
// user dictionary whole. The only place that touches descriptors. Nothing here throws;
// failures come back as results, with errno saying why.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lexmoor {

// Bytes that reads of a file are served instead of its own: a user dictionary as it was
// before a change that was cut short, for a handle that cannot write it back (UserJournal.h).
struct CFileView {
  std::vector<unsigned char> Bytes;
  // What the view was made from: the journal's bytes and the file's length and change time.
  std::vector<unsigned char> Journal;
  int64_t FileLength = -1, FileChanged = -1;
};

struct CDictFile {
  int Fd = -1;
  int LockDepth = 0;  // FileLocks held: one nested in another (a repair within a change) shares it
  int64_t JournalLookDue = 0;  // steady-clock ns: before it, lookups need not look for a journal
  int WriteRefusal = 0;        // errno a change would meet: set for files opened for reading
  std::unique_ptr<CFileView> View;
};

enum class FileAccess { ReadOnly, ReadWrite };

// Null when the file cannot be opened (or created) as asked.
CDictFile* OpenDictFile(const std::string& path, FileAccess access);
CDictFile* CreateDictFile(const std::string& path);
// A new, empty file with a name of its own in the folder of beside; its name in tempPath.
CDictFile* CreateTempDictFile(const std::string& beside, std::string& tempPath);
void CloseDictFile(CDictFile* file);

// Bytes actually read or written; less than asked on a short read or an error. Reads and
// FileSize see the file's view when it has one.
size_t ReadAt(CDictFile* file, int64_t offset, void* buffer, size_t count);
size_t WriteAt(CDictFile* file, int64_t offset, const void* buffer, size_t count);
// The whole buffer written; false (errno set) otherwise.
bool WriteAllAt(CDictFile* file, int64_t offset, const void* buffer, size_t count);
int64_t FileSize(CDictFile* file);
// Device and inode: which file this is, whatever name it has now.
bool FileIdentity(CDictFile* file, uint64_t& device, uint64_t& inode);
// The last change of the file's bytes (mtime, ns); -1 when it cannot be told.
int64_t ChangeTime(CDictFile* file);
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
