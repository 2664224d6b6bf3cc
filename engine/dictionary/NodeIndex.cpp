#include "dictionary/NodeIndex.h"

#include <algorithm>
#include <array>
#include <bit>

#include "lexmoor/Engine.h"

namespace lexmoor {

namespace {

constexpr uint32_t kNone = UINT32_MAX;
// Sections merged at most; a dictionary of more is looked up by node scans.
constexpr size_t kMostSections = 8;

// What a node scan of one section reads in the node at entry Start: which letters end a word,
// which lead on, and the child of the first entry of each letter that has one. The node runs
// up to its end mark or the section's last entry; a child past the section (a damaged file)
// is a node without entries.
struct SectionNode {
  uint64_t Ends = 0, Kids = 0;
  std::array<uint32_t, 64> Child;

  SectionNode(const CSectionEntries& s, uint32_t start) {
    for (auto e = static_cast<int64_t>(start); e >= 1 && e <= s.Count; ++e) {
      const uint8_t* p = s.Entries + 3 * static_cast<size_t>(e - 1);
      uint32_t child = p[0] | (p[1] << 8);
      unsigned c = p[2] & kLetterMask;
      uint64_t bit = uint64_t{1} << c;
      if (p[2] & kWordEnd) Ends |= bit;
      if (child != 0 && !(Kids & bit)) {
        Kids |= bit;
        Child[c] = child;
      }
      if (p[2] & kLastOfNode) break;
    }
  }
};

// The merged nodes being found: each is the node of every section (or kNone) that the same
// letters reach, Width numbers side by side in parts; slots is an open-addressing table of
// node numbers by their parts.
class MergedNodes {
 public:
  // Expected: about how many nodes there will be.
  MergedNodes(size_t width, size_t expected)
      : width_(width), slots_(std::bit_ceil(2 * expected + 1024), kNone) {
    parts_.reserve(width * expected);
  }
  size_t Count() const { return parts_.size() / width_; }
  const uint32_t* Parts(uint32_t n) const { return parts_.data() + n * width_; }
  // The number of the node with these parts, made when new.
  uint32_t NumberOf(const uint32_t* parts) {
    if (2 * (Count() + 1) > slots_.size()) Grow();
    for (size_t i = Hash(parts) & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i] == kNone) {
        slots_[i] = static_cast<uint32_t>(Count());
        parts_.insert(parts_.end(), parts, parts + width_);
        return slots_[i];
      }
      if (Same(parts, Parts(slots_[i]))) return slots_[i];
    }
  }

 private:
  // A loop the compiler keeps inline: a call to memcmp per probe costs more than the compare.
  bool Same(const uint32_t* a, const uint32_t* b) const {
    for (size_t k = 0; k < width_; ++k)
      if (a[k] != b[k]) return false;
    return true;
  }
  size_t Hash(const uint32_t* parts) const {
    uint64_t h = 1469598103934665603u;
    for (size_t k = 0; k < width_; ++k) h = (h ^ parts[k]) * 1099511628211u;
    return static_cast<size_t>(h ^ (h >> 29));
  }
  void Grow() {
    slots_.assign(slots_.size() * 2, kNone);
    for (uint32_t n = 0; n < Count(); ++n) {
      size_t i = Hash(Parts(n)) & (slots_.size() - 1);
      while (slots_[i] != kNone) i = (i + 1) & (slots_.size() - 1);
      slots_[i] = n;
    }
  }
  size_t width_;
  std::vector<uint32_t> parts_;
  std::vector<uint32_t> slots_;
};

// Popcount without the library call that a plain x86-64 build makes of it.
inline unsigned Ones(uint64_t x) {
  x = x - ((x >> 1) & 0x5555555555555555u);
  x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return static_cast<unsigned>((x * 0x0101010101010101u) >> 56);
}

}  // namespace

bool NodeIndex::Build(const std::vector<CSectionEntries>& Sections) {
  words_.clear();
  if (Sections.empty() || Sections.size() > kMostSections) return false;
  size_t entries = 0;
  for (const CSectionEntries& s : Sections) {
    if (s.Count <= 0) return false;
    entries += static_cast<size_t>(s.Count);
  }
  size_t width = Sections.size();
  MergedNodes found(width, entries / 2);
  // A merged node is the start entry of each section's node (or kNone) that the same letters
  // reach; the root starts at entry 1 in every section.
  std::vector<uint32_t> parts(width, 1);
  found.NumberOf(parts.data());
  std::vector<SectionNode> here;
  // Nodes are laid out in the order found, their children first as node numbers.
  std::vector<uint32_t> offset;
  words_.reserve(2 * entries + 64);  // about 4 words a node and one a child
  // Depth first: a node's first new child is laid out right after it, so that the chains of
  // one-child nodes a walk mostly runs down lie in neighbouring cache lines.
  std::vector<uint32_t> pending{0}, fresh;
  while (!pending.empty()) {
    uint32_t n = pending.back();
    pending.pop_back();
    // Sections that share no layout could multiply their nodes: such a tree is not built.
    if (found.Count() > 2 * entries + 64) {
      words_.clear();
      return false;
    }
    uint64_t ends = 0, letters = 0;
    here.clear();
    for (size_t k = 0; k < width; ++k) {
      here.emplace_back(Sections[k], found.Parts(n)[k]);
      ends |= here[k].Ends;
      letters |= here[k].Kids;
    }
    offset.resize(found.Count());
    offset[n] = static_cast<uint32_t>(words_.size());
    for (uint64_t mask : {ends, letters}) {
      words_.push_back(static_cast<uint32_t>(mask));
      words_.push_back(static_cast<uint32_t>(mask >> 32));
    }
    fresh.clear();
    for (uint64_t bits = letters; bits != 0; bits &= bits - 1) {
      auto c = static_cast<unsigned>(std::countr_zero(bits));
      for (size_t k = 0; k < width; ++k)
        parts[k] = here[k].Kids >> c & 1 ? here[k].Child[c] : kNone;
      size_t before = found.Count();
      words_.push_back(found.NumberOf(parts.data()));
      if (found.Count() > before) fresh.push_back(words_.back());
    }
    pending.insert(pending.end(), fresh.rbegin(), fresh.rend());
  }
  for (uint32_t o : offset) {
    uint64_t letters = words_[o + 2] | uint64_t{words_[o + 3]} << 32;
    for (unsigned k = 0; k < Ones(letters); ++k) words_[o + 4 + k] = offset[words_[o + 4 + k]];
  }
  words_.shrink_to_fit();
  return true;
}

bool NodeIndex::Holds(std::string_view Codes) const {
  const uint32_t* node = words_.data();
  size_t last = Codes.size() - 1;
  for (size_t d = 0;; ++d) {
    uint64_t bit = uint64_t{1} << static_cast<unsigned char>(Codes[d]);
    if (d == last) return ((node[0] | uint64_t{node[1]} << 32) & bit) != 0;
    uint64_t kids = node[2] | uint64_t{node[3]} << 32;
    if (!(kids & bit)) return false;
    node = words_.data() + node[4 + Ones(kids & (bit - 1))];
  }
}

}  // namespace lexmoor
