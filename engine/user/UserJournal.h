// Changes to a user dictionary, all or nothing across a crash, in the file itself (other
// programs keep it open): a rollback journal. Before the file is touched, the original bytes
// of every stretch that will change, and the file's length, go to FILE-journal beside it,
// which is synced; then the file is changed and synced, and the journal removed. A journal
// found complete (its checksum right) means a change was cut short: putting its bytes back
// gives the old file. An incomplete one means the file was never touched. The journal lies
// beside the file a path resolves to, and says which file and which contents it was made
// for: one that does not fit is set aside, never applied. See doc/user-dictionary-safety.md.
#pragma once

#include <string>
#include <vector>

#include "dictionary/DictFile.h"
#include "lexmoor/Engine.h"
#include "user/UserTree.h"

namespace lexmoor {

// FILE-journal, FILE being DictPath with its symbolic links resolved.
std::string JournalPath(const std::string& DictPath);
// Things a person should know that stopped nothing (a journal set aside), for Notices.
using NoticeList = std::vector<CError>;

// The whole file, read; false with Error set.
bool ReadFileBytes(CDictFile* File, const std::string& DictPath, FileBytes& Bytes, CError& Error);

// Makes the file, whose bytes are Before, hold After. Call with the file locked. False,
// with Error set, when it could not: the file then holds Before again, or, when even that
// could not be written, a journal beside it restores Before at the next opening.
bool CommitBytes(CDictFile* File, const std::string& DictPath, const FileBytes& Before,
                 const FileBytes& After, CError& Error);

// Puts back what a journal left by a cut-short change holds, removes one that is incomplete,
// and sets aside (FILE-journal.stale) one made for another file or for other contents of this
// one, saying so in Notices. Call with the file locked; false, with Error set, when a journal
// was found and could not be dealt with.
bool RecoverJournalLocked(CDictFile* File, const std::string& DictPath, CError& Error,
                          NoticeList& Notices);
// The same for a reader: only when a journal is there does it take the lock (which waits for
// a live writer to finish) and recover. Lookups, one per word, look at most every 50 ms: a
// crash's leavings then live no longer than a live writer's change does. A file that cannot
// be written (File->WriteRefusal) is left as it is: its reads are served the old contents
// the journal gives (File->View) for as long as the journal is there.
enum class JournalLook { Always, Lookup };
bool RecoverJournal(CDictFile* File, const std::string& DictPath, CError& Error,
                    NoticeList& Notices, JournalLook Look = JournalLook::Always);

// Sets Error to a failure of the file, with errno's reason after what.
void SetFileError(CError& Error, const std::string& DictPath, const std::string& What);

}  // namespace lexmoor
