#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "DictionaryNames.h"
#include "Settings.h"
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
  std::string dir = ExecutableDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  EXPECT_TRUE(fs::exists(dir + "settings_tests"));
}

// Installed, the dictionaries are in PREFIX/share/lexmoor; built, beside the executable.
TEST_F(SettingsPaths, ProgramDirIsTheSharedDataFolderWhenInstalled) {
  std::string bin = (root_ / "bin").string() + "/";
  fs::create_directories(bin);
  EXPECT_EQ(ProgramDir(bin), bin);
  fs::create_directories(root_ / "share/lexmoor");
  EXPECT_EQ(ProgramDir(bin), (root_ / "share/lexmoor").string() + "/");
  EXPECT_EQ(ProgramDir(""), "");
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
  // Installed, never into the package's folder, even for a user who may write there.
  fs::create_directories(root_ / "share/lexmoor");
  EXPECT_EQ(DefaultUserDictDir((root_ / "share/lexmoor").string() + "/"), data);
}

// The names editors pass (-d english, Emacs's dictionary names, locales) find the files
// beside the program, in -d, --main and the settings alike.
TEST_F(SettingsPaths, DictionaryNamesOtherProgramsUse) {
  Touch(prog_ + "US_LARGE.DCT");
  Touch(prog_ + "british.dct");
  struct Case {
    std::string name, file;
  } cases[] = {
      {"english", "US_LARGE.DCT"},
      {"american", "US_LARGE.DCT"},
      {"en", "US_LARGE.DCT"},
      {"en_US", "US_LARGE.DCT"},
      {"EN_us", "US_LARGE.DCT"},
      {"US_LARGE", "US_LARGE.DCT"},
      {"us_large.dct", "US_LARGE.DCT"},
      {"british", "british.dct"},
      {"en_GB", "british.dct"},
      {"BRITISH.DCT", "british.dct"},
      {"deutsch", ""},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindNamedDictionary(c.name, prog_), c.file.empty() ? "" : prog_ + c.file) << c.name;
  EXPECT_EQ(FindNamedDictionary("/any/path.dct", prog_), "/any/path.dct");

  Settings settings;
  settings.MainDictName = "en_GB";
  settings.UserDictDir = prog_;
  EXPECT_EQ(ResolveDictionaries(settings, prog_).Main, prog_ + "british.dct");
}

}  // namespace
