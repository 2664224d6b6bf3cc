// lxm check: reports the words of documents that the dictionaries do not hold.
#include <cstdint>
#include <vector>

#include "CharTables.h"
#include "CliSupport.h"
#include "Dictionary.h"
#include "SettingsPaths.h"
#include "TextInput.h"
#include "WordChars.h"

namespace {

constexpr const char* kUsage =
    "Usage: lxm check [--main DCT] [--user DCT] [--list] [FILE...]\n"
    "Checks the words of each FILE (standard input when none is given, or for \"-\") against\n"
    "the main and the user dictionary, and prints every word they do not hold as\n"
    "FILE:LINE:COLUMN: WORD. Input is UTF-8, or Windows-1252 when it is not valid UTF-8.\n"
    "  --main DCT  main dictionary (default: the one the settings name, else the first of\n"
    "              US_LARGE.DCT, US_SMALL.DCT, BRITISH.DCT beside lxm)\n"
    "  --user DCT  user dictionary, created when missing (default: CUSTOM.DCT in the\n"
    "              user dictionary directory)\n"
    "  --list      print only the unknown words, one per occurrence\n"
    "Exit status: 0 every word known, 1 some word unknown, 2 an error.\n";

// Main-dictionary answers for recent words. The main dictionary never changes, so an answer
// stays right; words repeat so much in text that most lookups end here. The user dictionary,
// which another process may extend, is always asked afresh.
class MainMemo {
 public:
  explicit MainMemo(CEngine* main) : main_(main), slots_(kSlots) {}
  bool Known(const std::string& word) {
    folded_.resize(word.size());
    uint32_t hash = 2166136261u;
    for (size_t k = 0; k < word.size(); ++k) {
      // Folding comes before hashing and comparing, so "The" and "THE" share one slot and one
      // answer.
      auto c = UpCaseTable[static_cast<unsigned char>(word[k])];
      folded_[k] = static_cast<char>(c);
      hash = (hash ^ c) * 16777619u;
    }
    // The mask picks a valid slot only while kSlots is a power of two.
    Slot& slot = slots_[hash & (kSlots - 1)];
    // Two words may fall on the same slot. The full comparison keeps one from getting the other's
    // answer, and the newer word simply replaces the older.
    if (!slot.used || slot.word != folded_) {
      slot.used = true;
      slot.word = folded_;
      slot.known = LookupWord(main_, folded_);
    }
    return slot.known;
  }

 private:
  static constexpr size_t kSlots = 1 << 14;
  struct Slot {
    std::string word;
    bool used = false, known = false;
  };
  CEngine* main_;
  std::vector<Slot> slots_;
  std::string folded_;
};

// Finds words one character at a time. The word in progress lives in members, so it may run across
// block boundaries. Position and word state restart with each input, but unknown_ stays set over
// all of them, for the exit status.
class Checker {
 public:
  Checker(CEngine* main, CEngine* user, bool listOnly, Output& out)
      : main_(main), user_(user), listOnly_(listOnly), out_(out) {}

  // False after writing the reason when the input cannot be read.
  bool CheckInput(const std::string& name);
  bool FoundUnknown() const { return unknown_; }

 private:
  void Scan(const std::string& block);
  void EndWord();

