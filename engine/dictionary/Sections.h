// Reading and writing section headers; shared by the main and user dictionary units.
#pragma once

#include <cstdint>

#include "dictionary/DictFile.h"
#include "lexmoor/Engine.h"

namespace lexmoor {

constexpr int kHeaderSize = 17;
constexpr int kEntrySize = 3;
constexpr int32_t kMostEntries = 65535;  // child indices have 16 bits

// Offset just after the first 0x1A byte, or -1 when the file has none.
int64_t SkipPreamble(CDictFile* file);
// Reads the 17 header bytes at pos into the first five fields of b; false when cut short.
bool ReadHeader(CDictFile* file, int64_t pos, CBlock& b);
// Reads the header again from the section's file, keeping HeaderPos. A user dictionary that
// a crashed writer left half changed is repaired first.
void RereadHeader(CBlock* b);
void EncodeHeader(const CBlock& b, unsigned char out[kHeaderSize]);
void DecodeHeader(const unsigned char in[kHeaderSize], CBlock& b);
void AppendBlock(CEngine* engine, CBlock* b);
// A section owned by the engine state until CloseAllDicts, not yet in its list.
CBlock* NewBlock(CEngine* engine);
// The engine state keeps the file open until CloseAllDicts; returns it.
CDictFile* KeepFile(CEngine* engine, DictFileOwner file);

inline int64_t EntryOffset(const CBlock* b, int32_t i) {
  return static_cast<int64_t>(b->EntryBase) + int64_t{kEntrySize} * i;
}

}  // namespace lexmoor
