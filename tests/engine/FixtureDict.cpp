#include "FixtureDict.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>

#include "CharTables.h"

namespace {

struct Node {
  std::map<unsigned char, std::unique_ptr<Node>> next;  // by letter code
  bool end = false;
};

void Put(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Lays the node's entries out at `at` (1-based) and its children after them; returns the
// next free entry number.
uint32_t Layout(const Node& n, uint32_t at, std::string& entries) {
  uint32_t next = at + static_cast<uint32_t>(n.next.size());
  size_t k = 0;
  for (auto& [code, child] : n.next) {
    uint32_t childAt = child->next.empty() ? 0 : next;
    if (childAt) next = Layout(*child, next, entries);
    uint8_t flags = code | (++k == n.next.size() ? 0x40 : 0) | (child->end ? 0x80 : 0);
    size_t pos = 3 * (at + k - 2);
    if (entries.size() < pos + 3) entries.resize(pos + 3);
    entries[pos] = static_cast<char>(childAt & 0xFF);
    entries[pos + 1] = static_cast<char>(childAt >> 8);
    entries[pos + 2] = static_cast<char>(flags);
  }
  return next;
}

}  // namespace

bool WriteFixtureDict(const std::string& Path,
                      const std::vector<std::vector<std::string>>& Sections,
                      const std::string& Preamble) {
  BuildCharTables();
  std::string out = Preamble + '\x1A';
  for (auto& words : Sections) {
    Node root;
    for (auto& w : words) {
      Node* n = &root;
      for (unsigned char c : w) {
        auto& slot = n->next[LetterCode[c]];
        if (!slot) slot = std::make_unique<Node>();
        n = slot.get();
      }
      n->end = true;
    }
    std::string entries;
    uint32_t count = Layout(root, 1, entries) - 1;
    uint32_t headerPos = static_cast<uint32_t>(out.size());
    Put(out, count, 4);
    Put(out, count, 4);
    Put(out, static_cast<uint32_t>(words.size()), 4);
    out += '\x01';
    Put(out, headerPos, 4);
    out += entries;
  }
  out += std::string(4, '\0');
  std::ofstream f(Path, std::ios::binary);
  f << out;
  return static_cast<bool>(f);
}
