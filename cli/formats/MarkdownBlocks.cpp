// md4c reports no positions for blocks, but its text callbacks point into the document: the
// first and last text of each top-level block tell where it stands.
#include "MarkdownBlocks.h"

#include <md4c.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "DocumentFormat.h"

namespace lexmoor {

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

struct TopBlock {
  size_t FirstText = kNone, LastText = 0;
  bool FenceFirst = false;  // a fenced code block opens it: its first line holds no text
  bool IsFence = false;     // it is a fenced code block itself
};

struct HtmlPiece {
  size_t At, Size, Block;  // Block: the top-level block it stands in
};

struct Blocks {
  std::string_view source;
  std::vector<TopBlock> top;
  int depth = 0;
  std::vector<HtmlPiece> html;
  std::vector<std::pair<size_t, size_t>> texts;  // every text: offset and length
};

int OnEnter(MD_BLOCKTYPE type, void* detail, void* data) {
  auto& b = *static_cast<Blocks*>(data);
  if (++b.depth == 2) b.top.emplace_back();
  bool fence = b.depth >= 2 && type == MD_BLOCK_CODE &&
               static_cast<MD_BLOCK_CODE_DETAIL*>(detail)->fence_char != 0;
  if (fence && b.top.back().FirstText == kNone) b.top.back().FenceFirst = true;
  if (fence && b.depth == 2) b.top.back().IsFence = true;
  return 0;
}

int OnLeave(MD_BLOCKTYPE, void*, void* data) {
  --static_cast<Blocks*>(data)->depth;
  return 0;
}

int OnSpan(MD_SPANTYPE, void*, void*) {
  return 0;
}

int OnText(MD_TEXTTYPE type, const MD_CHAR* text, MD_SIZE size, void* data) {
  auto& b = *static_cast<Blocks*>(data);
  const char* base = b.source.data();
  if (b.top.empty() || size == 0 || text < base || text + size > base + b.source.size())
    return 0;  // text md4c made up (a replacement character, a line break)
  auto at = static_cast<size_t>(text - base);
  if (type == MD_TEXT_HTML) b.html.push_back({at, size, b.top.size() - 1});
  b.texts.emplace_back(at, size);
  TopBlock& block = b.top.back();
  if (block.FirstText == kNone) block.FirstText = at;
  block.LastText = std::max(block.LastText, at + size - 1);
  return 0;
}

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

// What may stand before a block's first text on the line that opens it: indentation and the
// markers of lists, quotes, headings and task boxes.
bool OnlyMarkers(std::string_view prefix) {
  return prefix.find_first_not_of(" \t-*+>#0123456789.)[]xX") == std::string_view::npos;
}

// The offsets of tags and comments that the raw HTML of their own top-level block does not
// close.
std::vector<size_t> UnclosedHtml(std::string_view text, const std::vector<HtmlPiece>& pieces) {
  std::vector<size_t> unclosed;
  for (size_t k = 0; k < pieces.size();) {
    std::string run;              // the block's HTML, each piece after the one before
    std::vector<size_t> offsets;  // where in TEXT each byte of run stands
    size_t block = pieces[k].Block;
    for (; k < pieces.size() && pieces[k].Block == block; ++k) {
      run.append(text.substr(pieces[k].At, pieces[k].Size));
      for (size_t i = 0; i < pieces[k].Size; ++i) offsets.push_back(pieces[k].At + i);
    }
    for (size_t i = run.find('<'); i != std::string::npos; i = run.find('<', i)) {
      bool comment = run.compare(i, 4, "<!--") == 0;
      size_t end = comment ? run.find("-->", i + 4) : run.find('>', i + 1);
      if (end == std::string::npos) {
        unclosed.push_back(offsets[i]);
        break;
      }
      i = end + 1;
    }
  }
  return unclosed;
}

// A carriage return alone ends a line of Markdown too: the lines given here (split at line
// feeds) may hold several.
bool HasLoneReturn(std::string_view line) {
  size_t at = line.find('\r');
  return at != std::string_view::npos && at + 1 < line.size();
}

}  // namespace

bool MayOpenFrontMatter(std::string_view line) {
  return line.substr(0, 3) == "---" || line.substr(0, 3) == "+++";
}

bool MayBeFence(std::string_view line) {
  for (;;) {
    size_t end = line.find('\r');
    std::string_view part = line.substr(0, end);
    part.remove_prefix(std::min(part.size(), part.find_first_not_of(" \t")));
    if (part.substr(0, 3) == "```" || part.substr(0, 3) == "~~~") return true;
    if (end == std::string_view::npos) return false;
    line.remove_prefix(end + 1);
  }
}

