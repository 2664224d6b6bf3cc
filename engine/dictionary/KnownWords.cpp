#include "dictionary/KnownWords.h"

#include "lexmoor/CharTables.h"
#include "lexmoor/Dictionary.h"

namespace lexmoor {

namespace {

constexpr size_t kFirstSlots = 1 << 15;
// A text of ever new words (a word list, random letters) must not grow without bound: past
// this much the table starts afresh.
constexpr size_t kMostText = size_t{1} << 24;
constexpr size_t kMostWords = size_t{1} << 20;
// Longer words are rare and looked up every time.
constexpr size_t kLongestRemembered = 255;

// Words are short: a plain loop beats a call of memcmp.
bool Same(const char* stored, const std::string& word) {
  for (size_t k = 0; k < word.size(); ++k)
    if (stored[k] != word[k]) return false;
  return true;
}

}  // namespace

KnownWords::KnownWords(CEngine* Engine) : engine_(Engine), slots_(kFirstSlots) {}

bool KnownWords::Known(std::string_view Word) {
  std::string_view word = Word;
  if (word.size() > kLongestRemembered) return LookupMainWord(engine_, std::string(word));
  folded_.resize(word.size());
  uint32_t hash = 2166136261u;
  for (size_t k = 0; k < word.size(); ++k) {
    unsigned char c = UpCaseTable[static_cast<unsigned char>(word[k])];
    folded_[k] = static_cast<char>(c);
    hash = (hash ^ c) * 16777619u;
  }
  size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (!s.Used) break;
    if (s.Hash == hash && s.Size == word.size() && Same(text_.data() + s.At, folded_))
      return s.Known;
  }
  bool known = LookupMainWord(engine_, folded_);
  Remember(hash, known);
  return known;
}

void KnownWords::Remember(uint32_t hash, bool known) {
  if (text_.size() + folded_.size() > kMostText || used_ >= kMostWords) Forget();
  if (2 * (used_ + 1) > slots_.size()) Grow();
  size_t mask = slots_.size() - 1;
  size_t i = hash & mask;
  while (slots_[i].Used) i = (i + 1) & mask;
  slots_[i] = Slot{hash, static_cast<uint32_t>(text_.size()), static_cast<uint16_t>(folded_.size()),
                   true, known};
  text_ += folded_;
  ++used_;
}

void KnownWords::Grow() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  size_t mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (!s.Used) continue;
    size_t i = s.Hash & mask;
    while (slots_[i].Used) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

void KnownWords::Forget() {
  slots_.assign(kFirstSlots, Slot{});
  used_ = 0;
  text_.clear();
}

}  // namespace lexmoor
