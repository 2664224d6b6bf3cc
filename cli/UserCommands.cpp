// lxm user add | list | reset: editing a user dictionary as the spell-check component does;
// lxm user repair: saving what a damaged one still holds.
#include <sys/stat.h>

#include <cerrno>

#include "CliSupport.h"
#include "lexmoor/UserDict.h"

namespace lexmoor {

namespace {

constexpr const char* kAddUsage =
    "Usage: lxm user add USERDCT WORD...\n"
    "Adds the words to the user dictionary, creating it first when it does not exist.\n"
    "A word is refused when it is longer than 25 characters, has a character outside the\n"
    "dictionary alphabet or is no word: a letter first, hyphens only between letters and\n"
    "apostrophes only after one.\n";
constexpr const char* kListUsage =
    "Usage: lxm user list USERDCT\n"
    "Prints the words of two or more letters of the user dictionary, sorted, in capitals.\n";
constexpr const char* kResetUsage =
    "Usage: lxm user reset USERDCT\n"
    "Empties the user dictionary in place (creating it when it does not exist).\n";
constexpr const char* kRepairUsage =
    "Usage: lxm user repair USERDCT [-o OUT] [--force]\n"
    "Writes every word that can still be read from a damaged (or sound) user dictionary to a\n"
    "new user dictionary, and says how many it kept. USERDCT itself is only read; once OUT\n"
    "holds what you expect, move it over USERDCT.\n"
    "Only links a sound dictionary could hold are followed, so no word appears that was never\n"
    "added; words behind a damaged part are lost.\n"
    "  -o OUT   the file to write (default USERDCT.repaired); never USERDCT itself\n"
    "  --force  replace OUT when it exists\n";

constexpr const char* kFileNeeded = "a user dictionary file is needed";

// Why the word is not stored, or empty when it can be.
std::string Refusal(CEngine* engine, int16_t handle, const std::string& path,
                    const std::string& word) {
  switch (WordRefusal why = CheckUserWord(engine, word, handle)) {
    case WordRefusal::None:
      return {};
    case WordRefusal::Full:
      return path + " is full";
    default:
      return RefusalReason(why);
  }
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// Runs body with the dictionary open; the exit status.
template <typename Body>
int WithUserDict(const std::string& path, bool create, Body body) {
  EngineHandle engine;
  int16_t handle = OpenUserOrFail(engine, path, create);
  return handle >= 0 ? body(engine.get(), handle) : kExitError;
}

}  // namespace

int UserAddCommand(const Args& args) {
  std::string path;
  Args words;
  int status = kExitOk;
  if (!FileOperands(args, "user add", kAddUsage, kFileNeeded, path, &words, status)) return status;
  if (words.empty()) return UsageError("user add", "no word to add");
  return WithUserDict(path, true, [&](CEngine* engine, int16_t handle) {
    int result = kExitOk;
    for (const std::string& arg : words) {
      std::string word;
      std::string refusal = RefusalReason(WordRefusal::OutsideAlphabet);
      if (ArgToCp1252(arg, word) && !word.empty()) refusal = Refusal(engine, handle, path, word);
      if (!refusal.empty()) {
        result = Fail(arg, "not added: " + refusal);
        continue;
      }
      AddUserWord(engine, word, handle);
      const CError& error = engine->LastError;
      if (error.What == CError::Kind::FileFailed) return Fail(path, error.Message);
      if (error.What == CError::Kind::WordRefused)
        result = Fail(arg, "not added: " + error.Message);
    }
    return result;
  });
}

int UserListCommand(const Args& args) {
  std::string path;
  Args rest;
  int status = kExitOk;
  if (!FileOperands(args, "user list", kListUsage, kFileNeeded, path, &rest, status)) return status;
  if (!rest.empty()) return UsageError("user list", "too many files");
  return WithUserDict(path, false, [&](CEngine* engine, int16_t handle) {
    Output out;
    for (const std::string& w : ListUserWords(engine, handle).Items()) {
      out.AddCp1252(w);
      out.Add("\n");
    }
    return kExitOk;
  });
}

int UserResetCommand(const Args& args) {
  std::string path;
  Args rest;
  int status = kExitOk;
  if (!FileOperands(args, "user reset", kResetUsage, kFileNeeded, path, &rest, status))
    return status;
  if (!rest.empty()) return UsageError("user reset", "too many files");
  return WithUserDict(path, true, [&](CEngine* engine, int16_t handle) {
    ResetUserDict(engine, handle);
    const CError& error = engine->LastError;
    return error.What == CError::Kind::None ? kExitOk : Fail(path, error.Message);
  });
}

int UserRepairCommand(const Args& args) {
  std::string path, out;
  ExistingFile existing = ExistingFile::Keep;
  ArgScanner scan(args);
  while (scan.Next()) {
    const std::string& a = scan.Current();
    if (!scan.IsOption() && path.empty()) {
      path = a;
    } else if (!scan.IsOption()) {
      return UsageError("user repair", "too many files");
    } else if (a == "--help" || a == "-h") {
      std::fputs(kRepairUsage, stdout);
      return kExitOk;
    } else if (a == "-o" || a.rfind("--output", 0) == 0) {
      if (!scan.Value(out) || out.empty()) return UsageError("user repair", "-o needs a file");
    } else if (a == "--force") {
      existing = ExistingFile::Replace;
    } else {
      return UsageError("user repair", "unknown option " + a);
    }
  }
  if (path.empty()) return UsageError("user repair", kFileNeeded);
  if (out.empty()) out = path + ".repaired";
  if (out == path || SameFile(out, path))
    return Fail(out, "is the dictionary being repaired; it is never written");
  EngineHandle engine;
  int kept = RepairUserDict(engine, path, out, existing);
  if (kept < 0) {
    const CError& error = engine->LastError;
    if (error.SystemError == EEXIST) return Fail(out, "exists already (--force replaces it)");
    return Fail(error.FileName.empty() ? path : error.FileName, error.Message);
  }
  std::printf("%s: %d words kept from %s\n", out.c_str(), kept, path.c_str());
  return kExitOk;
}

}  // namespace lexmoor
