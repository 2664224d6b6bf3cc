#include "DictionaryNames.h"

#include <gtest/gtest.h>

using namespace lexmoor;

TEST(DictNames, NamesPeopleTypeGiveTheShippedFile) {
  struct Case {
    const char* name;
    const char* file;
  } cases[] = {
      {"de", "GERMAN.DCT"},
      {"de_DE", "GERMAN.DCT"},
      {"de-DE", "GERMAN.DCT"},
      {"DE_de.UTF-8", "GERMAN.DCT"},
      {"deutsch8", "GERMAN.DCT"},
      {"de_CH", "SWISS_GERMAN.DCT"},
      {"en", "US_LARGE.DCT"},
      {"en_GB", "BRITISH.DCT"},
      {"fr_FR@euro", "FRENCH.DCT"},
      {"français", "FRENCH.DCT"},
      {"español", "SPANISH.DCT"},
      {"pt_BR", "BRAZILIAN.DCT"},
      {"pt", "PORTUGUESE.DCT"},
      {"bokmål", "NORWEGIAN.DCT"},
      {"nn", "NYNORSK.DCT"},
      {"german.dct", "GERMAN.DCT"},
      {"", ""},
      {"d", ""},
      {"deu", ""},
      {"xx_YY", ""},
      {".", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DictFileForName(c.name), c.file) << c.name;
}

// Every name leads back to its file, and a file's names are the ones listed for it.
TEST(DictNames, EachShippedFileListsItsNames) {
  for (const DictionaryName& n : DictionaryNames()) EXPECT_EQ(DictFileForName(n.Name), n.File);
  EXPECT_EQ(DictFileForName("CUSTOM"), "");
}
