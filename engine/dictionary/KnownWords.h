// Main-dictionary answers for the words of a text seen so far. The main dictionary never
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

 private:
  // The folded word itself lies in text_ at At.
  struct Slot {
    uint32_t Hash = 0;
    uint32_t At = 0;
    uint16_t Size = 0;
    bool Used = false;
    bool Known = false;
  };
  void Remember(uint32_t hash, bool known);
  void Grow();

  CEngine* engine_;
  std::vector<Slot> slots_;  // open addressing, at most half full
  size_t used_ = 0;
  std::string text_;    // every remembered word, folded, back to back
  std::string folded_;  // the word being asked about
};

}  // namespace lexmoor
