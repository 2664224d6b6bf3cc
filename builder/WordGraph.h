// One section's word graph, built from words in increasing order: each finished node is
// looked up among the nodes already stored, so identical sub-trees are kept once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lexmoor {

class WordGraph {
 public:
  struct Edge {
    uint8_t Letter = 0;  // letter code
    bool WordEnd = false;
    uint32_t Child = 0;  // node id, 0 for none
  };

  explicit WordGraph(bool share) : share_(share) { Reset(); }

  void Reset();
  // Entries the section would hold with the word added, at most; finishes the nodes the
  // previous word does not share with this one. The word must follow the last one added.
  int64_t EntriesWith(std::string_view word);
  void Add(std::string_view word);
  // Finishes every node; returns the root's id (0 when no word was added).
  uint32_t Finish();

  const std::vector<Edge>& EdgesOf(uint32_t node, size_t& first, size_t& count) const;
  size_t Words() const { return words_; }
  // Ids run from 1 to NodeCount().
  size_t NodeCount() const { return nodeStart_.size() - 2; }

 private:
  void FinishBelow(size_t depth);
  uint32_t Store(const std::vector<Edge>& edges);

  bool share_;
  std::vector<Edge> pool_;           // edges of finished nodes
  std::vector<uint32_t> nodeStart_;  // per node id, its first edge in pool_; id 0 unused
  std::unordered_map<std::string, uint32_t> registry_;
  std::vector<std::vector<Edge>> path_;  // unfinished nodes along the last word
  std::string last_;
  int64_t stored_ = 0;   // edges in pool_
  int64_t pending_ = 0;  // edges along path_
  size_t words_ = 0;
};

}  // namespace lexmoor
