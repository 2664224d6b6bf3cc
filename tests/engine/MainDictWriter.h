// Writes small main dictionaries for tests: one section, the entries of each node in the
// order in which their letters first occur in the word list.
#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CharTables.h"
#include "Engine.h"

struct RawEntry {
  uint16_t Child;
  uint8_t Flags;
};

// Preamble, one header with HeaderPos at its own offset, then the entries.
inline void WriteMainDict(const std::string& path, const std::vector<RawEntry>& entries) {
  std::string bytes = "TEST DICTIONARY\r\n\x1A";
  auto put32 = [&bytes](int32_t v) {
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
  };
  auto headerPos = static_cast<int32_t>(bytes.size());
  auto count = static_cast<int32_t>(entries.size());
  put32(count);
  put32(count);
  put32(0);
  bytes.push_back(1);
  put32(headerPos);
  for (const RawEntry& e : entries) {
    bytes.push_back(static_cast<char>(e.Child & 0xFF));
    bytes.push_back(static_cast<char>(e.Child >> 8));
    bytes.push_back(static_cast<char>(e.Flags));
  }
  std::ofstream(path, std::ios::binary) << bytes;
}

// The letter tree of the words (capitals of the 64-letter alphabet), nodes laid out
// breadth first.
inline std::vector<RawEntry> TreeEntries(const std::vector<std::string>& words) {
  struct Node {
    std::vector<unsigned char> letters;  // in order of first occurrence
    std::map<unsigned char, std::unique_ptr<Node>> next;
    std::map<unsigned char, bool> ends;
  };
  Node root;
  for (const std::string& w : words) {
    Node* n = &root;
    for (size_t i = 0; i < w.size(); ++i) {
      auto c = static_cast<unsigned char>(w[i]);
      if (!n->next.count(c)) {
        n->letters.push_back(c);
        n->next[c] = std::make_unique<Node>();
      }
      if (i + 1 == w.size()) n->ends[c] = true;
      n = n->next[c].get();
    }
  }
  std::vector<RawEntry> out;
  std::vector<std::pair<const Node*, size_t>> queue{{&root, 0}};  // node, first entry index
  out.resize(root.letters.size());
  for (size_t q = 0; q < queue.size(); ++q) {
    auto [node, first] = queue[q];
    for (size_t k = 0; k < node->letters.size(); ++k) {
      unsigned char c = node->letters[k];
      const Node* child = node->next.at(c).get();
      RawEntry& e = out[first + k];
      e.Flags = LetterCode[c];
      if (node->ends.count(c)) e.Flags |= kWordEnd;
      if (k + 1 == node->letters.size()) e.Flags |= kLastOfNode;
      e.Child = 0;
      if (!child->letters.empty()) {
        e.Child = static_cast<uint16_t>(out.size() + 1);
        queue.push_back({child, out.size()});
        out.resize(out.size() + child->letters.size());
      }
    }
  }
  return out;
}
