#include "lexmoor/StringList.h"

#include <algorithm>

#include "lexmoor/CharTables.h"

namespace lexmoor {

int CompareText(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    int x = UpCaseChar(static_cast<unsigned char>(a[i]));
    int y = UpCaseChar(static_cast<unsigned char>(b[i]));
    if (x != y) return x - y;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

void StringList::SetMode(Mode mode) {
  if (mode == Mode::Sorted && mode_ != Mode::Sorted) {
    std::stable_sort(items_.begin(), items_.end(), [](const std::string& a, const std::string& b) {
      return CompareText(a, b) < 0;
    });
    items_.erase(std::unique(items_.begin(), items_.end(),
                             [](const std::string& a, const std::string& b) {
                               return CompareText(a, b) == 0;
                             }),
                 items_.end());
  }
  mode_ = mode;
}

void StringList::Add(const std::string& item) {
  if (mode_ == Mode::Unsorted) {
    items_.push_back(item);
    return;
  }
  auto at = std::lower_bound(
      items_.begin(), items_.end(), item,
      [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
  if (at != items_.end() && CompareText(*at, item) == 0) return;
  items_.insert(at, item);
}

int StringList::IndexOf(const std::string& s) const {
  if (mode_ == Mode::Sorted) {
    auto at = std::lower_bound(
        items_.begin(), items_.end(), s,
        [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
    return (at != items_.end() && CompareText(*at, s) == 0) ? static_cast<int>(at - items_.begin())
                                                            : -1;
  }
  for (size_t i = 0; i < items_.size(); ++i)
    if (CompareText(items_[i], s) == 0) return static_cast<int>(i);
  return -1;
}

}  // namespace lexmoor
