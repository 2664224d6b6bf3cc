// The engine state shared by every dictionary and suggestion operation.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lexmoor/StringList.h"

namespace lexmoor {

struct CDictFile;
struct CEntryCache;
struct CSectionImages;
struct CPhonemeCache;
struct CUserSnapshot;

// Closes a dictionary file: the engine state holds every file it opened through one.
struct DictFileCloser {
  void operator()(CDictFile* File) const;
};
using DictFileOwner = std::unique_ptr<CDictFile, DictFileCloser>;

// Flags byte of a dictionary entry: bits 0-5 letter code, then the two marks.
constexpr uint8_t kLetterMask = 0x3F;
constexpr uint8_t kLastOfNode = 0x40;
constexpr uint8_t kWordEnd = 0x80;
// Child index marking a free slot of a user dictionary.
constexpr uint16_t kFreeSlot = 65000;

struct CEntry {
  uint16_t Child = 0;
  uint8_t Flags = 0;
};

enum : uint8_t { kMainFirst = 0, kMainFurther = 1, kUser = 2 };

// One dictionary section. The first five fields are the 17-byte header as the file stores it.
struct CBlock {
  int32_t EntriesUsed = 0;
  int32_t EntryCount = 0;
  int32_t WordCount = 0;
  uint8_t IsMain = 0;
  int32_t HeaderPos = 0;
  int32_t EntryBase = 0;  // entry i lies at EntryBase + 3 * i
  CBlock* Next = nullptr;
  // Owned by the engine state; sections of one main dictionary share the first one's file.
  CDictFile* FileVar = nullptr;
  std::string FileName;
  bool IsOpen = false;
  uint8_t Kind = kMainFirst;
  int16_t Handle = -1;
  std::unique_ptr<CEntryCache> Cache;       // main-dictionary sections only
  std::unique_ptr<CUserSnapshot> Snapshot;  // user dictionaries: what the running request read

  CBlock();
  ~CBlock();
};

// Why the last user-dictionary operation did not do all it was asked. The operations keep
// their own results; this says the reason beside them.
struct CError {
  enum class Kind : uint8_t { None, WordRefused, FileFailed };
  Kind What = Kind::None;
  int SystemError = 0;   // errno of a file failure
  std::string FileName;  // the dictionary concerned
  std::string Message;   // for a person, without the file name: "cannot sync: I/O error"
};

struct CEngine {
  CBlock* Blocks = nullptr;
  StringList ResultList;
  int16_t NextHandle = 2;
  // The main sections held whole and their merged tree: read-only, shared by the engines
  // that opened the same file (OpenMainDictLike).
  std::shared_ptr<const CSectionImages> Images;
  std::unique_ptr<CPhonemeCache> Phonemes;  // made by the first request that sounds words out
  // A suggestion request is running (see UserSnapshot.h); requests are numbered from 1.
  bool InRequest = false;
  uint32_t RequestSerial = 0;
  // What Blocks links and what its sections read: Blocks and Next only point into these.
  std::vector<std::unique_ptr<CBlock>> OwnedBlocks;
  std::vector<DictFileOwner> OwnedFiles;
  CError LastError;  // of the last OpenUserDict, CreateUserDict, AddUserWord, Reset/Rewrite
  // What the last OpenUserDict, ListUserWords or change found and dealt with that a person
  // should still hear of (a journal that did not fit the file, set aside); What is None.
  std::vector<CError> Notices;

  CEngine();
  ~CEngine();
};

// Allocates an engine state. Never fails.
void CreateEngine(CEngine*& Engine);
// Closes every dictionary and frees the state; Engine becomes null.
void DestroyEngine(CEngine*& Engine);

// An engine state for C++ callers: made with the handle and destroyed with it, so that no
// return path leaves one behind.
class EngineHandle {
 public:
  EngineHandle() { CreateEngine(engine_); }
  ~EngineHandle() { DestroyEngine(engine_); }
  EngineHandle(const EngineHandle&) = delete;
  EngineHandle& operator=(const EngineHandle&) = delete;

  CEngine* get() const { return engine_; }
  operator CEngine*() const { return engine_; }
  CEngine* operator->() const { return engine_; }

 private:
  CEngine* engine_ = nullptr;
};

// The last entry a node scan of the section may read: the section's own end, so that a
// damaged file without last-of-node marks cannot send a scan past it.
inline int32_t LastEntryOf(const CBlock* Block) {
  // Child indices have 16 bits, so no valid node lies past entry 65535.
  int32_t last = Block->Kind == kUser ? Block->EntriesUsed : Block->EntryCount;
  return last < 0 ? 0 : last > 65535 ? 65535 : last;
}

}  // namespace lexmoor
