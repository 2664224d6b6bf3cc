// Lookups per second on a shipped dictionary (suggestions: suggest_bench). LEXMOOR_DCT names
// another dictionary; LEXMOOR_WORDS another word list to look up (one word a line, each once,
// in the order given: bench/per_core.sh passes a shuffled list without repetition). Beside it,
// a plain open-addressing hash set of the dictionary's words looked up with the same words:
// the practical limit of an in-memory lookup.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "lexmoor/CharTables.h"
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

const std::vector<std::string>& LookedUp() {
  static const std::vector<std::string> Words =
      ReadWords(FromEnv("LEXMOOR_WORDS", "/usr/share/dict/american-english"));
  return Words;
}

// Words in capitals, open addressing with linear probing, at most half full.
class PlainHashSet {
 public:
  explicit PlainHashSet(const std::vector<std::string>& Words) {
    size_t Size = 16;
    while (Size < 2 * Words.size()) Size *= 2;
    Slots.resize(Size);
    for (const std::string& W : Words) {
      std::string U = UpCaseWord(W);
      size_t I = Hash(U) & (Size - 1);
      while (!Slots[I].empty() && Slots[I] != U) I = (I + 1) & (Size - 1);
      Slots[I] = U;
    }
  }
  bool Holds(const std::string& Word) const {
    std::string U = UpCaseWord(Word);
    for (size_t I = Hash(U) & (Slots.size() - 1);; I = (I + 1) & (Slots.size() - 1)) {
      if (Slots[I].empty()) return false;
      if (Slots[I] == U) return true;
    }
  }

 private:
  static size_t Hash(const std::string& W) {
    uint64_t H = 1469598103934665603u;
    for (unsigned char C : W) H = (H ^ C) * 1099511628211u;
    return static_cast<size_t>(H ^ (H >> 32));
  }
  std::vector<std::string> Slots;
};

void BM_LookupWord(benchmark::State& State) {
  const std::vector<std::string>& Words = LookedUp();
  CEngine* Engine = OpenEngine(State);
  if (!Engine || Words.empty()) return;
  size_t Next = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(LookupWord(Engine, Words[Next]));
    if (++Next == Words.size()) Next = 0;
  }
  State.SetItemsProcessed(State.iterations());
}

// The dictionary's own words (LEXMOOR_DICT_WORDS, the list it was built from) in a hash set.
void BM_PlainHashLookup(benchmark::State& State) {
  static const PlainHashSet Set(
      ReadWords(FromEnv("LEXMOOR_DICT_WORDS", "/usr/share/dict/american-english-large")));
  const std::vector<std::string>& Words = LookedUp();
  if (Words.empty()) return;
  size_t Next = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(Set.Holds(Words[Next]));
    if (++Next == Words.size()) Next = 0;
  }
  State.SetItemsProcessed(State.iterations());
}

BENCHMARK(BM_LookupWord);
BENCHMARK(BM_PlainHashLookup);

}  // namespace

BENCHMARK_MAIN();
