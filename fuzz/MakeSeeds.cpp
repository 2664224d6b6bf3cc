// Writes the seed corpus of the dictionary fuzz targets into the directory given: small main
// dictionaries laid out by hand (one and two sections, a cycle) and made by the builder, and user
// dictionaries made by the engine. With --edits, those of fuzz_lsp_edits instead: a document of
// each format and edits that open and close its blocks, comments and strings.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzDict.h"
#include "FuzzEdits.h"
#include "FuzzInput.h"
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
  return BuildFuzzDict(
      {"AN",  "AND", "AS", "BE",  "CAT",   "CATS", "DON'T", "THE",  "THEN", "THERE",
       "TEA", "TEN", "TO", "TOE", "PHONE", "DONE", "GONE",  "FINE", "FONT", "LOT"},
      MaxSectionEntries, Share);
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

// An edit as fuzz_lsp_edits reads it.
std::string Edit(uint8_t FromLine, uint8_t FromChar, uint8_t ToLine, uint8_t ToChar,
                 const std::string& Text) {
  return std::string(1, kEditMark) + static_cast<char>(FromLine) + static_cast<char>(FromChar) +
         static_cast<char>(ToLine) + static_cast<char>(ToChar) + Text;
}

std::string EditSeed(const char* Format, const std::string& Document,
                     const std::vector<std::string>& Edits) {
  size_t Index = 0;
  while (std::string(kEditFormats[Index]) != Format) ++Index;
  std::string Seed = static_cast<char>(Index) + Document;
  for (const std::string& E : Edits) Seed += E;
  return Seed;
}

using Seeds = std::vector<std::pair<std::string, std::string>>;

Seeds DictSeeds() {
  const std::string Words = std::string(kWordsMarker) + kWords;
  const std::string Scratch = ScratchDir() + "/user.dct";
  return {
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
}

Seeds EditSeeds() {
  const uint8_t Far = kSpecialPosition + 3, Before = kSpecialPosition;
  const std::string Smile = "\xF0\x9F\x98\x80", Cafe = "caf\xC3\xA9";
  return {
      {"edits_markdown",
       EditSeed("markdown",
                "# Titel wrold\n\nSome speling here.\n\n```\ncodez inside\n```\n\n- item wrold\n"
                "- two\n\n> quote wrold\n\n<div>\nhtml wrold\n</div>\n\n    indentd code\n\n"
                "[a]: /u\nTail wrold.\n",
                {Edit(4, 0, 4, 0, "~~~\n"), Edit(2, 5, 2, 12, Smile + " wrold"),
                 Edit(9, 0, 9, 0, "<!--"), Edit(14, 0, 14, 3, "</pre>"),
                 Edit(Far, Far, Far, Far, "\r\n```"), Edit(0, 0, 1, 0, "---\n")})},
      // What the target found: an empty list item above indented text, lone carriage returns.
      {"edits_markdown_found",
       EditSeed("markdown", "a\n\n    codez wrold\n\n```\rcodez\nmore wrold\n",
                {Edit(1, 0, 1, 0, "\n-\n"), Edit(5, 0, 5, 9, "x"), Edit(4, 0, 4, 0, "\r```")})},
      {"edits_markdown_scripts",
       EditSeed("markdown",
                "## Titel wrold {#titel-wrold}\n\n<script setup>\nconst wrold = 1\n\n</script>\n"
                "\nText {.clss} wrold\n\n<style>\n.wrold {}\n</style>\nTail wrold\n",
                {Edit(5, 0, 5, 9, ""), Edit(2, 0, 2, 0, "    "), Edit(0, 14, 0, 15, "{"),
                 Edit(10, 0, 10, 0, "</style>\n")})},
      // Definitions the blocks around them use, a list and a quote holding some.
      {"edits_markdown_definitions",
       EditSeed(
           "markdown",
           "Use [wrold] and [x][Speling], [Tail wrold][] here.\n\n[wrold]: /u\n"
           "[speling]:\n  /v \"titel\"\n\n- [tail  WROLD]: /w\n\n> [x]: /q\n\nSee [x] wrold.\n",
           {Edit(2, 1, 2, 2, "q"), Edit(3, 0, 3, 0, "\n"), Edit(7, 2, 7, 3, ""),
            Edit(0, 5, 0, 5, "["), Edit(9, 0, 9, 0, "[speling]: /z\n")})},
      {"edits_front_matter",
       EditSeed("markdown", "---\ntitle: wrold\n---\n\nBody speling\n\n~~~\nfenced wrold\n~~~\n",
                {Edit(2, 0, 2, 3, "..."), Edit(0, 0, 0, 0, "x"), Edit(7, 0, 7, 3, "")})},
      {"edits_commit",
       EditSeed("commit",
                "Subject wrold\n\nBody speling\n# comment wrold\n"
                "# ------------------------ >8 ------------------------\ndiff wrold\n",
                {Edit(4, 0, 4, 1, ""), Edit(4, 0, 4, 0, "#"), Edit(1, 0, 1, 0, Cafe + "z\r\n")})},
      {"edits_text",
       EditSeed("text",
                "plain wrold text\r\nwith speling and http://exmple.org\r\n\r\nend wrold\r\n",
                {Edit(0, 6, 0, 8, Smile), Edit(0, 7, 0, 8, "x"), Edit(1, 200, 0, 3, "\n"),
                 Edit(Before, 0, Before, 5, Cafe)})},
      {"edits_plain", EditSeed("plain", "plain wrold text\nwith speling 4you and a-b\n",
                               {Edit(0, 11, 1, 0, " "), Edit(1, 0, 1, 0, Smile + Smile)})},
      {"edits_tex",
       EditSeed("tex",
                "\\section{Titel wrold}\nSome \\emph{speling} here % note wrold\n"
                "\\begin{equation}\nx = wrold\n\\end{equation}\nInline $a + wrold$ end.\n",
                {Edit(2, 0, 2, 0, "%"), Edit(5, 7, 5, 8, ""), Edit(3, 0, 3, 0, "\\[")})},
      {"edits_c",
       EditSeed("c", "/* block wrold\n more */\nint x; // speling\nchar* s = \"wrold\";\n",
                {Edit(1, 6, 1, 8, ""), Edit(2, 0, 2, 0, "/*"), Edit(3, 10, 3, 11, ""),
                 Edit(0, 0, 0, 2, "\"")})},
      {"edits_python",
       EditSeed(
           "python",
           "# a comment wrold\nx = 'speling'\n\"\"\"doc wrold\nmore\n\"\"\"\ny = 2  # tail wrold\n",
           {Edit(2, 0, 2, 3, ""), Edit(4, 0, 4, 0, "'''"), Edit(1, 4, 1, 5, "\"\"\"")})},
  };
}

}  // namespace

int main(int argc, char** argv) {
  bool Edits = argc == 3 && std::string(argv[1]) == "--edits";
  if (argc != 2 && !Edits) {
    std::fprintf(stderr, "usage: make_fuzz_seeds [--edits] DIR\n");
    return 2;
  }
  const std::string Dir = argv[argc - 1];
  for (const auto& [Name, Bytes] : Edits ? EditSeeds() : DictSeeds()) {
    if (!WriteWholeFile(Dir + "/" + Name, Bytes)) {
      std::fprintf(stderr, "make_fuzz_seeds: cannot write %s/%s\n", Dir.c_str(), Name.c_str());
      return 1;
    }
  }
  return 0;
}
