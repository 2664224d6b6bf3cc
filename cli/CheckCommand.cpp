// lxm check: reports the words of documents that the dictionaries do not hold.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "CliSupport.h"
#include "DictionaryNames.h"
#include "SettingsPaths.h"
#include "TextInput.h"
#include "lexmoor/Dictionary.h"
#include "lexmoor/DocumentLookup.h"
#include "lexmoor/WordRule.h"

namespace lexmoor {

namespace {

constexpr const char* kUsage =
    "Usage: lxm check [--main DCT] [--user DCT] [--list] [FILE...]\n"
    "Checks the words of each FILE (standard input when none is given, or for \"-\") against\n"
    "the main and the user dictionary, and prints every word they do not hold as\n"
    "FILE:LINE:COLUMN: WORD. Input is UTF-8, or Windows-1252 when it is not valid UTF-8.\n"
    "  --main DCT  main dictionary, a file or a name (english, british, en_GB; see lxm dict\n"
    "              list) (default: the one the settings name, else the first of\n"
    "              US_LARGE.DCT, US_SMALL.DCT, BRITISH.DCT beside lxm)\n"
    "  --user DCT  user dictionary, created when missing (default: CUSTOM.DCT in the\n"
    "              user dictionary directory)\n"
    "  --list      print only the unknown words, one per occurrence\n"
    "Exit status: 0 every word known, 1 some word unknown, 2 an error.\n";

class Checker {
 public:
  Checker(CEngine* main, CEngine* user, bool listOnly, Output& out)
      : words_(main, user), listOnly_(listOnly), out_(out) {
    carry_.reserve(kLongestWord);
  }

  // False after writing the reason when the input cannot be read.
  bool CheckInput(const std::string& name);
  bool FoundUnknown() const { return unknown_; }

 private:
  void Scan(std::string_view text);
  const char* ContinueCarried(const char* p, const char* end);
  void StartWord(const char* at);
  void EndWord(std::string_view word, size_t length);

  DocumentLookup words_;
  bool listOnly_;
  Output& out_;
  std::string name_;
  // A word cut by the end of a block: its first characters and its whole length so far.
  std::string carry_;
  size_t carryLength_ = 0;
  bool carrying_ = false, unknown_ = false;
  // Characters before the current block, and the offset of the current line's start.
  long base_ = 0, lineStart_ = 0;
  long line_ = 1, wordLine_ = 0, wordColumn_ = 0;
  const char* block_ = nullptr;
  long wordAt_ = 0;  // the current word's offset from the start of the input
  const TextInput* input_ = nullptr;
};

bool Checker::CheckInput(const std::string& name) {
  TextInput input;
  std::string error;
  if (!input.Open(name, error)) return Fail(name, error), false;
  input_ = &input;
  name_ = name;
  base_ = lineStart_ = 0;
  line_ = 1;
  carrying_ = false;
  std::string block;
  while (input.Next(block)) {
    // One reading of the user dictionary per block: a word another process adds while a
    // large text is checked is known from the next block on.
    Scan(block);
    words_.EndStretch();
  }
  if (carrying_) EndWord(carry_, carryLength_);
  words_.EndStretch();
  if (!input.Error().empty()) return Fail(name, input.Error()), false;
  return true;
}

void Checker::Scan(std::string_view text) {
  const auto* kind = WordKinds.data();
  const char* p = text.data();
  const char* end = p + text.size();
  block_ = p;
  if (carrying_) p = ContinueCarried(p, end);
  while (p < end) {
    uint8_t k = kind[static_cast<unsigned char>(*p)];
    if (!(k & (kLetterKind | kLineEndKind))) {
      ++p;
      continue;
    }
    if (k & kLineEndKind) {
      ++line_;
      lineStart_ = base_ + (++p - block_);
      continue;
    }
    const char* start = p;
    while (p < end && (kind[static_cast<unsigned char>(*p)] & kWordKind)) ++p;
    StartWord(start);
    if (p == end) {
      carrying_ = true;
      carryLength_ = static_cast<size_t>(p - start);
      carry_.assign(start, std::min(carryLength_, kLongestWord));
      break;
    }
    EndWord(std::string_view(start, static_cast<size_t>(p - start)), p - start);
  }
  base_ += static_cast<long>(text.size());
}

// Takes the rest of a word the previous block ended in; where the scan goes on.
const char* Checker::ContinueCarried(const char* p, const char* end) {
  const char* start = p;
  while (p < end && IsWordChar(static_cast<unsigned char>(*p))) ++p;
  size_t room = kLongestWord - carry_.size();
  carry_.append(start, std::min(room, static_cast<size_t>(p - start)));
  carryLength_ += static_cast<size_t>(p - start);
  if (p < end) {
    carrying_ = false;
    EndWord(carry_, carryLength_);
  }
  return p;
}

void Checker::StartWord(const char* at) {
  wordLine_ = line_;
  wordAt_ = base_ + (at - block_);
  wordColumn_ = wordAt_ - lineStart_ + 1;
}

// LENGTH is the word's whole length; WORD holds at most its first kLongestWord characters.
void Checker::EndWord(std::string_view word, size_t length) {
  if (length <= kLongestWord) {
    if (words_.Known(word)) return;
  }
  word = word.substr(0, kLongestWord);
  unknown_ = true;
  if (!listOnly_) {
    out_.Add(name_);
    char position[48];
    std::snprintf(position, sizeof position, ":%ld:%ld: ", wordLine_, wordColumn_);
    out_.Add(position);
  }
  if (HasForeignLetter(word))
    out_.Add(CheckTextToUtf8(word, static_cast<size_t>(wordAt_), input_->Foreign()));
  else
    out_.AddCp1252(word);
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
      if (!scan.Value(mainPath)) return UsageError("check", "--main needs a file");
    } else if (a.rfind("--user", 0) == 0 && (a.size() == 6 || a[6] == '=')) {
      if (!scan.Value(userPath)) return UsageError("check", "--user needs a file");
    } else {
      return UsageError("check", "unknown option " + a);
    }
  }
  // --main may name a dictionary as -d does (english, en_GB).
  if (!mainPath.empty() && !FileExists(mainPath))
    if (std::string named = FindNamedDictionary(mainPath, ProgramDir()); !named.empty())
      mainPath = named;
  if (mainPath.empty() || userPath.empty()) {
    DictionaryPaths defaults = ResolveDictionaries();
    if (mainPath.empty()) mainPath = defaults.Main;
    if (userPath.empty()) userPath = defaults.User;
  }
  if (files.empty()) files.push_back("-");

  // The user dictionary has an engine of its own: a word the main dictionary holds is then
  // found without re-reading the user dictionary's header. The result is the same, since
  // each form the 's rule tries is looked up in both.
  EngineHandle main;
  EngineHandle user;
  int status = kExitError;
  if (OpenMainOrFail(main, mainPath) && OpenUserOrFail(user, userPath, true) >= 0) {
    Output out;
    Checker checker(main, user, listOnly, out);
    bool readAll = true;
    for (const std::string& f : files) {
      out.Flush();
      readAll = checker.CheckInput(f) && readAll;
    }
    out.Flush();
    status = !readAll ? kExitError : checker.FoundUnknown() ? kExitUnknown : kExitOk;
  }
  return status;
}

}  // namespace lexmoor