  MainMemo main_;
  CEngine* user_;
  bool listOnly_;
  Output& out_;
  std::string name_;
  std::string word_;
  bool inWord_ = false, overlong_ = false, unknown_ = false;
  long line_ = 1, column_ = 1, wordLine_ = 0, wordColumn_ = 0;
};

bool Checker::CheckInput(const std::string& name) {
  TextInput input;
  std::string error;
  if (!input.Open(name, error)) return Fail(name, error), false;
  name_ = name;
  line_ = column_ = 1;
  inWord_ = false;
  std::string block;
  while (input.Next(block)) Scan(block);
  // A word that touches the end of the input has no following character to close it.
  if (inWord_) EndWord();
  // Tested after the loop, so words read before the failure have already been reported.
  if (!input.Error().empty()) return Fail(name, input.Error()), false;
  return true;
}

void Checker::Scan(const std::string& block) {
  for (char ch : block) {
    auto c = static_cast<unsigned char>(ch);
    if (inWord_) {
      if (kWordChars.wordChar[c]) {
        // Past the limit the characters are still consumed but not stored, so the tail of a long
        // run is not taken for a new word.
        if (word_.size() < kLongestWord)
          word_ += ch;
        else
          overlong_ = true;
      } else {
        // The character that ends the word goes on to the position count below, which matters when
        // it is a newline.
        EndWord();
      }
    } else if (kWordChars.letter[c]) {
      inWord_ = true;
      overlong_ = false;
      word_.assign(1, ch);
      wordLine_ = line_;
      wordColumn_ = column_;
    }
    // Counted after the word logic, so a word's start is the position of its first letter: in
    // "a\nfoo" the word foo is at 2:1.
    if (c == '\n') {
      ++line_;
      column_ = 1;
    } else {
      ++column_;
    }
  }
}

void Checker::EndWord() {
  inWord_ = false;
  // An overlong word skips both lookups and is reported in its cut form, since the stored part
  // could happen to be a known word. The user dictionary is asked only when the main one says no.
  if (!overlong_ && (main_.Known(word_) || (user_ && LookupWord(user_, word_)))) return;
  unknown_ = true;
  if (!listOnly_) {
    out_.Add(name_);
    // Two 64-bit numbers of up to 20 characters, four of punctuation and the terminator make 45.
    char position[48];
    std::snprintf(position, sizeof position, ":%ld:%ld: ", wordLine_, wordColumn_);
    out_.Add(position);
  }
  out_.AddCp1252(word_);
  out_.Add("\n");
}

}  // namespace

int CheckCommand(const Args& args) {
  std::string mainPath, userPath;
  bool listOnly = false;
  Args files;
  ArgScanner scan(args);
  while (scan.Next()) {
    const std::string& a = scan.Current();
    if (!scan.IsOption()) {
      files.push_back(a);
    } else if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return kExitOk;
    } else if (a == "--list") {
      listOnly = true;
    } else if (a.rfind("--main", 0) == 0 && (a.size() == 6 || a[6] == '=')) {
      // Reached for "--main" and "--main=..." alike; "--mainly" fails the a[6] test and ends as an
      // unknown option.
      if (!scan.Value(mainPath)) return UsageError("check", "--main needs a file");
    } else if (a.rfind("--user", 0) == 0 && (a.size() == 6 || a[6] == '=')) {
      if (!scan.Value(userPath)) return UsageError("check", "--user needs a file");
    } else {
      return UsageError("check", "unknown option " + a);
    }
  }
  if (mainPath.empty() || userPath.empty()) {
    DictionaryPaths defaults = ResolveDictionaries();
    // A path given on the command line wins; only the missing one is filled in.
    if (mainPath.empty()) mainPath = defaults.Main;
    if (userPath.empty()) userPath = defaults.User;
  }
  if (files.empty()) files.push_back("-");

  // The user dictionary has an engine of its own: a word the main dictionary holds is then
  // found without re-reading the user dictionary's header. The result is the same, since
  // each form the 's rule tries is looked up in both.
  CEngine* main = nullptr;
  CEngine* user = nullptr;
  CreateEngine(main);
  CreateEngine(user);
  // Stays an error unless both dictionaries open, and the engines are destroyed on either path. If
  // the main dictionary fails, the user dictionary is not opened.
  int status = kExitError;
  if (OpenMainOrFail(main, mainPath) && OpenUserOrFail(user, userPath, true) >= 0) {
    Output out;
    Checker checker(main, user, listOnly, out);
    bool readAll = true;
    for (const std::string& f : files) {
      // Sends out the findings so far before the next input is opened, which may be slow to
      // deliver.
      out.Flush();
      // CheckInput stands left of the && so that it runs even after an earlier input failed; one
      // unreadable file does not stop the rest.
      readAll = checker.CheckInput(f) && readAll;
    }
    out.Flush();
    // A read failure outranks unknown words, because the check was then incomplete.
    status = !readAll ? kExitError : checker.FoundUnknown() ? kExitUnknown : kExitOk;
  }
  DestroyEngine(main);
  DestroyEngine(user);
  return status;
}
