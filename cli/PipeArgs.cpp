#include "PipeArgs.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "Settings.h"
#include "lexmoor/Suggestions.h"

namespace lexmoor {

namespace {

// One row per kind: its name on the command line and its request.
struct KindRow {
  std::string_view Name;
  SuggestKind Kind;
  const StringList& (*Run)(CEngine*, const std::string&, int);
};
constexpr KindRow kKinds[] = {
    {"typo", SuggestKind::Typo, SuggestCloseMatch},
    {"sound", SuggestKind::Sound, SuggestPhoneme},
    {"best", SuggestKind::Best, SuggestBest},
};

// Flags of ispell and its look-alikes that change nothing here.
constexpr std::string_view kIgnoredFlags[] = {"-B", "-C", "-m", "-S", "-P", "-n", "-H", "-x"};
// Options of theirs that take a value we ignore: formatter type, extra word characters.
constexpr std::string_view kIgnoredWithValue[] = {"-T", "-w"};
constexpr std::string_view kWithValue[] = {"-d", "-p", "-W", "-T", "-w", "-i"};

// An encoding we do not know leaves the per-line guess in charge.
bool ParseEncoding(std::string_view name, PipeEncoding& encoding) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  if (lower == "utf-8" || lower == "utf8") {
    encoding = PipeEncoding::Utf8;
  } else if (lower == "cp1252" || lower == "windows-1252" || lower == "iso-8859-1" ||
             lower == "latin1") {
    encoding = PipeEncoding::Cp1252;
  } else {
    return false;
  }
  return true;
}

bool Contains(const auto& list, std::string_view item) {
  return std::find(std::begin(list), std::end(list), item) != std::end(list);
}

// Applies one option with its value; false when the value is bad.
bool TakeValue(std::string_view option, const std::string& value, PipeArgs& parsed) {
  if (option == "-d") {
    parsed.MainDict = value;
  } else if (option == "-p") {
    parsed.UserDict = value;
  } else if (option == "-W") {
    int n = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (ec != std::errc() || end != value.data() + value.size() || n < 0) return false;
    parsed.Options.KnownUpToLength = n;
  } else if (option == "-i" && !ParseEncoding(value, parsed.Options.Encoding)) {
    parsed.Options.Encoding = PipeEncoding::Auto;
  }
  return true;
}

}  // namespace

bool ParseSuggestKind(std::string_view name, SuggestKind& kind) {
  for (const KindRow& row : kKinds)
    if (row.Name == name) return kind = row.Kind, true;
  return false;
}

std::string SuggestKindNames() {
  std::string names;
  for (const KindRow& row : kKinds) {
    if (!names.empty()) names += '|';
    names += row.Name;
  }
  return names;
}

SuggestKind SavedSuggestKind(const Settings& settings) {
  switch (settings.SuggestionKind) {
    case skSoundOfWord:
      return SuggestKind::Sound;
    case skBestMatch:
      return SuggestKind::Best;
    default:
      return SuggestKind::Typo;
  }
}

const StringList& SuggestOfKind(CEngine* engine, SuggestKind kind, const std::string& word,
                                int maximum) {
  for (const KindRow& row : kKinds)
    if (row.Kind == kind) return row.Run(engine, word, maximum);
  return SuggestCloseMatch(engine, word, maximum);
}

bool IsPipeCommandLine(const std::vector<std::string>& args) {
  if (args.empty()) return false;
  std::string_view first = args[0];
  return first == "pipe" || first == "-a" || first == "-l" || first == "-v" || first == "-vv" ||
         first == "-t" || Contains(kIgnoredFlags, first) ||
         Contains(kWithValue, first.substr(0, 2)) || first.starts_with("--encoding=") ||
         first.starts_with("--mode=");
}

bool ParsePipeArgs(const std::vector<std::string>& args, PipeArgs& parsed, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view a = args[i];
    if ((i == 0 && a == "pipe") || a == "-a") {
      parsed.RunMode = PipeArgs::Mode::Pipe;
    } else if (a == "-l") {
      parsed.RunMode = PipeArgs::Mode::List;
    } else if (a == "-v" || a == "-vv") {
      parsed.RunMode = PipeArgs::Mode::Version;
      return true;
    } else if (a == "--help" || a == "-h") {
      parsed.RunMode = PipeArgs::Mode::Help;
      return true;
    } else if (a == "-t") {
      parsed.Options.Tex = true;
    } else if (a == "--mode" || a.starts_with("--mode=")) {
      std::string_view value = a.size() > 6 ? a.substr(7) : std::string_view{};
      if (a == "--mode") {
        if (i + 1 == args.size()) return error = "--mode needs tex or none", false;
        value = args[++i];
      }
      if (value != "tex" && value != "none")
        return error = "unknown mode " + std::string(value), false;
      parsed.Options.Tex = value == "tex";
    } else if (Contains(kIgnoredFlags, a)) {
      // accepted; nothing to do
    } else if (a.starts_with("--encoding=")) {
      if (!ParseEncoding(a.substr(11), parsed.Options.Encoding))
        parsed.Options.Encoding = PipeEncoding::Auto;
    } else if (a == "--kind" || a.starts_with("--kind=")) {
      std::string_view value = a.size() > 6 ? a.substr(7) : std::string_view{};
      if (a == "--kind") {
        if (i + 1 == args.size()) return error = "--kind needs " + SuggestKindNames(), false;
        value = args[++i];
      }
      if (!ParseSuggestKind(value, parsed.Kind))
        return error = "unknown suggestion kind " + std::string(value), false;
    } else if (a.size() >= 2 && Contains(kWithValue, a.substr(0, 2))) {
      std::string option(a.substr(0, 2));
      std::string value(a.substr(2));
      if (value.empty()) {
        if (i + 1 == args.size()) return error = option + " needs a value", false;
        value = args[++i];
      }
      if (!Contains(kIgnoredWithValue, option) && !TakeValue(option, value, parsed))
        return error = "bad value for " + option + ": " + value, false;
    } else {
      return error = "unknown option " + std::string(a), false;
    }
  }
  return true;
}

}  // namespace lexmoor
