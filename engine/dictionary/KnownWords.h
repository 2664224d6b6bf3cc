// Main-dictionary answers for the words of a text seen lately. The main dictionary never
// changes while open, so an answer stays right until it closes; words repeat so much in text
// that most lookups end here. User dictionaries, which another process may extend, are
// never asked: LookupWord gives the whole answer for a word this says is unknown.
#pragma once

#include <cstdint>
#include <string>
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

  CEngine* engine_;
  std::vector<Slot> slots_;
  std::string folded_;  // the word being asked about
};

}  // namespace lexmoor
