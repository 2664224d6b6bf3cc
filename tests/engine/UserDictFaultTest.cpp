// Every change to a user dictionary, stopped at every changing file operation: by a failure
// (no space, an I/O error) or by a crash after which nothing more is written. Reopened
// afterwards, the file holds exactly the old words or exactly the new ones.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "dictionary/FileFaults.h"
#include "lexmoor/Dictionary.h"
#include "lexmoor/UserDict.h"
#include "user/UserJournal.h"

using namespace lexmoor;

namespace {

using Words = std::vector<std::string>;

const Words kOld = {"ALPHA", "BETA", "BETAS", "DELTA", "DON'T", "GAMMA", "ZETA"};

struct Operation {
  const char* Name;
  bool FileBefore;  // false: the change makes the file
  bool InPlace;     // the change edits the open file (rather than putting a new one there)
  Words New;        // the words afterwards
  std::function<void(CEngine*, int16_t, const std::string&)> Run;
};

StringList ListOf(const Words& words) {
  StringList list;
  for (const std::string& w : words) list.Add(w);
  return list;
}

const Operation kOperations[] = {
    {"addition",
     true,
     true,
     {"ALPHA", "BETA", "BETAS", "BETTER", "DELTA", "DON'T", "GAMMA", "ZETA"},
     [](CEngine* e, int16_t h, const std::string&) { AddUserWord(e, "better", h); }},
    {"bulk addition over a file",
     true,
     false,
     {"CAB", "CABS", "ZOO"},
     [](CEngine* e, int16_t, const std::string& path) {
       StringList words = ListOf({"zoo", "cabs", "cab"});
       CreateUserDict(e, path, words);
     }},
    {"bulk addition making the file",
     false,
     false,
     {"CAB", "CABS", "ZOO"},
     [](CEngine* e, int16_t, const std::string& path) {
       StringList words = ListOf({"zoo", "cabs", "cab"});
       CreateUserDict(e, path, words);
     }},
    {"reset",
     true,
     true,
     {},
     [](CEngine* e, int16_t h, const std::string&) { ResetUserDict(e, h); }},
    {"rewrite",
     true,
     true,
     {"BETA", "OMEGA", "ZETA"},
     [](CEngine* e, int16_t h, const std::string&) {
       RewriteUserDict(e, h, ListOf({"zeta", "omega", "beta"}));
     }},
};

struct Fault {
  const char* Name;
  FaultMode Mode;
  int Error;
};

const Fault kFaults[] = {{"no space", FaultMode::Fail, ENOSPC},
                         {"I/O error", FaultMode::Fail, EIO},
                         {"crash", FaultMode::Crash, 0}};

class UserDictFaults : public ::testing::Test {
 protected:
  void TearDown() override { ClearFileFaults(); }

  // The old dictionary, made by additions one at a time.
  void MakeOld() {
    CEngine* e = nullptr;
    CreateEngine(e);
    StringList none;
    int16_t h = CreateUserDict(e, path_, none);
    for (const std::string& w : kOld) AddUserWord(e, w, h);
    DestroyEngine(e);
    old_ = ReadBytes(path_);
  }

  void PutBack(bool fileBefore) {
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))
      std::filesystem::remove(entry.path());
    if (fileBefore) {
      ASSERT_TRUE(WriteBytes(path_, old_));
    }
  }

  // What a new run of the program finds, after its opening repaired what was left.
  void ExpectWhole(const Words& expected, const std::string& where) {
    EngineHandle e;
    int16_t h = OpenUserDict(e, path_);
    ASSERT_GE(h, 0) << where << ": " << e->LastError.Message;
    EXPECT_FALSE(std::filesystem::exists(JournalPath(path_))) << where;
    EXPECT_EQ(ListUserWords(e, h).Items(), expected) << where;
    for (const std::string& w : expected) EXPECT_TRUE(LookupWord(e, w)) << where << " " << w;
    for (const char* absent : {"BET", "ALPH", "CA", "OMEG", "AAA"})
      EXPECT_FALSE(LookupWord(e, absent)) << where << " " << absent;
  }

  Words ReopenedWords() {
    CEngine* e = nullptr;
    CreateEngine(e);
    int16_t h = OpenUserDict(e, path_);
    Words words = h >= 0 ? ListUserWords(e, h).Items() : Words{"(cannot open)"};
    DestroyEngine(e);
    return words;
  }

  // A new run of the program doing op from the state before it, the fault armed after n
  // changing operations. The caller destroys Engine.
  struct StoppedRun {
    CEngine* Engine = nullptr;
    int16_t Handle = -1;
    bool Struck = false;
  };
  StoppedRun RunStopped(const Operation& op, FaultMode mode, int64_t n, int error) {
    PutBack(op.FileBefore);
    StoppedRun run;
    CreateEngine(run.Engine);
    if (op.FileBefore) run.Handle = OpenUserDict(run.Engine, path_);
    SetFileFaults(mode, n, error);
    op.Run(run.Engine, run.Handle, path_);
    run.Struck = FaultStruck();
    return run;
  }

  TempDir dir_{"faults"};
  std::string path_ = dir_ / "CUSTOM.DCT";
  std::string old_;
};

