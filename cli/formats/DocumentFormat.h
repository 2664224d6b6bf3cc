// How a document's bytes are read before its words are checked: the parts that are no prose
// (code, markup, addresses, paths, comment lines) are hidden first. Shared by every tool that
// checks whole documents, so they all skip the same things.
#pragma once

#include <string>
#include <string_view>

namespace lexmoor {

enum class DocumentFormat {
  Plain,     // every word, as the word rule finds them
  Text,      // prose: URLs, e-mail addresses, file paths and words with digits skipped
  Markdown,  // CommonMark: only the prose of the document, then as Text
  Commit,    // a git commit message: comment lines and the diff below the scissors, then as Text
  Tex,       // TeX or LaTeX: commands, name arguments, math and comments, then as Text
};

struct SourceLanguage;

// How a document is read: as a format, as a source file (only its comments and strings, then
// as Text), or, in the language server, not at all.
struct ReadAs {
  DocumentFormat Format = DocumentFormat::Text;
  const SourceLanguage* Source = nullptr;
  bool Off = false;
  bool operator==(const ReadAs&) const = default;
};

// "plain", "text", "markdown", "commit" or "tex" ("latex"); false for any other name.
bool ParseDocumentFormat(std::string_view name, DocumentFormat& format);

// The format a file's name implies: Markdown for .md and .markdown, Tex for .tex and .ltx,
// Commit for the message files git hands to an editor or a hook (COMMIT_EDITMSG and the
// like), else fallback.
DocumentFormat FormatForPath(std::string_view path, DocumentFormat fallback);

// How a file's name says it is read: the format FormatForPath finds, else as the source
// language of its extension (SourceComments.h), else FALLBACK.
ReadAs ReadAsForPath(std::string_view path, ReadAs fallback);
// A name ParseDocumentFormat knows, or "source:LANG" with LANG a language SourceLanguageNamed
// knows (c, cpp, python, ...); false for any other.
bool ParseReadAsName(std::string_view name, ReadAs& how);

// Overwrites every byte that is not prose with a blank, keeping line ends, so that lines,
// columns and the length of TEXT stay as they were. TEXT is Windows-1252 (or UTF-8: every
// byte the rules look at is ASCII).
void HideNonProse(std::string& text, DocumentFormat format);

// The steps of HideNonProse, for tests and for callers that need one alone.
void HideMarkdownSyntax(std::string& text);
// The md4c flags of the Markdown read everywhere (GitHub's tables, strikethrough, task lists
// and bare links), so that the server's block starts agree with what the check hides.
unsigned MarkdownParserFlags();
// Blanks every attribute block in TEXT: {#id .class key=value}, {: .note}, {-}.
void HideAttributeBlocks(std::string& text);
// The length of the YAML (---) or TOML (+++) front matter TEXT starts with, its closing line
// included; 0 when there is none.
size_t FrontMatterLength(std::string_view text);
// True for the line below which git drops a commit message (LINE without its line end).
bool IsCommitScissors(std::string_view line);
void HideCommitComments(std::string& text);
void HideTexMarkup(std::string& text);
void HideTechnicalTokens(std::string& text);

}  // namespace lexmoor
