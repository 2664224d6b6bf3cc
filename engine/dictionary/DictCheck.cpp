#include "lexmoor/DictCheck.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "dictionary/DictFile.h"
#include "dictionary/EntryCache.h"
#include "dictionary/SectionImages.h"
#include "dictionary/Sections.h"
#include "lexmoor/CharTables.h"
#include "lexmoor/Dictionary.h"
#include "user/UserDamage.h"
#include "user/UserJournal.h"

namespace lexmoor {

namespace {

// A walk may read entries, and list bytes, up to this many times the file's size, each: a
// real dictionary needs about three, and one whose child indices are wild must not go on
// without end.
constexpr int64_t kWorkPerFileByte = 8;

CDictDamage Damaged(std::string reason) {
  return {CDictDamage::Kind::Damaged, std::move(reason)};
}

// The main rules: any child index within the section (sub-trees may be shared, so it may lead
// back), no node running past the section's end, no loop. Each node start is read once,
// depth first, with colours that find a loop.
const char* MainTreeFault(const uint8_t* entries, int32_t last) {
  enum : uint8_t { kUnseen, kOnPath, kDone };
  std::vector<uint8_t> state(static_cast<size_t>(last) + 1, kUnseen);
  struct Frame {
    int32_t Start;
    int32_t Next;  // the node's next entry to read; 0 once its last is read
  };
  std::vector<Frame> path;
  path.reserve(64);
  path.push_back({1, 1});
  state[1] = kOnPath;
  int64_t reads = kWorkPerFileByte * last;  // nodes that overlap may cost more than one read
  while (!path.empty()) {
    int32_t i = path.back().Next, child = 0;
    while (i != 0 && child == 0) {
      if (i > last) return "a node runs past the end of its section";
      if (--reads < 0) return "its letter tree is larger than the file can hold";
      const CEntry e = DecodeEntry(entries + int64_t{kEntrySize} * (i - 1));
      int32_t c = e.Child;
      if (c > last) return "a child index points outside its section";
      if (c != 0 && state[static_cast<size_t>(c)] == kOnPath) return "its letter tree loops";
      if (c != 0 && state[static_cast<size_t>(c)] == kUnseen) child = c;
      i = (e.Flags & kLastOfNode) ? 0 : i + 1;
    }
    if (child == 0) {  // the node is read to its end
      state[static_cast<size_t>(path.back().Start)] = kDone;
      path.pop_back();
      continue;
    }
    path.back().Next = i;
    state[static_cast<size_t>(child)] = kOnPath;
    path.push_back({child, child});
  }
  return nullptr;
}

// One pass over every entry, reached or not: child indices within the section, and no node
// running past its end. What it leaves out, a loop, only a listing of all words would meet.
const char* EntriesFault(const uint8_t* entries, int32_t last) {
  for (int32_t i = 0; i < last; ++i)
    if (DecodeEntry(entries + kEntrySize * i).Child > last)
      return "a child index points outside its section";
  if (!(entries[kEntrySize * (last - 1) + 2] & kLastOfNode))
    return "a node runs past the end of its section";
  return nullptr;
}

bool HasLexmoorTitle(std::string_view preamble) {
  return preamble.starts_with(kMainDictTitle) || preamble.starts_with(kUserDictTitle);
}

// A file whose first header cannot be read: cut inside it, or no dictionary at all.
CDictDamage CheckHeaderless(CDictFile* file) {
  std::string start(kMaxPreamble, '\0');
  start.resize(ReadAt(file, 0, start.data(), start.size()));
  if (SkipPreamble(file) >= 0 && HasLexmoorTitle(start))
    return Damaged("the file ends inside its first section header");
  return {CDictDamage::Kind::NotADictionary, "not a Lexmoor dictionary"};
}

CDictDamage CheckUserFile(CDictFile* file, const std::string& name) {
  FileBytes bytes;
  CError error;
  if (!ReadFileBytes(file, name, bytes, error)) return Damaged(error.Message);
  return CheckUserBytes(bytes);
}

// Depth first through one section, the path on a stack of its own so that no file can
// exhaust the program's. False when the walk had to stop.
bool WalkSection(CEngine* engine, CBlock* b, int64_t& reads, int64_t& bytes, const WordSink& sink) {
  const int32_t last = LastEntryOf(b);
  struct Step {
    int32_t Entry;
    uint8_t Flags;
  };
  std::vector<Step> path;  // the entries whose child nodes are being walked
  std::vector<bool> onPath(static_cast<size_t>(last) + 1);
  std::string prefix;
  for (int32_t i = 1;; ++i) {
    if (i > last) return last == 0;
    if (onPath[static_cast<size_t>(i)] || --reads < 0) return false;
    CEntry x = ReadEntry(engine, b, i);
    prefix.push_back(static_cast<char>(Alphabet[x.Flags]));
    if (x.Flags & kWordEnd) {
      bytes -= static_cast<int64_t>(prefix.size()) + 1;
      if (bytes < 0) return false;
      sink(prefix);
    }
    // 65000 marks a free slot only in a user dictionary; in a main one it is an entry number.
    if (x.Child != 0 && !(b->Kind == kUser && x.Child == kFreeSlot)) {
      if (x.Child > last) return false;
      onPath[static_cast<size_t>(i)] = true;
      path.push_back({i, x.Flags});
      i = x.Child - 1;
      continue;
    }
    prefix.pop_back();
    // Up to the first entry on the path that is not the last of its node.
    while (x.Flags & kLastOfNode) {
      if (path.empty()) return true;
      i = path.back().Entry;
      x.Flags = path.back().Flags;
      path.pop_back();
      onPath[static_cast<size_t>(i)] = false;
      prefix.pop_back();
    }
  }
}

}  // namespace

std::string DamageMessage(const CDictDamage& Damage) {
  switch (Damage.What) {
    case CDictDamage::Kind::None:
      return "";
    case CDictDamage::Kind::Damaged:
      return "damaged dictionary: " + Damage.Reason;
    case CDictDamage::Kind::NotADictionary:
      break;
  }
  return Damage.Reason;
}

CDictDamage CheckMainDict(const CEngine* Engine, TreeCheck Depth) {
  for (const CBlock* b = Engine->Blocks; b; b = b->Next) {
    if (b->Kind == kUser) continue;
    if (b->EntryCount < 0 || b->EntryCount > kMostEntries)
      return Damaged("a section header holds an impossible entry count");
    int32_t count = 0;
    const uint8_t* entries = SectionImage(Engine, b, count);
    if (b->EntryCount == 0) continue;
    if (!entries) return Damaged("the file is cut short");
    const char* fault =
        Depth == TreeCheck::Walk ? MainTreeFault(entries, count) : EntriesFault(entries, count);
    if (fault) return Damaged(fault);
  }
  return {};
}

CDictDamage CheckDictFile(const std::string& FileName) {
  DictFileOwner file(OpenDictFile(FileName, FileAccess::ReadOnly));
  if (!file) return {CDictDamage::Kind::NotADictionary, "cannot be opened"};
  switch (ReadDictKind(FileName)) {
    case DictKind::User:
      return CheckUserFile(file.get(), FileName);
    case DictKind::Main: {
      EngineHandle engine;
      if (!OpenMainDict(engine, FileName)) return CheckHeaderless(file.get());
      return CheckMainDict(engine, TreeCheck::Walk);
    }
    case DictKind::NotADictionary:
      break;
  }
  return CheckHeaderless(file.get());
}

bool ListDictWords(CEngine* Engine, const WordSink& Sink) {
  int64_t size = Engine->Blocks ? FileSize(Engine->Blocks->FileVar) : 0;
  int64_t reads = kWorkPerFileByte * std::max<int64_t>(size, 0);
  int64_t bytes = reads;
  RefreshHeaders(Engine);
  for (CBlock* b = Engine->Blocks; b; b = b->Next)
    if (!WalkSection(Engine, b, reads, bytes, Sink)) return false;
  return true;
}

}  // namespace lexmoor
