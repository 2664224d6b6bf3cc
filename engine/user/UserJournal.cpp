#include "user/UserJournal.h"

#include "core/TempFiles.h"
#include "user/JournalFormat.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace lexmoor {

namespace {

// Changes closer than this share one stretch: a stretch of its own costs more.
constexpr size_t kMergeGap = 16;
// Far beyond the journal of the largest user dictionary (64,000 entries of 3 bytes).
constexpr int64_t kLongestJournal = 16 << 20;
constexpr int64_t kLookupLookEvery = 50'000'000;  // ns
// Journals set aside: FILE-journal.stale, then .stale.2 and on; the last is reused.
constexpr int kStaleNames = 9;
const std::string kNotItsJournal =
    "a journal beside it was made for another file or for what it held before it was replaced";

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

FileBytes Part(const FileBytes& bytes, size_t begin, size_t end) {
  end = std::min(end, bytes.size());
  if (begin >= end) return {};
  return FileBytes(bytes.begin() + static_cast<ptrdiff_t>(begin),
                   bytes.begin() + static_cast<ptrdiff_t>(end));
}

// Each run as the bytes before and after the change hold it, within their lengths.
std::vector<JournalStretch> Stretches(const FileBytes& before, const FileBytes& after,
                                      const std::vector<std::pair<size_t, size_t>>& runs) {
  std::vector<JournalStretch> out;
  for (auto [begin, end] : runs)
    out.push_back(JournalStretch{begin, Part(before, begin, end), Part(after, begin, end)});
  return out;
}

enum class Side { Old, New };

// Makes the file hold one side of every stretch and have length.
bool WriteStretches(CDictFile* file, const std::vector<JournalStretch>& stretches, Side side,
                    uint64_t length) {
  for (const JournalStretch& s : stretches) {
    const FileBytes& bytes = side == Side::Old ? s.Bytes : s.NewBytes;
    if (!bytes.empty() &&
        !WriteAllAt(file, static_cast<int64_t>(s.Offset), bytes.data(), bytes.size()))
      return false;
  }
  return Truncate(file, static_cast<int64_t>(length)) && SyncFile(file);
}

bool WriteJournal(const std::string& path, const Journal& j, CError& error,
                  const std::string& dictPath) {
  CDictFile* file = CreateDictFile(path);
  if (!file) {
    SetFileError(error, dictPath, "cannot create its journal");
    return false;
  }
  FileBytes bytes = EncodeJournal(j);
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

// A journal beside the file, and what it is to the file.
struct Found {
  enum class Kind { None, Incomplete, Foreign, Fits } What = Kind::None;
  FileBytes Bytes;  // the journal's
  Journal Undo;
  FileBytes Now;  // the file's (when the journal is complete)
};

bool ReadJournalOf(const std::string& dictPath, const std::string& path, FileBytes& bytes,
                   CError& error) {
  if (ReadJournal(path, bytes)) return true;
  SetFileError(error, dictPath, "cannot read its journal");
  return false;
}

// What found.Bytes, read from path, is to the file.
bool Judge(CDictFile* file, const std::string& dictPath, const std::string& path, Found& found,
           CError& error) {
  if (found.Bytes.empty() && !PathExists(path)) return true;
  found.What = Found::Kind::Incomplete;
  if (!DecodeJournal(found.Bytes, found.Undo)) return true;
  uint64_t device = 0, inode = 0;
  if (!FileIdentity(file, device, inode) || !ReadFileBytes(file, dictPath, found.Now, error))
    return false;
  bool fits = device == found.Undo.Device && inode == found.Undo.Inode &&
              FitsJournal(found.Now, found.Undo);
  found.What = fits ? Found::Kind::Fits : Found::Kind::Foreign;
  return true;
}

bool Examine(CDictFile* file, const std::string& dictPath, const std::string& path, Found& found,
             CError& error) {
  return ReadJournalOf(dictPath, path, found.Bytes, error) &&
         Judge(file, dictPath, path, found, error);
}

std::string StalePath(const std::string& journal) {
  std::string stale = journal + ".stale";
  for (int k = 2; k <= kStaleNames && PathExists(stale); ++k)
    stale = journal + ".stale." + std::to_string(k);
  return stale;
}

// A journal made for another file, or for what this one held before it was replaced in
// place (a backup copied over it), is kept for a person to look at, never applied.
bool SetAside(const std::string& path, const std::string& dictPath, CError& error,
              NoticeList& notices) {
  std::string stale = StalePath(path);
  if (!RenamePath(path, stale) || !SyncFolderOf(path)) {
    SetFileError(error, dictPath, "cannot set aside a journal made for another file");
    return false;
  }
  notices.push_back(
      CError{CError::Kind::None, 0, dictPath, kNotItsJournal + "; set aside as " + stale});
  return true;
}

// For a file that cannot be written: reads see what the journal puts back, the file and the
// journal stay as they are. Call with the file locked.
bool ViewLocked(CDictFile* file, const std::string& dictPath, CError& error, NoticeList& notices) {
  std::unique_ptr<CFileView> kept = std::move(file->View);  // what follows reads the file
  std::string path = JournalPath(dictPath);
  Found found;
  if (!ReadJournalOf(dictPath, path, found.Bytes, error)) return false;
  int64_t length = FileSize(file), changed = ChangeTime(file);
  if (kept && kept->Journal == found.Bytes && kept->FileLength == length &&
      kept->FileChanged == changed) {
    file->View = std::move(kept);
    return true;
  }
  if (!Judge(file, dictPath, path, found, error)) return false;
  if (found.What == Found::Kind::Foreign)
    notices.push_back(
        CError{CError::Kind::None, 0, dictPath, kNotItsJournal + "; not used: " + path});
  if (found.What != Found::Kind::Fits) return true;
  file->View = std::make_unique<CFileView>();
  file->View->Bytes = RolledBack(std::move(found.Now), found.Undo);
  file->View->Journal = std::move(found.Bytes);
  file->View->FileLength = length;
  file->View->FileChanged = changed;
  return true;
}

}  // namespace

std::string JournalPath(const std::string& DictPath) {
  return ResolvedPath(DictPath) + "-journal";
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
  undo.NewLength = After.size();
  undo.Stretches = Stretches(Before, After, runs);
  undo.Kept = KeptChecksum(Before, undo);
  std::string journal = JournalPath(DictPath);
  if (!WriteJournal(journal, undo, Error, DictPath)) return false;
  if (!WriteStretches(File, undo.Stretches, Side::New, undo.NewLength)) {
    SetFileError(Error, DictPath, "cannot write");
    // Put the old bytes back now; when that fails too the journal does it later.
    if (WriteStretches(File, undo.Stretches, Side::Old, undo.Length)) RemovePath(journal);
    return false;
  }
  if (RemovePath(journal)) {
    if (SyncFolderOf(journal)) return true;
    SetFileError(Error, DictPath, "changed, but its folder cannot be synced");
    return false;
  }
  // A journal left behind would undo the change at the next opening: undo it now.
  SetFileError(Error, DictPath, "cannot remove its journal");
  if (WriteStretches(File, undo.Stretches, Side::Old, undo.Length)) RemovePath(journal);
  return false;
}

bool RecoverJournalLocked(CDictFile* File, const std::string& DictPath, CError& Error,
                          NoticeList& Notices) {
  std::string path = JournalPath(DictPath);
  Found found;
  if (!Examine(File, DictPath, path, found, Error)) return false;
  switch (found.What) {
    case Found::Kind::None:
      return true;
    case Found::Kind::Incomplete:
      return RemoveJournal(path, DictPath, Error);
    case Found::Kind::Foreign:
      return SetAside(path, DictPath, Error, Notices);
    case Found::Kind::Fits:
      break;
  }
  if (!WriteStretches(File, found.Undo.Stretches, Side::Old, found.Undo.Length)) {
    SetFileError(Error, DictPath, "cannot undo a change cut short");
    return false;
  }
  return RemoveJournal(path, DictPath, Error);
}

bool RecoverJournal(CDictFile* File, const std::string& DictPath, CError& Error,
                    NoticeList& Notices, JournalLook Look) {
  if (Look == JournalLook::Lookup) {
    int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count();
    if (now < File->JournalLookDue) return true;
    File->JournalLookDue = now + kLookupLookEvery;
  }
  if (!PathExists(JournalPath(DictPath))) {
    File->View.reset();
    return true;
  }
  FileLock lock(File);
  if (File->WriteRefusal) return ViewLocked(File, DictPath, Error, Notices);
  return RecoverJournalLocked(File, DictPath, Error, Notices);
}

}  // namespace lexmoor
