// Files that are not what a command expects: a FIFO or a device named as a dictionary or a
// word list, a file a rewrite would have to part from its other names, a folder nobody may
// list in a tree.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "LxmRunner.h"

using namespace lexmoor;

namespace {

namespace fs = std::filesystem;

class FileKinds : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(dir_ / "words.txt", "cat\ndog\n");
    ASSERT_EQ(Run("dict build -o " + Main() + " " + Quote(dir_ / "words.txt")).status, 0);
    ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0666), 0);
  }
  LxmResult Run(const std::string& args, const std::string& input = "") {
    return RunLxmAs(dir_, args, {input, "", -1, 20});
  }
  std::string Main() const { return Quote(dir_ / "MAIN.DCT"); }
  std::string User() const { return Quote(dir_ / "USER.DCT"); }
  TempDir dir_{"kinds"};
};

// Opening a FIFO nobody writes would wait for ever; a device would give endless bytes.
TEST_F(FileKinds, AFifoOrDeviceAsDictionaryOrWordListIsRefusedAtOnce) {
  for (std::string odd : {dir_ / "fifo", std::string("/dev/zero")}) {
    const std::string q = Quote(odd);
    const std::string cases[] = {
        "check --main " + q + " --user " + User() + " -",
        "check --main " + Main() + " --user " + q + " -",
        "check --main " + Main() + " --user " + User() + " --words " + q + " -",
        "dict info " + q,
        "dict words " + q,
        "user list " + q,
        "user add " + q + " word",
        "suggest --main " + q + " --user " + User() + " word",
        "-a -d " + q + " -p " + User(),
        "-a -d " + Main() + " -p " + q,
    };
    for (const std::string& args : cases) {
      LxmResult r = Run(args, "cat\n");
      EXPECT_EQ(r.status, 2) << args;
      EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << args << ": " << r.err;
    }
  }
  // A project word list, and the language server's dictionary setting.
  fs::create_directory(dir_ / "project");
  ASSERT_EQ(mkfifo((dir_ / "project/.lexmoor-words").c_str(), 0666), 0);
  WriteBytes(dir_ / "project/a.txt", "cat\n");
  LxmResult r =
      Run("check --main " + Main() + " --user " + User() + " " + Quote(dir_ / "project/a.txt"));
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
  auto framed = [](const std::string& body) {
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  };
  r = Run("lsp --main " + Main() + " --user " + User(),
          framed(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":)"
                 R"({"initializationOptions":{"dictionary":")" +
                 dir_ / "fifo" + R"("}}})") +
              framed(R"({"jsonrpc":"2.0","id":2,"method":"shutdown"})") +
              framed(R"({"jsonrpc":"2.0","method":"exit"})"));
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("cannot open the dictionary"), std::string::npos) << r.out;
}

// A rewrite by rename would leave the other name with the old text.
TEST_F(FileKinds, AFileWithOtherHardLinksIsNotRewritten) {
  const std::string text = dir_ / "text.txt", other = dir_ / "other.txt";
  WriteBytes(text, "The dgo\n");
  ASSERT_EQ(link(text.c_str(), other.c_str()), 0);
  LxmResult r = Run("check --fix --main " + Main() + " --user " + User() + " " + Quote(text));
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("has 2 hard links"), std::string::npos) << r.err;
  r = Run("-c -d " + Main() + " -p " + User() + " " + Quote(text));
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("cannot be saved: has 2 hard links"), std::string::npos) << r.err;
  EXPECT_EQ(ReadBytes(text), "The dgo\n");
  struct stat st {};
  stat(other.c_str(), &st);
  EXPECT_EQ(st.st_nlink, 2u);
  for (const auto& entry : fs::directory_iterator(dir_.Path()))
    EXPECT_EQ(entry.path().filename().string().find(".lxm-"), std::string::npos);
}

// One folder nobody may list is said, the rest is checked, and the status tells at the end;
// with git listing the tree as without.
TEST_F(FileKinds, AnUnreadableFolderIsSaidAndTheWalkGoesOn) {
  fs::create_directories(dir_ / "tree/closed/inner");
  fs::create_directories(dir_ / "tree/open");
  WriteBytes(dir_ / "tree/closed/inner/a.txt", "zzq\n");
  WriteBytes(dir_ / "tree/open/b.txt", "dgo\n");
  WriteBytes(dir_ / "tree/c.txt", "cat qqz\n");
  for (bool git : {false, true}) {
    SCOPED_TRACE(git ? "git" : "walk");
    if (git && std::system(("git init -q " + Quote(dir_ / "tree")).c_str()) != 0)
      GTEST_SKIP() << "no git";
    // nobody must own what git lists, or git calls the tree unsafe.
    if (RunningAsRoot())
      std::system(("chown -R " + std::to_string(kNobody) + " " + Quote(dir_.Path())).c_str());
    chmod(dir_.Path().c_str(), 0777);
    chmod((dir_ / "tree/closed").c_str(), 0);
    LxmResult r;
    int ran = RunUnprivileged([&] {
      if (access((dir_ / "tree/closed").c_str(), R_OK) == 0) return 3;  // listable anyway
      r = Run("check --main " + Main() + " --user " + Quote(dir_ / "user.dct") + " " +
              Quote(dir_ / "tree"));
      WriteBytes(dir_ / "result", std::to_string(r.status) + "\n" + r.out + "\n" + r.err);
      return 0;
    });
    chmod((dir_ / "tree/closed").c_str(), 0755);
    if (ran == 3) GTEST_SKIP() << "the folder can be listed anyway";
    ASSERT_EQ(ran, 0);
    const std::string result = ReadBytes(dir_ / "result");
    EXPECT_EQ(result.substr(0, 2), "2\n") << result;
    EXPECT_NE(result.find("open/b.txt:1:1: dgo"), std::string::npos) << result;
    EXPECT_NE(result.find("tree/c.txt:1:5: qqz"), std::string::npos) << result;
    EXPECT_NE(result.find("closed"), std::string::npos) << result;
    EXPECT_NE(result.find("Permission denied"), std::string::npos) << result;
  }
}

}  // namespace
