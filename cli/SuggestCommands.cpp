// lxm suggest | phonemes | soundkey | similarity: the suggestion engine and its pieces.
#include <algorithm>
#include <charconv>
#include <iostream>
#include <memory>

#include "CliSupport.h"
#include "OrderedWork.h"
#include "PipeArgs.h"
#include "Settings.h"
#include "SettingsPaths.h"
#include "lexmoor/Cp1252.h"
#include "lexmoor/Dictionary.h"
#include "lexmoor/Suggestions.h"
#include "lexmoor/Threads.h"
#include "lexmoor/UserDict.h"

namespace lexmoor {

namespace {

const std::string kSuggestUsage =
    "Usage: lxm suggest [--main DCT] [--user DCT] [--kind " + SuggestKindNames() +
    "] [--max N] WORD...\n"
    "       lxm suggest [OPTIONS] -\n"
    "Prints the suggestions for each WORD as \"WORD: S1, S2, ...\", best first (\"WORD:\" alone\n"
    "when there is none). With \"-\" the words come from standard input, one per line, and each\n"
    "line is answered as soon as it is read. Input is UTF-8 (a line that is not, Windows-1252);\n"
    "output is UTF-8.\n"
    "  --main DCT  main dictionary (default: the one the settings name, else the first of\n"
    "              US_LARGE.DCT, US_SMALL.DCT, BRITISH.DCT in lxm's dictionary folder, see\n"
    "              lxm dict list)\n"
    "  --user DCT  user dictionary, created when missing (default: CUSTOM.DCT in the\n"
    "              user dictionary directory)\n"
    "  --kind K    typo: likeness to common typing errors; sound: likeness of sound, by\n"
    "              English spelling rules whatever the dictionary's language; best: weighted\n"
    "              edits with the keyboard, accents and spellings of the dictionary's language\n"
    "              (English ones also by sound) (default: the kind the settings choose, else\n"
    "              typo)\n"
    "  --max N     at most N suggestions a word, 1 to 255 (default 10)\n";
constexpr const char* kPhonemesUsage =
    "Usage: lxm phonemes WORD...\n"
    "Prints the phoneme string of each WORD by the letter-to-sound rules, one a line, with the\n"
    "blank that ends every phoneme string.\n";
constexpr const char* kSoundKeyUsage =
    "Usage: lxm soundkey WORD...\n"
    "Prints the four-character sound key of each WORD (cut to 25 characters, in capitals) that\n"
    "prunes the suggestion walks: the first letter, then codes 1 to 7; 0 marks an empty place.\n";
constexpr const char* kSimilarityUsage =
    "Usage: lxm similarity CANDIDATE WORD\n"
    "Prints the likeness score, 0 to 100, of CANDIDATE to WORD (each cut to 30 characters).\n"
    "The texts are compared exactly as given, letter case included; suggestion requests compare\n"
    "capitals, so write them in capitals to see the score a request gives. The score is not\n"
    "symmetric.\n";

bool IsHelp(const std::string& a) {
  return a == "--help" || a == "-h";
}

bool IsOptionNamed(const std::string& a, const char* name) {
  size_t n = std::char_traits<char>::length(name);
  return a.compare(0, n, name) == 0 && (a.size() == n || a[n] == '=');
}

// The operands of a command without options, in cp1252; false with status set.
bool PlainOperands(const Args& args, const char* command, const char* usage, Args& words,
                   int& status) {
  ArgScanner scan(args);
  while (scan.Next()) {
    const std::string& a = scan.Current();
    if (IsHelp(a)) {
      std::fputs(usage, stdout);
      status = kExitOk;
      return false;
    }
    if (scan.IsOption()) return status = UsageError(command, "unknown option " + a), false;
    std::string word;
    if (!ArgToCp1252(a, word)) return status = Fail(a, "a character outside Windows-1252"), false;
    words.push_back(word);
  }
  if (words.empty()) return status = UsageError(command, "no WORD given"), false;
  return true;
}

struct SuggestOptions {
  std::string MainPath, UserPath;
  SuggestKind Kind = SuggestKind::Typo;
  bool KindGiven = false;
  // As many as the window offers without extra suggestions.
  int Maximum = MaxSuggestionsFor(false);
  Args Words;  // as given
};

// False with status set when the command should not go on.
bool ParseSuggestArgs(const Args& args, SuggestOptions& options, int& status) {
  ArgScanner scan(args);
  while (scan.Next()) {
    const std::string& a = scan.Current();
    std::string value;
    if (!scan.IsOption()) {
      options.Words.push_back(a);
    } else if (IsHelp(a)) {
      std::fputs(kSuggestUsage.c_str(), stdout);
      return status = kExitOk, false;
    } else if (IsOptionNamed(a, "--main")) {
      if (!scan.Value(options.MainPath))
        return status = UsageError("suggest", "--main needs a file"), false;
    } else if (IsOptionNamed(a, "--user")) {
      if (!scan.Value(options.UserPath))
        return status = UsageError("suggest", "--user needs a file"), false;
    } else if (IsOptionNamed(a, "--kind")) {
      if (!scan.Value(value) || !ParseSuggestKind(value, options.Kind))
        return status = UsageError("suggest", "--kind needs " + SuggestKindNames()), false;
      options.KindGiven = true;
    } else if (IsOptionNamed(a, "--max")) {
      const char* end = nullptr;
      bool read = scan.Value(value);
      if (read)
        end = std::from_chars(value.data(), value.data() + value.size(), options.Maximum).ptr;
      if (!read || end != value.data() + value.size() || options.Maximum < 1 ||
          options.Maximum > kMaxCandidates)
        return status = UsageError("suggest", "--max needs a number from 1 to 255"), false;
    } else {
      return status = UsageError("suggest", "unknown option " + a), false;
    }
  }
  if (options.Words.empty()) return status = UsageError("suggest", "no WORD given"), false;
  if (options.Words.size() > 1 && options.Words[0] == "-")
    return status = UsageError("suggest", "\"-\" must be the only WORD"), false;
  return true;
}

// "WORD: S1, S2, ...\n" in UTF-8; shown is the word as the input spelled it.
std::string Answer(CEngine* engine, const SuggestOptions& options, const std::string& shown,
                   const std::string& word) {
  std::string line = IsValidUtf8(shown) ? shown : Cp1252ToUtf8(shown);
  line += ":";
  const StringList& list = SuggestOfKind(engine, options.Kind, word, options.Maximum);
  for (int k = 0; k < list.Count(); ++k) {
    line += k == 0 ? " " : ", ";
    line += Cp1252ToUtf8(list[k]);
  }
  line += "\n";
  return line;
}

// An input line as the filter reads it, and its answer.
std::string AnswerLine(CEngine* engine, const SuggestOptions& options, std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return Answer(engine, options, line, DecodeToCp1252(line));
}

// Suggestion walks slow each other down through the caches they share: past four workers,
// one more cut a list's time by far less than it added to the CPU time spent.
constexpr int kMostSuggestionWorkers = 4;

// The lines of standard input answered on several CPUs, each worker with an engine of its own
// that shares the main dictionary of opened (left untouched through the run).
int RunSuggestionsInOrder(const CEngine* opened, const SuggestOptions& options, int workers) {
  Output out;
  OrderedWork work;
  work.Read = [](std::string& line) { return static_cast<bool>(std::getline(std::cin, line)); };
  work.NewAnswerer = [opened, &options]() -> Answerer {
    auto engine = std::make_shared<EngineHandle>();
    if (!OpenMainDictLike(engine->get(), opened) ||
        OpenUserDict(engine->get(), options.UserPath) < 0)
      return nullptr;
    return [engine, &options](const std::string& line) {
      return AnswerLine(engine->get(), options, line);
    };
  };
  work.Write = [&out](const std::string& answer, bool flush) {
    out.Add(answer);
    if (flush) out.Flush();
    return !std::ferror(stdout);
  };
  return RunInOrder(work, workers) ? kExitOk : kExitError;
}

int RunSuggestions(CEngine* engine, const SuggestOptions& options) {
  Output out;
  if (options.Words[0] != "-") {
    for (const std::string& a : options.Words) {
      std::string word;
      if (!ArgToCp1252(a, word)) return Fail(a, "a character outside Windows-1252");
      out.Add(Answer(engine, options, a, word));
    }
    return kExitOk;
  }
  // A filter: every line is answered, a character outside the code page read as '?'.
  std::ios::sync_with_stdio(false);
  if (int workers = std::min(UsableCpus(), kMostSuggestionWorkers); workers > 1)
    return RunSuggestionsInOrder(engine, options, workers);
  for (std::string line; std::getline(std::cin, line);) {
    out.Add(AnswerLine(engine, options, line));
    out.Flush();
  }
  return kExitOk;
}

}  // namespace

int SuggestCommand(const Args& args) {
  SuggestOptions options;
  int status = kExitOk;
  if (!ParseSuggestArgs(args, options, status)) return status;
  if (!options.KindGiven) options.Kind = SavedSuggestKind(ReadSettings());
  if (options.MainPath.empty() || options.UserPath.empty()) {
    DictionaryPaths defaults = ResolveDictionaries();
    if (options.MainPath.empty()) options.MainPath = defaults.Main;
    if (options.UserPath.empty()) options.UserPath = defaults.User;
  }
  EngineHandle engine;
  if (!OpenMainToCheck(engine, options.MainPath) ||
      OpenUserOrFail(engine, options.UserPath, true) < 0)
    return kExitError;
  return RunSuggestions(engine, options);
}

int PhonemesCommand(const Args& args) {
  Args words;
  int status = kExitOk;
  if (!PlainOperands(args, "phonemes", kPhonemesUsage, words, status)) return status;
  Output out;
  for (const std::string& w : words) out.Add(WordToPhonemes(w) + "\n");
  return kExitOk;
}

int SoundKeyCommand(const Args& args) {
  Args words;
  int status = kExitOk;
  if (!PlainOperands(args, "soundkey", kSoundKeyUsage, words, status)) return status;
  Output out;
  for (const std::string& w : words) {
    out.AddCp1252(SoundKeyText(w) + "\n");
  }
  return kExitOk;
}

int SimilarityCommand(const Args& args) {
  Args texts;
  int status = kExitOk;
  if (!PlainOperands(args, "similarity", kSimilarityUsage, texts, status)) return status;
  if (texts.size() != 2) return UsageError("similarity", "needs CANDIDATE and WORD");
  std::printf("%d\n", Similarity(texts[0], texts[1]));
  return kExitOk;
}

}  // namespace lexmoor
