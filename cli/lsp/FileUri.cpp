#include "FileUri.h"

namespace lexmoor {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The escapes of PATH decoded; false for a broken one or one that stands for '/' or NUL.
bool Decode(std::string_view path, std::string& decoded) {
  for (size_t i = 0; i < path.size(); ++i) {
    if (path[i] != '%') {
      decoded += path[i];
      continue;
    }
    int high = i + 2 < path.size() ? HexValue(path[i + 1]) : -1;
    int low = high >= 0 ? HexValue(path[i + 2]) : -1;
    if (low < 0) return false;
    char c = static_cast<char>(high * 16 + low);
    if (c == '/' || c == '\0') return false;
    decoded += c;
    i += 2;
  }
  return true;
}

bool HasDotSegment(std::string_view path) {
  for (size_t start = 0; start <= path.size();) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view segment = path.substr(start, end - start);
    if (segment == "." || segment == "..") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

std::string PathOfFileUri(std::string_view uri) {
  constexpr std::string_view kScheme = "file://", kLocalHost = "localhost";
  if (!uri.starts_with(kScheme)) return "";
  uri.remove_prefix(kScheme.size());
  if (uri.starts_with(kLocalHost)) uri.remove_prefix(kLocalHost.size());
  std::string path;
  if (!uri.starts_with('/') || uri.find_first_of("?#") != std::string_view::npos ||
      !Decode(uri, path) || HasDotSegment(path))
    return "";
  return path;
}

}  // namespace lexmoor
