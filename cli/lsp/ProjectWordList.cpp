#include "ProjectWordList.h"

#include <filesystem>

#include "AcceptedWords.h"
#include "lexmoor/FileReplace.h"

namespace lexmoor {

namespace {

// Where a project's first word list goes: the repository's top folder, else the file's own.
std::filesystem::path NewListFolder(const std::filesystem::path& file) {
  std::error_code ec;
  for (std::filesystem::path dir = file.parent_path(); dir.has_relative_path();
       dir = dir.parent_path())
    if (std::filesystem::exists(dir / ".git", ec)) return dir;
  return file.parent_path();
}

}  // namespace

bool AddToProjectWords(const std::string& path, const std::string& word, std::string& listPath,
                       std::string& error) {
  if (word.empty() || word.find_first_of(" \t\r\n#") != std::string::npos) {
    error = "not a word";
    return false;
  }
  std::vector<std::string> lists = ProjectWordFiles(path);
  std::string bytes;
  if (!lists.empty()) {
    listPath = lists.front();
    if (!ReadWordListFile(listPath, bytes, error)) return false;
  } else {
    std::error_code ec;
    listPath = NewListFolder(std::filesystem::absolute(path, ec)) / kProjectWordsName;
  }
  if (!bytes.empty() && bytes.back() != '\n') bytes += '\n';
  bytes += word + '\n';
  return ReplaceFile(listPath, bytes, error);
}

}  // namespace lexmoor
