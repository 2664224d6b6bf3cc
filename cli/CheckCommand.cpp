// lxm check: reports the words of documents that the dictionaries do not hold.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include "AcceptedWords.h"
#include "CheckOptions.h"
#include "CliSupport.h"
#include "DictionaryNames.h"
#include "FileCheck.h"
#include "FixMode.h"
#include "OrderedWork.h"
#include "ReportFormat.h"
#include "SettingsPaths.h"
#include "TreeWalk.h"
#include "lexmoor/Cp1252.h"
#include "lexmoor/Dictionary.h"
#include "lexmoor/FileReplace.h"
#include "lexmoor/RegularFile.h"
#include "lexmoor/Suggestions.h"
#include "lexmoor/Threads.h"
#include "lexmoor/UserDict.h"

namespace lexmoor {

namespace {

// A check only reads: the user dictionary is opened read-only, and one that does not exist
// yet holds no words, so it is not made. False after writing the reason when report is set.
bool OpenUserForCheck(CEngine* engine, const std::string& path, bool report = true) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return true;
  bool opened = OpenUserDictReadOnly(engine, path) >= 0;
  if (report) SayNotices(engine);
  if (opened) return true;
  if (report)
    Fail(path, S_ISREG(st.st_mode) ? "not a user dictionary" : "cannot open: not a regular file");
  return false;
}

// The accepted words for each folder: the --words files and the project lists that apply.
class FolderWords {
 public:
  explicit FolderWords(const CheckOptions& options) : project_(options.ProjectWords) {}
  bool ReadGiven(const std::vector<std::string>& files) {
    Transcript said;
    bool read = true;
    for (const std::string& f : files) read = ReadInto(given_, f, said) && read;
    Output().Play(said);
    return read;
  }
  // Read false when a project list cannot be read (why is in said); the rest still apply.
  // What is returned stays put while this lives.
  const AcceptedWords& For(const std::string& file, bool& read, Transcript& said) {
    if (!project_) return given_;
    std::string folder = file == "-" ? "" : file.substr(0, file.find_last_of('/') + 1);
    auto [at, added] = byFolder_.try_emplace(folder);
    if (added) {
      at->second = given_;
      for (const std::string& list : ProjectWordFiles(file))
        read = ReadInto(at->second, list, said) && read;
    }
    return at->second;
  }

