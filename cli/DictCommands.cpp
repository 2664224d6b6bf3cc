// lxm dict build | words | info: making main dictionaries and looking into any dictionary.
#include <algorithm>
#include <cinttypes>
#include <filesystem>

#include "CliSupport.h"
#include "DictBuilder.h"
#include "LevelledBuild.h"
#include "SettingsPaths.h"
#include "WordList.h"
#include "lexmoor/DictCheck.h"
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

// Opens DCT as whichever kind its first header says; false after writing the reason.
bool OpenAnyDictionary(CEngine* engine, const std::string& path, bool& isMain) {
  // A file that is no dictionary is refused here with its damage, provided it can be read. One
  // that cannot be read goes on to OpenUserOrFail, which writes why. isMain is set before the
  // opening is tried, so it means something to the caller only after true.
  DictKind kind = ReadDictKind(path);
  isMain = kind == DictKind::Main;
  if (kind == DictKind::NotADictionary && CannotReadReason(path).empty())
    return Fail(path, DamageMessage(CheckDictFile(path))), false;
  // Create is false, so that looking into a dictionary does not make a new file.
  return isMain ? OpenMainOrFail(engine, path) : OpenUserOrFail(engine, path, false) >= 0;
}

// What is wrong with the open dictionary: the engine's check, or a listing that had to stop.
std::string DamageOf(const std::string& path, bool listed) {
  // The check of the file goes first because it can name the damage; the stopped listing is the
  // reason given when that check finds nothing. An empty result means that neither found fault.
  std::string damage = DamageMessage(CheckDictFile(path));
  if (damage.empty() && !listed)
    damage = "damaged dictionary: it holds more words than a file of its size can";
  return damage;
}

// The figures have two sources: stats tells what became of the words read from the lists, summary
// what the built dictionary holds.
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

// Options are gathered before a list is read, so they may stand before, between or after the word
// lists. The dictionary is built in memory and OUT is touched only by ReplaceFile at the end, so a
// build that fails leaves an existing file as it was.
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
      // Value() returns true for "--common=" with nothing after it, so the empty name is refused
      // separately.
      if (!scan.Value(list) || list.empty())
        return UsageError("dict build", "--common needs a word list");
      // Repeated options add up, and their order on the command line is the order of the levels. A
      // repeated --short-words instead replaces the list named before.
      listOptions.Common.push_back(list);
    } else if (a == "--short-words" || a.rfind("--short-words=", 0) == 0) {
      if (!scan.Value(listOptions.ShortWordsFrom) || listOptions.ShortWordsFrom.empty())
        return UsageError("dict build", "--short-words needs a word list");
    } else if (a == "--language" || a.rfind("--language=", 0) == 0) {
      // Checked during the scan, so a bad code stops the command before a list is read.
      if (!scan.Value(options.Language) || !IsLanguageCode(options.Language))
        return UsageError("dict build", "--language needs a code of letters and _");
    } else {
      return UsageError("dict build", "unknown option " + a);
    }
  }
  // Tested after the scan, so that --help works without a list.
  if (lists.empty()) return UsageError("dict build", "a word list is needed");
  std::string image, error;
  BuildSummary summary;
  WordListStats stats;
  // Failures of building and of writing are both reported under the name of the output file, with
  // the detail in error.
  if (!BuildFromLists(lists, listOptions, options, image, summary, stats, error))
    return Fail(out, error);
  if (!ReplaceFile(out, image, error)) return Fail(out, error);
  PrintBuildSummary(out, stats, summary);
  return kExitOk;
}

// Words are printed as the listing finds them and damage is judged afterwards. A damaged
// dictionary thus still yields the words that could be listed, followed by the reason and exit
// status 2.
int DictWordsCommand(const Args& args) {
  std::string path;
  int status = kExitOk;
  if (!FileOperands(args, "dict words", kWordsUsage, kFileNeeded, path, nullptr, status))
    return status;
  bool isMain;
  EngineHandle engine;
  if (!OpenAnyDictionary(engine, path, isMain)) return kExitError;
  Output out;
  bool listed = ListDictWords(engine, [&](const std::string& w) {
    out.AddCp1252(w);
    out.Add("\n");
  });
  // Fail flushes stdout but knows nothing of this buffer: without the flush here, the last words
  // would appear after the error line.
  out.Flush();
  std::string damage = DamageOf(path, listed);
  return damage.empty() ? kExitOk : Fail(path, damage);
}

// Words are counted by listing them all, not taken from a stored number. Unlike dict words, this
// prints no figures when the dictionary is damaged, just the reason.
int DictInfoCommand(const Args& args) {
  std::string path;
  int status = kExitOk;
  if (!FileOperands(args, "dict info", kInfoUsage, kFileNeeded, path, nullptr, status))
    return status;
  bool isMain;
  EngineHandle engine;
  if (!OpenAnyDictionary(engine, path, isMain)) return kExitError;
  int64_t words = 0, entries = 0, sections = 0;
  // The listing runs as an argument of DamageOf, so words has its final value before the damage is
  // tested.
  std::string damage = DamageOf(path, ListDictWords(engine, [&](const std::string&) { ++words; }));
  for (CBlock* b = engine->Blocks; b; b = b->Next) {
    ++sections;
    // The two kinds keep their count in different fields, so isMain must come from the opening
    // above.
    entries += isMain ? b->EntryCount : b->EntriesUsed;
  }
  if (damage.empty())
    std::printf("%s: %s dictionary\nsections: %" PRId64 "\nentries: %" PRId64 "\nwords: %" PRId64
                "\n",
                path.c_str(), isMain ? "main" : "user", sections, entries, words);
  return damage.empty() ? kExitOk : Fail(path, damage);
}

}  // namespace lexmoor
