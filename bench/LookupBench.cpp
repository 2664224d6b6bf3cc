// Lookups per second on a shipped dictionary (suggestions: suggest_bench). LEXMOOR_DCT names
// another dictionary; LEXMOOR_WORDS another word list to look up.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "lexmoor/Cp1252.h"
#include "lexmoor/Dictionary.h"
#include "lexmoor/Engine.h"

using namespace lexmoor;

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

// One engine with the dictionary open for the whole run.
CEngine* OpenEngine(benchmark::State& State) {
  static EngineHandle Engine;
  static bool Opened = OpenMainDict(Engine, FromEnv("LEXMOOR_DCT", LEXMOOR_DEFAULT_DCT));
  if (!Opened) State.SkipWithError("cannot open the dictionary (set LEXMOOR_DCT)");
  return Opened ? Engine.get() : nullptr;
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

BENCHMARK(BM_LookupWord);

}  // namespace

BENCHMARK_MAIN();
