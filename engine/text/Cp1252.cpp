#include "lexmoor/Cp1252.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace lexmoor {

namespace {

// Unicode of the bytes 0x80..0x9F; the five undefined ones map to their C1 control.
constexpr char32_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int EncodeCodePoint(char32_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<int>(u);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == u) return 0x80 + i;
  return -1;
}

void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

// Decodes one UTF-8 sequence at s[i]; returns its length, 0 when malformed.
size_t DecodeOne(std::string_view s, size_t i, char32_t& u) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + len > s.size()) return 0;
  u = len == 1 ? c : c & (0x7F >> len);
  for (size_t k = 1; k < len; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    u = (u << 6) | (b(i + k) & 0x3F);
  }
  static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (u < kMin[len] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return 0;
  return len;
}

// Bytes from i on that are plain ASCII, counted eight at a time: most text is nothing else.
size_t AsciiRun(std::string_view s, size_t i) {
  size_t from = i;
  for (uint64_t v; i + 8 <= s.size(); i += 8) {
    std::memcpy(&v, s.data() + i, 8);
    if (v & 0x8080808080808080u) break;
  }
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  return i - from;
}

// Decodes utf8 to one byte per character: runs of ASCII copied, every other character (valid
// false for a malformed byte) turned into its byte by encode, which also learns the offset
// in the output.
template <typename Encode>
void DecodeEach(std::string_view utf8, std::string& out, Encode encode) {
  out.assign(utf8.size(), '\0');  // never longer than the input
  char* to = out.data();
  char32_t u = 0;
  for (size_t i = 0; i < utf8.size();) {
    size_t ascii = AsciiRun(utf8, i);
    std::memcpy(to, utf8.data() + i, ascii);
    to += ascii, i += ascii;
    if (i == utf8.size()) break;
    size_t n = DecodeOne(utf8, i, u);
    *to = encode(n != 0, u, static_cast<size_t>(to - out.data()));
    ++to;
    i += n == 0 ? 1 : n;
  }
  out.resize(static_cast<size_t>(to - out.data()));
}

// Han, Hiragana, Katakana and Hangul, with the marks and the prolonged-sound sign they share:
// no dictionary in the code page can hold a word of them, and Chinese and Japanese put no
// spaces between words, so a run of them is text to pass over, not a word to report.
bool IsEastAsianScript(char32_t code) {
  auto c = static_cast<UChar32>(code);
  for (UScriptCode script : {USCRIPT_HAN, USCRIPT_HIRAGANA, USCRIPT_KATAKANA, USCRIPT_HANGUL})
    if (uscript_hasScript(c, script)) return true;
  return false;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  char32_t u;
  for (size_t i = 0; i < bytes.size();) {
    i += AsciiRun(bytes, i);
    if (i == bytes.size()) break;
    size_t n = DecodeOne(bytes, i, u);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string Utf8ToCp1252(std::string_view utf8, char missing) {
  std::string out;
  DecodeEach(utf8, out, [missing](bool valid, char32_t u, size_t) {
    int b = valid ? EncodeCodePoint(u) : -1;
    return b < 0 ? missing : static_cast<char>(b);
  });
  return out;
}

std::string Cp1252ToUtf8(std::string_view cp1252) {
  std::string out;
  out.reserve(cp1252.size() + cp1252.size() / 8);
  for (char ch : cp1252) {
    auto c = static_cast<unsigned char>(ch);
    AppendUtf8(out, (c >= 0x80 && c < 0xA0) ? kHigh[c - 0x80] : c);
  }
  return out;
}

std::string DecodeToCp1252(std::string_view bytes, char missing) {
  return IsValidUtf8(bytes) ? Utf8ToCp1252(bytes, missing) : std::string(bytes);
}

bool IsForeignLetter(char32_t code) {
  if (EncodeCodePoint(code) >= 0 || IsEastAsianScript(code)) return false;
  auto c = static_cast<UChar32>(code);
  return u_isUAlphabetic(c) || (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0;
}

void Utf8ToCheckText(std::string_view utf8, CheckText& out, char missing, size_t base) {
  out.Foreign.clear();
  DecodeEach(utf8, out.Text, [&](bool valid, char32_t u, size_t at) {
    int b = valid ? EncodeCodePoint(u) : -1;
    // The undefined bytes stand for nothing but foreign letters here.
    bool undefined = b >= 0x80 && b < 0xA0 && kHigh[b - 0x80] < 0xA0;
    if (b >= 0 && !undefined) return static_cast<char>(b);
    if (valid) out.Foreign.push_back({base + at, u});
    return valid && b < 0 && IsForeignLetter(u) ? kForeignLetter : missing;
  });
}

std::string CheckTextToUtf8(std::string_view slice, size_t at,
                            const std::vector<ForeignLetter>& foreign) {
  if (!HasForeignLetter(slice)) return Cp1252ToUtf8(slice);
  auto next = std::lower_bound(foreign.begin(), foreign.end(), at,
                               [](const ForeignLetter& f, size_t pos) { return f.At < pos; });
  std::string out;
  for (size_t k = 0; k < slice.size(); ++k) {
    auto c = static_cast<unsigned char>(slice[k]);
    while (next != foreign.end() && next->At < at + k) ++next;
    if (slice[k] == kForeignLetter && next != foreign.end() && next->At == at + k)
      AppendUtf8(out, next->Code);
    else
      AppendUtf8(out, (c >= 0x80 && c < 0xA0) ? kHigh[c - 0x80] : c);
  }
  return out;
}

bool HasForeignLetter(std::string_view word) {
  return word.find(kForeignLetter) != std::string_view::npos;
}

}  // namespace lexmoor
