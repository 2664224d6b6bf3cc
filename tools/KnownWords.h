// Main-dictionary answers for the words of the text seen so far. The main dictionary never
// changes, so an answer stays right; words repeat so much in text that most lookups end
// here. The user dictionary, which another process may extend, is not remembered here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine.h"

class KnownWords {
 public:
  explicit KnownWords(CEngine* main);
  // WORD as the text has it, at most kLongestWord characters.
  bool Known(std::string_view word);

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
  void Forget();

  CEngine* main_;
  std::vector<Slot> slots_;  // open addressing, at most half full
  size_t used_ = 0;
  std::string text_;    // every remembered word, folded, back to back
  std::string folded_;  // the word being asked about
};
