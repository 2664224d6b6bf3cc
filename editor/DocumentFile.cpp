#include "DocumentFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "Cp1252Text.h"
#include "TextFileEditor.h"
#include "lexmoor/Cp1252.h"

namespace lexmoor {

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

[[noreturn]] void Fail(const QString& What, const QString& Path, const QString& Reason) {
  QString text = QStringLiteral("%1 \"%2\": %3").arg(What, QDir::toNativeSeparators(Path), Reason);
  throw EditorError(text.toStdString());
}

QString BackupPathOf(const QString& Path) {
  QFileInfo info(Path);
  if (info.suffix().compare(QLatin1String("BAK"), Qt::CaseInsensitive) == 0) return {};
  return info.dir().filePath(info.completeBaseName() + QStringLiteral(".BAK"));
}

void MakeBackupOf(const QString& Path) {
  QString backup = BackupPathOf(Path);
  if (backup.isEmpty() || !QFileInfo::exists(Path)) return;
  QFile old(backup);
  if (QFileInfo(backup).exists() && !old.remove()) Fail("Cannot remove", backup, old.errorString());
  QFile current(Path);
  if (!current.copy(backup)) Fail("Cannot make the backup", backup, current.errorString());
}

}  // namespace

QString ReadDocumentFile(const QString& Path, DocumentFormat& Format) {
  QFile file(Path);
  if (!file.open(QIODevice::ReadOnly)) Fail("Cannot read", Path, file.errorString());
  if (file.size() > kMaxDocumentBytes) Fail("Cannot read", Path, "the file is too large");
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) Fail("Cannot read", Path, file.errorString());

  qsizetype firstBreak = bytes.indexOf('\n');
  Format.CrLf = firstBreak < 0 || (firstBreak > 0 && bytes[firstBreak - 1] == '\r');
  std::string_view view(bytes.constData(), static_cast<size_t>(bytes.size()));
  if (IsValidUtf8(view)) {
    Format.Encoding = TextEncoding::Utf8;
    Format.Utf8Bom = bytes.startsWith(kBom);
    return QString::fromUtf8(Format.Utf8Bom ? bytes.mid(kBom.size()) : bytes);
  }
  Format.Encoding = TextEncoding::Cp1252;
  Format.Utf8Bom = false;
  return FromCp1252(view);
}

void AppendLine(QByteArray& Out, const QString& Line, const DocumentFormat& Format) {
  if (Format.Encoding == TextEncoding::Utf8) {
    Out += Line.toUtf8();
  } else {
    std::string bytes = ToCp1252(Line);
    Out.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
  }
  Out += Format.CrLf ? "\r\n" : "\n";
}

void WriteDocumentFile(const QString& Path, const QByteArray& Bytes, bool Backup) {
  QSaveFile file(Path);
  if (!file.open(QIODevice::WriteOnly)) Fail("Cannot save", Path, file.errorString());
  if (file.write(Bytes) != Bytes.size()) {
    QString reason = file.errorString();
    file.cancelWriting();
    Fail("Cannot save", Path, reason);
  }
  if (Backup) {
    try {
      MakeBackupOf(Path);
    } catch (...) {
      file.cancelWriting();
      throw;
    }
  }
  if (!file.commit()) Fail("Cannot save", Path, file.errorString());
}

}  // namespace lexmoor
