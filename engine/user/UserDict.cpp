#include "lexmoor/UserDict.h"

#include <cstring>
#include <vector>

#include "dictionary/DictFile.h"
#include "dictionary/Sections.h"
#include "lexmoor/CharTables.h"
#include "lexmoor/Dictionary.h"

namespace lexmoor {

namespace {

constexpr int kMaxWordLength = 25;
constexpr int32_t kEntryLimit = 64000;
constexpr int kNewEntries = 500;
constexpr int kPreambleSize = 60;
constexpr int kNewEntryBase = 75;
constexpr size_t kListPrefix = 30;
constexpr int kFixTreeDepth = 64;  // beyond any word a user dictionary can hold
constexpr int kChunk = 2048;

constexpr char kPreamble[] =
    "USER DICTIONARY\r\n"
    "Lexmoor user word list, letter tree v1.0.\r\n";
static_assert(sizeof kPreamble - 1 == kPreambleSize, "preamble is 60 bytes");

bool IsLink(uint16_t child) {
  return child != 0 && child != kFreeSlot;
}

// The bytes of a new, empty user dictionary: 1578 of them.
std::vector<unsigned char> NewFileImage() {
  std::vector<unsigned char> image(kPreambleSize + 1 + kHeaderSize + kNewEntries * kEntrySize);
  std::memcpy(image.data(), kPreamble, kPreambleSize);
  image[kPreambleSize] = 0x1A;
  CBlock h;
  h.EntriesUsed = 1;
  h.EntryCount = kNewEntries;
  h.WordCount = 1;
  h.IsMain = 0;
  h.HeaderPos = kPreambleSize + 1;
  EncodeHeader(h, &image[kPreambleSize + 1]);
  unsigned char* e = &image[kPreambleSize + 1 + kHeaderSize];
  e[0] = 0, e[1] = 0, e[2] = 0xC0;  // the word A, alone in the root node
  for (int i = 1; i < kNewEntries; ++i) {
    e[3 * i] = kFreeSlot & 0xFF;
    e[3 * i + 1] = kFreeSlot >> 8;
    e[3 * i + 2] = 0xC0;
  }
  return image;
}

void ApplyNewHeader(CBlock* b) {
  b->EntriesUsed = 1;
  b->EntryCount = kNewEntries;
  b->WordCount = 1;
  b->IsMain = 0;
  b->HeaderPos = kPreambleSize + 1;
  b->EntryBase = kNewEntryBase;
}

bool WriteNewImage(DictFile* file) {
  std::vector<unsigned char> image = NewFileImage();
  return WriteAt(file, 0, image.data(), image.size()) == image.size();
}

CBlock* NewUserBlock(CEngine* engine, DictFile* file, const std::string& name) {
  auto* b = new CBlock;
  b->FileVar = file;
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

// Entries of a user dictionary are read without the section bound: the editing steps work
// on entries up to EntriesUsed + 1.
CEntry Raw(CBlock* b, int32_t i) {
  unsigned char p[kEntrySize] = {0, 0, kLastOfNode};
  ReadAt(b->FileVar, EntryOffset(b, i), p, kEntrySize);
  return CEntry{static_cast<uint16_t>(p[0] | (p[1] << 8)), p[2]};
}

void Put(CEngine* engine, CBlock* b, int32_t i, CEntry x) {
  WriteEntry(engine, b, i, x);
}

// First entry of the node at e whose letter is ch, or 0.
int32_t FindLetter(CBlock* b, int32_t e, unsigned char ch) {
  for (int32_t i = e; i <= b->EntriesUsed; ++i) {
    CEntry x = Raw(b, i);
    if (Alphabet[x.Flags] == ch) return i;
    if (x.Flags & kLastOfNode) break;
  }
  return 0;
}

void MoveUp(CEngine* engine, CBlock* b, int32_t at, bool bulk) {
  std::vector<unsigned char> buf(kChunk * kEntrySize);
  for (int32_t end = b->EntriesUsed; end >= at;) {
    int32_t start = std::max(at, end - kChunk + 1);
    auto count = static_cast<size_t>(end - start + 1);
    std::fill(buf.begin(), buf.end(), 0);
    ReadAt(b->FileVar, EntryOffset(b, start), buf.data(), count * kEntrySize);
    if (!bulk) {
      for (size_t k = 0; k < count; ++k) {
        unsigned char* p = &buf[k * kEntrySize];
        int child = p[0] | (p[1] << 8);
        if (child > at) ++child, p[0] = child & 0xFF, p[1] = (child >> 8) & 0xFF;
      }
    }
    WriteAt(b->FileVar, EntryOffset(b, start + 1), buf.data(), count * kEntrySize);
    end = start - 1;
  }
  (void)engine;
}

void FixTree(CEngine* engine, CBlock* b, int32_t e, int32_t at, int depth) {
  if (e == 0 || e == kFreeSlot || depth > kFixTreeDepth) return;
  for (int32_t i = e; i <= b->EntriesUsed + 1; ++i) {
    CEntry x = Raw(b, i);
    if (IsLink(x.Child)) {
      int32_t c = x.Child;
      if (c > at) Put(engine, b, i, CEntry{static_cast<uint16_t>(c + 1), x.Flags});
      FixTree(engine, b, c + 1, at, depth + 1);
    }
    if (x.Flags & kLastOfNode) break;
  }
}

void MakeRoom(CEngine* engine, CBlock* b, int32_t at, bool bulk) {
  if (at <= b->EntriesUsed) {
    MoveUp(engine, b, at, bulk);
    Put(engine, b, at, CEntry{0, 0});
    if (!bulk) {
      for (int32_t i = 1; i < at; ++i) {
        CEntry x = Raw(b, i);
        if (x.Child > at) Put(engine, b, i, CEntry{static_cast<uint16_t>(x.Child + 1), x.Flags});
      }
    } else {
      int32_t s = at - 1;
      if (s <= 1) {
        s = 1;
      } else {
        while (!(Raw(b, s).Flags & kLastOfNode) && s != 1) --s;
        if (s != 1) ++s;
      }
      FixTree(engine, b, s, at, 0);
    }
  }
  ++b->EntriesUsed;
}

int32_t InsertChain(CEngine* engine, CBlock* b, int32_t at, const std::string& r, bool bulk) {
  MakeRoom(engine, b, at, bulk);
  auto code = [](char ch) { return LetterCode[static_cast<unsigned char>(ch)]; };
  Put(engine, b, at, CEntry{static_cast<uint16_t>(b->EntriesUsed + 1), code(r[0])});
  for (size_t k = 1; k < r.size(); ++k) {
    ++b->EntriesUsed;
    Put(engine, b, b->EntriesUsed,
        CEntry{static_cast<uint16_t>(b->EntriesUsed + 1),
               static_cast<uint8_t>(code(r[k]) | kLastOfNode)});
  }
  int32_t last = r.size() >= 2 ? b->EntriesUsed : at;
  CEntry x = Raw(b, last);
  Put(engine, b, last, CEntry{0, static_cast<uint8_t>(x.Flags | kWordEnd)});
  return at;
}

void InsertWord(CEngine* engine, CBlock* b, const std::string& w, bool bulk) {
  std::string r = w;
  int32_t e = 1;
  while (!r.empty()) {
    int32_t f = FindLetter(b, e, static_cast<unsigned char>(r[0]));
    if (f == 0) {
      InsertChain(engine, b, e, r, bulk);
      return;
    }
    r.erase(0, 1);
    CEntry x = Raw(b, f);
    if (r.empty()) {
      Put(engine, b, f, CEntry{x.Child, static_cast<uint8_t>(x.Flags | kWordEnd)});
      return;
    }
    if (IsLink(x.Child)) {
      e = x.Child;
      continue;
    }
    int32_t n = InsertChain(engine, b, b->EntriesUsed + 1, r, bulk);
    Put(engine, b, f, CEntry{static_cast<uint16_t>(n), x.Flags});
    CEntry first = Raw(b, n);
    Put(engine, b, n, CEntry{first.Child, static_cast<uint8_t>(first.Flags | kLastOfNode)});
    return;
  }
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

int16_t OpenUserDictFor(CEngine* Engine, const std::string& FileName, FileAccess Access) {
  DictFile* file = OpenDictFile(FileName, Access);
  if (!file) return -1;
  int64_t pos = SkipPreamble(file);
  CBlock header;
  if (pos < 0 || !ReadHeader(file, pos, header) || header.IsMain != 0) {
    CloseDictFile(file);
    return -1;
  }
  header.HeaderPos = static_cast<int32_t>(pos);
  header.EntryBase = static_cast<int32_t>(pos + kHeaderSize - kEntrySize);
  CBlock* b = NewUserBlock(Engine, file, FileName);
  b->EntriesUsed = header.EntriesUsed;
  b->EntryCount = header.EntryCount;
  b->WordCount = header.WordCount;
  b->IsMain = header.IsMain;
  b->HeaderPos = header.HeaderPos;
  b->EntryBase = header.EntryBase;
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
  DictFile* file = CreateDictFile(FileName);
  if (!file) return -1;
  if (!WriteNewImage(file)) {
    CloseDictFile(file);
    return -1;
  }
  CBlock* b = NewUserBlock(Engine, file, FileName);
  ApplyNewHeader(b);
  Words.SetMode(StringList::Mode::Sorted);
  FileLock lock(file);
  for (const std::string& w : Words.Items()) AddToSection(Engine, b, w, true);
  return b->Handle;
}

bool AddToSection(CEngine* Engine, CBlock* B, const std::string& Word, bool Bulk) {
  if (B->Kind != kUser) return false;
  if (Word.size() > kMaxWordLength) return false;
  std::string w = UpCaseWord(Word);
  // A damaged header with no entry in use would send the chain over the header itself.
  if (B->EntriesUsed < 1) return false;
  if (static_cast<int64_t>(w.size()) + B->EntriesUsed >= kEntryLimit) return false;
  if (!w.empty()) InsertWord(Engine, B, w, Bulk);
  ++B->WordCount;
  WriteHeader(B);
  return true;
}

bool AddUserWord(CEngine* Engine, const std::string& Word, int16_t Handle) {
  if (Handle < 0) return false;
  RefreshHeaders(Engine);
  CBlock* b = FindUserBlock(Engine, Handle);
  if (!b) return false;
  // Another process may add to the same file: take the lock, then the header it left.
  FileLock lock(b->FileVar);
  RereadHeader(b);
  AddToSection(Engine, b, Word, false);
  return true;
}

const StringList& ListUserWords(CEngine* Engine, int16_t Handle) {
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
  FileLock lock(b->FileVar);
  Truncate(b->FileVar, 0);
  WriteNewImage(b->FileVar);
  ApplyNewHeader(b);
}

}  // namespace lexmoor