TEST_F(UserDictFaults, EveryChangeIsWholeOrAbsentAtEveryStop) {
  MakeOld();
  for (const Operation& op : kOperations) {
    for (const Fault& fault : kFaults) {
      bool struck = true;
      for (int64_t n = 0; struck; ++n) {
        std::string where = std::string(op.Name) + ", " + fault.Name + " at " + std::to_string(n);
        auto [e, h, stopped] = RunStopped(op, fault.Mode, n, fault.Error);
        struck = stopped;
        ClearFileFaults();
        CError error = e->LastError;
        bool failed = fault.Mode == FaultMode::Fail && struck;
        // Every failure is said; a crashed run says nothing, as a killed one would not.
        EXPECT_EQ(error.What, failed ? CError::Kind::FileFailed : CError::Kind::None)
            << where << ": " << error.Message;
        // A failure is undone at once (but for a folder sync after the change was made): this
        // run already sees the old words.
        bool undone = failed && error.Message.find(", but ") == std::string::npos;
        if (op.InPlace && fault.Mode == FaultMode::Fail) {
          EXPECT_EQ(ListUserWords(e, h).Items(), undone ? kOld : op.New) << where;
        }
        DestroyEngine(e);

        bool made = std::filesystem::exists(path_);
        if (!op.FileBefore && !made) {
          // Creation stopped early leaves no file at all, nor a stray temporary one.
          if (fault.Mode == FaultMode::Fail) {
            EXPECT_TRUE(std::filesystem::is_empty(dir_.Path())) << where;
          }
          continue;
        }
        ASSERT_TRUE(made) << where;
        Words found = ReopenedWords();
        ExpectWhole(op.FileBefore && found == kOld ? kOld : op.New, where);
        if (!struck) {
          EXPECT_EQ(found, op.New) << where;
        }
      }
    }
  }
}

const struct {
  const char* Name;
  Unsynced Lost;
} kPowerCuts[] = {{"power cut", Unsynced::DataAndNames},
                  {"power cut keeping names", Unsynced::Data},
                  {"power cut keeping data", Unsynced::Names}};

// The power goes at every step of every change: what was never synced is gone. A change that
// came to its end (and so reported the words stored) survives whole; any other leaves the old
// words or the new.
TEST_F(UserDictFaults, EveryChangeIsWholeOrAbsentAfterAPowerCutAtEveryStep) {
  MakeOld();
  for (const Operation& op : kOperations) {
    for (const auto& cut : kPowerCuts) {
      bool struck = true;
      for (int64_t n = 0; struck; ++n) {
        std::string where = std::string(op.Name) + ", " + cut.Name + " at " + std::to_string(n);
        StoppedRun run = RunStopped(op, FaultMode::PowerCut, n, 0);
        struck = run.Struck;
        DestroyEngine(run.Engine);
        ASSERT_TRUE(CutPower(cut.Lost)) << where;
        if (!op.FileBefore && !std::filesystem::exists(path_)) {
          EXPECT_TRUE(struck) << where << ": a creation that came to its end is lost";
          continue;
        }
        Words found = ReopenedWords();
        ExpectWhole(op.FileBefore && found == kOld && struck ? kOld : op.New, where);
      }
    }
  }
}

