// What a killed writer's journal is to those who open the dictionary after it: a handle that
// cannot write reads the old words without touching anything; a journal that no longer fits
// the file (a backup copied over it, the file replaced) is set aside, never applied; a journal
// of the older format is still put back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "dictionary/FileFaults.h"
#include "lexmoor/Dictionary.h"
#include "lexmoor/UserDict.h"
#include "user/JournalFormat.h"
#include "user/UserJournal.h"

using namespace lexmoor;

namespace {

using Words = std::vector<std::string>;

const Words kOld = {"ALPHA", "BETA", "DELTA", "GAMMA"};

Words ListOf(CEngine* e, int16_t h) {
  return h < 0 ? Words{"(cannot open)"} : ListUserWords(e, h).Items();
}

bool HasNotice(const CEngine* e, const std::string& text) {
  for (const CError& n : e->Notices)
    if (n.Message.find(text) != std::string::npos) return true;
  return false;
}

class UserJournal : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineHandle e;
    StringList words;
    for (const std::string& w : kOld) words.Add(w);
    ASSERT_GE(CreateUserDict(e, path_, words), 0);
    old_ = ReadBytes(path_);
  }
  void TearDown() override { ClearFileFaults(); }

  // A rewrite killed after `at` changing operations (the journal takes four): within the
  // file's writes, the journal complete beside it.
  void KillWriter(int64_t at = 5) {
    ASSERT_TRUE(WriteBytes(path_, old_));
    EngineHandle e;
    int16_t h = OpenUserDict(e, path_);
    SetFileFaults(FaultMode::Crash, at, 0);
    StringList omega;
    omega.Add("omega");
    RewriteUserDict(e, h, omega);
    ClearFileFaults();
    ASSERT_TRUE(std::filesystem::exists(journal_));
    left_ = ReadBytes(path_);
    ASSERT_TRUE(left_ != old_) << at;
  }

  TempDir dir_{"journal"};
  std::string path_ = dir_ / "CUSTOM.DCT";
  std::string journal_ = JournalPath(path_);
  std::string old_, left_;
};

TEST_F(UserJournal, AReadOnlyHandleReadsTheOldWordsAndChangesNothing) {
  for (int64_t at : {5, 6, 7}) {
    KillWriter(at);
    EngineHandle reader;
    int16_t r = OpenUserDictReadOnly(reader, path_);
    ASSERT_GE(r, 0) << at << ": " << reader->LastError.Message;
    EXPECT_TRUE(reader->Notices.empty()) << at;
    EXPECT_EQ(ListOf(reader, r), kOld) << at;
    for (const std::string& w : kOld) EXPECT_TRUE(LookupWord(reader, w)) << at << " " << w;
    EXPECT_FALSE(LookupWord(reader, "omega")) << at;
    EXPECT_TRUE(ReadBytes(path_) == left_) << at;
    EXPECT_TRUE(std::filesystem::exists(journal_)) << at;
    AddUserWord(reader, "better", r);
    EXPECT_EQ(reader->LastError.What, CError::Kind::FileFailed) << at;
    EXPECT_TRUE(ReadBytes(path_) == left_) << at;
  }
}

// A repair only reads: it saves the words as they were before the change that was cut short.
TEST_F(UserJournal, ARepairSavesTheWordsBeforeAKilledChange) {
  KillWriter();
  EngineHandle e;
  std::string saved = dir_ / "SAVED.DCT";
  EXPECT_EQ(RepairUserDict(e, path_, saved, ExistingFile::Keep), 4) << e->LastError.Message;
  EXPECT_EQ(ListOf(e, OpenUserDict(e, saved)), kOld);
  EXPECT_TRUE(ReadBytes(path_) == left_);
  EXPECT_TRUE(std::filesystem::exists(journal_));
}

// Once a writer has put the old bytes back and changed the file, the reader sees the file.
TEST_F(UserJournal, AReadOnlyHandleLeavesTheOldWordsWhenTheJournalGoes) {
  KillWriter();
  EngineHandle reader;
  int16_t r = OpenUserDictReadOnly(reader, path_);
  ASSERT_EQ(ListOf(reader, r), kOld);
  {
    EngineHandle writer;
    AddUserWord(writer, "better", OpenUserDict(writer, path_));
    ASSERT_EQ(writer->LastError.What, CError::Kind::None) << writer->LastError.Message;
  }
  EXPECT_FALSE(std::filesystem::exists(journal_));
  EXPECT_EQ(ListOf(reader, r), (Words{"ALPHA", "BETA", "BETTER", "DELTA", "GAMMA"}));
}

