#include "DocumentFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "Cp1252Text.h"
#include "TextFileEditor.h"
#include "lexmoor/Cp1252.h"
#include "lexmoor/FileReplace.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

namespace lexmoor {

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

[[noreturn]] void Fail(const QString& What, const QString& Path, const QString& Reason) {
  QString text = QStringLiteral("%1 \"%2\": %3").arg(What, QDir::toNativeSeparators(Path), Reason);
  throw EditorError(text.toStdString());
}

QString SystemReason(int Error) {
  return QString::fromLocal8Bit(std::strerror(Error));
}

// The new file takes the place of the old one, so it gets the old one's owner, group and
// permissions (the owner only where the saver may give it away, as root may).
void KeepOwnerAndMode(QSaveFile& File, const QString& Like) {
  struct stat Old;
  if (stat(QFile::encodeName(Like).constData(), &Old) != 0) return;
  int Fd = File.handle();
  if (fchown(Fd, Old.st_uid, Old.st_gid) != 0) fchown(Fd, static_cast<uid_t>(-1), Old.st_gid);
  fchmod(Fd, Old.st_mode & 07777);
}

// A folder the saver cannot add a file to, around a file the saver may write.
bool OnlyWritableInPlace(const QString& Path) {
  QByteArray Name = QFile::encodeName(Path);
  QByteArray Dir = QFile::encodeName(QFileInfo(Path).absolutePath());
  return access(Name.constData(), W_OK) == 0 && access(Dir.constData(), W_OK) != 0;
}

// Writes all of Bytes into the temporary file and onto the disk. Qt's own result is not
// enough: a write that a size limit cuts short can still be reported whole.
bool WriteWhole(QSaveFile& File, const QByteArray& Bytes) {
  struct stat St;
  return File.write(Bytes) == Bytes.size() && File.flush() && fstat(File.handle(), &St) == 0 &&
         St.st_size == Bytes.size() && fsync(File.handle()) == 0;
}

QString WriteReason(const QSaveFile& File) {
  return File.error() != QFileDevice::NoError ? File.errorString()
                                              : SystemReason(errno ? errno : EIO);
}

// Writes Bytes as Path, atomically: Path is Bytes or what it was before. Beforehand runs
// once they are whole, just before they replace Path. False, with nothing written, when no
// temporary file can be made beside Path; OpenError is then the reason.
bool WriteAtomically(const QString& What, const QString& Path, const QByteArray& Bytes,
                     const QString& Like, QString& OpenError,
                     const std::function<void()>& Beforehand = {}) {
  QSaveFile File(Path);
  if (!File.open(QIODevice::WriteOnly)) {
    OpenError = File.errorString();
    return false;
  }
  KeepOwnerAndMode(File, Like);
  errno = 0;
  if (!WriteWhole(File, Bytes)) {
    QString Reason = WriteReason(File);
    File.cancelWriting();
    Fail(What, Path, Reason);
  }
  try {
    if (Beforehand) Beforehand();
  } catch (...) {
    File.cancelWriting();
    throw;
  }
  if (!File.commit()) Fail(What, Path, File.errorString());
  return true;
}

[[noreturn]] void FailBackup(const QString& Backup, const QString& Reason) {
  QString text = QStringLiteral("Cannot make the backup \"%1\": %2")
                     .arg(QDir::toNativeSeparators(Backup), Reason);
  throw BackupError(text.toStdString());
}

bool IsBackupName(const QFileInfo& File) {
  return File.suffix().compare(QLatin1String("BAK"), Qt::CaseInsensitive) == 0;
}

// The existing file becomes the backup; an older backup stays until the new one is whole.
void MakeBackupOf(const QString& Path) {
  QString Backup = BackupPathOf(Path);
  if (Backup.isEmpty() || !QFileInfo::exists(Path)) return;
  QFile Current(Path);
  if (!Current.open(QIODevice::ReadOnly)) FailBackup(Backup, Current.errorString());
  QByteArray Old = Current.readAll();
  if (Current.error() != QFileDevice::NoError) FailBackup(Backup, Current.errorString());
  QString Error;
  try {
    if (!WriteAtomically("Cannot make the backup", Backup, Old, Path, Error))
      FailBackup(Backup, Error);
  } catch (const BackupError&) {
    throw;
  } catch (const EditorError& E) {
    throw BackupError(E.what());
  }
}

}  // namespace

