// A damaged user dictionary's readable words, saved to a new file: the damaged one is only read.
#include <cerrno>

#include "dictionary/DictFile.h"
#include "lexmoor/UserDict.h"
#include "user/UserDamage.h"
#include "user/UserJournal.h"

namespace lexmoor {

int RepairUserDict(CEngine* Engine, const std::string& From, const std::string& To,
                   ExistingFile Existing) {
  CError& error = Engine->LastError;
  error = CError{};
  DictFileOwner file(OpenDictFile(From, FileAccess::ReadOnly));
  if (!file) {
    SetFileError(error, From, "cannot open");
    return -1;
  }
  // Only read: a change a crashed writer left half made is read as it was before it.
  file->WriteRefusal = EBADF;
  NoticeList unsaid;
  FileBytes bytes;
  if (!RecoverJournal(file.get(), From, error, unsaid) ||
      !ReadFileBytes(file.get(), From, bytes, error))
    return -1;
  std::vector<std::string> words;
  // A file that never was a dictionary may still show a header: nothing there to save.
  CDictDamage damage = CheckUserBytes(bytes);
  bool foreign = damage.What == CDictDamage::Kind::NotADictionary;
  if (!ReadableUserWords(bytes, words) || (foreign && words.empty())) {
    error = CError{CError::Kind::FileFailed, 0, From,
                   foreign ? damage.Reason : "not a user dictionary"};
    return -1;
  }
  if (Existing == ExistingFile::Keep && PathExists(To)) {
    error = CError{CError::Kind::FileFailed, EEXIST, To, "exists already"};
    return -1;
  }
  StringList kept;
  for (const std::string& w : words) kept.Add(w);
  if (CreateUserDict(Engine, To, kept) < 0) return -1;
  return kept.Count();
}

}  // namespace lexmoor
