// lxm dict build | words | info: making main dictionaries and looking into any dictionary.
#include <algorithm>
#include <cinttypes>
#include <filesystem>
#include <functional>

#include "CliSupport.h"
#include "DictBuilder.h"
#include "DictNames.h"
#include "LevelledBuild.h"
#include "SettingsPaths.h"
#include "WordList.h"
#include "lexmoor/CharTables.h"
#include "lexmoor/Dictionary.h"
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
constexpr const char* kListUsage =
    "Usage: lxm dict list\n"
    "Prints the main dictionaries beside lxm, each with the names that lxm -d takes for it.\n";
constexpr const char* kFileNeeded = "a dictionary file is needed";

// Entry reads allowed per section, far above what any real dictionary needs: a damaged file
// whose child indices form cycles must not keep a walk going for ever.
constexpr int64_t kWalkBudget = int64_t{1} << 27;
constexpr size_t kDeepestWord = 255;

using WordSink = std::function<void(const std::string&)>;

// Depth first through one section; false when the budget ran out.
bool Walk(CEngine* engine, CBlock* b, int32_t e, std::string& prefix, int64_t& budget,
          const WordSink& sink) {
  int32_t last = LastEntryOf(b);
  for (int32_t i = e; i >= 1 && i <= last; ++i) {
    if (--budget < 0) return false;
    CEntry x = ReadEntry(engine, b, i);
    prefix.push_back(static_cast<char>(Alphabet[x.Flags]));
    if (x.Flags & kWordEnd) sink(prefix);
    // 65000 marks a free slot only in a user dictionary; in a main one it is an entry number.
    bool child = x.Child != 0 && !(b->Kind == kUser && x.Child == kFreeSlot);
    if (child && prefix.size() < kDeepestWord && !Walk(engine, b, x.Child, prefix, budget, sink))
      return false;
    prefix.pop_back();
    if (x.Flags & kLastOfNode) break;
  }
  return true;
}

// Opens DCT as whichever kind its first header says; null after writing the reason.
CEngine* OpenAnyDictionary(const std::string& path, bool& isMain) {
  CEngine* engine = nullptr;
  CreateEngine(engine);
  isMain = ReadDictKind(path) == DictKind::Main;
  bool open = isMain ? OpenMainOrFail(engine, path) : OpenUserOrFail(engine, path, false) >= 0;
  if (!open) DestroyEngine(engine);
  return engine;
}

// Calls sink for every word, section by section; false after writing the reason.
bool ForEachWord(CEngine* engine, const std::string& path, const WordSink& sink) {
  RefreshHeaders(engine);
  for (CBlock* b = engine->Blocks; b; b = b->Next) {
    int64_t budget = kWalkBudget;
    std::string prefix;
    if (!Walk(engine, b, 1, prefix, budget, sink)) {
      Fail(path, "damaged dictionary: its letter tree does not end");
      return false;
    }
  }
  return true;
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
  if (!WriteFileAtomically(out, image, error)) return Fail(out, error);
  PrintBuildSummary(out, stats, summary);
  return kExitOk;
}

int DictWordsCommand(const Args& args) {
  std::string path;
  int status = kExitOk;
  if (!FileOperands(args, "dict words", kWordsUsage, kFileNeeded, path, nullptr, status))
    return status;
  bool isMain;
  CEngine* engine = OpenAnyDictionary(path, isMain);
  if (!engine) return kExitError;
  Output out;
  bool ok = ForEachWord(engine, path, [&](const std::string& w) {
    out.AddCp1252(w);
    out.Add("\n");
  });
  out.Flush();
  DestroyEngine(engine);
  return ok ? kExitOk : kExitError;
}

int DictInfoCommand(const Args& args) {
  std::string path;
  int status = kExitOk;
  if (!FileOperands(args, "dict info", kInfoUsage, kFileNeeded, path, nullptr, status))
    return status;
  bool isMain;
  CEngine* engine = OpenAnyDictionary(path, isMain);
  if (!engine) return kExitError;
  int64_t words = 0, entries = 0, sections = 0;
  bool ok = ForEachWord(engine, path, [&](const std::string&) { ++words; });
  for (CBlock* b = engine->Blocks; b; b = b->Next) {
    ++sections;
    entries += isMain ? b->EntryCount : b->EntriesUsed;
  }
  if (ok)
    std::printf("%s: %s dictionary\nsections: %" PRId64 "\nentries: %" PRId64 "\nwords: %" PRId64
                "\n",
                path.c_str(), isMain ? "main" : "user", sections, entries, words);
  DestroyEngine(engine);
  return ok ? kExitOk : kExitError;
}

int DictListCommand(const Args& args) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(kListUsage, stdout);
    return kExitOk;
  }
  if (!args.empty()) return UsageError("dict list", "takes no arguments");
  std::string dir = ProgramDir();
  std::vector<std::string> files;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string name = it->path().filename().string();
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    if (upper.ends_with(".DCT") && upper != "CUSTOM.DCT" && FileExists(it->path().string()))
      files.push_back(name);
  }
  if (ec) return Fail(dir, ec.message());
  std::sort(files.begin(), files.end());
  Output out;
  for (const std::string& f : files) out.Add(f + "  " + NamesOfDictFile(f) + "\n");
  return kExitOk;
}

}  // namespace lexmoor
