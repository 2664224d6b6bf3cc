// How an input of fuzz_lsp_edits is laid out, for the target and for its seeds: a byte naming
// the format (an index into kEditFormats), the document, then edits, each kEditMark, four
// bytes of positions (start line and character, end line and character) and the text put in.
// In the document and the edits' text, kPieceMark and the byte after it stand for one of the
// target's pieces of syntax. Below kSpecialPosition a line byte counts modulo the document's lines
// plus one and a character byte as it is; the bytes from kSpecialPosition on stand for positions
// far out.
#pragma once

#include <cstdint>

namespace lexmoor {

inline constexpr const char* kEditFormats[] = {"markdown", "commit", "text",  "plain",
                                               "tex",      "c",      "python"};
inline constexpr char kEditMark = '\xFF';   // never in UTF-8
inline constexpr char kPieceMark = '\xFE';  // nor this
inline constexpr uint8_t kSpecialPosition = 0xF8;

}  // namespace lexmoor
