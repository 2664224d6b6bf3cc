#include "Cp1252Text.h"

#include <array>

#include "lexmoor/Cp1252.h"

namespace lexmoor {

namespace {

bool IsPairAt(QStringView Text, qsizetype i) {
  return Text[i].isHighSurrogate() && i + 1 < Text.size() && Text[i + 1].isLowSurrogate();
}

// Byte of every UTF-16 code unit; the engine's own conversion decides the 0x80-0x9F range.
const std::array<char, 65536>& EncodeTable() {
  static const std::array<char, 65536> table = [] {
    std::array<char, 65536> t;
    t.fill('?');
    for (int u = 0; u < 256; ++u)
      if (u < 0x80 || u >= 0xA0) t[u] = static_cast<char>(u);
    for (int b = 0x80; b < 0xA0; ++b) {
      QString s = FromCp1252(std::string(1, static_cast<char>(b)));
      if (s.size() == 1) t[s[0].unicode()] = static_cast<char>(b);
    }
    return t;
  }();
  return table;
}

const std::array<char, 65536>& WordTable() {
  static const std::array<char, 65536> table = [] {
    std::array<char, 65536> t = EncodeTable();
    for (char32_t u = 0x80; u < 0x10000; ++u)
      if (t[u] == '?' && IsForeignLetter(u)) t[u] = kForeignLetter;
    return t;
  }();
  return table;
}

// With ForWords, a letter the code page lacks becomes kForeignLetter, as the engine's own
// decoding makes it, so that the word rule sees such a word whole.
void Assign(std::string& Out, QStringView Text, bool ForWords) {
  const auto& table = ForWords ? WordTable() : EncodeTable();
  const QChar* units = Text.constData();
  const qsizetype n = Text.size();
  Out.resize(static_cast<size_t>(n));
  size_t k = 0;
  for (qsizetype i = 0; i < n; ++i) {
    char16_t u = units[i].unicode();
    if (u < 0x80) {
      Out[k++] = static_cast<char>(u);
    } else if (IsPairAt(Text, i)) {
      char32_t code = QChar::surrogateToUcs4(units[i], units[i + 1]);
      Out[k++] = ForWords && IsForeignLetter(code) ? kForeignLetter : '?';
      ++i;
    } else {
      Out[k++] = table[u];
    }
  }
  Out.resize(k);
}

}  // namespace

void AssignCp1252(std::string& Out, QStringView Text) {
  Assign(Out, Text, false);
}

void AssignWordText(std::string& Out, QStringView Text) {
  Assign(Out, Text, true);
}

std::string WordText(const QString& Text) {
  std::string out;
  Assign(out, Text, true);
  return out;
}

std::string ToCp1252(const QString& Text) {
  std::string out;
  AssignCp1252(out, Text);
  return out;
}

std::vector<int> CharacterOffsets(QStringView Text) {
  std::vector<int> offsets;
  bool anyPair = false;
  for (qsizetype i = 0; i < Text.size() && !anyPair; ++i) anyPair = IsPairAt(Text, i);
  if (!anyPair) return offsets;
  for (qsizetype i = 0; i < Text.size(); ++i) {
    offsets.push_back(static_cast<int>(i));
    if (IsPairAt(Text, i)) ++i;
  }
  offsets.push_back(static_cast<int>(Text.size()));
  return offsets;
}

QString MissingFromCp1252(QStringView Text, int Limit) {
  const auto& table = EncodeTable();
  QString missing;
  int found = 0;
  for (qsizetype i = 0; i < Text.size() && found < Limit; ++i) {
    const qsizetype length = IsPairAt(Text, i) ? 2 : 1;
    const QStringView character = Text.mid(i, length);
    const char16_t unit = Text[i].unicode();
    const bool fits =
        length == 1 && (table[unit] != '?' || unit == u'?' || unit == QChar::ParagraphSeparator);
    if (!fits && !missing.contains(character)) {
      missing += character;
      ++found;
    }
    i += length - 1;
  }
  return missing;
}

QString FromCp1252(std::string_view Bytes) {
  std::string utf8 = Cp1252ToUtf8(Bytes);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace lexmoor
