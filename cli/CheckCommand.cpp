// lxm check: reports the words of documents that the dictionaries do not hold.
#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <memory>

#include "AcceptedWords.h"
#include "CheckOptions.h"
#include "CliSupport.h"
#include "DictionaryNames.h"
#include "FileCheck.h"
#include "FixMode.h"
#include "ReportFormat.h"
#include "SettingsPaths.h"
#include "TreeWalk.h"
#include "lexmoor/Cp1252.h"
#include "lexmoor/Dictionary.h"
#include "lexmoor/Suggestions.h"
#include "lexmoor/UserDict.h"

namespace lexmoor {

namespace {

// A check only reads: the user dictionary is opened read-only, and one that does not exist
// yet holds no words, so it is not made. False after writing the reason.
bool OpenUserForCheck(CEngine* engine, const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return true;
  if (OpenUserDictReadOnly(engine, path) >= 0) return true;
  Fail(path, S_ISREG(st.st_mode) ? "not a user dictionary" : "cannot open: not a regular file");
  return false;
}

// The accepted words for each folder: the --words files and the project lists that apply.
class FolderWords {
 public:
  explicit FolderWords(const CheckOptions& options) : project_(options.ProjectWords) {}
  bool ReadGiven(const std::vector<std::string>& files) {
    bool read = true;
    for (const std::string& f : files) read = ReadInto(given_, f) && read;
    return read;
  }
  // False when a project list cannot be read (after writing why); the rest still apply.
  const AcceptedWords& For(const std::string& file, bool& read) {
    if (!project_) return given_;
    std::string folder = file == "-" ? "" : file.substr(0, file.find_last_of('/') + 1);
    auto [at, added] = byFolder_.try_emplace(folder);
    if (added) {
      at->second = given_;
      for (const std::string& list : ProjectWordFiles(file))
        read = ReadInto(at->second, list) && read;
    }
    return at->second;
  }

 private:
  bool ReadInto(AcceptedWords& words, const std::string& file) {
    std::string error;
    if (words.Read(file, error)) return true;
    Fail(file, error);
    return false;
  }

  bool project_;
  AcceptedWords given_;
  std::map<std::string, AcceptedWords> byFolder_;
};

std::vector<std::string> BestOf(CEngine* engine, const std::string& word) {
  const StringList& best = SuggestBest(engine, word, 5);
  return std::vector<std::string>(best.Items().begin(), best.Items().end());
}

// Corrects what can be corrected in FILE; the findings left are the ones to report. False
// after writing why the file could not be rewritten.
bool FixFile(FixChooser& chooser, const std::string& file, ColumnUnit unit,
             std::vector<Finding>& found) {
  std::vector<Fix> fixes;
  std::vector<Finding> all = found;
  chooser.Choose(found, fixes);
  if (fixes.empty()) return true;
  std::string error;
  if (file == "-" || !ApplyFixes(file, fixes, error)) {
    found = std::move(all);
    return Fail(file, file == "-" ? "not fixed: standard input" : error), false;
  }
  std::fflush(stdout);
  for (const Fix& f : fixes)
    std::fprintf(stderr, "%s:%ld:%ld: fixed %s ==> %s\n", file.c_str(), f.Line,
                 ColumnIn(unit, f.Column, f.At), Cp1252ToUtf8(f.Word).c_str(),
                 Cp1252ToUtf8(f.Replacement).c_str());
  return true;
}

void WriteSummary(const std::vector<std::pair<std::string, size_t>>& counts) {
  size_t total = 0;
  for (const auto& [file, count] : counts) {
    std::fprintf(stderr, "%7zu %s\n", count, file.c_str());
    total += count;
  }
  std::fprintf(stderr, "%7zu unknown words in %zu files\n", total, counts.size());
}

}  // namespace

int CheckCommand(const Args& args) {
  CheckOptions options;
  int status = kExitError;
  if (!ParseCheckArgs(args, options, status)) return status;
  // --main may name a dictionary as -d does (english, en_GB).
  if (!options.MainPath.empty() && !FileExists(options.MainPath))
    if (std::string named = FindNamedDictionary(options.MainPath, ProgramDir()); !named.empty())
      options.MainPath = named;
  if (options.MainPath.empty() || options.UserPath.empty()) {
    DictionaryPaths defaults = ResolveDictionaries();
    if (options.MainPath.empty()) options.MainPath = defaults.Main;
    if (options.UserPath.empty()) options.UserPath = defaults.User;
  }

  // The user dictionary has an engine of its own: a word the main dictionary holds is then
  // found without re-reading the user dictionary's header. The result is the same, since
  // each form the 's rule tries is looked up in both.
  EngineHandle main;
  EngineHandle user;
  status = kExitError;
  FolderWords accepted(options);
  std::vector<std::string> files;
  if (OpenMainOrFail(main, options.MainPath) && OpenUserForCheck(user, options.UserPath) &&
      accepted.ReadGiven(options.WordFiles)) {
    bool allRead = ListInputs(options.Operands, options.Filter, files);
    bool unknown = false;
    Output out;
    FileChecker checker(main, user);
    FixChooser chooser(main);
    SuggestFn suggest = [&main](const std::string& word) { return BestOf(main, word); };
    std::vector<std::pair<std::string, size_t>> counts;
    for (const std::string& f : files) {
      out.Flush();
      std::vector<Finding> found;
      std::string error;
      const AcceptedWords& words = accepted.For(f, allRead);
      DocumentFormat format = FormatForPath(f == "-" ? "" : f, options.Mode);
      CheckResult result = checker.Check(f, format, words, found, error);
      if (result == CheckResult::Binary) {
        std::fflush(stdout);
        std::fprintf(stderr, "lxm: %s: skipped: binary file\n", f.c_str());
        continue;
      }
      if (options.Fix && result == CheckResult::Checked &&
          !FixFile(chooser, f, options.Columns, found))
        allRead = false;
      WriteFindings(out, options.Style, options.Columns, f, found, suggest);
      unknown = unknown || !found.empty();
      counts.emplace_back(f, found.size());
      if (result == CheckResult::Failed) allRead = false, Fail(f, error);
    }
    out.Flush();
    if (options.Summary) WriteSummary(counts);
    status = !allRead ? kExitError : unknown ? kExitUnknown : kExitOk;
  }
  return status;
}

}  // namespace lexmoor