TEST_F(UserJournal, AJournalThatDoesNotFitIsSetAsideNeverApplied) {
  std::string other;
  {
    EngineHandle e;
    StringList words;
    words.Add("zulu");
    CreateUserDict(e, dir_ / "OTHER.DCT", words);
    other = ReadBytes(dir_ / "OTHER.DCT");
  }
  const struct {
    const char* Name;
    bool SameInode;  // the file was written over in place (as cp does) rather than replaced
  } cases[] = {{"a backup copied over the file", true}, {"the file replaced", false}};
  for (const auto& c : cases) {
    for (bool writer : {false, true}) {
      std::string where = std::string(c.Name) + (writer ? ", writer" : ", reader");
      std::filesystem::remove(journal_);
      std::filesystem::remove(journal_ + ".stale");
      KillWriter();
      std::string journal = ReadBytes(journal_);
      // The inode is kept alive elsewhere, so the replacement cannot be given it again.
      if (!c.SameInode) std::filesystem::rename(path_, dir_ / "replaced");
      ASSERT_TRUE(WriteBytes(path_, other));
      EngineHandle e;
      int16_t h = writer ? OpenUserDict(e, path_) : OpenUserDictReadOnly(e, path_);
      EXPECT_TRUE(HasNotice(e, writer ? "; set aside as " : "; not used: ")) << where;
      EXPECT_EQ(ListOf(e, h), Words{"ZULU"}) << where;
      EXPECT_TRUE(ReadBytes(path_) == other) << where;
      EXPECT_EQ(std::filesystem::exists(journal_), !writer) << where;
      EXPECT_TRUE(ReadBytes(journal_ + ".stale") == (writer ? journal : "")) << where;
    }
  }
}

// Journals set aside earlier are kept: the next one takes the next free name.
TEST_F(UserJournal, AnEarlierStaleJournalIsKept) {
  ASSERT_TRUE(WriteBytes(journal_ + ".stale", "earlier"));
  KillWriter();
  std::filesystem::rename(path_, dir_ / "replaced");
  ASSERT_TRUE(WriteBytes(path_, old_));
  EngineHandle e;
  EXPECT_EQ(ListOf(e, OpenUserDict(e, path_)), kOld);
  EXPECT_EQ(ReadBytes(journal_ + ".stale"), "earlier");
  EXPECT_TRUE(std::filesystem::exists(journal_ + ".stale.2"));
}

// Version 1: magic, device, inode, length, count, stretches, checksum; nothing to tell a
// restored copy by, so it is put back as before.
std::string VersionOne(const Journal& j) {
  FileBytes out = {'L', 'X', 'M', 'J', 'R', 'N', 'L', '1'};
  auto put = [&out](uint64_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) out.push_back(static_cast<unsigned char>(v >> (8 * k)));
  };
  put(j.Device, 8), put(j.Inode, 8), put(j.Length, 8), put(j.Stretches.size(), 4);
  for (const JournalStretch& s : j.Stretches) {
    put(s.Offset, 8), put(s.Bytes.size(), 4);
    out.insert(out.end(), s.Bytes.begin(), s.Bytes.end());
  }
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : out) h = (h ^ c) * 1099511628211ull;
  put(h, 8);
  return std::string(out.begin(), out.end());
}

TEST_F(UserJournal, AJournalOfTheFirstVersionIsStillPutBack) {
  KillWriter();
  std::string bytes = ReadBytes(journal_);
  Journal j;
  ASSERT_TRUE(DecodeJournal(FileBytes(bytes.begin(), bytes.end()), j));
  ASSERT_TRUE(WriteBytes(journal_, VersionOne(j)));
  EngineHandle e;
  EXPECT_EQ(ListOf(e, OpenUserDict(e, path_)), kOld);
  EXPECT_TRUE(ReadBytes(path_) == old_);
  EXPECT_FALSE(std::filesystem::exists(journal_));
}

// A new dictionary made through a symbolic link replaces the file it points to; the link stays.
TEST_F(UserJournal, CreatingThroughASymlinkKeepsTheLink) {
  std::string link = dir_ / "link.dct";
  std::filesystem::create_symlink(path_, link);
  EngineHandle e;
  StringList words;
  words.Add("zulu");
  ASSERT_GE(CreateUserDict(e, link, words), 0) << e->LastError.Message;
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ListOf(e, OpenUserDict(e, path_)), Words{"ZULU"});
  EXPECT_EQ(JournalPath(link), journal_);
}

}  // namespace
