// lxm user add | list | reset: editing a user dictionary as the spell-check component does.
#include <array>

#include "CliSupport.h"
#include "lexmoor/CharTables.h"
#include "lexmoor/Dictionary.h"
#include "lexmoor/UserDict.h"

namespace lexmoor {

namespace {

constexpr const char* kAddUsage =
    "Usage: lxm user add USERDCT WORD...\n"
    "Adds the words to the user dictionary, creating it first when it does not exist.\n"
    "A word is refused when it is longer than 25 characters or has a character outside the\n"
    "dictionary alphabet.\n";
constexpr const char* kListUsage =
    "Usage: lxm user list USERDCT\n"
    "Prints the words of two or more letters of the user dictionary, sorted, in capitals.\n";
constexpr const char* kResetUsage =
    "Usage: lxm user reset USERDCT\n"
    "Empties the user dictionary in place (creating it when it does not exist).\n";

constexpr const char* kFileNeeded = "a user dictionary file is needed";
constexpr size_t kLongestUserWord = 25;

bool InAlphabet(const std::string& word) {
  static const auto table = [] {
    std::array<bool, 256> t{};
    for (int p = 0; p < 64; ++p) t[Alphabet[p]] = true;
    return t;
  }();
  for (char c : word)
    if (!table[UpCaseChar(static_cast<unsigned char>(c))]) return false;
  return true;
}

// The engine refuses, silently, a word that would take entry numbers to 64000.
bool IsFull(CEngine* engine, const std::string& word) {
  RefreshHeaders(engine);
  return engine->Blocks && engine->Blocks->EntriesUsed + static_cast<int64_t>(word.size()) >= 64000;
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
      if (!ArgToCp1252(arg, word) || word.empty() || !InAlphabet(word)) {
        result = Fail(arg, "not added: only letters of the dictionary alphabet are stored");
      } else if (word.size() > kLongestUserWord) {
        result = Fail(arg, "not added: longer than 25 characters");
      } else if (IsFull(engine, word)) {
        result = Fail(arg, "not added: " + path + " is full");
      } else {
        AddUserWord(engine, word, handle);
      }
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
    return kExitOk;
  });
}

}  // namespace lexmoor
