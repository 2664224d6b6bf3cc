// Where Markdown may be read again from the middle: an editor that re-reads only the blocks
// an edit touched starts at such a line, and stops at one.
#pragma once

#include <string_view>
#include <vector>

namespace lexmoor {

// For each line of TEXT (the whole document, or a stretch that starts where a parse may
// start afresh), whether reading from that line on gives the same blocks as reading the
// whole. True only where the evidence is sure: after a blank line, where a block's first text
// stands and every block before has ended; never inside front matter, never on a line a
// parse from there would take for front matter, never where a fenced code block starts.
// Line 0 is always true.
//
// Two things reach across blocks, so that a caller reads a document that holds them as a
// whole: link reference definitions ("[label]: target", Definition marks their first lines)
// and tags or comments in raw HTML that the HTML does not close (HtmlLeak), whose hiding goes
// on into the text after. DefinitionRest marks the lines below a definition's first line that
// show no text either (its target or title), so that a caller can copy the definitions out.
//
// Verbatim marks the lines inside a fenced code block at the top level: a change to them that
// makes no line a fence changes no block.
struct MarkdownLines {
  std::vector<bool> Fresh, Definition, DefinitionRest, HtmlLeak, Verbatim;
};
MarkdownLines ReadMarkdownLines(std::string_view text);

// True when LINE may open front matter: a parse that starts at it would hide what follows.
bool MayOpenFrontMatter(std::string_view line);
// True when LINE may open or close a fenced code block.
bool MayBeFence(std::string_view line);

}  // namespace lexmoor
