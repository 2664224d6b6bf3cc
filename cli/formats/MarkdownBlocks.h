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
// Line 0 is always true. Link reference definitions, which reach across the document, are
// not considered: a caller treats documents that may hold them as a whole.
//
// HtmlLeak marks the lines where a tag or comment in raw HTML is not closed within that HTML:
// hiding it reaches on into the text after, past any block.
struct MarkdownLines {
  std::vector<bool> Fresh, HtmlLeak;
};
MarkdownLines ReadMarkdownLines(std::string_view text);

// True when LINE may hold a link reference definition ("[label]: target").
bool MayDefineLinkReference(std::string_view line);

}  // namespace lexmoor
