#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <thread>

#include "TestFiles.h"
#include "core/TempFiles.h"
#include "lexmoor/Engine.h"
#include "lexmoor/FileReplace.h"
#include "lexmoor/StringList.h"
#include "lexmoor/UserDict.h"

using namespace lexmoor;

namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

size_t EntriesIn(const fs::path& dir) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(FileReplace, NewTextTakesTheOldFilesPlaceAndPermissions) {
  TempDir dir("replace");
  const std::string path = dir / "a.txt";
  ASSERT_TRUE(WriteBytes(path, "old"));
  chmod(path.c_str(), 0600);
  std::string error;
  ASSERT_TRUE(ReplaceFile(path, "new text", error, dir / "a.bak")) << error;
  EXPECT_EQ(ReadBytes(path), "new text");
  EXPECT_EQ(ReadBytes(dir / "a.bak"), "old");
  EXPECT_EQ(ModeOf(path), 0600u);
  EXPECT_EQ(EntriesIn(dir.Path()), 2u);  // no temporary left
}

// A write the disk cannot hold leaves the old file and the older backup as they were.
TEST(FileReplace, AFailedWriteKeepsTheOldFileAndBackup) {
  TempDir dir("replace");
  const std::string path = dir / "a.txt";
  ASSERT_TRUE(WriteBytes(path, "old"));
  ASSERT_TRUE(WriteBytes(dir / "a.bak", "older"));
  std::string error;
  {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{}, limited{};
    getrlimit(RLIMIT_FSIZE, &old);
    limited = old;
    limited.rlim_cur = 4;
    setrlimit(RLIMIT_FSIZE, &limited);
    EXPECT_FALSE(ReplaceFile(path, "a text longer than four bytes", error, dir / "a.bak"));
    setrlimit(RLIMIT_FSIZE, &old);
  }
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(ReadBytes(dir / "a.bak"), "older");
  EXPECT_EQ(EntriesIn(dir.Path()), 2u);
}

TEST(FileReplace, NoFolderIsAReasonNotACrash) {
  TempDir dir("replace");
  std::string error;
  EXPECT_FALSE(ReplaceFile(dir / "missing/a.txt", "text", error));
  EXPECT_NE(error.find("cannot create a file beside it"), std::string::npos) << error;
}

