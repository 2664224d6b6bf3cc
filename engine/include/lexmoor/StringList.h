// The engine's ordered list of strings (cp1252 bytes), unsorted or sorted.
#pragma once

#include <string>
#include <vector>

namespace lexmoor {

class StringList {
 public:
  enum class Mode { Unsorted, Sorted };

  // Sorted mode keeps items in case-insensitive order and drops an item equal to one present.
  void SetMode(Mode mode);
  Mode GetMode() const { return mode_; }
  void Add(const std::string& item);
  void Clear() { items_.clear(); }
  // Index of the first item equal to s ignoring letter case, or -1.
  int IndexOf(const std::string& s) const;

  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& operator[](int i) const { return items_[static_cast<size_t>(i)]; }
  const std::vector<std::string>& Items() const { return items_; }

 private:
  std::vector<std::string> items_;
  Mode mode_ = Mode::Unsorted;
};

// Compares two cp1252 texts without regard to letter case: <0, 0 or >0.
int CompareText(const std::string& a, const std::string& b);

}  // namespace lexmoor
