#include "dictionary/SectionImages.h"

#include <algorithm>

#include "dictionary/DictFile.h"
#include "dictionary/Sections.h"

namespace lexmoor {

namespace {

bool IsMainSection(const CBlock* b) {
  return b->Kind != kUser && b->FileVar;
}

// The section's entries as SectionImage gives them; empty when it cannot be read whole.
void ReadImage(const CBlock* b, std::vector<uint8_t>& bytes) {
  int32_t last = LastEntryOf(b);
  bytes.resize(static_cast<size_t>(std::max(last, 0)) * kEntrySize);
  if (ReadAt(b->FileVar, EntryOffset(b, 1), bytes.data(), bytes.size()) != bytes.size())
    bytes.clear();
}

std::string ReadPreamble(const CBlock* first) {
  std::string text(static_cast<size_t>(std::clamp<int64_t>(first->HeaderPos, 0, kMaxPreamble)),
                   '\0');
  text.resize(ReadAt(first->FileVar, 0, text.data(), text.size()));
  return text;
}

const CBlock* FirstMainSection(const CEngine* engine) {
  for (const CBlock* b = engine->Blocks; b; b = b->Next)
    if (b->Kind == kMainFirst && b->FileVar) return b;
  return nullptr;
}

}  // namespace

std::shared_ptr<const CSectionImages> ReadMainImages(CEngine* Engine) {
  auto images = std::make_shared<CSectionImages>();
  if (const CBlock* first = FirstMainSection(Engine)) images->Preamble = ReadPreamble(first);
  std::vector<CSectionEntries> sections;
  bool whole = true;
  for (const CBlock* b = Engine->Blocks; b; b = b->Next) {
    if (!IsMainSection(b)) continue;
    std::vector<uint8_t>& bytes = images->ByHeader[b->HeaderPos];
    ReadImage(b, bytes);
    // A section cut short: node scans find what it holds.
    whole = whole && !bytes.empty();
    sections.push_back({bytes.data(), LastEntryOf(b)});
  }
  if (whole) images->Index.Build(sections);
  return images;
}

bool HoldsImages(CEngine* Engine, const CSectionImages& Images) {
  const CBlock* first = FirstMainSection(Engine);
  if (!first || ReadPreamble(first) != Images.Preamble) return false;
  size_t sections = 0;
  std::vector<uint8_t> bytes;
  for (const CBlock* b = Engine->Blocks; b; b = b->Next) {
    if (!IsMainSection(b)) continue;
    ++sections;
    auto it = Images.ByHeader.find(b->HeaderPos);
    if (it == Images.ByHeader.end()) return false;
    ReadImage(b, bytes);
    if (bytes != it->second) return false;
  }
  return sections == Images.ByHeader.size();
}

const uint8_t* SectionImage(const CEngine* Engine, const CBlock* Block, int32_t& Count) {
  Count = 0;
  if (!Engine->Images || !IsMainSection(Block)) return nullptr;
  auto it = Engine->Images->ByHeader.find(Block->HeaderPos);
  if (it == Engine->Images->ByHeader.end() || it->second.empty()) return nullptr;
  Count = LastEntryOf(Block);
  return it->second.data();
}

const std::string& DictPreamble(const CEngine* Engine) {
  static const std::string kNone;
  return Engine->Images ? Engine->Images->Preamble : kNone;
}

const NodeIndex* MainIndex(const CEngine* Engine) {
  if (!Engine->Images || Engine->Images->Index.Empty()) return nullptr;
  return &Engine->Images->Index;
}

}  // namespace lexmoor