// Two additions, the power cut during the second: the first, which was reported, stays.
TEST_F(UserDictFaults, APowerCutLosesNoAdditionReportedBeforeIt) {
  MakeOld();
  Words first = kOld, both = kOld;
  first.insert(first.begin() + 3, "BETTER");
  both.insert(both.begin() + 3, {"BETTER", "BETTOR"});
  bool struck = true;
  for (int64_t n = 0; struck; ++n) {
    std::string where = "power cut at " + std::to_string(n);
    PutBack(true);
    CEngine* e = nullptr;
    CreateEngine(e);
    int16_t h = OpenUserDict(e, path_);
    SetFileFaults(FaultMode::PowerCut, n, 0);
    AddUserWord(e, "better", h);
    bool firstReported = !FaultStruck();
    AddUserWord(e, "bettor", h);
    struck = FaultStruck();
    DestroyEngine(e);
    ASSERT_TRUE(CutPower(Unsynced::DataAndNames)) << where;
    Words found = ReopenedWords();
    if (!struck)
      ExpectWhole(both, where);
    else if (firstReported)
      ExpectWhole(found == both ? both : first, where);
    else
      ExpectWhole(found == kOld ? kOld : first, where);
  }
}

// A program that holds the file open when another one's change is cut short repairs it before
// it reads: the journal is found, the lock taken, the old bytes put back.
TEST_F(UserDictFaults, AReaderRepairsWhatACrashedWriterLeft) {
  MakeOld();
  EngineHandle reader;
  int16_t r = OpenUserDict(reader, path_);
  for (int64_t n = 3; n < 6; ++n) {
    ASSERT_TRUE(WriteBytes(path_, old_));
    CEngine* writer = nullptr;
    CreateEngine(writer);
    int16_t w = OpenUserDict(writer, path_);
    SetFileFaults(FaultMode::Crash, n, 0);  // after the journal, within the file's writes
    RewriteUserDict(writer, w, ListOf({"omega"}));
    ClearFileFaults();
    DestroyEngine(writer);
    EXPECT_TRUE(std::filesystem::exists(JournalPath(path_))) << n;
    EXPECT_EQ(ListUserWords(reader, r).Items(), kOld) << n;
    EXPECT_FALSE(std::filesystem::exists(JournalPath(path_))) << n;
    EXPECT_FALSE(LookupWord(reader, "omega")) << n;
  }
}

// A journal cut short, or one left for another file, is not acted on: the file stays. The
// incomplete one is removed (the file was never touched), the other one set aside.
TEST_F(UserDictFaults, IncompleteJournalsAreRemovedForeignOnesSetAside) {
  MakeOld();
  std::string journal = JournalPath(path_);
  CEngine* writer = nullptr;
  CreateEngine(writer);
  int16_t w = OpenUserDict(writer, path_);
  SetFileFaults(FaultMode::Crash, 4, 0);
  ResetUserDict(writer, w);
  ClearFileFaults();
  DestroyEngine(writer);
  std::string whole = ReadBytes(journal);
  ASSERT_FALSE(whole.empty());
  const struct {
    const char* Name;
    std::string Journal;
  } cases[] = {{"empty", ""},
               {"cut short", whole.substr(0, whole.size() - 1)},
               {"checksum wrong", whole.substr(0, whole.size() - 1) + "\x01"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteBytes(path_, old_));
    ASSERT_TRUE(WriteBytes(journal, c.Journal));
    EXPECT_EQ(ReopenedWords(), kOld) << c.Name;
    EXPECT_EQ(ReadBytes(path_), old_) << c.Name;
    EXPECT_FALSE(std::filesystem::exists(journal)) << c.Name;
  }
  // The whole journal, beside a file that replaced the one it was made for (kept alive
  // elsewhere, so that its inode cannot come back).
  std::filesystem::rename(path_, dir_ / "replaced");
  ASSERT_TRUE(WriteBytes(path_, old_));
  ASSERT_TRUE(WriteBytes(journal, whole));
  EXPECT_EQ(ReopenedWords(), kOld);
  EXPECT_FALSE(std::filesystem::exists(journal));
  EXPECT_EQ(ReadBytes(journal + ".stale"), whole);
}

}  // namespace