QString BackupPathOf(const QString& Path) {
  const QFileInfo info(Path);
  if (IsBackupName(info)) return {};
  const QString base = info.completeBaseName();
  const QDir dir = info.dir();
  // Only where another file would take the same NAME.BAK does the name keep the extension.
  const QStringList others =
      dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
  const bool shared = std::any_of(others.begin(), others.end(), [&](const QString& other) {
    if (!other.startsWith(base) || other == info.fileName()) return false;
    const QFileInfo that(dir.filePath(other));
    return that.completeBaseName() == base && !IsBackupName(that);
  });
  return dir.filePath((shared ? info.fileName() : base) + QStringLiteral(".BAK"));
}

QString ReadDocumentFile(const QString& Path, DocumentFormat& Format) {
  QFile file(Path);
  if (!file.open(QIODevice::ReadOnly)) Fail("Cannot read", Path, file.errorString());
  if (file.size() > kMaxDocumentBytes) Fail("Cannot read", Path, "the file is too large");
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) Fail("Cannot read", Path, file.errorString());
  if (bytes.contains('\0'))
    Fail("Cannot open", Path,
         "it is not a plain text file (it holds NUL bytes, as binary files do)");

  qsizetype firstBreak = bytes.indexOf('\n');
  Format.CrLf = firstBreak > 0 && bytes[firstBreak - 1] == '\r';
  Format.FinalBreak = bytes.isEmpty() || bytes.endsWith('\n');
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

void AppendLine(QByteArray& Out, const QString& Line, const DocumentFormat& Format, LineEnd End) {
  if (Format.Encoding == TextEncoding::Utf8) {
    Out += Line.toUtf8();
  } else {
    std::string bytes = ToCp1252(Line);
    Out.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
  }
  if (End == LineEnd::Break) Out += Format.CrLf ? "\r\n" : "\n";
}

void WriteDocumentFile(const QString& Path, const QByteArray& Bytes, bool Backup) {
  // The backup is made once the new text is whole, so that a save that cannot write it
  // keeps the old backup.
  auto Backups = [&] {
    if (Backup) MakeBackupOf(Path);
  };
  // A new file in its place would part it from its other names or give it to the saver (a
  // file only writable in place keeps both).
  if (std::string Why; QFileInfo::exists(Path) && !OnlyWritableInPlace(Path) &&
                       !CanReplaceFile(QFile::encodeName(Path).toStdString(), Why))
    Fail("Cannot save", Path, QString::fromLocal8Bit(Why.c_str()));
  QString Error;
  if (WriteAtomically("Cannot save", Path, Bytes, Path, Error, Backups)) return;
  if (!QFileInfo::exists(Path) || !OnlyWritableInPlace(Path)) Fail("Cannot save", Path, Error);
  Backups();
  WriteDocumentInPlace(Path, Bytes);
}

void WriteDocumentInPlace(const QString& Path, const QByteArray& Bytes) {
  int Fd = open(QFile::encodeName(Path).constData(), O_WRONLY | O_CLOEXEC);
  if (Fd < 0) Fail("Cannot save", Path, SystemReason(errno));
  auto Size = static_cast<off_t>(Bytes.size());
  // Room for the whole text first: the old text is kept when it cannot all be written.
  int Error = Size > 0 ? posix_fallocate(Fd, 0, Size) : 0;
  for (off_t Done = 0; Error == 0 && Done < Size;) {
    ssize_t N = pwrite(Fd, Bytes.constData() + Done, static_cast<size_t>(Size - Done), Done);
    if (N < 0 && errno != EINTR) Error = errno;
    if (N > 0) Done += N;
  }
  if (Error == 0 && (ftruncate(Fd, Size) != 0 || fsync(Fd) != 0)) Error = errno;
  if (close(Fd) != 0 && Error == 0) Error = errno;
  if (Error != 0) Fail("Cannot save", Path, SystemReason(Error));
}

}  // namespace lexmoor
