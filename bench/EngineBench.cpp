// In-process figures for the engine's hot paths on a shipped dictionary: lookups per second and
// the time of one suggestion request of each kind. LEXMOOR_DCT names another dictionary;
// LEXMOOR_WORDS another word list to look up.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Cp1252.h"
#include "Dictionary.h"
#include "Engine.h"
#include "Suggestions.h"

namespace {

std::string FromEnv(const char* Name, const char* Fallback) {
  const char* Value = std::getenv(Name);
  return Value && *Value ? Value : Fallback;
}

std::vector<std::string> ReadWords(const std::string& Path) {
  std::vector<std::string> Words;
  std::ifstream In(Path);
  for (std::string Line; std::getline(In, Line);) Words.push_back(DecodeToCp1252(Line));
  return Words;
}

// Misspellings with a well-known correction.
const std::vector<std::string> kMisspellings = {"teh",  "recieve",    "seperate", "accomodate",
                                                "fone", "definately", "occured",  "untill",
                                                "wich", "beleive",    "tommorow", "neccessary"};

// One engine with the dictionary open for the whole run.
CEngine* OpenEngine(benchmark::State& State) {
  static CEngine* Engine = nullptr;
  static bool Opened = false;
  if (!Engine) {
    CreateEngine(Engine);
    Opened = OpenMainDict(Engine, FromEnv("LEXMOOR_DCT", LEXMOOR_DEFAULT_DCT));
  }
  if (!Opened) State.SkipWithError("cannot open the dictionary (set LEXMOOR_DCT)");
  return Opened ? Engine : nullptr;
}

void BM_LookupWord(benchmark::State& State) {
  static const std::vector<std::string> Words =
      ReadWords(FromEnv("LEXMOOR_WORDS", "/usr/share/dict/american-english"));
  CEngine* Engine = OpenEngine(State);
  if (!Engine || Words.empty()) return;
  size_t Next = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(LookupWord(Engine, Words[Next]));
    if (++Next == Words.size()) Next = 0;
  }
  State.SetItemsProcessed(State.iterations());
}

template <const StringList& (*Suggest)(CEngine*, const std::string&, int)>
void BM_Suggest(benchmark::State& State) {
  CEngine* Engine = OpenEngine(State);
  if (!Engine) return;
  size_t Next = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(Suggest(Engine, kMisspellings[Next], 10).Count());
    if (++Next == kMisspellings.size()) Next = 0;
  }
  State.SetItemsProcessed(State.iterations());
}

BENCHMARK(BM_LookupWord);
BENCHMARK(BM_Suggest<SuggestCloseMatch>)->Name("BM_SuggestCloseMatch");
BENCHMARK(BM_Suggest<SuggestPhoneme>)->Name("BM_SuggestPhoneme");

}  // namespace

BENCHMARK_MAIN();
