// LXM.INI as the window and lxm both read it: ReadSettings then ResolveDictionaries, the two
// calls each of them makes. What the window writes back must give the same again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include "IniFile.h"
#include "Settings.h"
#include "SettingsPaths.h"
#include "TestFiles.h"

using namespace lexmoor;

namespace fs = std::filesystem;

namespace {

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root_ / "prog");
    fs::create_directories(root_ / "user");
    fs::create_directories(long_);
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    for (const std::string& name :
         {std::string("US_SMALL.DCT"), std::string("BRITISH.DCT"), longMain_, cutMain_})
      Touch(prog_ + name);
    for (const std::string& dir : {user_, long_, cut_}) Touch(dir + "CUSTOM.DCT");
    Touch(user_ + "myCUSTOM.DCT");
  }
  static void Touch(const std::string& path) { ASSERT_TRUE(WriteBytes(path, "x")) << path; }
  std::string Path() const { return SettingsFilePath(); }
  void WriteIni(const std::string& text) {
    fs::create_directories(fs::path(Path()).parent_path());
    ASSERT_TRUE(WriteBytes(Path(), text));
  }

  TempDir temp_{"settings"};
  fs::path root_ = temp_.Path();
  std::string prog_ = (root_ / "prog").string() + "/";
  std::string user_ = (root_ / "user").string() + "/";
  // A directory whose first 128 characters name another directory that holds CUSTOM.DCT.
  std::string long_ = (root_ / std::string(150, 'u')).string() + "/";
  std::string cut_ = long_.substr(0, 128);
  // A main dictionary whose name cut to 128 characters is another dictionary.
  std::string longMain_ = std::string(140, 'M') + ".DCT";
  std::string cutMain_ = longMain_.substr(0, 128);
};

struct Row {
  const char* name;
  std::string ini;
  std::string main;  // name in the program's directory
  std::string user;  // full path
  int maxSuggestions;
  int kind;
};

// The lines of text other than those of the thirteen keys, which a write must keep as they are.
std::vector<std::string> ForeignLines(const std::string& text) {
  static const std::set<std::string> ours = {
      "Top",       "Left",      "Width",     "Height",          "FitToWindow",
      "Columns",   "Main",      "User",      "ExtraSuggestion", "SuggestionType",
      "DefultExt", "CustomExt", "MakeBackup"};
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!ours.count(line.substr(0, line.find('=')))) lines.push_back(line);
  return lines;
}

