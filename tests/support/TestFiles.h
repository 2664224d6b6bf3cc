// Scratch directories and whole-file reads and writes for tests.
#pragma once

#include <filesystem>
#include <functional>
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

// Permission bits do not hold for root, whom CI may run the tests as.
bool RunningAsRoot();
// The user a test drops to: nobody (uid and gid 65534).
constexpr unsigned kNobody = 65534;
// Runs body in a forked child, as nobody when the tests run as root (else as this user): the
// child's exit status is body's result, -1 when the child could not start or drop root's
// privileges. What nobody must reach needs the permission bits for others.
int RunUnprivileged(const std::function<int()>& body);

}  // namespace lexmoor
