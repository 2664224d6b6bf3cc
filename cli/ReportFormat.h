// How lxm check prints what it found: for people, for editors and for CI systems.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "CliSupport.h"
#include "FileCheck.h"

namespace lexmoor {

enum class ReportStyle {
  Plain,    // FILE:LINE:COL: WORD
  List,     // WORD
  Suggest,  // FILE:LINE:COL: WORD ==> BEST
  Json,     // one JSON object per line
  Github,   // GitHub Actions workflow commands (::warning ...)
};

// How grave a finding is where the style can tell (github: ::notice, ::warning, ::error).
enum class ReportSeverity { Information, Warning, Error };

// "plain", "list", "suggest", "json" or "github"; false for any other name.
bool ParseReportStyle(std::string_view name, ReportStyle& style);
bool NeedsSuggestions(ReportStyle style);
// "information", "warning" or "error", as the language server's lexmoor.severity names them.
bool ParseReportSeverity(std::string_view name, ReportSeverity& severity);

// The best corrections of a cp1252 word, best first, in cp1252.
using SuggestFn = std::function<std::vector<std::string>(const std::string& word)>;

// Writes the findings of FILE (its name as given) in STYLE, columns in UNIT; suggest is used
// only by the styles that show corrections.
void WriteFindings(Output& out, ReportStyle style, ColumnUnit unit, const std::string& file,
                   const std::vector<Finding>& found, const SuggestFn& suggest,
                   ReportSeverity severity = ReportSeverity::Warning);

// GitHub's escaping of a workflow command's message and of its properties.
std::string EscapeGithubData(std::string_view text);
std::string EscapeGithubProperty(std::string_view text);

}  // namespace lexmoor
