#include "user/UserJournal.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace lexmoor {

namespace {

constexpr char kMagic[8] = {'L', 'X', 'M', 'J', 'R', 'N', 'L', '1'};
constexpr size_t kFixedPart = 8 + 8 + 8 + 8 + 4;  // magic, device, inode, length, count
constexpr size_t kStretchHead = 8 + 4;
constexpr size_t kChecksumSize = 8;
// Changes closer than this share one stretch: a stretch of its own costs more.
constexpr size_t kMergeGap = 16;
// Far beyond the journal of the largest user dictionary (64,000 entries of 3 bytes).
constexpr int64_t kLongestJournal = 16 << 20;
constexpr int64_t kLookupLookEvery = 50'000'000;  // ns

struct Stretch {
  uint64_t Offset = 0;
  FileBytes Bytes;
};

// What a change overwrites: enough to put the file back as it was.
struct Journal {
  uint64_t Device = 0;
  uint64_t Inode = 0;
  uint64_t Length = 0;
  std::vector<Stretch> Stretches;
};

uint64_t Checksum(const unsigned char* p, size_t n) {  // FNV-1a, 64 bits
  uint64_t h = 14695981039346656037ull;
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

void PutNumber(FileBytes& out, uint64_t v, int bytes) {
  for (int k = 0; k < bytes; ++k) out.push_back(static_cast<unsigned char>(v >> (8 * k)));
}

uint64_t GetNumber(const unsigned char* p, int bytes) {
  uint64_t v = 0;
  for (int k = bytes - 1; k >= 0; --k) v = (v << 8) | p[k];
  return v;
}

FileBytes Encode(const Journal& j) {
  FileBytes out(kMagic, kMagic + 8);
  PutNumber(out, j.Device, 8);
  PutNumber(out, j.Inode, 8);
  PutNumber(out, j.Length, 8);
  PutNumber(out, j.Stretches.size(), 4);
  for (const Stretch& s : j.Stretches) {
    PutNumber(out, s.Offset, 8);
    PutNumber(out, s.Bytes.size(), 4);
    out.insert(out.end(), s.Bytes.begin(), s.Bytes.end());
  }
  PutNumber(out, Checksum(out.data(), out.size()), 8);
  return out;
}

// False for anything but a complete journal: a cut-short one was never acted on.
bool Decode(const FileBytes& in, Journal& j) {
  if (in.size() < kFixedPart + kChecksumSize || !std::equal(kMagic, kMagic + 8, in.begin()))
    return false;
  size_t body = in.size() - kChecksumSize;
  if (GetNumber(&in[body], 8) != Checksum(in.data(), body)) return false;
  j.Device = GetNumber(&in[8], 8);
  j.Inode = GetNumber(&in[16], 8);
  j.Length = GetNumber(&in[24], 8);
  uint64_t count = GetNumber(&in[32], 4);
  size_t at = kFixedPart;
  for (uint64_t k = 0; k < count; ++k) {
    if (body - at < kStretchHead) return false;
    Stretch s;
    s.Offset = GetNumber(&in[at], 8);
    uint64_t n = GetNumber(&in[at + 8], 4);
    at += kStretchHead;
    if (body - at < n || s.Offset + n > j.Length) return false;
    s.Bytes.assign(in.begin() + static_cast<ptrdiff_t>(at),
                   in.begin() + static_cast<ptrdiff_t>(at + n));
    at += n;
    j.Stretches.push_back(std::move(s));
  }
  return at == body;
}

// Runs of bytes that differ between Before and After (the longer one's tail counting as
// changed), as [begin, end) pairs.
std::vector<std::pair<size_t, size_t>> ChangedRuns(const FileBytes& before,
                                                   const FileBytes& after) {
  std::vector<std::pair<size_t, size_t>> runs;
  size_t common = std::min(before.size(), after.size());
  size_t longest = std::max(before.size(), after.size());
  for (size_t i = 0; i < longest; ++i) {
    if (i < common && before[i] == after[i]) continue;
    if (!runs.empty() && i - runs.back().second <= kMergeGap)
      runs.back().second = i + 1;
    else
      runs.emplace_back(i, i + 1);
  }
  return runs;
}

// The stretches of bytes that go from `from` to the file, within its length.
std::vector<Stretch> Stretches(const FileBytes& from,
                               const std::vector<std::pair<size_t, size_t>>& runs) {
  std::vector<Stretch> out;
  for (auto [begin, end] : runs) {
    end = std::min(end, from.size());
    if (begin >= end) continue;
    out.push_back(Stretch{begin, FileBytes(from.begin() + static_cast<ptrdiff_t>(begin),
                                           from.begin() + static_cast<ptrdiff_t>(end))});
  }
  return out;
}

bool WriteStretches(CDictFile* file, const std::vector<Stretch>& stretches, uint64_t length) {
  for (const Stretch& s : stretches)
    if (!WriteAllAt(file, static_cast<int64_t>(s.Offset), s.Bytes.data(), s.Bytes.size()))
      return false;
  return Truncate(file, static_cast<int64_t>(length)) && SyncFile(file);
}

bool WriteJournal(const std::string& path, const Journal& j, CError& error,
                  const std::string& dictPath) {
  CDictFile* file = CreateDictFile(path);
  if (!file) {
    SetFileError(error, dictPath, "cannot create its journal");
    return false;
  }
  FileBytes bytes = Encode(j);
  bool written = WriteAllAt(file, 0, bytes.data(), bytes.size()) && SyncFile(file);
  int reason = errno;
  CloseDictFile(file);
  errno = reason;
  // The journal's name must be on the disk before the dictionary changes.
  if (written && SyncFolderOf(path)) return true;
  SetFileError(error, dictPath, "cannot write its journal");
  RemovePath(path);
  return false;
}

bool RemoveJournal(const std::string& path, const std::string& dictPath, CError& error) {
  if (RemovePath(path) && SyncFolderOf(path)) return true;
  SetFileError(error, dictPath, "cannot remove its journal");
  return false;
}

bool ReadJournal(const std::string& path, FileBytes& bytes) {
  CDictFile* file = OpenDictFile(path, FileAccess::ReadOnly);
  if (!file) return errno == ENOENT;
  int64_t size = FileSize(file);
  bool read = size >= 0 && size <= kLongestJournal;
  if (read) {
    bytes.resize(static_cast<size_t>(size));
    read = ReadAt(file, 0, bytes.data(), bytes.size()) == bytes.size();
  }
  CloseDictFile(file);
  if (!read) errno = EIO;
  return read;
}

}  // namespace

std::string JournalPath(const std::string& DictPath) {
  return DictPath + "-journal";
}

void SetFileError(CError& Error, const std::string& DictPath, const std::string& What) {
  int reason = errno;
  Error.What = CError::Kind::FileFailed;
  Error.SystemError = reason;
  Error.FileName = DictPath;
  Error.Message = What + ": " + std::strerror(reason);
}

bool ReadFileBytes(CDictFile* File, const std::string& DictPath, FileBytes& Bytes, CError& Error) {
  int64_t size = FileSize(File);
  if (size >= 0) {
    Bytes.resize(static_cast<size_t>(size));
    if (ReadAt(File, 0, Bytes.data(), Bytes.size()) == Bytes.size()) return true;
    if (errno == 0) errno = EIO;
  }
  SetFileError(Error, DictPath, "cannot read");
  return false;
}

bool CommitBytes(CDictFile* File, const std::string& DictPath, const FileBytes& Before,
                 const FileBytes& After, CError& Error) {
  auto runs = ChangedRuns(Before, After);
  if (runs.empty()) return true;
  Journal undo;
  if (!FileIdentity(File, undo.Device, undo.Inode)) {
    SetFileError(Error, DictPath, "cannot read");
    return false;
  }
  undo.Length = Before.size();
  undo.Stretches = Stretches(Before, runs);
  std::string journal = JournalPath(DictPath);
  if (!WriteJournal(journal, undo, Error, DictPath)) return false;
  if (!WriteStretches(File, Stretches(After, runs), After.size())) {
    SetFileError(Error, DictPath, "cannot write");
    // Put the old bytes back now; when that fails too the journal does it later.
    if (WriteStretches(File, undo.Stretches, undo.Length)) RemovePath(journal);
    return false;
  }
  if (RemovePath(journal)) {
    if (SyncFolderOf(journal)) return true;
    SetFileError(Error, DictPath, "changed, but its folder cannot be synced");
    return false;
  }
  // A journal left behind would undo the change at the next opening: undo it now.
  SetFileError(Error, DictPath, "cannot remove its journal");
  if (WriteStretches(File, undo.Stretches, undo.Length)) RemovePath(journal);
  return false;
}

bool RecoverJournalLocked(CDictFile* File, const std::string& DictPath, CError& Error) {
  std::string path = JournalPath(DictPath);
  FileBytes bytes;
  if (!ReadJournal(path, bytes)) {
    SetFileError(Error, DictPath, "cannot read its journal");
    return false;
  }
  if (bytes.empty() && !PathExists(path)) return true;
  Journal undo;
  uint64_t device = 0, inode = 0;
  bool ours = Decode(bytes, undo) && FileIdentity(File, device, inode) && device == undo.Device &&
              inode == undo.Inode;
  if (ours && !WriteStretches(File, undo.Stretches, undo.Length)) {
    SetFileError(Error, DictPath, "cannot undo a change cut short");
    return false;
  }
  return RemoveJournal(path, DictPath, Error);
}

bool RecoverJournal(CDictFile* File, const std::string& DictPath, CError& Error, JournalLook Look) {
  if (Look == JournalLook::Lookup) {
    int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count();
    if (now < File->JournalLookDue) return true;
    File->JournalLookDue = now + kLookupLookEvery;
  }
  if (!PathExists(JournalPath(DictPath))) return true;
  FileLock lock(File);
  return RecoverJournalLocked(File, DictPath, Error);
}

}  // namespace lexmoor
