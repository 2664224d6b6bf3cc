#include "dictionary/Sections.h"

#include "lexmoor/Dictionary.h"
#include "user/UserJournal.h"

#include <cstring>

namespace lexmoor {

namespace {

int32_t GetInt(const unsigned char* p) {
  uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
  return static_cast<int32_t>(v);
}

void PutInt(unsigned char* p, int32_t value) {
  auto v = static_cast<uint32_t>(value);
  for (int k = 0; k < 4; ++k) p[k] = static_cast<unsigned char>(v >> (8 * k));
}

}  // namespace

int64_t SkipPreamble(CDictFile* file) {
  unsigned char buf[4096];
  for (int64_t pos = 0;;) {
    size_t n = ReadAt(file, pos, buf, sizeof buf);
    if (n == 0) return -1;
    if (auto* hit = static_cast<unsigned char*>(std::memchr(buf, 0x1A, n)))
      return pos + (hit - buf) + 1;
    pos += static_cast<int64_t>(n);
  }
}

DictKind ReadDictKind(const std::string& FileName) {
  DictFileOwner file(OpenDictFile(FileName, FileAccess::ReadOnly));
  if (!file) return DictKind::NotADictionary;
  CBlock header;
  int64_t pos = SkipPreamble(file.get());
  bool read = pos >= 0 && ReadHeader(file.get(), pos, header);
  return !read ? DictKind::NotADictionary : header.IsMain ? DictKind::Main : DictKind::User;
}

bool ReadHeader(CDictFile* file, int64_t pos, CBlock& b) {
  unsigned char h[kHeaderSize];
  if (ReadAt(file, pos, h, kHeaderSize) != kHeaderSize) return false;
  DecodeHeader(h, b);
  return true;
}

void DecodeHeader(const unsigned char in[kHeaderSize], CBlock& b) {
  b.EntriesUsed = GetInt(in);
  b.EntryCount = GetInt(in + 4);
  b.WordCount = GetInt(in + 8);
  b.IsMain = in[12];
  b.HeaderPos = GetInt(in + 13);
}

void EncodeHeader(const CBlock& b, unsigned char out[kHeaderSize]) {
  PutInt(out, b.EntriesUsed);
  PutInt(out + 4, b.EntryCount);
  PutInt(out + 8, b.WordCount);
  out[12] = b.IsMain;
  PutInt(out + 13, b.HeaderPos);
}

void RereadHeader(CBlock* b) {
  if (b->Kind == kUser) {
    // What a failed repair leaves is read as any damaged file is; the next change says why.
    CError ignored;
    NoticeList unsaid;
    RecoverJournal(b->FileVar, b->FileName, ignored, unsaid, JournalLook::Lookup);
  }
  int32_t headerPos = b->HeaderPos;
  ReadHeader(b->FileVar, headerPos, *b);
  b->HeaderPos = headerPos;
}

void AppendBlock(CEngine* engine, CBlock* b) {
  CBlock** at = &engine->Blocks;
  while (*at) at = &(*at)->Next;
  *at = b;
}

CBlock* NewBlock(CEngine* engine) {
  return engine->OwnedBlocks.emplace_back(std::make_unique<CBlock>()).get();
}

CDictFile* KeepFile(CEngine* engine, DictFileOwner file) {
  return engine->OwnedFiles.emplace_back(std::move(file)).get();
}

}  // namespace lexmoor
