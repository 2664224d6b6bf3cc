#include "user/UserSnapshot.h"

#include "dictionary/DictFile.h"
#include "dictionary/Sections.h"

namespace lexmoor {

RequestScope::RequestScope(CEngine* Engine) : engine_(Engine) {
  if (++Engine->RequestSerial == 0) {
    // After 2^32 requests an old stamp could pass for the new one.
    Engine->RequestSerial = 1;
    for (CBlock* b = Engine->Blocks; b; b = b->Next)
      if (b->Snapshot) b->Snapshot->Stamp.assign(b->Snapshot->Stamp.size(), 0);
  }
  Engine->InRequest = true;
}

RequestScope::~RequestScope() {
  engine_->InRequest = false;
}

bool ReadSnapshotEntry(CEngine* Engine, CBlock* Block, int32_t i, CEntry& Entry) {
  if (!Block->Snapshot) Block->Snapshot = std::make_unique<CUserSnapshot>();
  CUserSnapshot& s = *Block->Snapshot;
  auto block = static_cast<size_t>(i / CUserSnapshot::kBlockEntries);
  if (block >= s.Stamp.size()) {
    s.Stamp.resize(block + 1, 0);
    s.Bytes.resize(block + 1, 0);
    s.Buffers.resize((block + 1) * CUserSnapshot::kBlockBytes);
  }
  unsigned char* buf = s.Buffers.data() + block * CUserSnapshot::kBlockBytes;
  if (s.Stamp[block] != Engine->RequestSerial) {
    s.Stamp[block] = Engine->RequestSerial;
    s.Bytes[block] = static_cast<uint8_t>(
        ReadAt(Block->FileVar, EntryOffset(Block, i - i % CUserSnapshot::kBlockEntries), buf,
               CUserSnapshot::kBlockBytes));
  }
  int at = (i % CUserSnapshot::kBlockEntries) * kEntrySize;
  if (at + kEntrySize > s.Bytes[block]) return false;
  Entry = CEntry{static_cast<uint16_t>(buf[at] | (buf[at + 1] << 8)), buf[at + 2]};
  return true;
}

}  // namespace lexmoor