TEST_F(SettingsFile, SameFileGivesTheWindowAndLxmTheSameDictionaries) {
  ASSERT_GT(long_.size(), 128u);
  const std::string top = "[POSITION]\nTop=10\n";
  const std::string keys = "[DICTIONARY]\nMain=BRITISH.DCT\nUser=" + user_ + "\n";
  const std::string defaultUser = prog_ + "CUSTOM.DCT";
  const Row rows[] = {
      {"no file", "", "US_SMALL.DCT", defaultUser, 10, 0},
      {"defaults", top, "US_SMALL.DCT", defaultUser, 10, 0},
      {"no Top: nothing read", keys, "US_SMALL.DCT", defaultUser, 10, 0},
      {"garbled Top: nothing read", "[POSITION]\nTop=x\n" + keys, "US_SMALL.DCT", defaultUser, 10,
       0},
      {"window at -1 keeps its settings", "[POSITION]\nTop=-1\n" + keys, "BRITISH.DCT",
       user_ + "CUSTOM.DCT", 10, 0},
      {"named main present", top + "[DICTIONARY]\nMain=BRITISH.DCT\n", "BRITISH.DCT", defaultUser,
       10, 0},
      {"named main missing", top + "[DICTIONARY]\nMain=NONE.DCT\n", "US_SMALL.DCT", defaultUser, 10,
       0},
      {"main name longer than 128", top + "[DICTIONARY]\nMain=" + longMain_ + "\n", longMain_,
       defaultUser, 10, 0},
      {"user directory longer than 128", top + "[DICTIONARY]\nUser=" + long_ + "\n", "US_SMALL.DCT",
       long_ + "CUSTOM.DCT", 10, 0},
      {"user directory without CUSTOM.DCT",
       top + "[DICTIONARY]\nUser=" + (root_ / "nowhere").string() + "/\n", "US_SMALL.DCT",
       defaultUser, 10, 0},
      {"user directory without closing slash",
       top + "[DICTIONARY]\nUser=" + user_.substr(0, user_.size() - 1) + "\n", "US_SMALL.DCT",
       defaultUser, 10, 0},
      {"user joined as written", top + "[DICTIONARY]\nUser=" + user_ + "my\n", "US_SMALL.DCT",
       user_ + "myCUSTOM.DCT", 10, 0},
      {"garbled numbers", top + "[DICTIONARY]\nExtraSuggestion=yes\nSuggestionType=one\n",
       "US_SMALL.DCT", defaultUser, 10, 0},
      {"extra suggestions, sound, hexadecimal",
       top + "[DICTIONARY]\nExtraSuggestion=5\nSuggestionType=0x1\n", "US_SMALL.DCT", defaultUser,
       20, 1},
      {"kind out of range", top + "[DICTIONARY]\nSuggestionType=3\n", "US_SMALL.DCT", defaultUser,
       10, 0},
      {"best kind", top + "[DICTIONARY]\nSuggestionType=2\n", "US_SMALL.DCT", defaultUser, 10, 2},
      {"foreign sections and keys",
       "; kept\n[LXM]\nPipe=1\n" + top + "Maximized=1\n" + keys + "Recent=a.txt\n[Other]\nA=b\n",
       "BRITISH.DCT", user_ + "CUSTOM.DCT", 10, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fs::remove(Path());
    if (!row.ini.empty()) WriteIni(row.ini);
    const Settings read = ReadSettings();
    const DictionaryPaths paths = ResolveDictionaries(read, prog_);
    EXPECT_EQ(paths.MainName, row.main);
    EXPECT_EQ(paths.Main, prog_ + row.main);
    EXPECT_EQ(paths.User, row.user);
    EXPECT_EQ(MaxSuggestionsFor(read.ExtraSuggestion), row.maxSuggestions);
    EXPECT_EQ(read.SuggestionKind, row.kind);

    // The window writes what it uses, from a top edge of -1; the next run reads the same.
    Settings written = read;
    written.Top = -1, written.Left = 0, written.Width = 400, written.Height = 300;
    written.MainDictName = paths.MainName;
    written.UserDictDir = paths.UserDir;
    std::string error;
    ASSERT_TRUE(WriteSettings(written, Path(), error)) << error;
    const Settings again = ReadSettings();
    const DictionaryPaths next = ResolveDictionaries(again, prog_);
    EXPECT_EQ(next.Main, paths.Main);
    EXPECT_EQ(next.User, paths.User);
    EXPECT_EQ(again.ExtraSuggestion, read.ExtraSuggestion);
    EXPECT_EQ(again.SuggestionKind, read.SuggestionKind);
    const std::string text = ReadBytes(Path());
    for (const std::string& line : ForeignLines(row.ini))
      EXPECT_NE(text.find(line + "\n"), std::string::npos) << line;
  }
}

TEST_F(SettingsFile, WritesEveryKeyInOrderAfterForeignLines) {
  WriteIni("[LXM]\nPipe=1\n[FILES]\nRecent=a.txt\n");
  Settings s;
  s.Top = 40, s.Left = 30, s.Width = 500, s.Height = 300;
  s.FitToWindow = false;
  s.Columns = 72;
  s.MainDictName = "BRITISH.DCT";
  s.UserDictDir = long_;
  s.ExtraSuggestion = true;
  s.SuggestionKind = skSoundOfWord;
  s.DefaultExtKind = ekDocuments;
  s.CustomExt = "*.md";
  s.MakeBackup = false;
  std::string error;
  ASSERT_TRUE(WriteSettings(s, Path(), error)) << error;
  EXPECT_EQ(ReadBytes(Path()),
            "[LXM]\nPipe=1\n[FILES]\nRecent=a.txt\nDefultExt=1\nCustomExt=*.md\nMakeBackup=0\n"
            "\n[POSITION]\nTop=40\nLeft=30\nWidth=500\nHeight=300\nFitToWindow=0\nColumns=72\n"
            "\n[DICTIONARY]\nMain=BRITISH.DCT\nUser=" +
                long_ + "\nExtraSuggestion=1\nSuggestionType=1\n");
  const Settings back = ReadSettings();
  EXPECT_EQ(back.UserDictDir, long_);
  EXPECT_EQ(back.Top, 40);
  EXPECT_EQ(back.CustomExt, "*.md");
}

}  // namespace
