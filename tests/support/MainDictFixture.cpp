/*
 * Makes dictionary images in memory by two routes: word lines go through the collector and the
 * builder, while hand-made entries are serialised as given, so a header may disagree with what
 * follows it. TreeEntries produces entries in the form LaidImage takes. Entries are numbered from
 * 1 within a section, which leaves child 0 to mean that no letter follows.
 */
#include "MainDictFixture.h"

#include <map>
#include <memory>

#include "TestFiles.h"
#include "WordList.h"
#include "lexmoor/CharTables.h"
#include "lexmoor/Engine.h"

namespace lexmoor {

std::string BuildImage(const std::vector<std::string>& lines, BuildOptions options,
                       BuildSummary* summaryOut) {
  WordCollector collector;
  for (const std::string& l : lines) collector.AddLine(l);
  WordListStats stats;
  std::vector<std::string> words = collector.Finish(stats);
  std::string image, error;
  BuildSummary summary;
  // On refusal the reason is dropped and summaryOut keeps its old value.
  if (!BuildDictionaryImage(words, options, image, summary, error)) return "";
  if (summaryOut) *summaryOut = summary;
  return image;
}

bool WriteBuiltDict(const std::string& path, const std::vector<std::string>& lines) {
  std::string image = BuildImage(lines);
  return !image.empty() && WriteBytes(path, image);
}

std::vector<RawEntry> TreeEntries(const std::vector<std::string>& words) {
  struct Node {
    std::vector<uint8_t> codes;  // in order of first occurrence
    std::map<uint8_t, std::unique_ptr<Node>> next;
    // Keyed by letter in the parent, because the word-end mark belongs to the letter's entry and
    // not to the node below it.
    std::map<uint8_t, bool> ends;
  };
  Node root;
  for (const std::string& w : words) {
    Node* n = &root;
    for (size_t i = 0; i < w.size(); ++i) {
      uint8_t c = LetterCode[static_cast<unsigned char>(w[i])];
      if (!n->next.count(c)) {
        n->codes.push_back(c);
        n->next[c] = std::make_unique<Node>();
      }
      if (i + 1 == w.size()) n->ends[c] = true;
      n = n->next[c].get();
    }
  }
  std::vector<RawEntry> out(root.codes.size());
  std::vector<std::pair<const Node*, size_t>> queue{{&root, 0}};  // node, its first entry
  for (size_t q = 0; q < queue.size(); ++q) {
    // Copied, not referenced: the push_back below may move the queue's storage.
    auto [node, first] = queue[q];
    for (size_t k = 0; k < node->codes.size(); ++k) {
      uint8_t c = node->codes[k];
      const Node* child = node->next.at(c).get();
      RawEntry& e = out[first + k];
      e.Flags = c;
      if (node->ends.count(c)) e.Flags |= kWordEnd;
      if (k + 1 == node->codes.size()) e.Flags |= kLastOfNode;
      e.Child = 0;
      if (!child->codes.empty()) {
        // Set before the resize, which may leave e dangling. For AT and BE the root takes entries
        // 1 and 2, so A gets child 3 and B, after one more entry is added, child 4.
        e.Child = static_cast<uint16_t>(out.size() + 1);
        queue.push_back({child, out.size()});
        out.resize(out.size() + child->codes.size());
      }
    }
  }
  return out;
}

namespace {

void PutInt(std::string& out, int32_t value) {
  auto v = static_cast<uint32_t>(value);
  for (int k = 0; k < 4; ++k) out += static_cast<char>(v >> (8 * k));
}

}  // namespace

std::string LaidImage(const std::vector<LaidSection>& sections, const std::string& preamble) {
  std::string out = preamble + '\x1A';
  for (const LaidSection& s : sections) {
    int32_t words = 0;
    for (const RawEntry& e : s.Entries) words += (e.Flags & kWordEnd) ? 1 : 0;
    // A claim of 0 is honoured; only a negative one gives the real size. The word count comes from
    // the real entries either way.
    int32_t count = s.Claimed >= 0 ? s.Claimed : static_cast<int32_t>(s.Entries.size());
    // Taken before the header is written, so it is the header's own offset: 18 for the first
    // section after the default preamble.
    auto headerPos = static_cast<int32_t>(out.size());
    PutInt(out, count);
    PutInt(out, count);
    PutInt(out, words);
    out += '\x01';
    PutInt(out, headerPos);
    for (const RawEntry& e : s.Entries) {
      out += static_cast<char>(e.Child & 0xFF);
      out += static_cast<char>(e.Child >> 8);
      out += static_cast<char>(e.Flags);
    }
  }
  // A reader looks for a further section only where more than a header and an entry remain:
  // the padding lets a last section of a single entry be found.
  if (sections.size() > 1) out += std::string(4, '\0');
  return out;
}

}  // namespace lexmoor
