#include "DictBuilder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "WordGraph.h"
#include "lexmoor/Dictionary.h"

namespace lexmoor {

namespace {

constexpr char kAbout[] = "\r\nLetter trees of 3-byte entries.\r\n";
constexpr int kEntrySize = 3;
constexpr uint8_t kLastOfNode = 0x40;
constexpr uint8_t kWordEnd = 0x80;

void PutInt(std::string& out, int32_t value) {
  auto v = static_cast<uint32_t>(value);
  for (int k = 0; k < 4; ++k) out += static_cast<char>(v >> (8 * k));
}

// Places the root at entry 1 and the other nodes depth first, so that a lookup's nodes lie
// close together; gives each node's first entry and the nodes in file order.
std::vector<uint32_t> LayOut(const WordGraph& graph, uint32_t root, std::vector<uint32_t>& order) {
  std::vector<uint32_t> start(graph.NodeCount() + 1, 0);
  uint32_t next = 1;
  std::vector<uint32_t> stack{root};
  while (!stack.empty()) {
    uint32_t node = stack.back();
    stack.pop_back();
    if (node == 0 || start[node] != 0) continue;
    size_t first, count;
    const auto& pool = graph.EdgesOf(node, first, count);
    start[node] = next;
    next += static_cast<uint32_t>(count);
    order.push_back(node);
    for (size_t k = count; k-- > 0;) stack.push_back(pool[first + k].Child);
  }
  return start;
}

// Header and entries of one finished section, appended at the end of the image.
void AppendSection(WordGraph& graph, std::string& image, BuildSummary& summary) {
  size_t words = graph.Words();
  uint32_t root = graph.Finish();
  std::vector<uint32_t> order;
  std::vector<uint32_t> start = LayOut(graph, root, order);
  std::string entries;
  for (uint32_t node : order) {
    size_t first, count;
    const auto& pool = graph.EdgesOf(node, first, count);
    for (size_t k = 0; k < count; ++k) {
      const WordGraph::Edge& e = pool[first + k];
      uint32_t child = e.Child ? start[e.Child] : 0;
      entries += static_cast<char>(child & 0xFF);
      entries += static_cast<char>(child >> 8);
      entries += static_cast<char>(e.Letter | (e.WordEnd ? kWordEnd : 0) |
                                   (k + 1 == count ? kLastOfNode : 0));
    }
  }
  auto count = static_cast<int32_t>(entries.size() / kEntrySize);
  auto headerPos = static_cast<int32_t>(image.size());
  PutInt(image, count);  // EntriesUsed: every entry is in use
  PutInt(image, count);
  PutInt(image, static_cast<int32_t>(words));
  image += '\x01';
  PutInt(image, headerPos);
  image += entries;
  summary.SectionEntries.push_back(count);
  summary.Entries += count;
  summary.Words += words;
  graph.Reset();
}

}  // namespace

bool BuildDictionaryImage(const std::vector<std::string>& words, const BuildOptions& options,
                          std::string& image, BuildSummary& summary, std::string& error) {
  image = std::string(kMainDictTitle) + kAbout;
  if (!options.Language.empty()) image += LanguageLine(options.Language);
  image += '\x1A';
  summary = BuildSummary{};
  WordGraph graph(options.ShareSubtrees);
  for (const std::string& w : words) {
    if (static_cast<int64_t>(w.size()) > options.MaxSectionEntries) {
      error = "a word of " + std::to_string(w.size()) + " letters does not fit in a section";
      return false;
    }
    if (graph.EntriesWith(w) > options.MaxSectionEntries) AppendSection(graph, image, summary);
    graph.Add(w);
  }
  // Every section holds a word of two or more letters, so it is longer than the 20 bytes
  // after which a reader stops looking for a further one; an empty list gives one empty
  // section.
  if (graph.Words() > 0 || summary.SectionEntries.empty()) AppendSection(graph, image, summary);
  summary.Bytes = static_cast<int64_t>(image.size());
  return true;
}

}  // namespace lexmoor