 private:
  bool ReadInto(AcceptedWords& words, const std::string& file, Transcript& said) {
    std::string error;
    if (words.Read(file, error)) return true;
    said.AddError(FailLine(file, error));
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

// Corrects what can be corrected in FILE, or with --dry-run shows how as a diff; the findings
// left are the ones to report. False when the file could not be rewritten (why is written to
// out).
bool FixFile(FixChooser& chooser, const std::string& file, const CheckOptions& options,
             std::vector<Finding>& found, Output& out) {
  // Standard input can be neither counted with the files nor rewritten.
  if (file == "-" && !found.empty()) {
    out.AddError(FailLine(file, "not fixed: standard input"));
    return false;
  }
  std::vector<Fix> fixes = chooser.Choose(found);
  if (fixes.empty()) return true;
  std::string bytes, fixed, error;
  if (ReadRegularFile(file, bytes, error) && !ApplyFixes(bytes, fixes, fixed))
    error = "not fixed: the file changed while it was checked";
  if (error.empty() && fixes.empty()) return true;
  if (error.empty() && options.DryRun) {
    out.Add(UnifiedDiff(file, bytes, fixed));
    return true;
  }
  // The file a link points to is the one rewritten; the link stays.
  if (!error.empty() || !ReplaceFile(file, fixed, error)) {
    out.AddError(FailLine(file, error));
    return false;
  }
  for (auto f = fixes.rbegin(); f != fixes.rend(); ++f) {
    found.erase(found.begin() + static_cast<long>(f->Finding));
  }
  for (const Fix& f : fixes)
    out.AddError(file + ":" + std::to_string(f.Line) + ":" +
                 std::to_string(ColumnIn(options.Columns, f.Column, f.At)) + ": fixed " +
                 Cp1252ToUtf8(f.Word) + " ==> " + Cp1252ToUtf8(f.Replacement) + "\n");
  return true;
}

// The words of every file to be fixed, counted before any is: a word is a typo only if it
// stands once in them all.
WordCounts CountWords(const std::vector<std::string>& files) {
  WordCounts counts;
  for (const std::string& f : files) {
    std::string bytes, error;
    if (f != "-" && ReadRegularFile(f, bytes, error)) counts.CountText(bytes);
  }
  return counts;
}

void WriteSummary(const std::vector<std::pair<std::string, size_t>>& counts) {
  size_t total = 0;
  for (const auto& [file, count] : counts) {
    std::fprintf(stderr, "%7zu %s\n", count, file.c_str());
    total += count;
  }
  std::fprintf(stderr, "%7zu unknown words in %zu files\n", total, counts.size());
}

// A file to check, with what applies to it; Before is written ahead of its report.
struct FileJob {
  std::string File;
  const AcceptedWords* Words = nullptr;
  Transcript Before;
};

// What checking one file gave: its report, written once every file before it is written.
struct FileOutcome {
  size_t Job = 0;
  Transcript Said;
  bool Counted = false;  // checked, binary files are not
  size_t Unknown = 0;
  bool Failed = false;
};

// Checks whole files, one after another: one on each thread, since a check remembers the
// answers of its dictionaries.
class FileWorker {
 public:
  FileWorker(const CheckOptions& options, const WordCounts& counts, CEngine* main, CEngine* user)
      : options_(options), main_(main), checker_(main, user), chooser_(main, counts) {}

  // Checks a file, its report written in done.Said.
  FileOutcome Check(const FileJob& job, size_t index) {
    FileOutcome done;
    Output out(&done.Said);
    CheckInto(job, index, out, done);
    return done;
  }
  // Checks a file, its report written through out.
  FileOutcome Check(const FileJob& job, size_t index, Output& out) {
    FileOutcome done;
    CheckInto(job, index, out, done);
    return done;
  }

 private:
  void CheckInto(const FileJob& job, size_t index, Output& out, FileOutcome& done) {
    done.Job = index;
    const std::string& f = job.File;
    SuggestFn suggest = [this](const std::string& word) { return BestOf(main_, word); };
    auto write = [&](const std::vector<Finding>& found) {
      WriteFindings(out, options_.Style, options_.Columns, f, found, suggest, options_.Severity);
      done.Unknown += found.size();
    };
    // Findings are written as they come, but suggestions wait for the end of a stretch, and
    // fixes are chosen from all the findings of the file.
    ScannedFn scanned = [&](std::vector<Finding>& found, bool stretchEnded) {
      if (!stretchEnded && NeedsSuggestions(options_.Style)) return;
      write(found);
      found.clear();
    };
    std::vector<Finding> found;
    std::string error;
    ReadAs how = ReadAsForPath(f == "-" ? "" : f, options_.Mode);
    CheckResult result =
        checker_.Check(f, how, *job.Words, found, error, options_.Fix ? nullptr : &scanned);
    if (result == CheckResult::Binary) {
      out.AddError("lxm: " + f + ": skipped: binary file\n");
      return;
    }
    if (options_.Fix && result == CheckResult::Checked &&
        !FixFile(chooser_, f, options_, found, out))
      done.Failed = true;
    if (options_.DryRun) {
      done.Unknown += found.size();  // the diff is the report
    } else {
      write(found);
    }
    done.Counted = true;
    if (result == CheckResult::Failed) {
      done.Failed = true;
      out.AddError(FailLine(f, error));  // after the blocks written so far, as ever
    }
    out.Flush();
  }

  const CheckOptions& options_;
  CEngine* main_;
  FileChecker checker_;
  FixChooser chooser_;
};

// A worker on a thread of its own: dictionaries of its own, opened as the first were, the
// main one sharing the first's copy in memory.
struct ThreadWorker {
  EngineHandle Main, User;
  std::unique_ptr<FileWorker> Worker;

  bool Open(const CheckOptions& options, const WordCounts& counts, const CEngine* firstMain) {
    if (!OpenMainDictLike(Main, firstMain) || !OpenUserForCheck(User, options.UserPath, false))
      return false;
    Worker = std::make_unique<FileWorker>(options, counts, Main, User);
    return true;
  }
};

// Standard input is read once: with a second "-", the one checked first must read it.
bool ReadsInputTwice(const std::vector<FileJob>& jobs) {
  return std::count_if(jobs.begin(), jobs.end(), [](const FileJob& j) { return j.File == "-"; }) >
         1;
}

// The files checked over the CPUs this process may use, their reports written in order.
class TreeCheck {
 public:
  TreeCheck(const CheckOptions& options, const WordCounts& counts, std::vector<FileJob>& jobs)
      : options_(options), words_(counts), jobs_(jobs) {}

  // Checks every job; main and user are the dictionaries opened first, for the first worker.
  void Run(CEngine* main, CEngine* user) {
    int workers = static_cast<int>(std::min(
        {static_cast<size_t>(std::min(UsableCpus(), kMostWorkers)), jobs_.size(), WorthWorkers()}));
    if (workers > 1 && !ReadsInputTwice(jobs_) && RunInOrder(Work(main), workers)) return;
    // One thread, or threads that could not start: the rest on this one, written as they are
    // found.
    FileWorker worker(options_, words_, main, user);
    for (size_t k = written_; k < jobs_.size(); ++k) {
      out_.Play(jobs_[k].Before);
      Count(worker.Check(jobs_[k], k, out_));
    }
  }

  // A worker shares the main dictionary but opens the user dictionary and caches of its
  // own: one for each few megabytes of files keeps that small beside the work it takes.
  size_t WorthWorkers() const {
    constexpr off_t kBytesAWorker = off_t{4} << 20;
    off_t bytes = 0;
    for (const FileJob& job : jobs_) {
      struct stat st;
      if (job.File != "-" && stat(job.File.c_str(), &st) == 0) bytes += st.st_size;
    }
    return static_cast<size_t>(1 + bytes / kBytesAWorker);
  }

  bool AllRead() const { return allRead_; }
  bool Unknown() const { return unknown_; }
  const std::vector<std::pair<std::string, size_t>>& Counts() const { return counts_; }

 private:
  OrderedWorkOf<size_t, FileOutcome> Work(const CEngine* main) {
    OrderedWorkOf<size_t, FileOutcome> work;
    work.Read = [this, next = size_t{0}](size_t& job) mutable {
      job = next++;
      return job < jobs_.size();
    };
    work.NewAnswerer = [this, main]() -> AnswererOf<size_t, FileOutcome> {
      auto own = std::make_shared<ThreadWorker>();
      if (!own->Open(options_, words_, main)) return nullptr;
      return [this, own](size_t job) { return own->Worker->Check(jobs_[job], job); };
    };
    work.Write = [this](const FileOutcome& done, bool) {
      Write(done);
      return true;
    };
    return work;
  }

  void Write(const FileOutcome& done) {
    out_.Play(jobs_[done.Job].Before);
    out_.Play(done.Said);
    Count(done);
  }

  void Count(const FileOutcome& done) {
    if (done.Counted) counts_.emplace_back(jobs_[done.Job].File, done.Unknown);
    unknown_ = unknown_ || done.Unknown > 0;
    allRead_ = allRead_ && !done.Failed;
    written_ = done.Job + 1;
  }

  const CheckOptions& options_;
  const WordCounts& words_;
  std::vector<FileJob>& jobs_;
  Output out_;
  size_t written_ = 0;  // jobs whose reports are out
  bool allRead_ = true, unknown_ = false;
  std::vector<std::pair<std::string, size_t>> counts_;
};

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
  FolderWords accepted(options);
  if (!OpenMainToCheck(main, options.MainPath) || !OpenUserForCheck(user, options.UserPath) ||
      !accepted.ReadGiven(options.WordFiles))
    return kExitError;
  std::vector<std::string> files;
  bool allRead = ListInputs(options.Operands, options.Filter, files);
  std::vector<FileJob> jobs(files.size());
  for (size_t k = 0; k < files.size(); ++k) {
    jobs[k].File = files[k];
    jobs[k].Words = &accepted.For(files[k], allRead, jobs[k].Before);
  }
  WordCounts counts = options.Fix ? CountWords(files) : WordCounts();
  TreeCheck check(options, counts, jobs);
  check.Run(main, user);
  std::fflush(stdout);
  if (options.Summary) WriteSummary(check.Counts());
  if (!allRead || !check.AllRead()) return kExitError;
  return check.Unknown() ? kExitUnknown : kExitOk;
}

}  // namespace lexmoor
