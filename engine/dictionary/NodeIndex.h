// The letter trees of a main dictionary's sections as the lookup follows them, merged into
// one tree and built in memory when the dictionary opens: per node, which letters end a word
// there and where each letter leads. A lookup then costs one bit test per letter, once for
// all sections, instead of a scan of each node's entries in every section.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace lexmoor {

// Entries 1..Count of one section, 3 bytes each, read whole.
struct CSectionEntries {
  const uint8_t* Entries;
  int32_t Count;
};

class NodeIndex {
 public:
  // False, leaving the index empty, when there is no section or the merged tree would take
  // far more nodes than the sections hold (sections that share no layout).
  bool Build(const std::vector<CSectionEntries>& Sections);
  bool Empty() const { return size_ == 0; }
  // Whether any section holds Word (at least one letter, each byte read through LetterCode)
  // as a node scan finds it: the last letter is found when any entry of its node ends a
  // word, every other letter goes on from the first entry of its node that has a child. A
  // word with a foreign letter's stand-in is never held.
  bool Holds(std::string_view Word) const;

 private:
  // Node at offset o: Ends (bit c: an entry of letter c ends a word) in words o, o + 1;
  // Children (bit c: letter c leads on) in o + 2, o + 3; then the offsets of the children, in
  // letter order. A node's children lie beside it, so a step reads one cache line.
  // Written once, by position: what was reserved but not used is never touched.
  std::unique_ptr<uint32_t[]> words_;
  size_t size_ = 0;
};

}  // namespace lexmoor
