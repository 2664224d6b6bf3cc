#include "dictionary/NodeIndex.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>

#include "lexmoor/CharTables.h"
#include "lexmoor/Cp1252.h"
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

  void Scan(const CSectionEntries& s, uint32_t start) {
    Ends = Kids = 0;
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

// Numbers of the merged nodes that the same letters reach in more than one section (or past
// a section's end): an open-addressing table by their parts.
class SharedNodes {
 public:
  SharedNodes(size_t width, size_t expected)
      : width_(width), slots_(std::bit_ceil(expected + 256), kNone) {}
  // The number of the node with these parts; Fresh, remembered, when it is new.
  uint32_t NumberOf(const uint32_t* parts, uint32_t fresh) {
    if (2 * (numbers_.size() + 1) > slots_.size()) Grow();
    for (size_t i = Hash(parts) & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
      uint32_t t = slots_[i];
      if (t == kNone) {
        slots_[i] = static_cast<uint32_t>(numbers_.size());
        for (size_t k = 0; k < width_; ++k) parts_.push_back(parts[k]);
        numbers_.push_back(fresh);
        return fresh;
      }
      if (Same(parts, Parts(t))) return numbers_[t];
    }
  }

 private:
  const uint32_t* Parts(uint32_t t) const { return parts_.data() + t * width_; }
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
    for (uint32_t t = 0; t < numbers_.size(); ++t) {
      size_t i = Hash(Parts(t)) & (slots_.size() - 1);
      while (slots_[i] != kNone) i = (i + 1) & (slots_.size() - 1);
      slots_[i] = t;
    }
  }
  size_t width_;
  std::vector<uint32_t> parts_, numbers_;
  std::vector<uint32_t> slots_;
};

// The numbers of the merged nodes found so far. A merged node is the start entry of each
// section's node (or kNone) that the same letters reach; those of one section only are
// numbered by a table per section indexed by entry, the others by SharedNodes.
class MergedNodes {
 public:
  MergedNodes(const std::vector<CSectionEntries>& sections, size_t expected)
      : width_(sections.size()), shared_(width_, expected) {
    // Children are 16-bit entry numbers.
    for (size_t k = 0; k < width_; ++k) {
      ends_[k] = static_cast<uint32_t>(
          std::min<size_t>(static_cast<size_t>(sections[k].Count), 0xFFFF) + 1);
      alone_[k] = std::make_unique_for_overwrite<uint32_t[]>(ends_[k]);
      std::fill_n(alone_[k].get(), ends_[k], kNone);
    }
  }
  uint32_t Count() const { return count_; }
  // The number of the node whose only part is entry E of section K; made when new.
  uint32_t Alone(unsigned k, uint32_t e) {
    if (e >= ends_[k]) return PastEnd(k, e);
    uint32_t& n = alone_[k][e];
    if (n == kNone) n = count_++;
    return n;
  }
  // The number of the node with these parts, of which more than one is a node; made when new.
  uint32_t Shared(const uint32_t* parts) {
    uint32_t n = shared_.NumberOf(parts, count_);
    count_ += n == count_;
    return n;
  }

 private:
  [[gnu::noinline]] uint32_t PastEnd(unsigned k, uint32_t e) {
    std::array<uint32_t, kMostSections> parts;
    std::fill_n(parts.begin(), width_, kNone);
    parts[k] = e;
    return Shared(parts.data());
  }

  size_t width_;
  std::array<std::unique_ptr<uint32_t[]>, kMostSections> alone_;
  std::array<uint32_t, kMostSections> ends_;  // of the tables in alone_
  SharedNodes shared_;
  uint32_t count_ = 0;
};

// Popcount without the library call that a plain x86-64 build makes of it.
inline unsigned Ones(uint64_t x) {
  x = x - ((x >> 1) & 0x5555555555555555u);
  x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return static_cast<unsigned>((x * 0x0101010101010101u) >> 56);
}

// The bit of each byte's letter code; none for the stand-in of a letter beyond the code page,
// which no word holds.
constexpr std::array<uint64_t, 256> LetterBits() {
  std::array<uint64_t, 256> bits{};
  for (int c = 0; c < 256; ++c) bits[c] = uint64_t{1} << LetterCode[c];
  bits[static_cast<unsigned char>(kForeignLetter)] = 0;
  return bits;
}
constexpr std::array<uint64_t, 256> kLetterBit = LetterBits();

// The walk of Holds through the merged tree, counting bits with Count.
template <unsigned (*Count)(uint64_t)>
[[gnu::always_inline]] inline bool Walk(const uint32_t* words, std::string_view word) {
  const uint32_t* node = words;
  auto p = reinterpret_cast<const unsigned char*>(word.data());
  const unsigned char* last = p + word.size() - 1;
  for (;; ++p) {
    uint64_t bit = kLetterBit[*p];
    if (p == last) return ((node[0] | uint64_t{node[1]} << 32) & bit) != 0;
    uint64_t kids = node[2] | uint64_t{node[3]} << 32;
    if (!(kids & bit)) return false;
    node = words + node[4 + Count(kids & (bit - 1))];
  }
}

#if defined(__GNUC__) && defined(__x86_64__)
// Most x86-64 processors count bits in one instruction, which a plain x86-64 build may not use.
[[gnu::target("popcnt")]] inline unsigned OnesByInstruction(uint64_t x) {
  return static_cast<unsigned>(__builtin_popcountll(x));
}
[[gnu::target("popcnt")]] bool WalkCountingByInstruction(const uint32_t* words,
                                                         std::string_view word) {
  return Walk<OnesByInstruction>(words, word);
}
bool CountsByInstruction() {
  static const bool yes = (__builtin_cpu_init(), __builtin_cpu_supports("popcnt"));
  return yes;
}
#endif

