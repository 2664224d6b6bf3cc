/*
 * Builds a letter tree from words added in increasing order, keeping only the last word's path
 * open. Once a new word branches off, the nodes below the branch are final and are stored; with
 * sharing on, an equal node already in the registry is reused. Finish closes the path and gives
 * the root to read through EdgesOf, and Reset must come before the next tree.
 */
#include "WordGraph.h"

#include <cstring>

namespace lexmoor {

void WordGraph::Reset() {
  pool_.clear();
  nodeStart_.assign(2, 0);  // id 0 is no node; the sentinel closes the last node's span
  registry_.clear();
  path_.assign(1, {});
  last_.clear();
  stored_ = pending_ = 0;
  words_ = 0;
}

uint32_t WordGraph::Store(const std::vector<Edge>& edges) {
  // A word's last node may have no edges, and 0 then marks the edge above it as childless.
  if (edges.empty()) return 0;
  std::string key;
  if (share_) {
    // Child ids are final here, so equal keys mean equal sub-trees.
    key.resize(edges.size() * 5);
    char* p = key.data();
    for (const Edge& e : edges) {
      p[0] = static_cast<char>(e.Letter | (e.WordEnd ? 0x80 : 0));
      std::memcpy(p + 1, &e.Child, 4);
      p += 5;
    }
    if (auto it = registry_.find(key); it != registry_.end()) return it->second;
  }
  auto id = static_cast<uint32_t>(nodeStart_.size() - 1);
  pool_.insert(pool_.end(), edges.begin(), edges.end());
  nodeStart_.push_back(static_cast<uint32_t>(pool_.size()));
  stored_ += static_cast<int64_t>(edges.size());
  if (share_) registry_.emplace(std::move(key), id);
  return id;
}

void WordGraph::FinishBelow(size_t depth) {
  while (path_.size() > depth + 1) {
    pending_ -= static_cast<int64_t>(path_.back().size());
    uint32_t id = Store(path_.back());
    path_.pop_back();
    path_.back().back().Child = id;
  }
}

int64_t WordGraph::EntriesWith(std::string_view word) {
  size_t common = 0;
  while (common < word.size() && common < last_.size() && word[common] == last_[common]) ++common;
  FinishBelow(common);
  // An upper bound, since open nodes may yet merge with stored ones. After CAT alone, CAR gives 0
  // stored + 3 pending + 1 new = 4.
  return stored_ + pending_ + static_cast<int64_t>(word.size() - common);
}

void WordGraph::Add(std::string_view word) {
  // Called for its effect: it cuts the path back to the letters shared with the last word.
  EntriesWith(word);
  size_t depth = path_.size() - 1;  // the letters shared with the previous word
  for (size_t d = depth; d < word.size(); ++d) {
    path_[d].push_back(Edge{static_cast<uint8_t>(word[d]), d + 1 == word.size(), 0});
    path_.emplace_back();
    ++pending_;
  }
  last_.assign(word);
  ++words_;
}

uint32_t WordGraph::Finish() {
  FinishBelow(0);
  pending_ = 0;
  uint32_t root = Store(path_[0]);
  path_[0].clear();
  return root;
}

const std::vector<WordGraph::Edge>& WordGraph::EdgesOf(uint32_t node, size_t& first,
                                                       size_t& count) const {
  first = nodeStart_[node];
  count = nodeStart_[node + 1] - first;
  return pool_;
}

}  // namespace lexmoor
