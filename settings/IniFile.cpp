#include "IniFile.h"

#include "lexmoor/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace lexmoor {

namespace {

// Larger files are not settings files; reading them whole would only waste memory.
constexpr std::uintmax_t kMaxFileSize = 16u << 20;

std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The section name of a "[name]" line; false for any other line.
bool SectionOf(std::string_view line, std::string_view& name) {
  line = Trim(line);
  if (line.size() < 2 || line.front() != '[') return false;
  size_t close = line.find(']');
  if (close == std::string_view::npos) return false;
  name = Trim(line.substr(1, close - 1));
  return true;
}

// The key of a "key=value" line; false for comments and lines without "=".
bool KeyOf(std::string_view line, std::string_view& key, std::string_view& value) {
  std::string_view t = Trim(line);
  if (t.empty() || t.front() == ';') return false;
  size_t eq = t.find('=');
  if (eq == std::string_view::npos) return false;
  key = Trim(t.substr(0, eq));
  value = Trim(t.substr(eq + 1));
  return true;
}

std::string WithoutBreaks(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != '\r' && c != '\n') out += c;
  return out;
}

}  // namespace

bool ParseIniInteger(std::string_view text, int32_t& value) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  } else if (!s.empty() && s[0] == '$') {
    base = 16;
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  int64_t v = 0;
  for (char c : s) {
    int d = (c >= '0' && c <= '9')   ? c - '0'
            : (c >= 'a' && c <= 'f') ? c - 'a' + 10
            : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                     : 99;
    if (d >= base) return false;
    v = v * base + d;
    if (v > (int64_t{1} << 32)) return false;
  }
  if (negative) v = -v;
  // Hexadecimal spells the full 32 bits, as 0xFFFFFFFF for -1.
  if (base == 16 && !negative && v > INT32_MAX && v <= UINT32_MAX) v -= int64_t{1} << 32;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  value = static_cast<int32_t>(v);
  return true;
}

void IniFile::Load(const std::string& path) {
  lines_.clear();
  tooLarge_ = false;
  std::error_code ec;
  std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return;
  if (size > kMaxFileSize) {
    tooLarge_ = true;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  std::string text(static_cast<size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  text.resize(static_cast<size_t>(in.gcount()));
  LoadText(text);
}

void IniFile::LoadText(std::string_view text) {
  lines_.clear();
  size_t lf = text.find('\n');
  eol_ = (lf != std::string_view::npos && lf > 0 && text[lf - 1] == '\r') ? "\r\n" : "\n";
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

int IniFile::FindKey(std::string_view section, std::string_view key) const {
  bool inSection = false;
  for (size_t i = 0; i < lines_.size(); ++i) {
    std::string_view name, k, v;
    if (SectionOf(lines_[i], name))
      inSection = SameName(name, section);
    else if (inSection && KeyOf(lines_[i], k, v) && SameName(k, key))
      return static_cast<int>(i);
  }
  return -1;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                const std::string& def) const {
  int at = FindKey(section, key);
  if (at < 0) return def;
  std::string_view k, v;
  KeyOf(lines_[static_cast<size_t>(at)], k, v);
  return std::string(v);
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, int32_t def) const {
  int32_t value;
  return ParseIniInteger(ReadString(section, key, ""), value) ? value : def;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  std::string line = std::string(key) + "=" + WithoutBreaks(value);
  int at = FindKey(section, key);
  if (at >= 0) {
    lines_[static_cast<size_t>(at)] = line;
    return;
  }
  // After the last key line of the section's first occurrence, else a new section at the end.
  int sectionLine = -1, insertAt = -1;
  for (size_t i = 0; i < lines_.size(); ++i) {
    std::string_view name, k, v;
    if (SectionOf(lines_[i], name)) {
      if (sectionLine >= 0) break;
      if (SameName(name, section)) sectionLine = insertAt = static_cast<int>(i);
    } else if (sectionLine >= 0 && KeyOf(lines_[i], k, v)) {
      insertAt = static_cast<int>(i);
    }
  }
  if (sectionLine >= 0) {
    lines_.insert(lines_.begin() + insertAt + 1, line);
    return;
  }
  if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
  std::string header(1, '[');
  header += WithoutBreaks(section);
  header += ']';
  lines_.push_back(std::move(header));
  lines_.push_back(line);
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

bool IniFile::Save(const std::string& path, std::string& error) const {
  namespace fs = std::filesystem;
  if (tooLarge_) {
    error = "the existing file is too large to be a settings file";
    return false;
  }
  fs::path dir = fs::path(path).parent_path();
  std::error_code ec;
  if (!dir.empty() && !fs::is_directory(dir, ec) && !fs::create_directories(dir, ec)) {
    error = "cannot create directory " + dir.string() + ": " + ec.message();
    return false;
  }
  std::string text;
  for (const std::string& l : lines_) text += l + eol_;
  return ReplaceFile(path, text, error);
}

}  // namespace lexmoor
