#include "Columns.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>

namespace lexmoor {

namespace {

constexpr long kTabStop = 8;

int Utf8Length(char32_t code) {
  return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

// How many bytes each cp1252 character takes in UTF-8.
const std::array<int, 256>& Cp1252Utf8Lengths() {
  static const std::array<int, 256> lengths = [] {
    std::array<int, 256> l{};
    for (int c = 0; c < 256; ++c)
      l[static_cast<size_t>(c)] =
          static_cast<int>(Cp1252ToUtf8(std::string(1, static_cast<char>(c))).size());
    return l;
  }();
  return lengths;
}

}  // namespace

int DisplayWidth(char32_t code) {
  auto c = static_cast<UChar32>(code);
  int category = u_charType(c);
  if (category == U_NON_SPACING_MARK || category == U_ENCLOSING_MARK || category == U_FORMAT_CHAR)
    return 0;
  int width = u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH);
  return width == U_EA_WIDE || width == U_EA_FULLWIDTH ? 2 : 1;
}

bool ParseColumnUnit(std::string_view name, ColumnUnit& unit) {
  if (name == "bytes") return unit = ColumnUnit::Bytes, true;
  if (name == "display") return unit = ColumnUnit::Display, true;
  if (name == "characters") return unit = ColumnUnit::Characters, true;
  return false;
}

long ColumnIn(ColumnUnit unit, long characters, ByteColumns at) {
  switch (unit) {
    case ColumnUnit::Bytes:
      return at.Bytes;
    case ColumnUnit::Display:
      return at.Display;
    default:
      return characters;
  }
}

void ColumnCounter::Count(std::string_view text, size_t at,
                          const std::vector<ForeignLetter>& foreign, bool utf8) {
  const auto& lengths = Cp1252Utf8Lengths();
  auto next = std::lower_bound(foreign.begin(), foreign.end(), at,
                               [](const ForeignLetter& f, size_t pos) { return f.At < pos; });
  for (size_t k = 0; k < text.size(); ++k) {
    auto c = static_cast<unsigned char>(text[k]);
    if (c == '\t') {
      now_.Bytes += 1;
      now_.Display += kTabStop - (now_.Display - 1) % kTabStop;
      continue;
    }
    while (next != foreign.end() && next->At < at + k) ++next;
    if (utf8 && next != foreign.end() && next->At == at + k) {
      now_.Bytes += Utf8Length(next->Code);
      now_.Display += DisplayWidth(next->Code);
    } else {
      now_.Bytes += utf8 ? lengths[c] : 1;
      now_.Display += 1;
    }
  }
}

}  // namespace lexmoor
