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

// Follows W through one section's tree; the descent is a loop, so even a very long word
// cannot exhaust the stack.
bool SearchSection(CEngine* engine, CBlock* b, std::string_view w) {
  int32_t e = 1;
  int32_t last = LastEntryOf(b);
  for (size_t d = 0; d < w.size(); ++d) {
    unsigned char c = LetterCode[static_cast<unsigned char>(w[d])];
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
        if (d + 1 == w.size() && (x.Flags & kWordEnd)) return true;
        if (d + 1 < w.size() && x.Child != 0) {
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

// A word is looked up as it stands, each byte read through LetterCode: a byte and its capital
// share a code.
constexpr bool CodesIgnoreCase() {
  for (int c = 0; c < 256; ++c)
    if (LetterCode[c] != LetterCode[UpCaseTable[c]]) return false;
  return true;
}
static_assert(CodesIgnoreCase());

bool Is(char c, unsigned char capital) {
  return UpCaseTable[static_cast<unsigned char>(c)] == capital;
}

// A possessive: X'S is looked up as X, and a plural's S' as the plural.
bool DropPossessive(std::string_view& w) {
  size_t n = w.size();
  if (n >= 2 && Is(w[n - 2], '\'') && Is(w[n - 1], 'S')) {
    w.remove_suffix(2);
    return true;
  }
  if (n >= 3 && Is(w[n - 2], 'S') && Is(w[n - 1], '\'')) {
    w.remove_suffix(1);
    return true;
  }
  return false;
}

}  // namespace

bool LookupText(CEngine* Engine, std::string_view Word, bool WithUser) {
  // The main sections' merged tree, when built, answers for all of them at once.
  const NodeIndex* index = MainIndex(Engine);
  // Most words are found as they stand, and a word the tree holds has no foreign letter.
  bool tried = !WithUser && index && Word.size() >= 2;
  if (tried && index->Holds(Word)) return true;
  if (Word.size() >= 2 && HasForeignLetter(Word)) return false;
  bool scans = WithUser || !index;
  for (;; tried = false) {
    if (WithUser && !Engine->InRequest) RefreshHeaders(Engine);
    if (Word.size() < 2) return true;
    if (index && !tried && index->Holds(Word)) return true;
    for (CBlock* b = scans ? Engine->Blocks : nullptr; b; b = b->Next)
      if ((b->Kind == kUser ? WithUser : !index) && SearchSection(Engine, b, Word)) return true;
    if (!DropPossessive(Word)) return false;
  }
}

namespace {

// OpenMainDict without the images: links every main section of the file.
bool OpenMainSections(CEngine* Engine, const std::string& FileName) {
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
  return true;
}

}  // namespace

bool OpenMainDict(CEngine* Engine, const std::string& FileName) {
  if (!OpenMainSections(Engine, FileName)) return false;
  Engine->Images = ReadMainImages(Engine);
  return true;
}

bool OpenMainDictLike(CEngine* Engine, const CEngine* Opened) {
  const CBlock* first = Opened->Blocks;
  if (!first || first->Kind != kMainFirst || !Opened->Images) return false;
  if (!OpenMainSections(Engine, first->FileName)) return false;
  // The file may have changed since Opened read it: then this engine makes its own.
  Engine->Images = HoldsImages(Engine, *Opened->Images) ? Opened->Images : ReadMainImages(Engine);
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
