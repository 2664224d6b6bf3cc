#include "dictionary/KnownWords.h"

#include <cstring>

#include "dictionary/LookupText.h"
#include "lexmoor/CharTables.h"

namespace lexmoor {

namespace {

// 768 KB: room for the common words of any text, little enough to stay in the caches.
constexpr size_t kSlots = size_t{1} << 15;

}  // namespace

KnownWords::KnownWords(CEngine* Engine) : engine_(Engine) {}

bool KnownWords::Known(std::string_view Word) {
  bool last = ++asked_ == kWindow;
  if (last) asked_ = 0;
  if (resting_ > 0) {
    resting_ -= last;
    return LookupText(engine_, Word, false);
  }
  if (last) {
    resting_ = found_ < kFewestFound ? kRestWindows : 0;
    found_ = 0;
  }
  return Remembered(Word);
}

bool KnownWords::Remembered(std::string_view Word) {
  // The empty word has no slot of its own (Size 0 marks an empty slot).
  if (Word.size() > kLongestRemembered || Word.empty()) return LookupText(engine_, Word, false);
  // Made at the first word: a lookup that never checks a text never pays for the table.
  if (slots_.empty()) slots_.resize(kSlots);
  char folded[kLongestRemembered];
  uint32_t hash = 2166136261u;
  for (size_t k = 0; k < Word.size(); ++k) {
    unsigned char c = UpCaseTable[static_cast<unsigned char>(Word[k])];
    folded[k] = static_cast<char>(c);
    hash = (hash ^ c) * 16777619u;
  }
  Slot& s = slots_[(hash ^ (hash >> 16)) & (kSlots - 1)];
  if (s.Size == Word.size() && std::memcmp(s.Text, folded, Word.size()) == 0)
    return ++found_, s.Known;
  bool known = LookupText(engine_, Word, false);
  s.Size = static_cast<uint8_t>(Word.size());
  s.Known = known;
  std::memcpy(s.Text, folded, Word.size());
  return known;
}

void KnownWords::Forget() {
  slots_.clear();
  asked_ = found_ = resting_ = 0;
}

}  // namespace lexmoor
