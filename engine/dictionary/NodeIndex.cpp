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

// One section's nodes, as the lookup reads them.
struct Tree {
  std::vector<uint64_t> ends, kids;
  std::vector<uint32_t> first;     // where a node's children start in children
  std::vector<uint32_t> children;  // node numbers, by letter
};

Tree ReadTree(const CSectionEntries& s) {
  Tree t;
  // Node numbers by start entry; a node is made the first time an entry leads to it.
  std::vector<uint32_t> numberOf(static_cast<size_t>(s.Count) + 1, kNone);
  std::vector<int32_t> starts{1};
  numberOf[1] = 0;
  for (size_t n = 0; n < starts.size(); ++n) {
    uint64_t ends = 0, kids = 0;
    std::array<uint32_t, 64> to{};
    // Up to the end mark or the section's last entry, as a scan reads the node; a child past
    // the section (a damaged file) is a node without entries.
    for (int32_t e = starts[n]; e <= s.Count; ++e) {
      const uint8_t* p = s.Entries + 3 * static_cast<size_t>(e - 1);
      int32_t child = p[0] | (p[1] << 8);
      unsigned c = p[2] & kLetterMask;
      uint64_t bit = uint64_t{1} << c;
      if (p[2] & kWordEnd) ends |= bit;
      if (child != 0 && !(kids & bit)) {
        kids |= bit;
        uint32_t outside = kNone;
        uint32_t& number = child <= s.Count ? numberOf[static_cast<size_t>(child)] : outside;
        if (number == kNone) {
          number = static_cast<uint32_t>(starts.size());
          starts.push_back(child);
        }
        to[c] = number;
      }
      if (p[2] & kLastOfNode) break;
    }
    t.ends.push_back(ends);
    t.kids.push_back(kids);
    t.first.push_back(static_cast<uint32_t>(t.children.size()));
    for (uint64_t m = kids; m != 0; m &= m - 1) t.children.push_back(to[std::countr_zero(m)]);
  }
  return t;
}

uint32_t ChildOf(const Tree& t, uint32_t node, unsigned c) {
  uint64_t bit = uint64_t{1} << c;
  if (node == kNone || !(t.kids[node] & bit)) return kNone;
  return t.children[t.first[node] + std::popcount(t.kids[node] & (bit - 1))];
}

// The merged nodes being found: each is the node of every section (or kNone) that the same
// letters reach, Width numbers side by side in parts; slots is an open-addressing table of
// node numbers by their parts.
class MergedNodes {
 public:
  explicit MergedNodes(size_t width) : width_(width), slots_(1024, kNone) {}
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
      if (std::equal(parts, parts + width_, Parts(slots_[i]))) return slots_[i];
    }
  }

 private:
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
  std::vector<Tree> trees;
  size_t nodes = 0;
  for (const CSectionEntries& s : Sections) {
    if (s.Count <= 0) return false;
    trees.push_back(ReadTree(s));
    nodes += trees.back().ends.size();
  }
  size_t width = trees.size();
  MergedNodes found(width);
  std::vector<uint32_t> parts(width, 0);
  found.NumberOf(parts.data());  // the root
  // Per merged node, in the order found: its masks and where its children start in kids.
  std::vector<uint64_t> ends, letters;
  std::vector<uint32_t> first, kids;
  for (uint32_t n = 0; n < found.Count(); ++n) {
    // Sections that share no layout could multiply their nodes: such a tree is not built.
    if (found.Count() > 2 * nodes + 64) return false;
    uint64_t e = 0, l = 0;
    for (size_t k = 0; k < width; ++k) {
      uint32_t part = found.Parts(n)[k];
      if (part == kNone) continue;
      e |= trees[k].ends[part];
      l |= trees[k].kids[part];
    }
    ends.push_back(e);
    letters.push_back(l);
    first.push_back(static_cast<uint32_t>(kids.size()));
    for (uint64_t bits = l; bits != 0; bits &= bits - 1) {
      auto c = static_cast<unsigned>(std::countr_zero(bits));
      for (size_t k = 0; k < width; ++k) parts[k] = ChildOf(trees[k], found.Parts(n)[k], c);
      kids.push_back(found.NumberOf(parts.data()));
    }
  }
  size_t count = found.Count();
  std::vector<uint32_t> offset(count);
  for (size_t n = 0; n < count; ++n) offset[n] = static_cast<uint32_t>(4 * n + first[n]);
  words_.reserve(4 * count + kids.size());
  for (size_t n = 0; n < count; ++n) {
    for (uint64_t mask : {ends[n], letters[n]}) {
      words_.push_back(static_cast<uint32_t>(mask));
      words_.push_back(static_cast<uint32_t>(mask >> 32));
    }
    size_t end = n + 1 < count ? first[n + 1] : kids.size();
    for (size_t k = first[n]; k < end; ++k) words_.push_back(offset[kids[k]]);
  }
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
