/*
 * Ranks dictionary words by edit cost plus a cost for the section's level, and fills the engine's
 * ResultList with the cheapest. The walk uses the upper-case word; letter case is applied only to
 * the results. The returned list belongs to the engine, so the next request overwrites it.
 */
#include "BestSuggest.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "BestSound.h"
#include "BestWalk.h"
#include "CandidateList.h"
#include "CharTables.h"
#include "Dictionary.h"
#include "EditCosts.h"
#include "WordLevels.h"

namespace {

struct Candidate {
  std::string text;
  int cost;
};

struct Found {
  int edit;
  int prior;
};

// Every word of every section within reach, each with its cheapest cost: the edit, or the
// sound-alike cost when it sounds like the word, plus its commonness.
std::unordered_map<std::string, int> Gather(CEngine* engine, const std::string& word) {
  std::unordered_map<std::string, Found> found;
  auto levels = SectionLevels(engine);
  int64_t readsLeft = kBestReadAllowance;
  size_t findsLeft = kBestFindAllowance;
  CWalkPlan plan;
  MakeWalkPlan(word, plan);
  for (CBlock* b = engine->Blocks; b && readsLeft > 0; b = b->Next) {
    int prior = kLevelCost[levels[b]];
    WalkSection(engine, b, plan, readsLeft, [&](const std::string& text, int edit) {
      auto [it, fresh] = found.try_emplace(text, Found{edit, prior});
      // The shared plan gives a repeated word the same edit cost, so only the prior can improve.
      if (!fresh) it->second.prior = std::min(it->second.prior, prior);
      // Zero reads left stops both the running scan and the loop over sections.
      if (--findsLeft == 0) readsLeft = 0;
    });
  }
  std::string sound = SoundOf(word);
  std::unordered_map<std::string, int> cost;
  for (const auto& [text, f] : found) {
    int edit = f.edit;
    // Sound only lowers the cost of words the walk has already found.
    if (!sound.empty() && SoundOf(text) == sound) edit = std::min<int>(edit, kEditCosts.SoundAlike);
    cost.emplace(text, edit + f.prior);
  }
  return cost;
}

}  // namespace

const StringList& SuggestBest(CEngine* Engine, const std::string& Word, int Maximum) {
  RefreshHeaders(Engine);
  std::string model = Word.substr(0, kBestMaxWord);
  std::vector<Candidate> ranked;
  if (!model.empty()) {
    for (auto& [text, cost] : Gather(Engine, UpCaseWord(model))) ranked.push_back({text, cost});
  }
  std::sort(ranked.begin(), ranked.end(), [](const Candidate& a, const Candidate& b) {
    // Equal costs fall back to the text, because the map's order is arbitrary.
    return a.cost != b.cost ? a.cost < b.cost : a.text < b.text;
  });
  StringList& out = Engine->ResultList;
  out.Clear();
  out.SetMode(StringList::Mode::Unsorted);
  std::unordered_set<std::string> given;
  // A Maximum of -1 gives an empty list, and 300 gives 255.
  size_t limit = static_cast<size_t>(std::clamp(Maximum, 0, 255));
  for (auto& c : ranked) {
    if (given.size() >= limit) break;
    MatchCase(c.text, model);
    // Repeats are judged after the case change and don't use up the limit.
    if (given.insert(c.text).second) out.Add(c.text);
  }
  return out;
}