// Most nodes below the first letters have one child: no count to make.
unsigned OnesBefore(uint64_t x) {
  return x ? Ones(x) : 0;
}

}  // namespace

bool NodeIndex::Build(const std::vector<CSectionEntries>& Sections) {
  words_.reset();
  size_ = 0;
  if (Sections.empty() || Sections.size() > kMostSections) return false;
  size_t entries = 0;
  for (const CSectionEntries& s : Sections) {
    if (s.Count <= 0) return false;
    entries += static_cast<size_t>(s.Count);
  }
  size_t width = Sections.size(), stride = width + 1;
  // Sections' own trees take at most an entry's node (4 words) and its child each; the merged
  // tree no more unless sections share no layout. What is not used is never touched.
  size_t words = 5 * entries + 64;
  words_ = std::make_unique_for_overwrite<uint32_t[]>(words);
  size_t used = 0;
  MergedNodes found(Sections, entries / 2);
  // Where each node is laid out, by number; the children are written as numbers first.
  std::vector<uint32_t> offset;
  offset.reserve(entries + 1);
  offset.push_back(kNone);
  // How many children each node has, by number.
  std::vector<uint8_t> kidCount(1);
  kidCount.reserve(entries + 1);
  // Nodes still to lay out, Stride numbers each: the node's, then its parts. The root starts
  // at entry 1 in every section.
  std::vector<uint32_t> pending(stride, 1);
  pending[0] = width == 1 ? found.Alone(0, 1) : found.Shared(pending.data() + 1);
  std::array<SectionNode, kMostSections> here;
  std::array<uint32_t, 64 * (kMostSections + 1)> fresh;  // the new children, in letter order
  // Depth first: a node's first new child is laid out right after it, so that the chains of
  // one-child nodes a walk mostly runs down lie in neighbouring cache lines.
  while (!pending.empty()) {
    // Sections that share no layout could multiply their nodes: such a tree is not built.
    if (found.Count() > 2 * entries + 64) {
      words_.reset();
      return false;
    }
    const uint32_t* top = pending.data() + pending.size() - stride;
    uint32_t n = top[0];
    uint64_t ends = 0, letters = 0;
    unsigned active = 0;  // bit k: section k has a node here
    for (size_t k = 0; k < width; ++k) {
      if (top[1 + k] == kNone) continue;
      here[k].Scan(Sections[k], top[1 + k]);
      ends |= here[k].Ends;
      letters |= here[k].Kids;
      active |= 1u << k;
    }
    pending.resize(pending.size() - stride);
    if (used + 4 + 64 > words) {
      auto more = std::make_unique_for_overwrite<uint32_t[]>(words *= 2);
      std::copy_n(words_.get(), used, more.get());
      words_ = std::move(more);
    }
    offset[n] = static_cast<uint32_t>(used);
    uint32_t* out = words_.get() + used;
    out[0] = static_cast<uint32_t>(ends);
    out[1] = static_cast<uint32_t>(ends >> 32);
    out[2] = static_cast<uint32_t>(letters);
    out[3] = static_cast<uint32_t>(letters >> 32);
    out += 4;
    uint32_t* added = fresh.data();
    auto lone = static_cast<unsigned>(std::countr_zero(active));
    bool alone = active == 1u << lone;
    for (uint64_t bits = letters; bits != 0; bits &= bits - 1) {
      auto c = static_cast<unsigned>(std::countr_zero(bits));
      uint32_t before = found.Count(), child;
      uint32_t* parts = added + 1;
      if (alone) {
        child = found.Alone(lone, here[lone].Child[c]);
        if (found.Count() != before)
          for (size_t k = 0; k < width; ++k) parts[k] = k == lone ? here[lone].Child[c] : kNone;
      } else {
        unsigned present = 0, last = 0;
        for (size_t k = 0; k < width; ++k) {
          bool has = (active >> k & 1) && (here[k].Kids >> c & 1);
          parts[k] = has ? here[k].Child[c] : kNone;
          present += has;
          last = has ? static_cast<unsigned>(k) : last;
        }
        child = present == 1 ? found.Alone(last, parts[last]) : found.Shared(parts);
      }
      *out++ = child;
      if (found.Count() == before) continue;
      offset.push_back(kNone);
      kidCount.push_back(0);
      added[0] = child;
      added += stride;
    }
    kidCount[n] = static_cast<uint8_t>(out - (words_.get() + used) - 4);
    used = static_cast<size_t>(out - words_.get());
    while (added != fresh.data()) {
      added -= stride;
      pending.insert(pending.end(), added, added + stride);
    }
  }
  size_ = used;
  for (size_t n = 0; n < offset.size(); ++n) {
    uint32_t* kids = words_.get() + offset[n] + 4;
    for (unsigned k = 0; k < kidCount[n]; ++k) kids[k] = offset[kids[k]];
  }
  return true;
}

bool NodeIndex::Holds(std::string_view Word) const {
#if defined(__GNUC__) && defined(__x86_64__)
  if (CountsByInstruction()) return WalkCountingByInstruction(words_.get(), Word);
#endif
  return Walk<OnesBefore>(words_.get(), Word);
}

}  // namespace lexmoor
