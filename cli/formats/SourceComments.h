// Source files: only the prose of comments and string literals is checked, the code around it
// is hidden. Each language is a small table of its comment and string markers; no grammar is
// needed for that, and a line at a time suffices, so that an editor can re-read only the lines
// that changed and the ones whose start state changes with them.
#pragma once

#include <string>
#include <string_view>

namespace lexmoor {

struct SourceLanguage;

// Where a line starts: in code (0) or inside the multi-line comment or string the language's
// table names at Open - 1.
struct SourceState {
  int Open = 0;
  bool operator==(const SourceState&) const = default;
};

// The language an editor's language id names ("c", "python", "rust", ...); null for none.
const SourceLanguage* SourceLanguageNamed(std::string_view languageId);
// The language a file name's extension implies (".c", ".py", ".rs", ...); null for none.
const SourceLanguage* SourceLanguageForPath(std::string_view path);

// The language a script's first line names (#!/bin/sh, #!/usr/bin/env python3, ...); null
// for none.
const SourceLanguage* SourceLanguageForScript(std::string_view firstLine);

// Blanks everything of LINE (one line, without its line end) but the text inside comments and
// string literals; escapes and placeholders inside strings are blanked too. Returns the state
// the next line starts in.
SourceState HideSourceLine(std::string& line, const SourceLanguage& language, SourceState in);
// The same over a whole text, line by line; line ends stay.
void HideSourceCode(std::string& text, const SourceLanguage& language);

}  // namespace lexmoor
