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
};

struct Blocks {
  std::string_view source;
  std::vector<TopBlock> top;
  int depth = 0;
  std::vector<std::pair<size_t, size_t>> html;  // raw HTML: offset and length
};

int OnEnter(MD_BLOCKTYPE type, void* detail, void* data) {
  auto& b = *static_cast<Blocks*>(data);
  if (++b.depth == 2) b.top.emplace_back();
  if (b.depth >= 2 && type == MD_BLOCK_CODE && b.top.back().FirstText == kNone &&
      static_cast<MD_BLOCK_CODE_DETAIL*>(detail)->fence_char != 0)
    b.top.back().FenceFirst = true;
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
  if (type == MD_TEXT_HTML) b.html.emplace_back(at, size);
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

bool MayOpenFrontMatter(std::string_view line) {
  return line.substr(0, 3) == "---" || line.substr(0, 3) == "+++";
}

// The offsets of tags and comments that their stretch of raw HTML does not close. Pieces of
// HTML with only blanks and line ends between them make one stretch.
std::vector<size_t> UnclosedHtml(std::string_view text,
                                 const std::vector<std::pair<size_t, size_t>>& pieces) {
  std::vector<size_t> unclosed;
  for (size_t k = 0; k < pieces.size();) {
    size_t from = pieces[k].first, to = from + pieces[k].second;
    for (++k; k < pieces.size() && pieces[k].first >= to &&
              text.substr(to, pieces[k].first - to).find_first_not_of(" \t\r\n") ==
                  std::string_view::npos;
         ++k)
      to = pieces[k].first + pieces[k].second;
    std::string_view run = text.substr(from, to - from);
    for (size_t i = run.find('<'); i != std::string_view::npos; i = run.find('<', i)) {
      bool comment = run.compare(i, 4, "<!--") == 0;
      size_t end = comment ? run.find("-->", i + 4) : run.find('>', i + 1);
      if (end == std::string_view::npos) {
        unclosed.push_back(from + i);
        break;
      }
      i = end + 1;
    }
  }
  return unclosed;
}

}  // namespace

bool MayDefineLinkReference(std::string_view line) {
  return line.find("]:") != std::string_view::npos;
}

MarkdownLines ReadMarkdownLines(std::string_view text) {
  std::vector<size_t> starts{0};
  for (size_t i = text.find('\n'); i != std::string_view::npos; i = text.find('\n', i + 1))
    starts.push_back(i + 1);
  MarkdownLines lines{std::vector<bool>(starts.size(), false),
                      std::vector<bool>(starts.size(), false)};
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
  Blocks blocks{body, {}, 0, {}};
  MD_PARSER parser{};
  parser.flags =
      MD_FLAG_TABLES | MD_FLAG_STRIKETHROUGH | MD_FLAG_TASKLISTS | MD_FLAG_PERMISSIVEAUTOLINKS;
  parser.enter_block = OnEnter;
  parser.leave_block = OnLeave;
  parser.enter_span = OnSpan;
  parser.leave_span = OnSpan;
  parser.text = OnText;
  if (md_parse(body.data(), static_cast<MD_SIZE>(body.size()), &parser, &blocks) != 0) return lines;
  for (size_t at : UnclosedHtml(body, blocks.html)) lines.HtmlLeak[lineOf(at)] = true;
  size_t endOfEarlier = 0;  // one past the last text of the blocks read so far
  bool anyEarlier = false;
  for (const TopBlock& block : blocks.top) {
    if (block.FirstText == kNone) continue;
    size_t line = lineOf(block.FirstText);
    bool sure = line > 0 && !block.FenceFirst && IsBlank(lineText(line - 1)) &&
                !MayOpenFrontMatter(lineText(line)) &&
                (!anyEarlier || endOfEarlier <= starts[line - 1]) &&
                OnlyMarkers(text.substr(starts[line], block.FirstText - starts[line]));
    if (sure) fresh[line] = true;
    endOfEarlier = std::max(endOfEarlier, block.LastText + 1);
    anyEarlier = true;
  }
  return lines;
}

}  // namespace lexmoor
