#include "lexmoor/UserDict.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>

#include "core/TempFiles.h"
#include "dictionary/DictFile.h"
#include "dictionary/Sections.h"
#include "lexmoor/CharTables.h"
#include "lexmoor/Cp1252.h"
#include "lexmoor/Dictionary.h"
#include "lexmoor/WordRule.h"
#include "user/UserDamage.h"
#include "user/UserJournal.h"
#include "user/UserTree.h"

namespace lexmoor {

namespace {

constexpr size_t kListPrefix = 30;

bool IsLink(uint16_t child) {
  return child != 0 && child != kFreeSlot;
}

bool InAlphabet(const std::string& word) {
  static const auto table = [] {
    std::array<bool, 256> t{};
    for (int p = 0; p < 64; ++p) t[Alphabet[p]] = true;
    return t;
  }();
  for (char c : word)
    if (!table[UpCaseChar(static_cast<unsigned char>(c))]) return false;
  return true;
}

WordRefusal Refusal(const CBlock* b, const std::string& word) {
  if (!InAlphabet(word)) return WordRefusal::OutsideAlphabet;
  if (!word.empty() && !IsWholeWord(word)) return WordRefusal::NotAWord;
  if (word.size() > kMaxUserWordLength) return WordRefusal::TooLong;
  // A damaged header (no entry in use) is refused with the file, before any word.
  if (b && b->EntriesUsed >= 1 &&
      static_cast<int64_t>(word.size()) + b->EntriesUsed >= kUserEntryLimit)
    return WordRefusal::Full;
  return WordRefusal::None;
}

// One word into the file's bytes; false, with the reason noted, when it is refused.
bool AddToBytes(CEngine* engine, CBlock* b, FileBytes& bytes, const std::string& word, bool bulk) {
  if (WordRefusal why = Refusal(b, word); why != WordRefusal::None) {
    engine->LastError = CError{CError::Kind::WordRefused, 0, b->FileName, RefusalReason(why)};
    return false;
  }
  std::string w = UpCaseWord(word);
  if (!w.empty()) InsertWord(b, bytes, w, bulk);
  if (b->WordCount < INT32_MAX) ++b->WordCount;  // a count at the top stays there
  StoreHeader(b, bytes);
  return true;
}

struct HeaderFields {
  int32_t EntriesUsed, EntryCount, WordCount;
  uint8_t IsMain;
  int32_t HeaderPos, EntryBase;
};

HeaderFields FieldsOf(const CBlock* b) {
  return {b->EntriesUsed, b->EntryCount, b->WordCount, b->IsMain, b->HeaderPos, b->EntryBase};
}

void SetFields(CBlock* b, const HeaderFields& h) {
  b->EntriesUsed = h.EntriesUsed, b->EntryCount = h.EntryCount, b->WordCount = h.WordCount;
  b->IsMain = h.IsMain, b->HeaderPos = h.HeaderPos, b->EntryBase = h.EntryBase;
}

// The header as the bytes hold it at HeaderPos (which stays).
void LoadHeader(CBlock* b, const FileBytes& bytes) {
  int32_t pos = b->HeaderPos;
  if (pos < 0 || static_cast<size_t>(pos) + kHeaderSize > bytes.size()) return;
  DecodeHeader(&bytes[static_cast<size_t>(pos)], *b);
  b->HeaderPos = pos;
}

enum class HeaderSource { Block, File };

// False, with the reason, for a dictionary opened for reading only.
bool Writable(const CBlock* b, CError& error) {
  if (b->FileVar->WriteRefusal == 0) return true;
  errno = b->FileVar->WriteRefusal;
  SetFileError(error, b->FileName, "cannot write");
  return false;
}

// Runs edit over a copy of the file's bytes and makes the file hold the result, as one
// change under the lock. False when edit declines or the file could not be changed; the
// file and the block's header then stay as they were.
template <typename Edit>
bool Change(CEngine* engine, CBlock* b, HeaderSource source, Edit edit) {
  CError& error = engine->LastError;
  engine->Notices.clear();
  if (!Writable(b, error)) return false;
  FileLock lock(b->FileVar);
  FileBytes before;
  if (!RecoverJournalLocked(b->FileVar, b->FileName, error, engine->Notices) ||
      !ReadFileBytes(b->FileVar, b->FileName, before, error) ||
      !RefuseDamaged(before, b->FileName, error))
    return false;
  if (source == HeaderSource::File) LoadHeader(b, before);
  HeaderFields kept = FieldsOf(b);
  FileBytes after = before;
  if (!edit(after)) return false;
  if (CommitBytes(b->FileVar, b->FileName, before, after, error)) return true;
  SetFields(b, kept);
  return false;
}

// The engine state takes the file over.
CBlock* NewUserBlock(CEngine* engine, CDictFile* file, const std::string& name) {
  CBlock* b = NewBlock(engine);
  b->FileVar = KeepFile(engine, DictFileOwner(file));
  b->FileName = name;
  b->IsOpen = true;
  b->Kind = kUser;
  b->Handle = engine->NextHandle;
  engine->NextHandle = engine->NextHandle == 32767 ? 0 : engine->NextHandle + 1;
  AppendBlock(engine, b);
  return b;
}

CBlock* FindUserBlock(CEngine* engine, int16_t handle) {
  for (CBlock* b = engine->Blocks; b; b = b->Next)
    if (b->Kind == kUser && b->Handle == handle) return b;
  return nullptr;
}

// The new file under a name of its own, synced, then renamed into place: whole or absent. A
// symbolic link stays; the file it points to is replaced.
CDictFile* WriteNewFile(const std::string& given, const FileBytes& bytes, CError& error) {
  std::string name = ResolvedPath(given);
  // What killed creations left; earlier versions' temporaries begin with the same preamble,
  // which ends at the first 0x1A.
  size_t preamble = std::find(bytes.begin(), bytes.end(), 0x1A) - bytes.begin();
  RemoveStaleTemps(name, std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                          std::min(preamble + 1, bytes.size())));
  std::string temp;
  CDictFile* file = CreateTempDictFile(name, temp);
  if (!file) {
    SetFileError(error, name, "cannot create");
    return nullptr;
  }
  bool placed = WriteAllAt(file, 0, bytes.data(), bytes.size()) && SyncFile(file);
  if (!placed) SetFileError(error, name, "cannot write");
  placed = placed && RenamePath(temp, name);
  if (!placed && error.What == CError::Kind::None) SetFileError(error, name, "cannot create");
  if (!placed) {
    CloseDictFile(file);
    RemovePath(temp);
    return nullptr;
  }
  // The file is whole under its name; only its surviving a power loss is in doubt.
  if (!SyncFolderOf(name)) SetFileError(error, name, "created, but its folder cannot be synced");
  return file;
}

struct Collector {
  CEngine* engine;
  CBlock* b;
  int64_t budget;  // entry reads left; a valid tree reads each entry once
};

void CollectWords(Collector& col, int32_t e, std::string& prefix) {
  for (int32_t i = e; col.budget-- > 0; ++i) {
    CEntry x = ReadEntry(col.engine, col.b, i);
    unsigned char letter = Alphabet[x.Flags];
    if ((x.Flags & kWordEnd) && !prefix.empty())
      col.engine->ResultList.Add(prefix + static_cast<char>(letter));
    if (IsLink(x.Child) && prefix.size() + 1 < kListPrefix) {
      prefix.push_back(static_cast<char>(letter));
      CollectWords(col, x.Child, prefix);
      prefix.pop_back();
    }
    if (x.Flags & kLastOfNode) break;
  }
}

// Whether a file that cannot be opened for writing is still worth opening for reading.
bool ReadableAnyway(int error) {
  return error == EACCES || error == EPERM || error == EROFS;
}

// The file opened as asked; a file that may be read but not written is opened for reading,
// with what writing it would meet noted for the first change.
CDictFile* OpenForUse(const std::string& name, FileAccess access) {
  CDictFile* file = OpenDictFile(name, access);
  if (file) {
    if (access == FileAccess::ReadOnly) file->WriteRefusal = EBADF;
    return file;
  }
  int refusal = errno;
  if (access == FileAccess::ReadOnly || !ReadableAnyway(refusal)) return nullptr;
  file = OpenDictFile(name, FileAccess::ReadOnly);
  if (file) file->WriteRefusal = refusal;
  return file;
}

int16_t OpenUserDictFor(CEngine* Engine, const std::string& FileName, FileAccess Access) {
  Engine->LastError = CError{};
  Engine->Notices.clear();
  CDictFile* file = OpenForUse(FileName, Access);
  if (!file) {
    SetFileError(Engine->LastError, FileName, "cannot open");
    return -1;
  }
  int64_t pos = -1;
  CBlock header;
  bool usable = RecoverJournal(file, FileName, Engine->LastError, Engine->Notices);
  if (usable) {
    pos = SkipPreamble(file);
    usable = pos >= 0 && ReadHeader(file, pos, header) && header.IsMain == 0;
    if (!usable)
      Engine->LastError = CError{CError::Kind::FileFailed, 0, FileName, "not a user dictionary"};
  }
  if (!usable) {
    CloseDictFile(file);
    return -1;
  }
  CBlock* b = NewUserBlock(Engine, file, FileName);
  SetFields(b, FieldsOf(&header));
  b->HeaderPos = static_cast<int32_t>(pos);
  b->EntryBase = static_cast<int32_t>(pos + kHeaderSize - kEntrySize);
  return b->Handle;
}

}  // namespace

