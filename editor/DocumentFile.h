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
// Replaces Path by Bytes only once they are completely written, keeping the file's owner,
// group and permissions; with Backup an existing file is first kept as NAME.BAK (unless Path
// already ends in .BAK), the previous backup replaced only by a whole new one. When the folder
// takes no new file but the file itself is writable, the file is written in place instead
// (see WriteDocumentInPlace). Raises EditorError; on failure the file is as it was.
void WriteDocumentFile(const QString& Path, const QByteArray& Bytes, bool Backup);
// Writes Bytes over the existing file Path once room for all of them is reserved, so that a
// full disk or a size limit stops the save before the file is touched. Not atomic: a crash
// while it writes leaves a mix of old and new text. Raises EditorError.
void WriteDocumentInPlace(const QString& Path, const QByteArray& Bytes);

}  // namespace lexmoor
