#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include "TestFiles.h"
#include "lexmoor/FileReplace.h"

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

}  // namespace
