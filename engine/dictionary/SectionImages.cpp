#include "dictionary/SectionImages.h"

#include <algorithm>

#include "dictionary/DictFile.h"
#include "dictionary/Sections.h"

namespace lexmoor {

namespace {

CSectionImages& ImagesOf(CEngine* Engine) {
  if (!Engine->Images) Engine->Images = std::make_unique<CSectionImages>();
  return *Engine->Images;
}

}  // namespace

const uint8_t* SectionImage(CEngine* Engine, const CBlock* Block, int32_t& Count) {
  Count = 0;
  if (Block->Kind == kUser || !Block->FileVar) return nullptr;
  auto [it, fresh] = ImagesOf(Engine).ByBlock.try_emplace(Block);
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

const std::string& DictPreamble(CEngine* Engine, const CBlock* First, int64_t Limit) {
  auto [it, fresh] = ImagesOf(Engine).Preambles.try_emplace(First);
  std::string& text = it->second;
  if (fresh && First->FileVar) {
    text.resize(static_cast<size_t>(std::clamp<int64_t>(First->HeaderPos, 0, Limit)));
    text.resize(ReadAt(First->FileVar, 0, text.data(), text.size()));
  }
  return text;
}

void BuildMainIndex(CEngine* Engine) {
  std::vector<CSectionEntries> sections;
  for (const CBlock* b = Engine->Blocks; b; b = b->Next) {
    if (b->Kind == kUser) continue;
    CSectionEntries s{nullptr, 0};
    s.Entries = SectionImage(Engine, b, s.Count);
    if (!s.Entries) return;  // a section cut short: node scans find what it holds
    sections.push_back(s);
  }
  ImagesOf(Engine).Index.Build(sections);
}

const NodeIndex* MainIndex(const CEngine* Engine) {
  if (!Engine->Images || Engine->Images->Index.Empty()) return nullptr;
  return &Engine->Images->Index;
}

}  // namespace lexmoor
