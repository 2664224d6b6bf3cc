// Markdown through md4c: its text callbacks point into the document itself, so every piece
// of prose it reports is copied back to exactly where it stood, and the rest stays blank.
#include <md4c.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "DocumentFormat.h"

namespace lexmoor {

namespace {

struct Prose {
  std::string_view source;
  std::string out;         // the source with every byte not yet known as prose blanked
  std::vector<bool> html;  // bytes of raw HTML, whose tags are hidden afterwards
  std::string linkTarget;  // of the link being read, to tell an autolink by its text
  bool inLink = false;
  std::vector<std::pair<size_t, size_t>> htmlBlocks;  // where each starts and ends
  bool inHtmlBlock = false, htmlBlockEmpty = false;

  bool Inside(const char* p, size_t n) const {
    return p >= source.data() && n <= source.size() &&
           static_cast<size_t>(p - source.data()) <= source.size() - n;
  }
  void Keep(const char* p, size_t n, bool isHtml) {
    size_t at = static_cast<size_t>(p - source.data());
    std::memcpy(out.data() + at, p, n);
    if (isHtml)
      std::fill(html.begin() + static_cast<long>(at), html.begin() + static_cast<long>(at + n),
                true);
  }
};

// An autolink shows its own target; it is an address, not prose.
bool IsAutolinkText(const Prose& prose, std::string_view text) {
  return prose.inLink &&
         (text == prose.linkTarget || "mailto:" + std::string(text) == prose.linkTarget);
}

int OnText(MD_TEXTTYPE type, const MD_CHAR* text, MD_SIZE size, void* data) {
  auto& prose = *static_cast<Prose*>(data);
  if (!prose.Inside(text, size)) return 0;  // a replacement character or a line break
  auto at = static_cast<size_t>(text - prose.source.data());
  if (type == MD_TEXT_NORMAL && !IsAutolinkText(prose, std::string_view(text, size)))
    prose.Keep(text, size, false);
  else if (type == MD_TEXT_HTML)
    prose.Keep(text, size, true);
  if (type == MD_TEXT_HTML && prose.inHtmlBlock) {
    if (prose.htmlBlockEmpty) prose.htmlBlocks.emplace_back(at, at);
    prose.htmlBlocks.back().second = at + size;
    prose.htmlBlockEmpty = false;
  }
  return 0;
}

int OnEnterSpan(MD_SPANTYPE type, void* detail, void* data) {
  auto& prose = *static_cast<Prose*>(data);
  if (type == MD_SPAN_A) {
    const MD_ATTRIBUTE& href = static_cast<MD_SPAN_A_DETAIL*>(detail)->href;
    prose.linkTarget.assign(href.text, href.size);
    prose.inLink = true;
  }
  return 0;
}

int OnLeaveSpan(MD_SPANTYPE type, void*, void* data) {
  if (type == MD_SPAN_A) static_cast<Prose*>(data)->inLink = false;
  return 0;
}

int OnEnterBlock(MD_BLOCKTYPE type, void*, void* data) {
  auto& prose = *static_cast<Prose*>(data);
  if (type == MD_BLOCK_HTML) prose.inHtmlBlock = prose.htmlBlockEmpty = true;
  return 0;
}

int OnLeaveBlock(MD_BLOCKTYPE type, void*, void* data) {
  if (type == MD_BLOCK_HTML) static_cast<Prose*>(data)->inHtmlBlock = false;
  return 0;
}

bool StartsLine(std::string_view text, size_t at, std::string_view what) {
  return text.substr(at, what.size()) == what &&
         (at + what.size() == text.size() || text[at + what.size()] == '\n' ||
          text[at + what.size()] == '\r');
}

void Blank(std::string& text, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i)
    if (text[i] != '\n') text[i] = ' ';
}

// YAML (---) or TOML (+++) front matter: from the first line to its closing line.
void HideFrontMatter(std::string& text) {
  Blank(text, 0, FrontMatterLength(text));
}

// Tags and comments inside raw HTML; the words between tags stay.
void HideHtmlTags(std::string& out, const std::vector<bool>& html) {
  for (size_t i = 0; i < out.size(); ++i) {
    if (!html[i] || out[i] != '<') continue;
    bool comment = out.compare(i, 4, "<!--") == 0;
    size_t end = comment ? out.find("-->", i + 4) : out.find('>', i + 1);
    end = end == std::string::npos ? out.size() : end + (comment ? 3 : 1);
    Blank(out, i, end);
    i = end - 1;
  }
}

bool StartsWithNoCase(std::string_view text, size_t at, std::string_view start) {
  if (text.size() - at < start.size()) return false;
  for (size_t i = 0; i < start.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != start[i]) return false;
  return true;
}

size_t FindNoCase(std::string_view text, std::string_view what, size_t from, size_t to) {
  for (size_t at = from; at + what.size() <= to; ++at)
    if (StartsWithNoCase(text, at, what)) return at;
  return std::string_view::npos;
}

// An HTML block that opens with <script> or <style> (Vue's <script setup> too) holds code up
// to the element's end tag, or to the block's end when it has none.
void HideScriptBlocks(std::string& out, const std::vector<std::pair<size_t, size_t>>& blocks) {
  for (auto [from, to] : blocks) {
    while (from < to && (out[from] == ' ' || out[from] == '\t')) ++from;
    for (std::string_view tag : {"script", "style"}) {
      if (!StartsWithNoCase(out, from, "<" + std::string(tag))) continue;
      size_t after = from + 1 + tag.size();
      if (after < to && out[after] != '>' && !std::isspace(static_cast<unsigned char>(out[after])))
        continue;
      size_t close = FindNoCase(out, "</" + std::string(tag), after, to);
      size_t end = close == std::string_view::npos ? to : out.find('>', close);
      Blank(out, from, end == std::string::npos || end >= to ? to : end + 1);
    }
  }
}

}  // namespace

size_t FrontMatterLength(std::string_view text) {
  for (std::string_view fence : {"---", "+++"}) {
    if (!StartsLine(text, 0, fence)) continue;
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
      if (StartsLine(text, at + 1, fence) || (fence == "---" && StartsLine(text, at + 1, "...")))
        return at + 1 + fence.size();
    }
  }
  return 0;
}

unsigned MarkdownParserFlags() {
  return MD_FLAG_TABLES | MD_FLAG_STRIKETHROUGH | MD_FLAG_TASKLISTS | MD_FLAG_PERMISSIVEAUTOLINKS;
}

void HideMarkdownSyntax(std::string& text) {
  if (text.size() > UINT32_MAX) return;  // beyond what md4c can address
  HideFrontMatter(text);
  Prose prose;
  prose.source = text;
  prose.out.assign(text.size(), ' ');
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') prose.out[i] = '\n';
  prose.html.assign(text.size(), false);

  MD_PARSER parser{};
  parser.flags = MarkdownParserFlags();
  parser.enter_block = OnEnterBlock;
  parser.leave_block = OnLeaveBlock;
  parser.enter_span = OnEnterSpan;
  parser.leave_span = OnLeaveSpan;
  parser.text = OnText;
  // md4c fails only when out of memory; the text is then checked as it is.
  if (md_parse(text.data(), static_cast<MD_SIZE>(text.size()), &parser, &prose) != 0) return;
  HideScriptBlocks(prose.out, prose.htmlBlocks);
  HideHtmlTags(prose.out, prose.html);
  HideAttributeBlocks(prose.out);
  text = std::move(prose.out);
}

}  // namespace lexmoor
