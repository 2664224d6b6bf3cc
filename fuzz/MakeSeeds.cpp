// Writes the seed corpus of the dictionary fuzz targets into the directory given: small main
// dictionaries laid out by hand (one and two sections, a cycle) and made by the builder, and user
// dictionaries made by the engine.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DictBuilder.h"
#include "FuzzInput.h"
#include "lexmoor/CharTables.h"
#include "lexmoor/Engine.h"
#include "lexmoor/StringList.h"
#include "lexmoor/UserDict.h"

using namespace lexmoor;

namespace {

struct Entry {
  uint16_t Child;
  uint8_t Flags;
};

void PutInt32(std::string& Out, int32_t Value) {
  for (int Shift = 0; Shift < 32; Shift += 8) Out += static_cast<char>((Value >> Shift) & 0xFF);
}

void AppendSection(std::string& Out, const std::vector<Entry>& Entries) {
  const int32_t Count = static_cast<int32_t>(Entries.size());
  const int32_t HeaderPos = static_cast<int32_t>(Out.size());
  PutInt32(Out, Count);  // EntriesUsed
  PutInt32(Out, Count);  // EntryCount
  PutInt32(Out, 0);      // WordCount
  Out += '\x01';         // IsMain
  PutInt32(Out, HeaderPos);
  for (const Entry& E : Entries) {
    Out += static_cast<char>(E.Child & 0xFF);
    Out += static_cast<char>(E.Child >> 8);
    Out += static_cast<char>(E.Flags);
  }
}

// AN, AND, AS, BE.
const std::vector<Entry> kAnAndAsBe = {{3, 0x00}, {5, 0x41}, {6, 0x8D},
                                       {0, 0xD2}, {0, 0xC4}, {0, 0xC3}};
// CAT.
const std::vector<Entry> kCat = {{2, 0x42}, {3, 0x40}, {0, 0xD3}};
// A root whose second entry leads back to the root.
const std::vector<Entry> kCycle = {{2, 0x00}, {1, 0x41}};

const char kWords[] =
    "an\nand\nAnd's\nas\nbe\nB1\ncat's\ncats'\nteh\nfone\ndon't\n\xE9t\xE9\n\nx's";

std::string MainDict(const std::vector<std::vector<Entry>>& Sections) {
  std::string Out = "Lexmoor seed\x1A";
  for (const auto& Entries : Sections) AppendSection(Out, Entries);
  return Out;
}

// A dictionary made by the builder, the suggestion examples' words in it.
std::string BuiltDict(int32_t MaxSectionEntries, bool Share) {
  StringList Sorted;
  for (const char* W :
       {"AN",  "AND", "AS", "BE",  "CAT",   "CATS", "DON'T", "THE",  "THEN", "THERE",
        "TEA", "TEN", "TO", "TOE", "PHONE", "DONE", "GONE",  "FINE", "FONT", "LOT"})
    Sorted.Add(W);
  std::vector<std::string> Codes;
  for (const std::string& W : Sorted.Items()) {
    std::string Code;
    for (unsigned char C : W) Code += static_cast<char>(LetterCode[C]);
    Codes.push_back(Code);
  }
  std::sort(Codes.begin(), Codes.end());
  std::string Image, Error;
  BuildSummary Summary;
  BuildOptions Options;
  Options.MaxSectionEntries = MaxSectionEntries;
  Options.ShareSubtrees = Share;
  if (!BuildDictionaryImage(Codes, Options, Image, Summary, Error)) {
    std::fprintf(stderr, "make_fuzz_seeds: %s\n", Error.c_str());
    std::exit(1);
  }
  return Image;
}

std::string ReadWholeFile(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), {}};
}

std::string UserDict(const std::string& Scratch, const std::vector<std::string>& Words) {
  EngineHandle Engine;
  StringList List;
  for (const std::string& W : Words) List.Add(W);
  CreateUserDict(Engine, Scratch, List);
  return ReadWholeFile(Scratch);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_fuzz_seeds DIR\n");
    return 2;
  }
  const std::string Dir = argv[1];
  const std::string Words = std::string(kWordsMarker) + kWords;
  const std::string Scratch = ScratchDir() + "/user.dct";
  const std::pair<const char*, std::string> Seeds[] = {
      {"main_one_section", MainDict({kAnAndAsBe}) + Words},
      {"main_two_sections", MainDict({kAnAndAsBe, kCat}) + Words},
      {"main_cycle", MainDict({kCycle}) + Words},
      {"main_bare", MainDict({kAnAndAsBe, kCat})},
      {"main_built", BuiltDict(65535, true) + Words},
      {"main_built_sections", BuiltDict(12, true) + Words},
      {"main_built_plain", BuiltDict(65535, false)},
      {"user_new", UserDict(Scratch, {}) + Words},
      {"user_words", UserDict(Scratch, {"cat", "cats", "don't", "d\xE9j\xE0", "zebra"}) + Words},
  };
  for (const auto& [Name, Bytes] : Seeds) {
    if (!WriteWholeFile(Dir + "/" + Name, Bytes)) {
      std::fprintf(stderr, "make_fuzz_seeds: cannot write %s/%s\n", Dir.c_str(), Name);
      return 1;
    }
  }
  return 0;
}