// Rename needs only the folder's permission; a replacement must not do more than a write in
// place could, nor hand the file to its writer, nor part hard links. The folder is open to
// everyone, so only the file's own state stands in the way.
TEST(FileReplace, RefusesWhatAWriteInPlaceCouldNotDo) {
  struct Case {
    const char* name;
    bool rootOnly;  // needs a file of another user
    std::function<void(const std::string&)> make;
    const char* reason;
  } cases[] = {
      {"read-only file", false,
       [](const std::string& p) {
         WriteBytes(p, "old");
         if (RunningAsRoot()) chown(p.c_str(), kNobody, kNobody);
         chmod(p.c_str(), 0444);
       },
       "not writable: Permission denied"},
      {"another's file it may read", true,
       [](const std::string& p) {
         WriteBytes(p, "old");
         chmod(p.c_str(), 0644);
       },
       "not writable: Permission denied"},
      {"another's file it may write", true,
       [](const std::string& p) {
         WriteBytes(p, "old");
         chmod(p.c_str(), 0666);
       },
       "cannot keep its owner and group"},
      {"hard link", false,
       [](const std::string& p) {
         WriteBytes(p, "old");
         if (RunningAsRoot()) chown(p.c_str(), kNobody, kNobody);
         link(p.c_str(), (p + ".other").c_str());
       },
       "has 2 hard links"},
      {"FIFO", false, [](const std::string& p) { mkfifo(p.c_str(), 0666); }, "not a regular file"},
      {"folder", false, [](const std::string& p) { mkdir(p.c_str(), 0777); }, "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.rootOnly && !RunningAsRoot()) continue;
    TempDir dir("replace");
    chmod(dir.Path().c_str(), 0777);
    const std::string path = dir / "a.txt";
    c.make(path);
    struct stat before {};
    lstat(path.c_str(), &before);
    size_t entries = EntriesIn(dir.Path());
    int refused = RunUnprivileged([&] {
      std::string error, checked;
      bool refusedRight = !CanReplaceFile(path, checked) && !ReplaceFile(path, "new", error) &&
                          error.find(c.reason) != std::string::npos && checked == error;
      if (!refusedRight) std::fprintf(stderr, "%s / %s\n", error.c_str(), checked.c_str());
      return refusedRight ? 0 : 1;
    });
    ASSERT_NE(refused, -1) << "cannot drop privileges";
    EXPECT_EQ(refused, 0);
    struct stat after {};
    lstat(path.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    if (S_ISREG(after.st_mode)) {
      EXPECT_EQ(ReadBytes(path), "old");
    }
    EXPECT_EQ(EntriesIn(dir.Path()), entries);
  }
}

TEST(FileReplace, KeepsOwnerGroupAndModeOfAnothersFile) {
  if (!RunningAsRoot()) GTEST_SKIP() << "only root can give a file to another user";
  TempDir dir("replace");
  const std::string path = dir / "a.txt";
  WriteBytes(path, "old");
  chown(path.c_str(), kNobody, kNobody);
  chmod(path.c_str(), 0640);
  std::string error;
  ASSERT_TRUE(ReplaceFile(path, "new", error)) << error;
  struct stat st {};
  stat(path.c_str(), &st);
  EXPECT_EQ(st.st_uid, kNobody);
  EXPECT_EQ(st.st_gid, kNobody);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(FileReplace, ALinkStaysAndItsFileIsReplaced) {
  TempDir dir("replace");
  fs::create_directory(dir / "real");
  WriteBytes(dir / "real/a.txt", "old");
  fs::create_symlink("real/a.txt", dir / "link.txt");
  std::string error;
  ASSERT_TRUE(ReplaceFile(dir / "link.txt", "new", error)) << error;
  EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
  EXPECT_EQ(ReadBytes(dir / "real/a.txt"), "new");
  EXPECT_EQ(EntriesIn(dir.Path()), 2u);
  EXPECT_EQ(EntriesIn(dir / "real"), 1u);
}

void MakeOld(const std::string& path) {
  timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 24 * 3600, 0}};
  utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// Only what a dead writer of ours can have left goes: our pattern exactly, one name, this
// user's, untouched for a while and locked by no one.
TEST(FileReplace, StaleTemporariesGoAndNothingElse) {
  TempDir dir("stale");
  const std::string legacyStart = "Our preamble\x1A";
  struct Case {
    const char* name;
    const char* bytes;
    bool old, removed;
  } cases[] = {
      {".a.txt.lxm-Ab12Cd", "half", true, true},
      {".b.txt.lxm-Zz0099", "", true, true},
      {".a.txt.lxm-Ab12Ce", "being written", false, false},
      {".a.txt.lxm-Ab12C", "", true, false},
      {".a.txt.lxm-Ab1_Cd", "", true, false},
      {"a.txt.lxm-Ab12Cg", "", true, false},
      {".CUSTOM.DCT.Ab12Cd", "", true, true},
      {".CUSTOM.DCT.Ab12Ce", "Our preamble\x1A and the rest", true, true},
      {".CUSTOM.DCT.Ab12Cf", "Our pre", true, true},
      {".CUSTOM.DCT.Ab12Cg", "another program's", true, false},
      {".OTHER.DCT.Ab12Cd", "", true, false},
      {".CUSTOM.DCT.lxm-Ab12Ch", "locked", true, false},
      {".CUSTOM.DCT.lxm-Ab12Ci", "two names", true, false},
      {".CUSTOM.DCT.lxm-Ab12Cj", "another user's", true, false},
  };
  for (const Case& c : cases) {
    WriteBytes(dir / c.name, c.bytes);
    if (c.old) MakeOld(dir / c.name);
  }
  fs::create_symlink(dir / ".a.txt.lxm-Ab12Cd", dir / ".a.txt.lxm-Link00");
  MakeOld(dir / ".a.txt.lxm-Link00");
  int held = open((dir / ".CUSTOM.DCT.lxm-Ab12Ch").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  link((dir / ".CUSTOM.DCT.lxm-Ab12Ci").c_str(), (dir / "kept").c_str());
  bool otherUser =
      RunningAsRoot() && chown((dir / ".CUSTOM.DCT.lxm-Ab12Cj").c_str(), kNobody, kNobody) == 0;
  RemoveStaleTemps(dir / "CUSTOM.DCT", legacyStart);
  close(held);
  for (const Case& c : cases) {
    if (std::string(c.name) == ".CUSTOM.DCT.lxm-Ab12Cj" && !otherUser) continue;
    EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
  }
  EXPECT_TRUE(fs::is_symlink(dir / ".a.txt.lxm-Link00"));
  // Without a legacy start, only the tagged names are ours.
  WriteBytes(dir / ".CUSTOM.DCT.Ab12Cd", "");
  MakeOld(dir / ".CUSTOM.DCT.Ab12Cd");
  RemoveStaleTemps(dir / "CUSTOM.DCT");
  EXPECT_TRUE(fs::exists(dir / ".CUSTOM.DCT.Ab12Cd"));
}

// The callers sweep: a replacement its folder, a creation of a user dictionary also the
// temporaries earlier versions named after it.
TEST(FileReplace, ReplacingAndCreatingSweepWhatDeadWritersLeft) {
  TempDir dir("stale");
  StringList none;
  ASSERT_GE(CreateUserDict(EngineHandle(), dir / "first.dct", none), 0);
  const std::string fresh = ReadBytes(dir / "first.dct");
  WriteBytes(dir / ".CUSTOM.DCT.Qw12Er", fresh.substr(0, 40));
  WriteBytes(dir / ".notes.txt.lxm-Qw12Er", "half a fix");
  MakeOld(dir / ".CUSTOM.DCT.Qw12Er");
  MakeOld(dir / ".notes.txt.lxm-Qw12Er");
  std::string error;
  ASSERT_TRUE(ReplaceFile(dir / "notes.txt", "text", error)) << error;
  EXPECT_FALSE(fs::exists(dir / ".notes.txt.lxm-Qw12Er"));
  EXPECT_TRUE(fs::exists(dir / ".CUSTOM.DCT.Qw12Er"));
  ASSERT_GE(CreateUserDict(EngineHandle(), dir / "CUSTOM.DCT", none), 0);
  EXPECT_FALSE(fs::exists(dir / ".CUSTOM.DCT.Qw12Er"));
  EXPECT_EQ(EntriesIn(dir.Path()), 3u);
}

// A terminating signal during a long write removes the temporary before the process ends.
TEST(FileReplace, ASignalMidWriteLeavesNoTemporary) {
  TempDir dir("signal");
  const std::string path = dir / "big.txt";
  WriteBytes(path, "old");
  for (int attempt = 0; attempt < 5; ++attempt) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      RemoveTempFilesOnSignals();
      std::string error;
      _exit(ReplaceFile(path, std::string(64 << 20, 'x'), error) ? 0 : 1);
    }
    bool sent = false;
    for (int wait = 0; wait < 20000 && !sent; ++wait) {
      for (const auto& entry : fs::directory_iterator(dir.Path()))
        if (entry.path().filename().string().rfind(".big.txt.lxm-", 0) == 0)
          sent = kill(pid, SIGTERM) == 0;
      if (!sent) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFSIGNALED(status)) {  // it was done before the signal came
      WriteBytes(path, "old");
      continue;
    }
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
    return;
  }
  GTEST_SKIP() << "every write was done before the signal came";
}

}  // namespace
