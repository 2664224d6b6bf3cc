// lxm after a writer was killed in the middle of a change (at a chosen write, by a preloaded
// shim), and on a dictionary it may only read: readers go on, nothing is lost.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "LxmRunner.h"

using namespace lexmoor;

namespace {

const char kOldWords[] = "qalpha qbeta qgamma qdelta";
const char kOldList[] = "QALPHA\nQBETA\nQDELTA\nQGAMMA\n";

class UserJournalCli : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RunLxm(dir_, "user add " + Quote(path_) + " " + kOldWords).status, 0);
    old_ = ReadBytes(path_);
    WriteBytes(text_, "qalpha qbeta qzulu\n");
  }

  // `lxm user add` of one word through name, killed just after its at-th positioned write:
  // the first writes the journal, the second the dictionary's one changed stretch.
  void KillAdd(const std::string& name, int at) {
    ASSERT_TRUE(WriteBytes(path_, old_));
    std::string shim = "ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD=" + Quote(KILL_SHIM) +
                       " LXM_TEST_KILL_AT_WRITE=" + std::to_string(at);
    RunLxmAs(dir_, "user add " + Quote(name) + " qzulu", {.before = shim});
    ASSERT_TRUE(std::filesystem::exists(journal_)) << at;
  }

  TempDir dir_{"journal-cli"};
  std::string path_ = dir_ / "U.DCT";
  std::string journal_ = path_ + "-journal";
  std::string text_ = dir_ / "t.txt";
  std::string old_;
};

TEST_F(UserJournalCli, CheckReadsTheOldWordsAfterAKilledWriter) {
  for (int at : {1, 2}) {
    KillAdd(path_, at);
    std::string left = ReadBytes(path_);
    LxmResult check = RunLxm(dir_, "check --user " + Quote(path_) + " " + Quote(text_));
    EXPECT_EQ(check.status, 1) << at << ": " << check.err;
    EXPECT_EQ(check.err, "") << at;
    EXPECT_EQ(check.out, text_ + ":1:14: qzulu\n") << at;
    EXPECT_TRUE(ReadBytes(path_) == left) << at << ": a check changed the file";
    LxmResult list = RunLxm(dir_, "user list " + Quote(path_));
    EXPECT_EQ(list.out, kOldList) << at;
    EXPECT_FALSE(std::filesystem::exists(journal_)) << at;
  }
}

// The journal lies beside the file, whichever name the writer used.
TEST_F(UserJournalCli, AJournalLeftThroughASymlinkIsSeenThroughTheRealName) {
  std::string link = dir_ / "link.dct";
  std::filesystem::create_symlink(path_, link);
  KillAdd(link, 2);
  EXPECT_FALSE(std::filesystem::exists(link + "-journal"));
  ASSERT_EQ(RunLxm(dir_, "user add " + Quote(path_) + " qxa qxb").status, 0);
  LxmResult list = RunLxm(dir_, "user list " + Quote(link));
  EXPECT_EQ(list.out, "QALPHA\nQBETA\nQDELTA\nQGAMMA\nQXA\nQXB\n");
  EXPECT_EQ(list.err, "");
}

// cp keeps the inode: the journal is not the restored file's and must not be applied to it.
TEST_F(UserJournalCli, ABackupCopiedOverTheFileIsNotRolledBackOver) {
  std::string backup = dir_ / "backup.dct";
  ASSERT_EQ(RunLxm(dir_, "user add " + Quote(backup) + " qone qtwo qthree").status, 0);
  KillAdd(path_, 2);
  ASSERT_EQ(std::system(("cp " + Quote(backup) + " " + Quote(path_)).c_str()), 0);
  LxmResult check = RunLxm(dir_, "check --user " + Quote(path_) + " " + Quote(text_));
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.err.find("; not used: "), std::string::npos) << check.err;
  LxmResult list = RunLxm(dir_, "user list " + Quote(path_));
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(list.out, "QONE\nQTHREE\nQTWO\n");
  EXPECT_NE(list.err.find("; set aside as "), std::string::npos) << list.err;
  EXPECT_TRUE(ReadBytes(path_) == ReadBytes(backup));
  EXPECT_FALSE(std::filesystem::exists(journal_));
  EXPECT_TRUE(std::filesystem::exists(journal_ + ".stale"));
  EXPECT_EQ(RunLxm(dir_, "dict info " + Quote(path_)).status, 0);
}

// What runs lxm as a user who may not write a 0444 file: root may write any file.
std::string Unprivileged() {
  if (geteuid() != 0) return "";
  return "setpriv --reuid=65534 --regid=65534 --clear-groups";
}

// Every reader works on a dictionary the user may only read, also with a killed writer's
// journal beside it; adding says why it cannot.
TEST_F(UserJournalCli, AReadOnlyDictionaryServesEveryReader) {
  if (geteuid() == 0 && std::system("setpriv --version >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "no setpriv to drop root's rights";
  std::filesystem::permissions(dir_.Path(), std::filesystem::perms::all);
  std::string u = Quote(path_);
  const struct {
    const char* Name;
    std::string Args, Input;
    int Status;
    std::string Out;
  } readers[] = {
      {"user list", "user list " + u, "", 0, kOldList},
      {"check", "check --user " + u + " " + Quote(text_), "", 1, text_ + ":1:14: qzulu\n"},
      {"pipe", "-a -p " + u, "qalpha\n", 0, ""},
      {"suggest", "suggest --user " + u + " qalpho", "", 0, ""},
  };
  for (bool killed : {false, true}) {
    if (killed) KillAdd(path_, 2);
    std::string left = ReadBytes(path_);
    ASSERT_EQ(chmod(path_.c_str(), 0444), 0);
    for (const auto& r : readers) {
      std::string where = std::string(r.Name) + (killed ? ", journal left" : "");
      LxmResult run = RunLxmAs(dir_, r.Args, {.input = r.Input, .before = Unprivileged()});
      EXPECT_EQ(run.status, r.Status) << where << ": " << run.err;
      EXPECT_EQ(run.err, "") << where;
      if (!r.Out.empty()) {
        EXPECT_EQ(run.out, r.Out) << where;
      }
    }
    LxmResult pipe =
        RunLxmAs(dir_, "-a -p " + u, {.input = "qalpha\n*qzulu\n", .before = Unprivileged()});
    EXPECT_NE(pipe.out.find("\n*\n"), std::string::npos) << pipe.out;
    EXPECT_EQ(pipe.err, "lxm: " + path_ + ": cannot write: Permission denied\n");
    LxmResult add = RunLxmAs(dir_, "user add " + u + " qzulu", {.before = Unprivileged()});
    EXPECT_EQ(add.status, 2);
    EXPECT_EQ(add.err, "lxm: " + path_ + ": cannot write: Permission denied\n");
    EXPECT_TRUE(ReadBytes(path_) == left) << killed;
    ASSERT_EQ(chmod(path_.c_str(), 0644), 0);
  }
}

}  // namespace
