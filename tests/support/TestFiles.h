// Scratch directories and whole-file reads and writes for tests.
#pragma once

#include <filesystem>
#include <string>

namespace lexmoor {

// A fresh directory under the temporary directory, removed with the object (even after a test
// took its write permission away).
class TempDir {
 public:
  explicit TempDir(const std::string& tag);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// False when the file cannot be written.
bool WriteBytes(const std::filesystem::path& path, const std::string& bytes);
// Empty when the file cannot be read.
std::string ReadBytes(const std::filesystem::path& path);

}  // namespace lexmoor
