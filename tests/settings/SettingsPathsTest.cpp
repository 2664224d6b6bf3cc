#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "SettingsPaths.h"
#include "TestFiles.h"

using namespace lexmoor;

namespace fs = std::filesystem;

namespace {

class SettingsPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root_ / "prog");
    fs::create_directories(root_ / "user");
    prog_ = (root_ / "prog").string() + "/";
    setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
  }
  void Touch(const std::string& path) { std::ofstream(path) << "x"; }
  TempDir temp_{"paths"};
  fs::path root_ = temp_.Path();
  std::string prog_;
};

TEST_F(SettingsPaths, XdgLocationsWithFallbacks) {
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(SettingsFilePath(), "/cfg/lexmoor/LXM.INI");
  setenv("XDG_CONFIG_HOME", "", 1);
  setenv("HOME", "/home/u", 1);
  EXPECT_EQ(SettingsFilePath(), "/home/u/.config/lexmoor/LXM.INI");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(UserDataDir(), "/home/u/.local/share/lexmoor/");
  std::string dir = ProgramDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  EXPECT_TRUE(fs::exists(dir + "settings_tests"));
}

TEST_F(SettingsPaths, MainDictionarySearchOrderIgnoresCase) {
  EXPECT_EQ(FindMainDictName(prog_), "US_LARGE.DCT");
  Touch(prog_ + "british.dct");
  EXPECT_EQ(FindMainDictName(prog_), "british.dct");
  Touch(prog_ + "US_SMALL.DCT");
  EXPECT_EQ(FindMainDictName(prog_), "US_SMALL.DCT");
  fs::create_directory(prog_ + "US_LARGE.DCT");  // a directory is no dictionary
  EXPECT_EQ(FindMainDictName(prog_), "US_SMALL.DCT");
}

TEST_F(SettingsPaths, UnwritableProgramDirSendsTheUserDictionaryToTheDataDir) {
  EXPECT_EQ(DefaultUserDictDir(prog_), prog_);
  std::string data = (root_ / "data").string() + "/lexmoor/";
  EXPECT_EQ(DefaultUserDictDir((root_ / "missing").string() + "/"), data);
  EXPECT_TRUE(fs::is_directory(data));
}

}  // namespace
