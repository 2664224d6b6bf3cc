/*
 * Checks how files are opened in awkward conditions: a path that names something other than a
 * regular file is refused with a fixed message, and a process whose standard descriptors are
 * closed does not get a data file under one of their numbers. The second test works in a forked
 * child and reports through its exit status.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestFiles.h"
#include "lexmoor/RegularFile.h"
#include "lexmoor/StandardDescriptors.h"
#include "lexmoor/UserDict.h"

using namespace lexmoor;

namespace {

// A FIFO without a writer would block a plain open for ever; alarm turns that into a failure.
TEST(RegularFile, OnlyARegularFileOpensAndNothingWaits) {
  TempDir dir("regular");
  WriteBytes(dir / "file", "bytes");
  mkfifo((dir / "fifo").c_str(), 0600);
  struct Case {
    std::string path;
    const char* error;  // null: opens
  } cases[] = {
      {dir / "file", nullptr},
      {dir / "fifo", "cannot open: not a regular file"},
      {dir.Path().string(), "cannot open: not a regular file"},
      {"/dev/null", "cannot open: not a regular file"},
      {dir / "missing", "cannot open: No such file or directory"},
  };
  alarm(10);
  for (const Case& c : cases) {
    // A directory can be opened with O_RDONLY but gives EISDIR with O_RDWR, yet both must end in
    // the same message.
    for (int flags : {O_RDONLY, O_RDWR}) {
      std::string error;
      int fd = OpenRegularFile(c.path, flags, error);
      EXPECT_EQ(fd >= 0, c.error == nullptr) << c.path;
      if (fd >= 0) {
        // The caller must get a blocking descriptor, even if O_NONBLOCK was needed for the open
        // itself.
        EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
        close(fd);
      } else {
        EXPECT_EQ(error, c.error) << c.path;
      }
    }
  }
  std::string bytes, error;
  EXPECT_TRUE(ReadRegularFile(dir / "file", bytes, error));
  EXPECT_EQ(bytes, "bytes");
  EXPECT_FALSE(ReadRegularFile(dir / "fifo", bytes, error));
  EngineHandle engine;
  EXPECT_LT(OpenUserDictReadOnly(engine, dir / "fifo"), 0);
  EXPECT_LT(OpenUserDict(engine, dir / "fifo"), 0);
  // Left pending, the alarm would kill a later test in this process.
  alarm(0);
}

bool IsDevNull(int fd) {
  struct stat st {
  }, null{};
  return fstat(fd, &st) == 0 && stat("/dev/null", &null) == 0 && S_ISCHR(st.st_mode) &&
         st.st_rdev == null.st_rdev;
}

TEST(StandardDescriptors, ClosedOnesGetDevNullAndFilesStayAbove) {
  TempDir dir("descriptors");
  WriteBytes(dir / "file", "bytes");
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(1);
    std::string error;
    int fd = OpenRegularFile(dir / "file", O_RDONLY, error);  // even without the routine
    // A plain open takes the lowest free number, here 1, and anything printed would then land in
    // the file.
    bool above = fd > 2 && fcntl(1, F_GETFD) == -1;
    close(0), close(2);
    bool opened = KeepStandardDescriptorsOpen() && IsDevNull(0) && IsDevNull(1) && IsDevNull(2);
    // _exit skips the exit handlers and the buffered output inherited from the parent.
    _exit(above && opened ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
