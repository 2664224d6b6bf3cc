/*
 * Loads a main-dictionary section into memory on first request and hands out the same bytes
 * afterwards, until FreeSectionImages drops them all.
 */
#include "SectionImages.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "DictFile.h"
#include "Sections.h"

struct SectionImages {
  // An empty vector marks a section that could not be read whole.
  std::unordered_map<const CBlock*, std::vector<uint8_t>> byBlock;
};

const uint8_t* SectionImage(CEngine* Engine, const CBlock* Block, int32_t& Count) {
  Count = 0;
  if (Block->Kind == kUser || !Block->FileVar) return nullptr;
  if (!Engine->Images) Engine->Images = new SectionImages;
  // The map entry is made before reading, so a failed read leaves an empty vector and is not tried
  // again. Later insertions do not move the bytes already handed out.
  auto [it, fresh] = Engine->Images->byBlock.try_emplace(Block);
  std::vector<uint8_t>& bytes = it->second;
  int32_t last = LastEntryOf(Block);
  if (fresh && last > 0) {
    bytes.resize(static_cast<size_t>(last) * kEntrySize);
    if (ReadAt(Block->FileVar, EntryOffset(Block, 1), bytes.data(), bytes.size()) != bytes.size())
      bytes.clear();
  }
  if (bytes.empty()) return nullptr;
  Count = last;
  return bytes.data();
}

void FreeSectionImages(CEngine* Engine) {
  delete Engine->Images;
  Engine->Images = nullptr;
}
