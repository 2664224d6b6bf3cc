#include "lexmoor/Dictionary.h"

#include <cstring>

#include "dictionary/DictFile.h"
#include "dictionary/EntryCache.h"
#include "dictionary/LookupText.h"
#include "dictionary/SectionImages.h"
#include "dictionary/Sections.h"
#include "lexmoor/CharTables.h"
#include "lexmoor/Cp1252.h"
#include "user/UserSnapshot.h"

namespace lexmoor {

namespace {

constexpr CEntry kEndOfNode{0, kLastOfNode};

CBlock* NewMainSection(CEngine* engine, const std::string& name, CDictFile* file, int64_t headerPos,
                       const CBlock& header, uint8_t kind) {
  CBlock* b = NewBlock(engine);
  b->EntriesUsed = header.EntriesUsed;
  b->EntryCount = header.EntryCount;
  b->WordCount = header.WordCount;
  b->IsMain = header.IsMain;
  b->HeaderPos = static_cast<int32_t>(headerPos);
  b->EntryBase = static_cast<int32_t>(headerPos + kHeaderSize - kEntrySize);
  b->FileVar = file;
  b->FileName = name;
  b->IsOpen = true;
  b->Kind = kind;
  b->Handle = -1;
  int64_t present = (FileSize(file) - headerPos - kHeaderSize) / kEntrySize;
  b->Cache = std::make_unique<CEntryCache>(std::min<int64_t>(present, std::max(b->EntryCount, 0)));
  return b;
}

CEntry ReadCached(CBlock* b, int32_t i) {
  return DecodeEntry(CachedBlock(b, i) + (i & 7) * kEntrySize);
}

// Follows a word's letter codes through one section's tree; the descent is a loop, so even a
// very long word cannot exhaust the stack.
bool SearchSection(CEngine* engine, CBlock* b, std::string_view codes) {
  int32_t e = 1;
  int32_t last = LastEntryOf(b);
  for (size_t d = 0; d < codes.size(); ++d) {
    auto c = static_cast<unsigned char>(codes[d]);
    bool descended = false;
    // A node's entries mostly share a block: its slot is looked up once per block.
    const unsigned char* block = nullptr;
    for (int32_t i = e; i <= last; ++i) {
      CEntry x;
      if (b->Cache) {
        if (!block || (i & 7) == 0) block = CachedBlock(b, i);
        x = DecodeEntry(block + (i & 7) * kEntrySize);
      } else {
        x = ReadEntry(engine, b, i);
      }
      if ((x.Flags & kLetterMask) == c) {
        if (d + 1 == codes.size() && (x.Flags & kWordEnd)) return true;
        if (d + 1 < codes.size() && x.Child != 0) {
          e = x.Child;
          descended = true;
          break;
        }
      }
      if (x.Flags & kLastOfNode) break;
    }
    if (!descended) return false;
  }
  return false;
}

// A word is looked up by its letter codes alone, taken straight from its bytes: a byte and its
// capital share a code, and ' and S are the only bytes of theirs.
constexpr bool CodesIgnoreCase() {
  for (int c = 0; c < 256; ++c) {
    if (LetterCode[c] != LetterCode[UpCaseTable[c]]) return false;
    if ((LetterCode[c] == LetterCode['\'']) != (c == '\'')) return false;
    if ((LetterCode[c] == LetterCode['S']) != (UpCaseTable[c] == 'S')) return false;
  }
  return true;
}
static_assert(CodesIgnoreCase());

constexpr char kApostrophe = static_cast<char>(LetterCode['\'']),
               kS = static_cast<char>(LetterCode['S']);

// A possessive: X'S is looked up as X, and a plural's S' as the plural.
bool DropPossessive(const char* codes, size_t& size) {
  if (size >= 2 && codes[size - 2] == kApostrophe && codes[size - 1] == kS) {
    size -= 2;
    return true;
  }
  if (size >= 3 && codes[size - 2] == kS && codes[size - 1] == kApostrophe) {
    --size;
    return true;
  }
  return false;
}

bool LookupCodes(CEngine* Engine, char* codes, size_t size, bool withUser) {
  // The main sections' merged tree, when built, answers for all of them at once.
  const NodeIndex* index = MainIndex(Engine);
  bool scans = withUser || !index;
  for (;;) {
    if (withUser && !Engine->InRequest) RefreshHeaders(Engine);
    if (size < 2) return true;
    std::string_view w(codes, size);
    if (index && index->Holds(w)) return true;
    for (CBlock* b = scans ? Engine->Blocks : nullptr; b; b = b->Next)
      if ((b->Kind == kUser ? withUser : !index) && SearchSection(Engine, b, w)) return true;
    if (!DropPossessive(codes, size)) return false;
  }
}

// Folds Word, checks it for foreign letters and maps it to letter codes in one pass.
bool LookupInto(CEngine* Engine, std::string_view Word, char* codes, bool withUser) {
  bool foreign = false;
  for (size_t k = 0; k < Word.size(); ++k) {
    auto c = static_cast<unsigned char>(Word[k]);
    foreign |= c == static_cast<unsigned char>(kForeignLetter);
    codes[k] = static_cast<char>(LetterCode[c]);
  }
  if (Word.size() >= 2 && foreign) return false;
  return LookupCodes(Engine, codes, Word.size(), withUser);
}

// Words up to this long are looked up without a string of their own.
constexpr size_t kShortWord = 64;

}  // namespace

bool LookupText(CEngine* Engine, std::string_view Word, bool WithUser) {
  if (Word.size() > kShortWord) {
    std::string codes(Word.size(), '\0');
    return LookupInto(Engine, Word, codes.data(), WithUser);
  }
  char codes[kShortWord];
  return LookupInto(Engine, Word, codes, WithUser);
}

bool OpenMainDict(CEngine* Engine, const std::string& FileName) {
  if (Engine->Blocks && Engine->Blocks->Kind == kMainFirst) return false;
  DictFileOwner owner(OpenDictFile(FileName, FileAccess::ReadOnly));
  if (!owner) return false;
  int64_t pos = SkipPreamble(owner.get());
  CBlock header;
  if (pos < 0 || !ReadHeader(owner.get(), pos, header) || header.IsMain == 0) return false;
  CDictFile* file = KeepFile(Engine, std::move(owner));
  int64_t size = FileSize(file);
  for (uint8_t kind = kMainFirst;; kind = kMainFurther) {
    CBlock* b = NewMainSection(Engine, FileName, file, pos, header, kind);
    if (kind == kMainFirst) {
      b->Next = Engine->Blocks;
      Engine->Blocks = b;
    } else {
      AppendBlock(Engine, b);
    }
    // A negative count would lead back into the file; such a section is the last.
    if (b->EntryCount < 0) break;
    // Just after the last entry; EntryCount + 1 would overflow for the largest count.
    int64_t q = EntryOffset(b, b->EntryCount) + kEntrySize;
    if (size <= q + 20 || !ReadHeader(file, q, header)) break;
    pos = q;
  }
  BuildMainIndex(Engine);
  return true;
}

CEntry ReadEntry(CEngine* Engine, CBlock* Block, int32_t Index) {
  if (Index < 1 || Index > LastEntryOf(Block)) return kEndOfNode;
  if (Block->Cache) return ReadCached(Block, Index);
  if (Engine && Engine->InRequest) {
    CEntry x;
    return ReadSnapshotEntry(Engine, Block, Index, x) ? x : kEndOfNode;
  }
  unsigned char p[kEntrySize];
  if (ReadAt(Block->FileVar, EntryOffset(Block, Index), p, kEntrySize) != kEntrySize)
    return kEndOfNode;
  return DecodeEntry(p);
}

void WriteEntry(CEngine*, CBlock* Block, int32_t Index, CEntry Entry) {
  if (Index < 1) return;  // never over the header
  unsigned char p[kEntrySize] = {static_cast<unsigned char>(Entry.Child & 0xFF),
                                 static_cast<unsigned char>(Entry.Child >> 8), Entry.Flags};
  WriteAt(Block->FileVar, EntryOffset(Block, Index), p, kEntrySize);
}

void RefreshHeaders(CEngine* Engine) {
  for (CBlock* b = Engine->Blocks; b; b = b->Next) {
    if (b->IsMain == 0) RereadHeader(b);
  }
}

bool LookupWord(CEngine* Engine, const std::string& Word) {
  return LookupText(Engine, Word, true);
}

bool LookupMainWord(CEngine* Engine, const std::string& Word) {
  return LookupText(Engine, Word, false);
}

void CloseAllDicts(CEngine* Engine) {
  Engine->Images.reset();
  Engine->Blocks = nullptr;
  Engine->OwnedBlocks.clear();
  Engine->OwnedFiles.clear();
}

}  // namespace lexmoor
