#include "FuzzDict.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "DictBuilder.h"
#include "lexmoor/CharTables.h"
#include "lexmoor/StringList.h"

namespace lexmoor {

std::string BuildFuzzDict(const std::vector<std::string>& words, int32_t maxSectionEntries,
                          bool share) {
  StringList sorted;
  for (const std::string& w : words) sorted.Add(UpCaseWord(w));
  std::vector<std::string> codes;
  for (const std::string& w : sorted.Items()) {
    std::string code;
    for (unsigned char c : w) code += static_cast<char>(LetterCode[c]);
    codes.push_back(code);
  }
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  std::string image, error;
  BuildSummary summary;
  BuildOptions options;
  options.MaxSectionEntries = maxSectionEntries;
  options.ShareSubtrees = share;
  if (!BuildDictionaryImage(codes, options, image, summary, error)) {
    std::fprintf(stderr, "fuzz dictionary: %s\n", error.c_str());
    std::exit(1);
  }
  return image;
}

}  // namespace lexmoor
