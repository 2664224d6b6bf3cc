#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "IniFile.h"
#include "TestFiles.h"

using namespace lexmoor;

namespace fs = std::filesystem;

namespace {

class IniFileTest : public ::testing::Test {
 protected:
  TempDir temp_{"ini"};
  fs::path dir_ = temp_.Path();
};

TEST(IniInteger, ReadsDecimalAndHexadecimalElseTheDefault) {
  struct Case {
    const char* value;
    int32_t expected;
  } cases[] = {{"80", 80},
               {"-1", -1},
               {"0x50", 80},
               {"0X50", 80},
               {"$50", 80},
               {"$ff", 255},
               {" 12 ", 12},
               {"+7", 7},
               {"0xFFFFFFFF", -1},
               {"2147483647", INT32_MAX},
               {"-2147483648", INT32_MIN},
               {"2147483648", 99},
               {"0x100000000", 99},
               {"", 99},
               {"12a", 99},
               {"abc", 99},
               {"0x", 99},
               {"$", 99},
               {"1.5", 99},
               {"- 3", 99},
               {"0b101", 99}};
  for (const Case& c : cases) {
    IniFile ini;
    ini.LoadText(std::string("[POSITION]\nColumns=") + c.value + "\n");
    EXPECT_EQ(ini.ReadInteger("POSITION", "Columns", 99), c.expected) << '"' << c.value << '"';
  }
  IniFile ini;
  EXPECT_EQ(ini.ReadInteger("POSITION", "Columns", 99), 99);
}

TEST(IniRead, NamesIgnoreCaseAndBooleansAreIntegers) {
  IniFile ini;
  ini.LoadText(
      "; comment\r\n[Position]\r\n fittowindow = 5 \r\nMakeBackup=0\r\n"
      "[files]\r\nCustomExt= *.md \r\n");
  EXPECT_TRUE(ini.ReadBool("POSITION", "FitToWindow", false));
  EXPECT_FALSE(ini.ReadBool("POSITION", "MakeBackup", true));
  EXPECT_TRUE(ini.ReadBool("POSITION", "Missing", true));
  EXPECT_EQ(ini.ReadString("FILES", "CUSTOMEXT", "*.*"), "*.md");
  EXPECT_EQ(ini.ReadString("FILES", "FitToWindow", "none"), "none");
}

TEST_F(IniFileTest, SaveKeepsForeignSectionsKeysAndLines) {
  fs::path path = dir_ / "LXM.INI";
  std::ofstream(path, std::ios::binary) << "; kept comment\n[Other]\nColour=blue\n"
                                           "[DICTIONARY]\nMain=US_SMALL.DCT\nOdd line\n"
                                           "Extra=1\n\n[FILES]\nCustomExt=*.md\n";
  IniFile ini(path.string());
  ini.WriteString("DICTIONARY", "Main", "BRITISH.DCT");
  ini.WriteInteger("DICTIONARY", "SuggestionType", 1);
  ini.WriteBool("POSITION", "FitToWindow", false);
  std::string error;
  ASSERT_TRUE(ini.Save(path.string(), error)) << error;
  EXPECT_EQ(ReadBytes(path),
            "; kept comment\n[Other]\nColour=blue\n"
            "[DICTIONARY]\nMain=BRITISH.DCT\nOdd line\nExtra=1\nSuggestionType=1\n\n"
            "[FILES]\nCustomExt=*.md\n\n[POSITION]\nFitToWindow=0\n");
  EXPECT_EQ(IniFile(path.string()).ReadInteger("dictionary", "suggestiontype", 0), 1);
}

TEST_F(IniFileTest, LineBreaksInValuesAreDropped) {
  fs::path path = dir_ / "sub" / "dir" / "LXM.INI";  // the directories are made
  IniFile ini;
  ini.WriteString("FILES", "CustomExt", "*.t\r\nxt\n[X]\nY=1");
  std::string error;
  ASSERT_TRUE(ini.Save(path.string(), error)) << error;
  IniFile back(path.string());
  EXPECT_EQ(back.ReadString("FILES", "CustomExt", ""), "*.txt[X]Y=1");
  EXPECT_EQ(back.ReadString("X", "Y", "none"), "none");
}

TEST_F(IniFileTest, GarbledFilesReadWithoutHarm) {
  std::mt19937 rng(7);
  std::string noise(200000, '\0');
  for (char& c : noise) c = static_cast<char>(rng());
  std::string texts[] = {
      noise,          std::string(3'000'000, 'x') + "=1", "Top=5\nno section", "[POSITION\nTop=5",
      "[]\n=\n==\n[", std::string("\0[A]\0=\0", 7)};
  for (const std::string& text : texts) {
    fs::path path = dir_ / "LXM.INI";
    std::ofstream(path, std::ios::binary) << text;
    IniFile ini(path.string());
    EXPECT_EQ(ini.ReadInteger("POSITION", "Top", -1), -1);
    ini.WriteInteger("POSITION", "Top", 3);
    std::string error;
    ASSERT_TRUE(ini.Save(path.string(), error)) << error;
    std::string saved = ReadBytes(path);
    EXPECT_NE(saved.find(text.substr(0, 1000)), std::string::npos);  // nothing it held is lost
    EXPECT_EQ(IniFile(path.string()).ReadInteger("POSITION", "Top", -1), 3);
  }
  IniFile directory((dir_).string());  // a directory reads as empty
  EXPECT_EQ(directory.ReadString("A", "B", "def"), "def");
}

TEST_F(IniFileTest, FailedSaveIsReported) {
  IniFile ini;
  ini.WriteInteger("POSITION", "Top", 2);
  std::string error;
  std::ofstream(dir_ / "plain") << "x";  // a file where a directory should be: fails for root too
  EXPECT_FALSE(ini.Save((dir_ / "plain" / "LXM.INI").string(), error));
  EXPECT_FALSE(error.empty());
}

TEST_F(IniFileTest, SaveIntoReadOnlyDirectoryFails) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  IniFile ini;
  ini.WriteInteger("POSITION", "Top", 2);
  std::string error;
  fs::path path = dir_ / "LXM.INI";
  std::ofstream(path) << "[POSITION]\nTop=1\n";
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  error.clear();
  EXPECT_FALSE(ini.Save(path.string(), error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadBytes(path), "[POSITION]\nTop=1\n");
}

}  // namespace