int16_t OpenUserDict(CEngine* Engine, const std::string& FileName) {
  return OpenUserDictFor(Engine, FileName, FileAccess::ReadWrite);
}

int16_t OpenUserDictReadOnly(CEngine* Engine, const std::string& FileName) {
  return OpenUserDictFor(Engine, FileName, FileAccess::ReadOnly);
}

int16_t CreateUserDict(CEngine* Engine, const std::string& FileName, StringList& Words) {
  Engine->LastError = CError{};
  CBlock fresh;
  fresh.Kind = kUser;
  fresh.FileName = FileName;
  SetNewHeader(&fresh);
  FileBytes bytes = NewUserFile();
  Words.SetMode(StringList::Mode::Sorted);
  for (const std::string& w : Words.Items()) AddToBytes(Engine, &fresh, bytes, w, true);
  CDictFile* file = WriteNewFile(FileName, bytes, Engine->LastError);
  if (!file) return -1;
  CBlock* b = NewUserBlock(Engine, file, FileName);
  SetFields(b, FieldsOf(&fresh));
  return b->Handle;
}

bool AddToSection(CEngine* Engine, CBlock* B, const std::string& Word, bool Bulk) {
  if (B->Kind != kUser) return false;
  Engine->LastError = CError{};
  return Change(Engine, B, HeaderSource::Block,
                [&](FileBytes& bytes) { return AddToBytes(Engine, B, bytes, Word, Bulk); });
}

