// Every key of LXM.INI: its section and name, its default, its limits, how it is read and
// written. The window and lxm both read the file through here, so they cannot disagree.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lexmoor {

class IniFile;

// "POSITION"/"Columns": the fixed wrap column.
inline constexpr int32_t kMinColumns = 10;
inline constexpr int32_t kMaxColumns = 253;
// "FILES"/"CustomExt": a longer mask is cut to this many characters.
inline constexpr int kCustomExtCapacity = 10;
inline constexpr const char* kAnyFileMask = "*.*";
// "RECENT"/"File1".."File8": the documents opened or saved last, the newest first.
inline constexpr int kMaxRecentFiles = 8;

// "DICTIONARY"/"SuggestionType".
// A reader that knows only the first two kinds takes the best kind's 2 as its default, 0.
enum SuggestionKinds { skTypingErrors = 0, skSoundOfWord = 1, skBestMatch = 2 };
// "FILES"/"DefultExt".
enum DefaultExtKinds { ekText = 0, ekDocuments = 1, ekAll = 2, ekCustom = 3 };

// The settings as the file holds them; a default-made record is the settings of a first run.
struct Settings {
  // The main window's bounds. No Top means nothing was saved, and every other field holds its
  // default. An empty bound keeps the window's own on reading and is left out on writing.
  std::optional<int32_t> Top, Left, Width, Height;
  bool FitToWindow = true;
  int32_t Columns = 80;
  // A file name in the program's directory; empty or missing there: the default search.
  std::string MainDictName;
  // Joined with "CUSTOM.DCT" as written; empty or without that file: the default place.
  std::string UserDictDir;
  bool ExtraSuggestion = false;
  int32_t SuggestionKind = skTypingErrors;
  int32_t DefaultExtKind = ekText;
  std::string CustomExt = kAnyFileMask;
  bool MakeBackup = true;
  // "DICTIONARY"/"ClearLists": a new document forgets the Ignore All and Change All decisions
  // (by default they hold for the whole run). Written only once it was set, so that a file
  // that never had it keeps its thirteen keys.
  bool ClearListsPerDocument = false;
  // Ours, beside the thirteen keys; read also when nothing else was saved.
  std::vector<std::string> RecentFiles;

  bool Saved() const { return Top.has_value(); }
};

// Reads every key. A missing or unreadable "POSITION"/"Top" means nothing was saved and gives
// the defaults; otherwise a missing or unreadable key gives its default, an out-of-range
// number its fallback, and a longer custom mask is cut to its capacity. Paths are never cut.
Settings ReadSettings(const IniFile& file);
// The file at SettingsFilePath(); the defaults when there is none.
Settings ReadSettings();

enum class WriteFailure { None, Unwritable, TooLarge };
// Writes all thirteen keys (and ClearLists, see above) in their order, then the recent files
// (a key no longer used is emptied), into the file at path, keeping every other section, key
// and line it holds. False with error set to the reason when it could not be written, and
// failure, when given, to its kind: a file refused at reading for its size is never written.
bool WriteSettings(const Settings& settings, const std::string& path, std::string& error,
                   WriteFailure* failure = nullptr);

// How many suggestions a request offers: 20 with extra suggestions, 10 without.
int MaxSuggestionsFor(bool extraSuggestion);

// dir with "/" appended when it is not empty and does not end in one.
std::string AsDirectory(std::string dir);

}  // namespace lexmoor
