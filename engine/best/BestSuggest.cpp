#include "best/BestSuggest.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "best/BestSound.h"
#include "best/BestWalk.h"
#include "best/EditCosts.h"
#include "best/LanguageCosts.h"
#include "core/JobPool.h"
#include "dictionary/DictLanguage.h"
#include "dictionary/WordLevels.h"
#include "lexmoor/CharTables.h"
#include "lexmoor/Dictionary.h"
#include "lexmoor/WordRule.h"
#include "suggest/CandidateList.h"

namespace lexmoor {

namespace {

struct Candidate {
  std::string text;
  int cost;
};

using Finds = std::vector<std::pair<std::string, int>>;

// One part of the request's walk: a job run beside the others, or a section walked whole on
// the calling thread (one read entry by entry, which shares the engine's caches).
struct Part {
  int level;
  int job;  // index into the jobs, or -1
  Finds finds;
};

void Collect(Finds& finds, size_t most, const std::string& text, int edit, int64_t& readsLeft) {
  finds.emplace_back(text, edit);
  if (finds.size() >= most) readsLeft = 0;
}

// Each word found once, at its first edit cost (all are the same) and its commonest level's
// prior, with the sound-alike cost instead when that is cheaper; in part order, the first
// kBestFindAllowance finds count.
std::vector<Candidate> Merge(CEngine* engine, const std::vector<Part>& parts,
                             const std::string& sound) {
  struct Find {
    const std::string* text;
    int edit, prior;
  };
  std::vector<Find> all;
  for (const Part& p : parts) {
    for (const auto& [text, edit] : p.finds) {
      if (all.size() == kBestFindAllowance) break;
      all.push_back({&text, edit, kLevelCost[p.level]});
    }
  }
  std::stable_sort(all.begin(), all.end(),
                   [](const Find& a, const Find& b) { return *a.text < *b.text; });
  std::vector<Candidate> merged;
  for (size_t k = 0; k < all.size();) {
    const Find& first = all[k];
    int prior = first.prior;
    for (++k; k < all.size() && *all[k].text == *first.text; ++k)
      prior = std::min(prior, all[k].prior);
    int edit = first.edit;
    // Only a dearer edit can get cheaper by the sound.
    if (edit > kEditCosts.SoundAlike && !sound.empty() && SoundsAs(engine, *first.text, sound))
      edit = kEditCosts.SoundAlike;
    merged.push_back({*first.text, edit + prior});
  }
  return merged;
}

// Every word of every section within reach, each with its cheapest cost: the edit, or the
// sound-alike cost when it sounds like the word, plus its commonness. Each part has its own
// allowances, so the result never depends on how the parts were spread over threads.
std::vector<Candidate> Gather(CEngine* engine, const std::string& word) {
  const CLanguageCosts& language = LanguageCostsFor(DictLanguage(engine));
  CWalkPlan plan = MakeWalkPlan(word, language);
  std::vector<CWalkJob> jobs;
  std::vector<Part> parts;
  std::vector<int> levels = SectionLevels(engine);
  size_t section = 0;
  for (CBlock* b = engine->Blocks; b; b = b->Next, ++section) {
    int level = levels[section];
    size_t before = jobs.size();
    if (!SplitSection(engine, b, plan, jobs)) {
      parts.push_back({level, -1, {}});
      int64_t readsLeft = kBestReadAllowance;
      WalkSection(engine, b, plan, readsLeft, [&](const std::string& text, int edit) {
        Collect(parts.back().finds, kBestFindAllowance, text, edit, readsLeft);
      });
    }
    for (size_t k = before; k < jobs.size(); ++k) parts.push_back({level, static_cast<int>(k), {}});
  }
  std::vector<Part*> byJob(jobs.size());
  for (Part& p : parts) {
    if (p.job >= 0) byJob[static_cast<size_t>(p.job)] = &p;
  }
  // The split branches of the typed word's first letters go first, so that no long job starts
  // last, then the word's own sound; the finds are merged in section order all the same.
  constexpr size_t kSound = SIZE_MAX;
  std::vector<size_t> order(jobs.size());
  for (size_t k = 0; k < jobs.size(); ++k) order[k] = k;
  auto light = std::stable_partition(order.begin(), order.end(),
                                     [&](size_t k) { return jobs[k].Root != 0; });
  order.insert(light, kSound);
  std::string sound;
  RunJobs(static_cast<int>(order.size()), [&](int run) {
    size_t k = order[static_cast<size_t>(run)];
    if (k == kSound) {
      if (language.SoundAlike) sound = SoundOf(word);
      return;
    }
    Finds& finds = byJob[k]->finds;
    int64_t readsLeft = kBestJobReadAllowance;
    WalkJob(engine, jobs[k], plan, readsLeft, [&](const std::string& text, int edit) {
      Collect(finds, kBestJobFindAllowance, text, edit, readsLeft);
    });
  });
  return Merge(engine, parts, sound);
}

}  // namespace

namespace {

// The candidates of the third kind, cheapest first, each once in the letter case of Word.
std::vector<Candidate> RankBest(CEngine* Engine, const std::string& Word, size_t limit) {
  RefreshHeaders(Engine);
  std::string model = Word.substr(0, kBestMaxWord);
  std::vector<Candidate> ranked;
  if (!model.empty()) {
    ranked = Gather(Engine, UpCaseWord(model));
  }
  std::sort(ranked.begin(), ranked.end(), [](const Candidate& a, const Candidate& b) {
    return a.cost != b.cost ? a.cost < b.cost : a.text < b.text;
  });
  std::vector<Candidate> given;
  for (auto& c : ranked) {
    if (given.size() >= limit) break;
    MatchCase(c.text, model);
    if (std::any_of(given.begin(), given.end(),
                    [&](const Candidate& g) { return g.text == c.text; }))
      continue;
    given.push_back(std::move(c));
  }
  return given;
}

}  // namespace

const StringList& SuggestBest(CEngine* Engine, const std::string& Word, int Maximum) {
  std::vector<Candidate> given =
      RankBest(Engine, DictionarySpelling(Word), static_cast<size_t>(std::clamp(Maximum, 0, 255)));
  StringList& out = Engine->ResultList;
  out.Clear();
  out.SetMode(StringList::Mode::Unsorted);
  for (const Candidate& c : given) out.Add(InApostrophesOf(c.text, Word));
  return out;
}

std::vector<ScoredSuggestion> SuggestBestScored(CEngine* Engine, const std::string& Word,
                                                int Maximum) {
  std::vector<Candidate> given =
      RankBest(Engine, DictionarySpelling(Word), static_cast<size_t>(std::clamp(Maximum, 0, 255)));
  std::vector<ScoredSuggestion> scored;
  for (const Candidate& c : given) scored.push_back({InApostrophesOf(c.text, Word), c.cost});
  return scored;
}

BestLead SuggestBestLead(CEngine* Engine, const std::string& Word) {
  std::vector<Candidate> given = RankBest(Engine, DictionarySpelling(Word), 2);
  BestLead lead;
  if (!given.empty())
    lead.First = InApostrophesOf(given[0].text, Word), lead.FirstCost = given[0].cost;
  if (given.size() > 1) lead.SecondCost = given[1].cost;
  return lead;
}

}  // namespace lexmoor
