// Small main dictionaries built by the builder, for tests.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DictBuilder.h"
#include "WordList.h"

inline std::string BuildImage(const std::vector<std::string>& lines, BuildOptions options = {},
                              BuildSummary* summaryOut = nullptr) {
  WordCollector collector;
  for (const std::string& l : lines) collector.AddLine(l);
  WordListStats stats;
  std::vector<std::string> words = collector.Finish(stats);
  std::string image, error;
  BuildSummary summary;
  if (!BuildDictionaryImage(words, options, image, summary, error)) return "";
  if (summaryOut) *summaryOut = summary;
  return image;
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// A fresh directory under the temporary directory, removed with the object.
class TempDir {
 public:
  explicit TempDir(const std::string& tag)
      : path_(std::filesystem::temp_directory_path() /
              ("lxm-" + tag + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};
