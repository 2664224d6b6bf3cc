// Plain-text document files: the encoding and the line ends are kept as found.
#pragma once

#include <QByteArray>
#include <QString>

namespace lexmoor {

enum class TextEncoding { Utf8, Cp1252 };

// A new document is UTF-8 with LF line ends, as text files are on this system.
struct DocumentFormat {
  TextEncoding Encoding = TextEncoding::Utf8;
  bool CrLf = false;
  bool Utf8Bom = false;
  bool FinalBreak = true;  // the last line ends in a line break
};

// Largest document read; anything bigger is refused rather than exhausting memory.
constexpr qint64 kMaxDocumentBytes = 64 * 1024 * 1024;

// The file's text, UTF-8 when valid, else Windows-1252; lines end as its first line does.
// Raises EditorError when unreadable, and for a file holding NUL bytes, which no text file
// does: shown and saved as text it would be ruined.
QString ReadDocumentFile(const QString& Path, DocumentFormat& Format);
enum class LineEnd { Break, None };
// Encodes one line and appends it, with the format's line break unless End is None.
void AppendLine(QByteArray& Out, const QString& Line, const DocumentFormat& Format,
                LineEnd End = LineEnd::Break);
// Where the backup of Path goes: NAME.BAK beside it, or NAME.EXT.BAK when another file of
// the folder would share NAME.BAK (notes.txt beside notes.md); empty when Path ends in .BAK.
QString BackupPathOf(const QString& Path);
// Replaces Path by Bytes only once they are completely written, keeping the file's owner,
// group and permissions; with Backup an existing file is first kept at BackupPathOf(Path),
// the previous backup replaced only by a whole new one (BackupError when it cannot be made,
// nothing written then). When the folder
// takes no new file but the file itself is writable, the file is written in place instead
// (see WriteDocumentInPlace). Raises EditorError; on failure the file is as it was.
void WriteDocumentFile(const QString& Path, const QByteArray& Bytes, bool Backup);
// Writes Bytes over the existing file Path once room for all of them is reserved, so that a
// full disk or a size limit stops the save before the file is touched. Not atomic: a crash
// while it writes leaves a mix of old and new text. Raises EditorError.
void WriteDocumentInPlace(const QString& Path, const QByteArray& Bytes);

}  // namespace lexmoor
