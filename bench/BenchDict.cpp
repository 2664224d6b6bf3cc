/*
 * Reads a word list and writes it as a run of sections, each a 17-byte header followed by a letter
 * tree in 3-byte entries. A section's words become nodes from the leaves up, equal nodes are
 * merged to one id, and the result is laid out breadth first and numbered from 1. The tree code
 * needs the words sorted, without repeats or empty ones, which is how ReadWordList returns them.
 */
#include "BenchDict.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <tuple>

#include "lexmoor/CharTables.h"
#include "lexmoor/Cp1252.h"
#include "lexmoor/Engine.h"

namespace lexmoor {

namespace {

// One entry of a shared node: flags and the shared child's id (-1 for none).
using NodeEntry = std::pair<uint8_t, int>;
using Node = std::vector<NodeEntry>;

struct Forest {
  std::vector<Node> nodes;
  std::map<Node, int> ids;

  // The map takes a copy as its key, so n is still whole for the move into nodes. Children are
  // interned before their parents, so nodes with equal content head equal sub-trees.
  int Intern(Node n) {
    auto [it, added] = ids.emplace(n, static_cast<int>(nodes.size()));
    if (added) nodes.push_back(std::move(n));
    return it->second;
  }

  // The node of words[lo, hi), all sharing their first `depth` letters.
  int Build(const std::vector<std::string>& words, size_t lo, size_t hi, size_t depth) {
    Node n;
    size_t i = lo;
    while (i < hi && words[i].size() == depth) ++i;  // the word that ends above
    while (i < hi) {
      unsigned char c = static_cast<unsigned char>(words[i][depth]);
      size_t j = i;
      bool ends = false;
      while (j < hi && static_cast<unsigned char>(words[j][depth]) == c) {
        ends = ends || words[j].size() == depth + 1;
        ++j;
      }
      int child = -1;
      // A word sorts before its own extensions, so the one that ends here is at i. With CAT and
      // CATS at depth 2, the T group has ends set, and only CATS goes down to depth 3.
      size_t first = ends ? i + 1 : i;
      if (first < j) child = Build(words, first, j, depth + 1);
      n.push_back({static_cast<uint8_t>(LetterCode[c] | (ends ? kWordEnd : 0)), child});
      i = j;
    }
    n.back().first |= kLastOfNode;
    return Intern(std::move(n));
  }
};

// Entries of the tree below root, nodes laid out breadth first.
std::vector<unsigned char> Layout(const Forest& f, int root) {
  // Index 0 stands for no child, so the root starts at entry 1. A root of 2 entries puts its first
  // child at entry 3; a child with several parents is placed once, when first met.
  std::map<int, int> at{{root, 1}};
  std::vector<int> order{root};
  int next = 1 + static_cast<int>(f.nodes[root].size());
  for (size_t q = 0; q < order.size(); ++q)
    for (auto& [flags, child] : f.nodes[order[q]])
      if (child >= 0 && at.emplace(child, next).second) {
        order.push_back(child);
        next += static_cast<int>(f.nodes[child].size());
      }
  std::vector<unsigned char> bytes;
  for (int id : order)
    for (auto& [flags, child] : f.nodes[id]) {
      int index = child >= 0 ? at.at(child) : 0;
      bytes.push_back(static_cast<unsigned char>(index & 0xFF));
      bytes.push_back(static_cast<unsigned char>(index >> 8));
      bytes.push_back(flags);
    }
  return bytes;
}

std::vector<unsigned char> SectionEntries(const std::vector<std::string>& words, size_t lo,
                                          size_t hi) {
  Forest f;
  return Layout(f, f.Build(words, lo, hi, 0));
}

void Put32(std::string& out, int32_t v) {
  // Lowest byte first: 300 gives 2C 01 00 00.
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
}

}  // namespace

std::vector<std::string> ReadWordList(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> words;
  for (std::string line; std::getline(in, line);) {
    std::string w = UpCaseWord(Utf8ToCp1252(line));
    bool ok = !w.empty() && std::all_of(w.begin(), w.end(), [](char c) {
      auto u = static_cast<unsigned char>(c);
      return Alphabet[LetterCode[u]] == u;
    });
    if (ok) words.push_back(w);
  }
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

bool WriteBenchDict(const std::string& path, const std::vector<std::string>& words) {
  std::string out = "BENCH DICTIONARY\r\n\x1A";
  size_t lo = 0;
  while (lo < words.size()) {
    // Whole first-letter groups while the section stays within 16-bit child indices.
    size_t hi = lo;
    // Sharing means entry counts do not simply add up, so each further group rebuilds the section
    // from lo. When the wider tree is too large, entries and hi still describe the last one
    // accepted, and the next section starts at hi.
    std::vector<unsigned char> entries;
    while (hi < words.size()) {
      size_t end = hi;
      while (end < words.size() && words[end][0] == words[hi][0]) ++end;
      std::vector<unsigned char> wider = SectionEntries(words, lo, end);
      if (wider.size() / 3 > 65535 && hi > lo) break;
      entries = std::move(wider);
      hi = end;
    }
    auto count = static_cast<int32_t>(entries.size() / 3);
    auto headerPos = static_cast<int32_t>(out.size());
    Put32(out, count);
    Put32(out, count);
    Put32(out, static_cast<int32_t>(hi - lo));
    out.push_back(1);
    Put32(out, headerPos);
    out.append(entries.begin(), entries.end());
    lo = hi;
  }
  std::ofstream file(path, std::ios::binary);
  file << out;
  return static_cast<bool>(file);
}

}  // namespace lexmoor
