#include "ProjectWordList.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "AcceptedWords.h"
#include "lexmoor/Cp1252.h"
#include "lexmoor/FileReplace.h"
#include "lexmoor/RegularFile.h"
#include "lexmoor/UserDict.h"
#include "lexmoor/WordRule.h"

namespace lexmoor {

namespace {

namespace fs = std::filesystem;

// PATH with every link, "." and ".." resolved; false with the reason when it cannot be.
bool RealPath(const std::string& path, std::string& real, std::string& error) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (!resolved) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  real = resolved;
  std::free(resolved);
  return true;
}

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

std::string Parent(const std::string& dir) {
  return fs::path(dir).parent_path();
}

std::string ListIn(const std::string& dir) {
  return fs::path(dir) / kProjectWordsName;
}

// Whether the real path PATH is TOP or lies below it.
bool Within(const std::string& path, const std::string& top) {
  if (top == "/") return true;
  return path.starts_with(top) && (path.size() == top.size() || path[top.size()] == '/');
}

// Where a word for one file may be written.
struct Bounds {
  std::string Repository;  // the top of the file's repository; empty outside one
  std::vector<std::string> Roots;

  bool Hold(const std::string& path) const {
    if (!Repository.empty() && Within(path, Repository)) return true;
    return std::any_of(Roots.begin(), Roots.end(),
                       [&](const std::string& root) { return Within(path, root); });
  }
  // The innermost root that holds PATH; empty when none does.
  std::string RootOf(const std::string& path) const {
    std::string best;
    for (const std::string& root : Roots)
      if (Within(path, root) && root.size() > best.size()) best = root;
    return best;
  }
};

std::string RepositoryTop(std::string dir) {
  for (;; dir = Parent(dir)) {
    if (Exists(fs::path(dir) / ".git")) return dir;
    if (dir == "/") return "";
  }
}

// The list for PATH and the bounds it was found in; false with a reason.
bool FindList(const std::string& path, const std::vector<std::string>& roots, std::string& listPath,
              Bounds& bounds, std::string& error) {
  std::string folder;
  if (!RealPath(Parent(path), folder, error)) {
    error = "the document's folder cannot be found: " + error;
    return false;
  }
  bounds = {RepositoryTop(folder), roots};
  if (!bounds.Hold(folder)) {
    error = "the document lies in no workspace folder and no repository";
    return false;
  }
  for (std::string dir = folder; bounds.Hold(dir); dir = Parent(dir)) {
    if (Exists(ListIn(dir))) {
      listPath = ListIn(dir);
      return true;
    }
    if (dir == bounds.Repository || dir == "/") break;
  }
  listPath = ListIn(bounds.Repository.empty() ? bounds.RootOf(folder) : bounds.Repository);
  return true;
}

bool IsProjectWord(const std::string& word) {
  if (!IsValidUtf8(word)) return false;
  CheckText text;
  Utf8ToCheckText(word, text);
  return IsWholeWord(text.Text);
}

// The file to write for LIST: itself, or the target of the link it is, which must be a
// regular file within BOUNDS.
bool ListTarget(const std::string& list, const Bounds& bounds, std::string& target,
                std::string& error) {
  target = list;
  if (!Exists(list)) return true;
  if (!RealPath(list, target, error)) {
    error = "a link to a missing file";
    return false;
  }
  if (!bounds.Hold(target)) {
    error = "a link to " + target + ", outside the workspace and the repository";
    return false;
  }
  struct stat st;
  if (stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "not a regular file";
    return false;
  }
  return true;
}

// The list for PATH, checked, and the file to write for it.
bool FindTarget(const std::string& path, const std::vector<std::string>& roots,
                std::string& listPath, std::string& target, std::string& error) {
  Bounds bounds;
  return FindList(path, roots, listPath, bounds, error) &&
         ListTarget(listPath, bounds, target, error);
}

}  // namespace

bool ProjectListFor(const std::string& path, const std::vector<std::string>& roots,
                    std::string& listPath, std::string& error) {
  std::string target;
  return FindTarget(path, roots, listPath, target, error);
}

bool AddToProjectWords(const std::string& path, const std::string& word,
                       const std::vector<std::string>& roots, std::string& listPath,
                       std::string& error) {
  if (word.size() > kLongestProjectWord) {
    error = "longer than " + std::to_string(kLongestProjectWord) + " bytes";
    return false;
  }
  if (!IsProjectWord(word)) {
    error = RefusalReason(WordRefusal::NotAWord);
    return false;
  }
  std::string target, bytes;
  if (!FindTarget(path, roots, listPath, target, error)) return false;
  if (Exists(target) && !ReadRegularFile(target, bytes, error)) return false;
  if (!bytes.empty() && bytes.back() != '\n') bytes += '\n';
  bytes += word + '\n';
  return ReplaceFile(target, bytes, error);
}

}  // namespace lexmoor
