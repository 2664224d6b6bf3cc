#include "ReportFormat.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "lexmoor/Cp1252.h"

namespace lexmoor {

namespace {

// How many corrections a JSON report carries.
constexpr size_t kJsonSuggestions = 5;

// "FILE:LINE:COL: ", written without a format string: a tree can hold millions of findings.
void AddPosition(Output& out, const std::string& file, const Finding& f, ColumnUnit unit) {
  char at[48];
  char* end = at;
  for (long n : {f.Line, ShownColumn(f, unit)}) {
    *end++ = ':';
    end = std::to_chars(end, at + sizeof at, n).ptr;
  }
  *end++ = ':';
  *end++ = ' ';
  out.Add(file);
  out.Add(std::string_view(at, static_cast<size_t>(end - at)));
}

// ShownWord, without a copy for a word of the code page.
void AddShownWord(Output& out, const Finding& f) {
  if (f.Foreign.empty())
    out.AddCp1252(f.Word);
  else
    out.Add(f.Foreign);
}

std::string Escape(std::string_view text, bool property) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '%':
        out += "%25";
        break;
      case '\r':
        out += "%0D";
        break;
      case '\n':
        out += "%0A";
        break;
      case ':':
        out += property ? "%3A" : ":";
        break;
      case ',':
        out += property ? "%2C" : ",";
        break;
      default:
        out += c;
    }
  }
  return out;
}

void WriteJson(Output& out, const std::string& file, const Finding& f, ColumnUnit unit,
               const std::vector<std::string>& best) {
  nlohmann::json line = {{"file", file},
                         {"line", f.Line},
                         {"column", ShownColumn(f, unit)},
                         {"word", ShownWord(f)},
                         {"suggestions", nlohmann::json::array()}};
  for (size_t i = 0; i < best.size() && i < kJsonSuggestions; ++i)
    line["suggestions"].push_back(Cp1252ToUtf8(best[i]));
  // A file name that is not UTF-8 is shown with replacement characters.
  out.Add(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  out.Add("\n");
}

template <class Value, size_t N>
bool FindNamed(const std::array<std::pair<std::string_view, Value>, N>& names,
               std::string_view name, Value& value) {
  for (const auto& [n, v] : names) {
    if (n == name) {
      value = v;
      return true;
    }
  }
  return false;
}

const char* GithubCommand(ReportSeverity severity) {
  switch (severity) {
    case ReportSeverity::Information:
      return "::notice";
    case ReportSeverity::Error:
      return "::error";
    case ReportSeverity::Warning:
      break;
  }
  return "::warning";
}

void WriteGithub(Output& out, const std::string& file, const Finding& f, ColumnUnit unit,
                 const std::vector<std::string>& best, ReportSeverity severity) {
  std::string word = ShownWord(f);
  std::string message = "Unknown word \"" + word + "\"";
  if (!best.empty()) message += ", did you mean \"" + Cp1252ToUtf8(best[0]) + "\"?";
  out.Add(GithubCommand(severity) + std::string(" file=") + EscapeGithubProperty(file) +
          ",line=" + std::to_string(f.Line) + ",col=" + std::to_string(ShownColumn(f, unit)) +
          ",title=" + EscapeGithubProperty("lxm check") + "::" + EscapeGithubData(message) + "\n");
}

}  // namespace

bool ParseReportStyle(std::string_view name, ReportStyle& style) {
  constexpr std::array<std::pair<std::string_view, ReportStyle>, 5> kNames{{
      {"plain", ReportStyle::Plain},
      {"list", ReportStyle::List},
      {"suggest", ReportStyle::Suggest},
      {"json", ReportStyle::Json},
      {"github", ReportStyle::Github},
  }};
  return FindNamed(kNames, name, style);
}

bool ParseReportSeverity(std::string_view name, ReportSeverity& severity) {
  constexpr std::array<std::pair<std::string_view, ReportSeverity>, 3> kNames{{
      {"information", ReportSeverity::Information},
      {"warning", ReportSeverity::Warning},
      {"error", ReportSeverity::Error},
  }};
  return FindNamed(kNames, name, severity);
}

bool NeedsSuggestions(ReportStyle style) {
  return style == ReportStyle::Suggest || style == ReportStyle::Json ||
         style == ReportStyle::Github;
}

std::string EscapeGithubData(std::string_view text) {
  return Escape(text, false);
}
std::string EscapeGithubProperty(std::string_view text) {
  return Escape(text, true);
}

void WriteFindings(Output& out, ReportStyle style, ColumnUnit unit, const std::string& file,
                   const std::vector<Finding>& found, const SuggestFn& suggest,
                   ReportSeverity severity) {
  for (const Finding& f : found) {
    std::vector<std::string> best;
    // A word with letters no dictionary can hold gets no suggestions.
    if (NeedsSuggestions(style) && f.Foreign.empty()) best = suggest(f.Word);
    switch (style) {
      case ReportStyle::Plain:
      case ReportStyle::List:
        if (style == ReportStyle::Plain) AddPosition(out, file, f, unit);
        AddShownWord(out, f);
        out.Add("\n");
        break;
      case ReportStyle::Suggest:
        AddPosition(out, file, f, unit);
        AddShownWord(out, f);
        if (!best.empty()) out.Add(" ==> "), out.AddCp1252(best[0]);
        out.Add("\n");
        break;
      case ReportStyle::Json:
        WriteJson(out, file, f, unit, best);
        break;
      case ReportStyle::Github:
        WriteGithub(out, file, f, unit, best, severity);
        break;
    }
  }
}

}  // namespace lexmoor
