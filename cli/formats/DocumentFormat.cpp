#include "DocumentFormat.h"

#include <array>

#include "SourceComments.h"

namespace lexmoor {

namespace {

bool EndsWithNoCase(std::string_view s, std::string_view end) {
  if (s.size() < end.size()) return false;
  s = s.substr(s.size() - end.size());
  for (size_t i = 0; i < end.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != end[i]) return false;
  }
  return true;
}

}  // namespace

bool ParseDocumentFormat(std::string_view name, DocumentFormat& format) {
  constexpr std::array<std::pair<std::string_view, DocumentFormat>, 6> kNames{{
      {"plain", DocumentFormat::Plain},
      {"text", DocumentFormat::Text},
      {"markdown", DocumentFormat::Markdown},
      {"commit", DocumentFormat::Commit},
      {"tex", DocumentFormat::Tex},
      {"latex", DocumentFormat::Tex},
  }};
  for (const auto& [n, f] : kNames) {
    if (n == name) {
      format = f;
      return true;
    }
  }
  return false;
}

DocumentFormat FormatForPath(std::string_view path, DocumentFormat fallback) {
  for (std::string_view ext : {".md", ".markdown"})
    if (EndsWithNoCase(path, ext)) return DocumentFormat::Markdown;
  for (std::string_view ext : {".tex", ".ltx"})
    if (EndsWithNoCase(path, ext)) return DocumentFormat::Tex;
  std::string_view name = path.substr(path.find_last_of('/') + 1);
  for (std::string_view message : {"COMMIT_EDITMSG", "MERGE_MSG", "TAG_EDITMSG", "SQUASH_MSG"})
    if (name == message) return DocumentFormat::Commit;
  return fallback;
}

ReadAs ReadAsForPath(std::string_view path, ReadAs fallback) {
  ReadAs how;
  how.Format = FormatForPath(path, DocumentFormat::Text);
  if (how.Format != DocumentFormat::Text) return how;
  how.Source = SourceLanguageForPath(path);
  return how.Source ? how : fallback;
}

bool ParseReadAsName(std::string_view name, ReadAs& how) {
  constexpr std::string_view kSource = "source:";
  if (name.substr(0, kSource.size()) != kSource) {
    how.Source = nullptr;
    return ParseDocumentFormat(name, how.Format);
  }
  how.Format = DocumentFormat::Text;
  how.Source = SourceLanguageNamed(name.substr(kSource.size()));
  return how.Source != nullptr;
}

void HideNonProse(std::string& text, DocumentFormat format) {
  if (format == DocumentFormat::Plain) return;
  if (format == DocumentFormat::Markdown) HideMarkdownSyntax(text);
  if (format == DocumentFormat::Commit) HideCommitComments(text);
  if (format == DocumentFormat::Tex) HideTexMarkup(text);
  HideTechnicalTokens(text);
}

}  // namespace lexmoor
