// lxm dict build | words | info: making main dictionaries and looking into any dictionary.
#include <sys/stat.h>

#include <algorithm>
#include <cinttypes>
#include <filesystem>
#include <functional>
#include <vector>

#include "CliSupport.h"
#include "DictBuilder.h"
#include "LevelledBuild.h"
#include "SettingsPaths.h"
#include "WordList.h"
#include "lexmoor/CharTables.h"
#include "lexmoor/Dictionary.h"
#include "lexmoor/FileReplace.h"
#include "lexmoor/UserDict.h"

namespace lexmoor {

namespace {

constexpr const char* kBuildUsage =
    "Usage: lxm dict build [-o OUT.DCT] [--plain] [--levels] [--common LIST]\n"
    "                      [--short-words LIST] [--language CODE] WORDLIST...\n"
    "Builds a main dictionary from word lists, one word per line (UTF-8, or Windows-1252\n"
    "for a line that is not UTF-8). Words are folded to capitals; words with a character\n"
    "outside the dictionary alphabet are skipped, one-letter words and X'S beside X dropped.\n"
    "  -o OUT.DCT  the file to write (default MAIN.DCT)\n"
    "  --plain     store the plain letter tree, without sharing identical sub-trees\n"
    "  --levels    lists in commonness order, most common first: each list's new words go\n"
    "              to sections of their own, so that a word's section tells how common it is\n"
    "  --common LIST  the words of the word lists that LIST holds form a first, most common\n"
    "              level of sections of their own; a further --common LIST, the next level\n"
    "  --short-words LIST  keeps a word of three letters or fewer (without an apostrophe)\n"
    "              only when LIST holds it, in any letter case\n"
    "  --language CODE  names the language of the words (de, fr, pt_BR ...) in the file,\n"
    "              which chooses the keyboard and spelling costs of the best kind; without\n"
    "              it the dictionary is English\n";
constexpr const char* kWordsUsage =
    "Usage: lxm dict words DCT\n"
    "Prints every word of a main or user dictionary in capitals, depth first in entry order,\n"
    "section by section.\n";
constexpr const char* kInfoUsage =
    "Usage: lxm dict info DCT\n"
    "Prints the kind of a main or user dictionary, its sections, entries and words.\n";
constexpr const char* kFileNeeded = "a dictionary file is needed";

// A listing may read entries, and print bytes, up to this many times the file's size, each:
// a real dictionary needs about three, and a damaged one whose child indices are wild must
// not print without end.
constexpr int64_t kWorkPerFileByte = 8;

using WordSink = std::function<void(const std::string&)>;

// What a listing may still do, over all the sections of one file.
struct WalkBudget {
  int64_t Reads;
  int64_t Bytes;
};

// Depth first through one section, with the path on a stack of its own, so that no file can
// exhaust the program's. Empty when the section is whole, else what is wrong with it.
std::string WalkSection(CEngine* engine, CBlock* b, WalkBudget& budget, const WordSink& sink) {
  const int32_t last = LastEntryOf(b);
  struct Step {
    int32_t Entry;
    uint8_t Flags;
  };
  std::vector<Step> path;  // the entries whose child nodes are being walked
  std::vector<bool> onPath(static_cast<size_t>(last) + 1);
  std::string prefix;
  int32_t i = 1;
  for (;;) {
    if (i > last) return last == 0 ? "" : "a node runs past the end of its section";
    if (onPath[static_cast<size_t>(i)]) return "its letter tree loops";
    if (--budget.Reads < 0) return "its letter tree is larger than the file can hold";
    CEntry x = ReadEntry(engine, b, i);
    prefix.push_back(static_cast<char>(Alphabet[x.Flags]));
    if (x.Flags & kWordEnd) {
      budget.Bytes -= static_cast<int64_t>(prefix.size()) + 1;
      if (budget.Bytes < 0) return "it holds more words than a file of its size can";
      sink(prefix);
    }
    // 65000 marks a free slot only in a user dictionary; in a main one it is an entry number.
    if (x.Child != 0 && !(b->Kind == kUser && x.Child == kFreeSlot)) {
      if (x.Child > last) return "a child index points outside its section";
      onPath[static_cast<size_t>(i)] = true;
      path.push_back({i, x.Flags});
      i = x.Child;
      continue;
    }
    prefix.pop_back();
    // Up to the first entry on the path that is not the last of its node.
    while (x.Flags & kLastOfNode) {
      if (path.empty()) return "";
      i = path.back().Entry;
      x.Flags = path.back().Flags;
      path.pop_back();
      onPath[static_cast<size_t>(i)] = false;
      prefix.pop_back();
    }
    ++i;
  }
}

// Opens DCT as whichever kind its first header says; false after writing the reason.
bool OpenAnyDictionary(CEngine* engine, const std::string& path, bool& isMain) {
  isMain = ReadDictKind(path) == DictKind::Main;
  return isMain ? OpenMainOrFail(engine, path) : OpenUserOrFail(engine, path, false) >= 0;
}

// Calls sink for every word, section by section. Empty when the file is whole, else what is
// wrong with it; the walk stops there.
std::string ForEachWord(CEngine* engine, const std::string& path, const WordSink& sink) {
  struct stat st;
  int64_t size = stat(path.c_str(), &st) == 0 ? st.st_size : 0;
  WalkBudget budget{kWorkPerFileByte * size, kWorkPerFileByte * size};
  RefreshHeaders(engine);
  for (CBlock* b = engine->Blocks; b; b = b->Next) {
    std::string damage = WalkSection(engine, b, budget, sink);
    // Entries the file lost end their nodes, so the walk lists only what it holds.
    int64_t end = b->EntryBase + int64_t{3} * LastEntryOf(b) + 3;
    if (damage.empty() && end > size) damage = "the file is cut short";
    if (!damage.empty()) return "damaged dictionary: " + damage;
  }
  return "";
}

void PrintBuildSummary(const std::string& out, const WordListStats& stats,
                       const BuildSummary& summary) {
  std::printf(
      "%s: %zu words read, %zu skipped (outside the alphabet), %zu duplicates, "
      "%zu X'S, %zu one-letter, %zu short dropped; %zu words in %zu sections, %" PRId64
      " entries, %" PRId64 " bytes\n",
      out.c_str(), stats.Read, stats.Skipped, stats.Duplicates, stats.Possessives, stats.OneLetter,
      stats.ShortDropped, summary.Words, summary.SectionEntries.size(), summary.Entries,
      summary.Bytes);
}

}  // namespace

int DictBuildCommand(const Args& args) {
  std::string out = "MAIN.DCT";
  BuildOptions options;
  ListOptions listOptions;
  Args lists;
  ArgScanner scan(args);
  while (scan.Next()) {
    const std::string& a = scan.Current();
    if (!scan.IsOption()) {
      lists.push_back(a);
    } else if (a == "--help" || a == "-h") {
      std::fputs(kBuildUsage, stdout);
      return kExitOk;
    } else if (a == "-o" || a.rfind("--output", 0) == 0) {
      if (!scan.Value(out)) return UsageError("dict build", "-o needs a file");
    } else if (a == "--plain") {
      options.ShareSubtrees = false;
    } else if (a == "--levels") {
      listOptions.ByLevels = true;
    } else if (a == "--common" || a.rfind("--common=", 0) == 0) {
      std::string list;
      if (!scan.Value(list) || list.empty())
        return UsageError("dict build", "--common needs a word list");
      listOptions.Common.push_back(list);
    } else if (a == "--short-words" || a.rfind("--short-words=", 0) == 0) {
      if (!scan.Value(listOptions.ShortWordsFrom) || listOptions.ShortWordsFrom.empty())
        return UsageError("dict build", "--short-words needs a word list");
    } else if (a == "--language" || a.rfind("--language=", 0) == 0) {
      if (!scan.Value(options.Language) || !IsLanguageCode(options.Language))
        return UsageError("dict build", "--language needs a code of letters and _");
    } else {
      return UsageError("dict build", "unknown option " + a);
    }
  }
  if (lists.empty()) return UsageError("dict build", "a word list is needed");
  std::string image, error;
  BuildSummary summary;
  WordListStats stats;
  if (!BuildFromLists(lists, listOptions, options, image, summary, stats, error))
    return Fail(out, error);
  if (!ReplaceFile(out, image, error)) return Fail(out, error);
  PrintBuildSummary(out, stats, summary);
  return kExitOk;
}

int DictWordsCommand(const Args& args) {
  std::string path;
  int status = kExitOk;
  if (!FileOperands(args, "dict words", kWordsUsage, kFileNeeded, path, nullptr, status))
    return status;
  bool isMain;
  EngineHandle engine;
  if (!OpenAnyDictionary(engine, path, isMain)) return kExitError;
  Output out;
  std::string damage = ForEachWord(engine, path, [&](const std::string& w) {
    out.AddCp1252(w);
    out.Add("\n");
  });
  out.Flush();
  return damage.empty() ? kExitOk : Fail(path, damage);
}

int DictInfoCommand(const Args& args) {
  std::string path;
  int status = kExitOk;
  if (!FileOperands(args, "dict info", kInfoUsage, kFileNeeded, path, nullptr, status))
    return status;
  bool isMain;
  EngineHandle engine;
  if (!OpenAnyDictionary(engine, path, isMain)) return kExitError;
  int64_t words = 0, entries = 0, sections = 0;
  std::string damage = ForEachWord(engine, path, [&](const std::string&) { ++words; });
  for (CBlock* b = engine->Blocks; b; b = b->Next) {
    ++sections;
    entries += isMain ? b->EntryCount : b->EntriesUsed;
  }
  if (damage.empty())
    std::printf("%s: %s dictionary\nsections: %" PRId64 "\nentries: %" PRId64 "\nwords: %" PRId64
                "\n",
                path.c_str(), isMain ? "main" : "user", sections, entries, words);
  return damage.empty() ? kExitOk : Fail(path, damage);
}

}  // namespace lexmoor