MarkdownLines ReadMarkdownLines(std::string_view text) {
  std::vector<size_t> starts{0};
  for (size_t i = text.find('\n'); i != std::string_view::npos; i = text.find('\n', i + 1))
    starts.push_back(i + 1);
  std::vector<bool> none(starts.size(), false);
  MarkdownLines lines{none, none, none, none, none};
  std::vector<bool>& fresh = lines.Fresh;
  fresh[0] = true;
  if (text.size() > UINT32_MAX) return lines;
  auto lineOf = [&](size_t at) {
    return static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), at) -
                               starts.begin()) -
           1;
  };
  auto lineText = [&](size_t line) {
    size_t end = line + 1 < starts.size() ? starts[line + 1] - 1 : text.size();
    return text.substr(starts[line], end - starts[line]);
  };
  // Front matter is hidden before the blocks are read: nothing in it is a start.
  std::string body(text);
  std::fill_n(body.begin(), FrontMatterLength(body), ' ');
  Blocks blocks{body, {}, 0, {}, {}};
  MD_PARSER parser{};
  parser.flags = MarkdownParserFlags();
  parser.enter_block = OnEnter;
  parser.leave_block = OnLeave;
  parser.enter_span = OnSpan;
  parser.leave_span = OnSpan;
  parser.text = OnText;
  if (md_parse(body.data(), static_cast<MD_SIZE>(body.size()), &parser, &blocks) != 0) return lines;
  for (size_t at : UnclosedHtml(body, blocks.html)) lines.HtmlLeak[lineOf(at)] = true;
  // A definition shows no text: a line that opens with a bracket and shows none starts one.
  std::vector<bool> shows(starts.size(), false);
  for (auto [at, size] : blocks.texts) shows[lineOf(at)] = shows[lineOf(at + size - 1)] = true;
  for (size_t line = 0; line < starts.size(); ++line) {
    std::string_view content = std::string_view(body).substr(starts[line], lineText(line).size());
    size_t first = content.find_first_not_of(" \t>*+-0123456789.)");
    lines.Definition[line] =
        (!shows[line] && first != std::string_view::npos && content[first] == '[') ||
        (HasLoneReturn(content) && content.find('[') != std::string_view::npos);
    bool below = line > 0 && (lines.Definition[line - 1] || lines.DefinitionRest[line - 1]);
    lines.DefinitionRest[line] =
        below && !lines.Definition[line] && !shows[line] && !IsBlank(content);
  }
  // A block whose first text stands below the line that opens it ("-", then a blank line,
  // then indented text) starts above: only blank lines (front matter counts as blank) may come
  // between the text of the blocks before and the first text of a block read afresh, or a
  // fence that closes the block before.
  auto blankBetween = [&](size_t from, size_t to, bool afterFence) {
    if (afterFence && from < to && MayBeFence(lineText(from))) ++from;
    for (; from < to; ++from)
      if (!IsBlank(std::string_view(body).substr(starts[from], lineText(from).size())))
        return false;
    return true;
  };
  size_t endOfEarlier = 0;  // one past the last text of the blocks read so far
  bool anyEarlier = false, earlierFence = false;
  for (const TopBlock& block : blocks.top) {
    if (block.FirstText == kNone) continue;
    size_t line = lineOf(block.FirstText);
    bool sure = line > 0 && !block.FenceFirst && IsBlank(lineText(line - 1)) &&
                !MayOpenFrontMatter(lineText(line)) &&
                (!anyEarlier || endOfEarlier <= starts[line - 1]) &&
                blankBetween(anyEarlier ? lineOf(endOfEarlier - 1) + 1 : 0, line, earlierFence) &&
                OnlyMarkers(text.substr(starts[line], block.FirstText - starts[line]));
    if (sure) fresh[line] = true;
    if (block.IsFence)
      for (size_t l = line; l <= lineOf(block.LastText); ++l)
        lines.Verbatim[l] = !HasLoneReturn(lineText(l));  // it may hold the fences
    if (block.LastText + 1 > endOfEarlier) earlierFence = block.IsFence;
    endOfEarlier = std::max(endOfEarlier, block.LastText + 1);
    anyEarlier = true;
  }
  return lines;
}

}  // namespace lexmoor
