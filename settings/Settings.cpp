#include "Settings.h"

#include "IniFile.h"
#include "SettingsPaths.h"

namespace lexmoor {

namespace {

constexpr const char* kPosition = "POSITION";
constexpr const char* kDictionary = "DICTIONARY";
constexpr const char* kFiles = "FILES";
constexpr const char* kClearLists = "ClearLists";
constexpr const char* kRecent = "RECENT";

std::string RecentKey(int index) {
  return "File" + std::to_string(index + 1);
}

std::vector<std::string> ReadRecentFiles(const IniFile& file) {
  std::vector<std::string> files;
  for (int k = 0; k < kMaxRecentFiles; ++k) {
    std::string path = file.ReadString(kRecent, RecentKey(k), "");
    if (!path.empty()) files.push_back(std::move(path));
  }
  return files;
}

void WriteRecentFiles(IniFile& file, const std::vector<std::string>& files) {
  constexpr const char* kAbsent = "\n";  // no value can hold a line break
  for (int k = 0; k < kMaxRecentFiles; ++k) {
    const std::string key = RecentKey(k);
    if (k < static_cast<int>(files.size()))
      file.WriteString(kRecent, key, files[static_cast<size_t>(k)]);
    else if (file.ReadString(kRecent, key, kAbsent) != kAbsent)
      file.WriteString(kRecent, key, "");
  }
}

std::optional<int32_t> ReadNumber(const IniFile& file, const char* section, const char* key) {
  int32_t value;
  if (!ParseIniInteger(file.ReadString(section, key, ""), value)) return std::nullopt;
  return value;
}

int32_t ReadInRange(const IniFile& file, const char* section, const char* key, int32_t def,
                    int32_t low, int32_t high) {
  int32_t value = file.ReadInteger(section, key, def);
  return value < low || value > high ? def : value;
}

// The first count characters of UTF-8 text; a byte that starts no character counts as one.
std::string FirstCharacters(const std::string& text, int count) {
  size_t end = 0;
  for (int n = 0; n < count && end < text.size(); ++n) {
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  return text.substr(0, end);
}

void WriteNumber(IniFile& file, const char* key, const std::optional<int32_t>& value) {
  if (value) file.WriteInteger(kPosition, key, *value);
}

}  // namespace

Settings ReadSettings(const IniFile& file) {
  Settings s;
  s.RecentFiles = ReadRecentFiles(file);
  s.Top = ReadNumber(file, kPosition, "Top");
  if (!s.Saved()) return s;
  s.Left = ReadNumber(file, kPosition, "Left");
  s.Width = ReadNumber(file, kPosition, "Width");
  s.Height = ReadNumber(file, kPosition, "Height");
  s.FitToWindow = file.ReadBool(kPosition, "FitToWindow", s.FitToWindow);
  s.Columns = ReadInRange(file, kPosition, "Columns", s.Columns, kMinColumns, kMaxColumns);
  s.MainDictName = file.ReadString(kDictionary, "Main", "");
  s.UserDictDir = file.ReadString(kDictionary, "User", "");
  s.ExtraSuggestion = file.ReadBool(kDictionary, "ExtraSuggestion", s.ExtraSuggestion);
  s.SuggestionKind = ReadInRange(file, kDictionary, "SuggestionType", s.SuggestionKind,
                                 skTypingErrors, skBestMatch);
  s.DefaultExtKind = ReadInRange(file, kFiles, "DefultExt", s.DefaultExtKind, ekText, ekCustom);
  s.CustomExt =
      FirstCharacters(file.ReadString(kFiles, "CustomExt", kAnyFileMask), kCustomExtCapacity);
  if (s.CustomExt.empty()) s.CustomExt = kAnyFileMask;
  s.MakeBackup = file.ReadBool(kFiles, "MakeBackup", s.MakeBackup);
  s.ClearListsPerDocument = file.ReadBool(kDictionary, kClearLists, s.ClearListsPerDocument);
  return s;
}

Settings ReadSettings() {
  return ReadSettings(IniFile(SettingsFilePath()));
}

bool WriteSettings(const Settings& s, const std::string& path, std::string& error,
                   WriteFailure* failure) {
  IniFile file(path);
  WriteNumber(file, "Top", s.Top);
  WriteNumber(file, "Left", s.Left);
  WriteNumber(file, "Width", s.Width);
  WriteNumber(file, "Height", s.Height);
  file.WriteBool(kPosition, "FitToWindow", s.FitToWindow);
  file.WriteInteger(kPosition, "Columns", s.Columns);
  file.WriteString(kDictionary, "Main", s.MainDictName);
  file.WriteString(kDictionary, "User", s.UserDictDir);
  file.WriteBool(kDictionary, "ExtraSuggestion", s.ExtraSuggestion);
  file.WriteInteger(kDictionary, "SuggestionType", s.SuggestionKind);
  file.WriteInteger(kFiles, "DefultExt", s.DefaultExtKind);
  file.WriteString(kFiles, "CustomExt", s.CustomExt);
  file.WriteBool(kFiles, "MakeBackup", s.MakeBackup);
  if (s.ClearListsPerDocument || file.ReadString(kDictionary, kClearLists, "") != "")
    file.WriteBool(kDictionary, kClearLists, s.ClearListsPerDocument);
  WriteRecentFiles(file, s.RecentFiles);
  bool saved = file.Save(path, error);
  if (failure)
    *failure = saved                   ? WriteFailure::None
               : file.TooLargeToSave() ? WriteFailure::TooLarge
                                       : WriteFailure::Unwritable;
  return saved;
}

int MaxSuggestionsFor(bool extraSuggestion) {
  return extraSuggestion ? 20 : 10;
}

std::string AsDirectory(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace lexmoor
