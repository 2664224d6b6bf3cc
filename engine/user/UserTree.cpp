#include "user/UserTree.h"

#include <algorithm>
#include <cstring>

#include "dictionary/Sections.h"
#include "lexmoor/CharTables.h"

namespace lexmoor {

namespace {

constexpr int kNewEntries = 500;
constexpr int kPreambleSize = 60;
constexpr int kNewEntryBase = 75;
constexpr int kFixTreeDepth = 64;  // beyond any word a user dictionary can hold

constexpr char kPreamble[] =
    "USER DICTIONARY\r\n"
    "Lexmoor user word list, letter tree v1.0.\r\n";
static_assert(sizeof kPreamble - 1 == kPreambleSize, "preamble is 60 bytes");
static_assert(std::string_view(kPreamble).starts_with(kUserDictTitle));

bool IsLink(uint16_t child) {
  return child != 0 && child != kFreeSlot;
}

// The bytes behave as the file did: a read past the end gives what it gives (the rest of
// an entry ends its node), a write past the end fills the gap with zeros.
CEntry Raw(const CBlock* b, const FileBytes& bytes, int32_t i) {
  unsigned char p[kEntrySize] = {0, 0, kLastOfNode};
  int64_t at = EntryOffset(b, i);
  for (int k = 0; k < kEntrySize; ++k)
    if (at + k >= 0 && at + k < static_cast<int64_t>(bytes.size())) p[k] = bytes[at + k];
  return CEntry{static_cast<uint16_t>(p[0] | (p[1] << 8)), p[2]};
}

void Grow(FileBytes& bytes, int64_t end) {
  if (end > static_cast<int64_t>(bytes.size())) bytes.resize(static_cast<size_t>(end), 0);
}

void Put(const CBlock* b, FileBytes& bytes, int32_t i, CEntry x) {
  if (i < 1) return;  // never over the header
  int64_t at = EntryOffset(b, i);
  Grow(bytes, at + kEntrySize);
  bytes[at] = x.Child & 0xFF;
  bytes[at + 1] = x.Child >> 8;
  bytes[at + 2] = x.Flags;
}

// First entry of the node at e whose letter is ch, or 0.
int32_t FindLetter(const CBlock* b, const FileBytes& bytes, int32_t e, unsigned char ch) {
  for (int32_t i = e; i <= b->EntriesUsed; ++i) {
    CEntry x = Raw(b, bytes, i);
    if (Alphabet[x.Flags] == ch) return i;
    if (x.Flags & kLastOfNode) break;
  }
  return 0;
}

// Entries at ... EntriesUsed one place up; with the linear correction, child indices in the
// moved range that point past at are raised on the way.
void MoveUp(const CBlock* b, FileBytes& bytes, int32_t at, bool bulk) {
  int64_t from = EntryOffset(b, at);
  int64_t end = EntryOffset(b, b->EntriesUsed + 1);
  Grow(bytes, end + kEntrySize);
  std::memmove(&bytes[from + kEntrySize], &bytes[from], static_cast<size_t>(end - from));
  if (bulk) return;
  for (int32_t i = at + 1; i <= b->EntriesUsed + 1; ++i) {
    CEntry x = Raw(b, bytes, i);
    if (x.Child > at) Put(b, bytes, i, CEntry{static_cast<uint16_t>(x.Child + 1), x.Flags});
  }
}

void FixTree(const CBlock* b, FileBytes& bytes, int32_t e, int32_t at, int depth) {
  if (e == 0 || e == kFreeSlot || depth > kFixTreeDepth) return;
  for (int32_t i = e; i <= b->EntriesUsed + 1; ++i) {
    CEntry x = Raw(b, bytes, i);
    if (IsLink(x.Child)) {
      int32_t c = x.Child;
      if (c > at) Put(b, bytes, i, CEntry{static_cast<uint16_t>(c + 1), x.Flags});
      FixTree(b, bytes, c + 1, at, depth + 1);
    }
    if (x.Flags & kLastOfNode) break;
  }
}

// Start of a node at or before at, for the bulk correction.
int32_t NodeStartBefore(const CBlock* b, const FileBytes& bytes, int32_t at) {
  int32_t s = at - 1;
  if (s <= 1) return 1;
  while (!(Raw(b, bytes, s).Flags & kLastOfNode) && s != 1) --s;
  return s == 1 ? 1 : s + 1;
}

void MakeRoom(CBlock* b, FileBytes& bytes, int32_t at, bool bulk) {
  if (at <= b->EntriesUsed) {
    MoveUp(b, bytes, at, bulk);
    Put(b, bytes, at, CEntry{0, 0});
    if (!bulk) {
      for (int32_t i = 1; i < at; ++i) {
        CEntry x = Raw(b, bytes, i);
        if (x.Child > at) Put(b, bytes, i, CEntry{static_cast<uint16_t>(x.Child + 1), x.Flags});
      }
    } else {
      FixTree(b, bytes, NodeStartBefore(b, bytes, at), at, 0);
    }
  }
  ++b->EntriesUsed;
}

int32_t InsertChain(CBlock* b, FileBytes& bytes, int32_t at, const std::string& r, bool bulk) {
  MakeRoom(b, bytes, at, bulk);
  auto code = [](char ch) { return LetterCode[static_cast<unsigned char>(ch)]; };
  Put(b, bytes, at, CEntry{static_cast<uint16_t>(b->EntriesUsed + 1), code(r[0])});
  for (size_t k = 1; k < r.size(); ++k) {
    ++b->EntriesUsed;
    Put(b, bytes, b->EntriesUsed,
        CEntry{static_cast<uint16_t>(b->EntriesUsed + 1),
               static_cast<uint8_t>(code(r[k]) | kLastOfNode)});
  }
  int32_t last = r.size() >= 2 ? b->EntriesUsed : at;
  CEntry x = Raw(b, bytes, last);
  Put(b, bytes, last, CEntry{0, static_cast<uint8_t>(x.Flags | kWordEnd)});
  return at;
}

}  // namespace

FileBytes NewUserFile() {
  FileBytes image(kPreambleSize + 1 + kHeaderSize + kNewEntries * kEntrySize);
  std::memcpy(image.data(), kPreamble, kPreambleSize);
  image[kPreambleSize] = 0x1A;
  CBlock h;
  SetNewHeader(&h);
  StoreHeader(&h, image);
  unsigned char* e = &image[kPreambleSize + 1 + kHeaderSize];
  e[0] = 0, e[1] = 0, e[2] = 0xC0;  // the word A, alone in the root node
  for (int i = 1; i < kNewEntries; ++i) {
    e[3 * i] = kFreeSlot & 0xFF;
    e[3 * i + 1] = kFreeSlot >> 8;
    e[3 * i + 2] = 0xC0;
  }
  return image;
}

void SetNewHeader(CBlock* B) {
  B->EntriesUsed = 1;
  B->EntryCount = kNewEntries;
  B->WordCount = 1;
  B->IsMain = 0;
  B->HeaderPos = kPreambleSize + 1;
  B->EntryBase = kNewEntryBase;
}

void StoreHeader(const CBlock* B, FileBytes& Bytes) {
  if (B->HeaderPos < 0) return;
  Grow(Bytes, int64_t{B->HeaderPos} + kHeaderSize);
  EncodeHeader(*B, &Bytes[static_cast<size_t>(B->HeaderPos)]);
}

void InsertWord(CBlock* B, FileBytes& Bytes, const std::string& W, bool Bulk) {
  std::string r = W;
  int32_t e = 1;
  while (!r.empty()) {
    int32_t f = FindLetter(B, Bytes, e, static_cast<unsigned char>(r[0]));
    if (f == 0) {
      InsertChain(B, Bytes, e, r, Bulk);
      return;
    }
    r.erase(0, 1);
    CEntry x = Raw(B, Bytes, f);
    if (r.empty()) {
      Put(B, Bytes, f, CEntry{x.Child, static_cast<uint8_t>(x.Flags | kWordEnd)});
      return;
    }
    if (IsLink(x.Child)) {
      e = x.Child;
      continue;
    }
    int32_t n = InsertChain(B, Bytes, B->EntriesUsed + 1, r, Bulk);
    Put(B, Bytes, f, CEntry{static_cast<uint16_t>(n), x.Flags});
    CEntry first = Raw(B, Bytes, n);
    Put(B, Bytes, n, CEntry{first.Child, static_cast<uint8_t>(first.Flags | kLastOfNode)});
    return;
  }
}

}  // namespace lexmoor
