// Main-dictionary answers for the words of a text seen lately. The main dictionary never
// changes while open, so an answer stays right until it closes; words repeat so much in text
// that most lookups end here. User dictionaries, which another process may extend, are
// never asked: LookupWord gives the whole answer for a word this says is unknown.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "lexmoor/Engine.h"

namespace lexmoor {

class KnownWords {
 public:
  explicit KnownWords(CEngine* Engine);
  // LookupMainWord(Engine, Word), remembered.
  bool Known(std::string_view Word);
  // For when the main dictionary closes.
  void Forget();

  // Words up to this long are remembered; longer ones are rare and looked up every time.
  static constexpr size_t kLongestRemembered = 22;

 private:
  // A word, folded, and its answer; a later word of the same slot takes its place, so the
  // table never grows (a text of ever new words costs no more memory than prose).
  struct Slot {
    uint8_t Size = 0;  // 0: empty
    bool Known = false;
    char Text[kLongestRemembered] = {};
  };
  static_assert(sizeof(Slot) == 24);

  bool Remembered(std::string_view Word);

  // A text of ever new words gains nothing from the table and pays a cache miss a word for
  // it: when too few lookups of a window find their answer there, the table rests a while.
  static constexpr uint32_t kWindow = 4096, kFewestFound = kWindow / 4, kRestWindows = 15;

  CEngine* engine_;
  std::vector<Slot> slots_;
  uint32_t asked_ = 0, found_ = 0, resting_ = 0;
};

}  // namespace lexmoor
