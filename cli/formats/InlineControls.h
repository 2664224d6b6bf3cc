// Controls written in a document's comments: `lexmoor: ignore WORD…` accepts words in the
// whole document, `lexmoor-disable-next-line` skips the line below, `lexmoor-disable` …
// `lexmoor-enable` the lines between. Where a control may stand depends on the format: an
// HTML comment on one line in Markdown, a `%` comment in TeX, a `#` line in a commit message,
// anywhere in text (which a source file's comments are, once its code is hidden); plain text
// has none.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "DocumentFormat.h"

namespace lexmoor {

struct InlineControls {
  std::vector<std::string> Ignored;  // as written (cp1252)
  // Byte ranges to blank once the format has hidden what is no prose: the controls
  // themselves and the lines they disable, line ends kept.
  std::vector<std::pair<size_t, size_t>> Hidden;
};

// True when LINE may hold a control: a cheap test for editors that re-check only part of a
// document, which must read it whole when one is there.
bool MayHoldControl(std::string_view line);

// Where a document read in pieces of whole lines stands between them.
struct ControlState {
  bool Disabled = false;  // between lexmoor-disable and lexmoor-enable
  bool SkipNext = false;  // below lexmoor-disable-next-line
};

// The controls of TEXT (cp1252 or UTF-8, before anything of it is hidden) read as FORMAT.
InlineControls ReadInlineControls(std::string_view text, DocumentFormat format);
// The same for one piece of a document, whole lines, from where STATE says and on to the next.
// Ignored holds the words of this piece only.
InlineControls ReadInlineControls(std::string_view text, DocumentFormat format,
                                  ControlState& state);

// Blanks what CONTROLS hide in TEXT.
void HideControlled(std::string& text, const InlineControls& controls);

}  // namespace lexmoor
