#include "BestSuggest.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "BestSound.h"
#include "BestWalk.h"
#include "CharTables.h"
#include "Dictionary.h"
#include "EditCosts.h"
#include "WordLevels.h"

namespace {

struct Candidate {
  std::string text;
  int cost;
};

bool IsIn(unsigned char c, std::initializer_list<std::pair<int, int>> ranges) {
  for (auto [lo, hi] : ranges) {
    if (c >= lo && c <= hi) return true;
  }
  return false;
}

// Letter-case matching as the other kinds do it: the candidate follows the model's capitals.
void MatchCaseOf(std::string& cand, const std::string& model) {
  auto lower = [](unsigned char c) {
    return IsIn(
        c, {{0x61, 0x7A}, {0x9A, 0x9A}, {0x9C, 0x9C}, {0xE0, 0xEF}, {0xF1, 0xF6}, {0xF8, 0xFF}});
  };
  auto modelLetter = [](unsigned char c) {
    return IsIn(c, {{0x27, 0x27},
                    {0x41, 0x5A},
                    {0x61, 0x7A},
                    {0x8A, 0x8A},
                    {0x8C, 0x8C},
                    {0x9A, 0x9A},
                    {0x9C, 0x9C},
                    {0x9F, 0x9F},
                    {0xC0, 0xF0},
                    {0xF8, 0xFF}});
  };
  auto candLetter = [](unsigned char c) {
    return IsIn(c, {{0x27, 0x27},
                    {0x41, 0x5A},
                    {0x61, 0x7A},
                    {0x8A, 0x8A},
                    {0x8C, 0x8C},
                    {0x9A, 0x9A},
                    {0x9C, 0x9C},
                    {0x9F, 0x9F},
                    {0xC0, 0xF6},
                    {0xF8, 0xFF}});
  };
  auto capital = [](unsigned char c) {
    return IsIn(c, {{0x41, 0x5A},
                    {0x8A, 0x8A},
                    {0x8C, 0x8C},
                    {0x9F, 0x9F},
                    {0xC0, 0xD6},
                    {0xD8, 0xDF},
                    {0xF0, 0xF0}});
  };
  if (std::none_of(model.begin(), model.end(), [&](char c) { return lower(c); })) return;
  for (char& c : cand) c = static_cast<char>(LowCaseChar(static_cast<unsigned char>(c)));
  size_t k = 0, m = 0;
  while (k < model.size() && m < cand.size()) {
    while (k + 1 < model.size() && !modelLetter(model[k])) ++k;
    while (m + 1 < cand.size() && !candLetter(cand[m])) ++m;
    if (capital(model[k])) cand[m] = static_cast<char>(UpCaseChar(cand[m]));
    ++k, ++m;
  }
}

// Every word of every section within reach, each with its cheapest cost.
std::unordered_map<std::string, int> Gather(CEngine* engine, const std::string& word) {
  std::unordered_map<std::string, int> best;
  std::string sound = SoundOf(word);
  int reach = sound.empty() ? kEditCosts.Budget : kEditCosts.SoundBudget;
  auto levels = SectionLevels(engine);
  int64_t readsLeft = kBestReadAllowance;
  for (CBlock* b = engine->Blocks; b && readsLeft > 0; b = b->Next) {
    int prior = kLevelCost[levels[b]];
    WalkSection(engine, b, word, reach, readsLeft, [&](const std::string& text, int cost) {
      if (!sound.empty() && SoundOf(text) == sound)
        cost = std::min<int>(cost, kEditCosts.SoundAlike);
      else if (cost > kEditCosts.Budget)
        return;
      auto [it, fresh] = best.try_emplace(text, cost + prior);
      if (!fresh) it->second = std::min(it->second, cost + prior);
    });
  }
  return best;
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
    return a.cost != b.cost ? a.cost < b.cost : a.text < b.text;
  });
  StringList& out = Engine->ResultList;
  out.Clear();
  out.SetMode(StringList::Mode::Unsorted);
  std::unordered_set<std::string> given;
  size_t limit = static_cast<size_t>(std::clamp(Maximum, 0, 255));
  for (auto& c : ranked) {
    if (given.size() >= limit) break;
    MatchCaseOf(c.text, model);
    if (given.insert(c.text).second) out.Add(c.text);
  }
  return out;
}
