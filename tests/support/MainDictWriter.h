// Writes small one-section main dictionaries for tests and benchmarks.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CharTables.h"

namespace testdict {

struct Node {
  // letter code -> (word ends here, child node)
  std::map<uint8_t, std::pair<bool, std::unique_ptr<Node>>> Entries;
};

inline void PutInt(std::string& out, int32_t v) {
  for (int k = 0; k < 4; ++k)
    out += static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF);
}

// Entries of every node in breadth-first order, each node's run ending with the last-of-node
// mark; the root is entry 1. Empty when the tree needs more entries than 16-bit children reach.
inline std::string EncodeTree(const Node& root) {
  std::vector<const Node*> order{&root};
  std::map<const Node*, int> first;
  int next = 1;
  for (size_t i = 0; i < order.size(); ++i) {
    first[order[i]] = next;
    next += static_cast<int>(order[i]->Entries.size());
    for (auto& [code, e] : order[i]->Entries)
      if (e.second) order.push_back(e.second.get());
  }
  if (next - 1 > 65535) return {};
  std::string out;
  for (const Node* n : order) {
    size_t k = 0;
    for (auto& [code, e] : n->Entries) {
      uint16_t child = e.second ? static_cast<uint16_t>(first[e.second.get()]) : 0;
      uint8_t flags = code;
      if (++k == n->Entries.size()) flags |= 0x40;
      if (e.first) flags |= 0x80;
      out += static_cast<char>(child & 0xFF);
      out += static_cast<char>(child >> 8);
      out += static_cast<char>(flags);
    }
  }
  return out;
}

// Words of two or more dictionary letters; false when the file cannot be written.
inline bool WriteMainDict(const std::string& path, const std::vector<std::string>& words) {
  BuildCharTables();
  Node root;
  int count = 0;
  for (const std::string& w : words) {
    std::string up = UpCaseWord(w);
    if (up.size() < 2) continue;
    Node* n = &root;
    for (size_t i = 0; i < up.size(); ++i) {
      auto& entry = n->Entries[LetterCode[static_cast<unsigned char>(up[i])]];
      if (i + 1 == up.size()) {
        count += entry.first ? 0 : 1;
        entry.first = true;
      } else {
        if (!entry.second) entry.second = std::make_unique<Node>();
        n = entry.second.get();
      }
    }
  }
  std::string entries = EncodeTree(root);
  if (entries.empty()) return false;
  std::string out = "Lexmoor test dictionary\r\n\x1A";
  int32_t headerPos = static_cast<int32_t>(out.size());
  int32_t n = static_cast<int32_t>(entries.size() / 3);
  PutInt(out, n);
  PutInt(out, n);
  PutInt(out, count);
  out += '\x01';
  PutInt(out, headerPos);
  out += entries;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

}  // namespace testdict
