// Typing-error and sound-alike requests over a list of common misspellings, on a dictionary
// built from Debian's large American word list. Also reports entry reads per request and
// how often the correction ranks first / in the first 5 / in the first 10.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "BenchDict.h"
#include "lexmoor/CharTables.h"
#include "lexmoor/Dictionary.h"
#include "suggest/CloseMatch.h"
#include "suggest/SoundAlike.h"

using namespace lexmoor;

namespace fs = std::filesystem;

namespace {

struct Pair {
  std::string wrong, right;
};

std::string EnvOr(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

// Single-word pairs "wrong->right" whose correction the dictionary holds.
std::vector<Pair> ReadMisspellings(const std::string& path, const std::set<std::string>& dict) {
  std::ifstream in(path);
  std::vector<Pair> pairs;
  for (std::string line; std::getline(in, line);) {
    size_t arrow = line.find("->");
    if (arrow == std::string::npos) continue;
    std::string wrong = line.substr(0, arrow), right = line.substr(arrow + 2);
    // A comma or space means several candidates or a phrase, which leaves no single word to rank.
    // For "teh->the", arrow is 3, so wrong is "teh" and right starts at 5.
    if (right.find_first_of(", ") != std::string::npos || wrong.find(' ') != std::string::npos)
      continue;
    // The set is in capitals, hence UpCaseWord on both sides. A misspelling that is itself a
    // listed word is left out too.
    if (dict.count(UpCaseWord(right)) && !dict.count(UpCaseWord(wrong)))
      pairs.push_back({wrong, right});
  }
  return pairs;
}

// The word list serves twice: it is written out to be opened as the dictionary, and it filters the
// pairs, so both start from the same words.
struct Setup {
  EngineHandle engine;
  std::vector<Pair> pairs;

  Setup() {
    std::vector<std::string> words =
        ReadWordList(EnvOr("LXM_BENCH_WORDS", "/usr/share/dict/american-english-large"));
    std::string dct = (fs::temp_directory_path() / "lxm-bench-US_LARGE.DCT").string();
    WriteBenchDict(dct, words);
    OpenMainDict(engine, dct);
    pairs =
        ReadMisspellings(EnvOr("LXM_BENCH_MISSPELLINGS",
                               "/usr/lib/python3/dist-packages/codespell_lib/data/dictionary.txt"),
                         {words.begin(), words.end()});
    // Keeps the first pairs in file order. The limit can only shorten the list, and text without a
    // leading number counts as 0 and leaves no pairs.
    if (const char* limit = std::getenv("LXM_BENCH_LIMIT"))
      pairs.resize(std::min(pairs.size(), static_cast<size_t>(std::atol(limit))));
  }
};

// Built on the first call and kept for both benchmarks. RunList calls it before the timed loop, so
// building the dictionary stays out of the timings.
Setup& Shared() {
  static Setup s;
  return s;
}

using Search = std::string (*)(CRequest&, CEngine*, const std::string&, int);

void RunList(benchmark::State& state, Search search) {
  Setup& s = Shared();
  int64_t reads = 0, maxReads = 0, requests = 0, top1 = 0, top5 = 0, top10 = 0;
  uint32_t digest = 0;  // of every ranked list, to show that optimisations keep results
  for (auto _ : state) {
    for (const Pair& p : s.pairs) {
      // A new request for each pair, since the reads used are worked out as the full budget minus
      // what this one search left.
      CRequest r;
      search(r, s.engine, p.wrong, 10);
      int64_t used = kEntryReadBudget - r.ReadsLeft;
      reads += used, maxReads = std::max(maxReads, used), ++requests;
      for (int k = 0; k < r.List.Count; ++k) {
        for (char c : r.List.Entries[k].View()) digest = digest * 31 + static_cast<uint8_t>(c);
        digest = digest * 31 + static_cast<uint32_t>(r.List.Entries[k].Score);
      }
      std::string right = UpCaseWord(p.right);
      for (int k = 0; k < r.List.Count; ++k)
        if (r.List.Entries[k].View() == right) {
          // The rank k counts from 0, and a hit adds to each band that contains it: k = 3 raises
          // top5 and top10 but not top1. The search was asked for 10 entries, so top10 needs no
          // test.
          top1 += k == 0, top5 += k < 5, top10 += 1;
          break;
        }
    }
  }
  // Requests add up over all iterations, as do the totals divided by them, so the averages and
  // percentages do not grow with the iteration count.
  auto n = static_cast<double>(requests);
  state.counters["digest"] = static_cast<double>(digest % 1000000);
  state.counters["words"] = static_cast<double>(s.pairs.size());
  state.counters["reads_avg"] = static_cast<double>(reads) / n;
  state.counters["reads_max"] = static_cast<double>(maxReads);
  state.counters["top1_pct"] = 100.0 * static_cast<double>(top1) / n;
  state.counters["top5_pct"] = 100.0 * static_cast<double>(top5) / n;
  state.counters["top10_pct"] = 100.0 * static_cast<double>(top10) / n;
}

void BM_TypoList(benchmark::State& state) {
  RunList(state, SearchCloseMatch);
}
void BM_SoundList(benchmark::State& state) {
  RunList(state, SearchPhoneme);
}

BENCHMARK(BM_TypoList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoundList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
