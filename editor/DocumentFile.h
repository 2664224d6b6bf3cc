// Plain-text document files: the encoding and the line ends are kept as found.
#pragma once

#include <QByteArray>
#include <QString>

namespace lexmoor {

enum class TextEncoding { Utf8, Cp1252 };

struct DocumentFormat {
  TextEncoding Encoding = TextEncoding::Utf8;
  bool CrLf = true;
  bool Utf8Bom = false;
};

// Largest document read; anything bigger is refused rather than exhausting memory.
constexpr qint64 kMaxDocumentBytes = 64 * 1024 * 1024;

// The file's text, UTF-8 when valid, else Windows-1252. Raises EditorError when unreadable.
QString ReadDocumentFile(const QString& Path, DocumentFormat& Format);
// Encodes one line and appends it with the format's line break.
void AppendLine(QByteArray& Out, const QString& Line, const DocumentFormat& Format);
// Replaces Path by Bytes only once they are completely written; with Backup an existing file
// is first kept as NAME.BAK (unless Path already ends in .BAK). Raises EditorError.
void WriteDocumentFile(const QString& Path, const QByteArray& Bytes, bool Backup);

}  // namespace lexmoor