bool AddUserWord(CEngine* Engine, const std::string& Word, int16_t Handle) {
  if (Handle < 0) return false;
  RefreshHeaders(Engine);
  CBlock* b = FindUserBlock(Engine, Handle);
  if (!b) return false;
  Engine->LastError = CError{};
  // Another process may add to the same file: the header it left, read under the lock.
  Change(Engine, b, HeaderSource::File,
         [&](FileBytes& bytes) { return AddToBytes(Engine, b, bytes, Word, false); });
  return true;
}

const StringList& ListUserWords(CEngine* Engine, int16_t Handle) {
  Engine->Notices.clear();
  if (CBlock* b = Handle < 0 ? nullptr : FindUserBlock(Engine, Handle)) {
    CError ignored;  // what a failed repair leaves is listed as any damaged file is
    RecoverJournal(b->FileVar, b->FileName, ignored, Engine->Notices);
  }
  RefreshHeaders(Engine);
  Engine->ResultList.Clear();
  Engine->ResultList.SetMode(StringList::Mode::Sorted);
  for (CBlock* b = Engine->Blocks; b; b = b->Next) {
    if (b->Kind != kUser || b->Handle != Handle) continue;
    Collector col{Engine, b, int64_t{LastEntryOf(b)} + 1};
    std::string prefix;
    CollectWords(col, 1, prefix);
  }
  return Engine->ResultList;
}

void ResetUserDict(CEngine* Engine, int16_t Handle) {
  if (Handle < 0) return;
  CBlock* b = FindUserBlock(Engine, Handle);
  if (!b) return;
  Engine->LastError = CError{};
  Change(Engine, b, HeaderSource::Block, [&](FileBytes& bytes) {
    bytes = NewUserFile();
    SetNewHeader(b);
    return true;
  });
}

bool RewriteUserDict(CEngine* Engine, int16_t Handle, const StringList& Words) {
  CBlock* b = Handle < 0 ? nullptr : FindUserBlock(Engine, Handle);
  if (!b) return false;
  Engine->LastError = CError{};
  // The linear correction: the words may come in any order.
  Change(Engine, b, HeaderSource::Block, [&](FileBytes& bytes) {
    bytes = NewUserFile();
    SetNewHeader(b);
    for (const std::string& w : Words.Items()) AddToBytes(Engine, b, bytes, w, false);
    return true;
  });
  return true;
}

WordRefusal CheckUserWord(CEngine* Engine, const std::string& Word, int16_t Handle) {
  RefreshHeaders(Engine);
  return Refusal(Handle < 0 ? nullptr : FindUserBlock(Engine, Handle), Word);
}

const char* RefusalReason(WordRefusal Why) {
  switch (Why) {
    case WordRefusal::OutsideAlphabet:
      return "only letters of the dictionary alphabet are stored";
    case WordRefusal::NotAWord:
      return "not a word: a letter first, hyphens only between letters, apostrophes only after one";
    case WordRefusal::TooLong:
      return "longer than 25 characters";
    case WordRefusal::Full:
      return "the dictionary is full";
    case WordRefusal::None:
      break;
  }
  return "";
}

}  // namespace lexmoor
