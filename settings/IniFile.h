// A settings file in INI layout: [sections] of key=value lines, names compared without regard
// to letter case. No Qt: lxm and the application share it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lexmoor {

class IniFile {
 public:
  IniFile() = default;
  // Loads the file; a missing or unreadable one reads as empty.
  explicit IniFile(const std::string& path) { Load(path); }

  void Load(const std::string& path);
  // Takes the text as the file's content (lines ended by LF or CR LF).
  void LoadText(std::string_view text);

  // Decimal, or hexadecimal after "0x", "0X" or "$", with an optional sign; otherwise def.
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t def) const;
  // Read as an integer; any value other than 0 is true.
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;
  // The value with surrounding blanks removed; def when the key is missing.
  std::string ReadString(std::string_view section, std::string_view key,
                         const std::string& def) const;

  void WriteInteger(std::string_view section, std::string_view key, int32_t value);
  void WriteBool(std::string_view section, std::string_view key, bool value);
  // Written as it is, without quotes; line breaks in the value are dropped.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);

  // Writes every line the file held plus the changes, atomically (a temporary file in the
  // same directory, then a rename), creating the directory when needed. On failure returns
  // false and sets error to the reason, the file untouched.
  bool Save(const std::string& path, std::string& error) const;
  // The file was refused at load for its size (over 16 MB), so Save keeps away from it.
  bool TooLargeToSave() const { return tooLarge_; }

 private:
  // Index of the key's line, or -1.
  int FindKey(std::string_view section, std::string_view key) const;
  std::vector<std::string> lines_;
  std::string eol_ = "\n";
  bool tooLarge_ = false;  // refused at load: saving would lose what it held
};

// Parses an integer as ReadInteger does; false when the text is no 32-bit integer.
bool ParseIniInteger(std::string_view text, int32_t& value);

}  // namespace lexmoor
