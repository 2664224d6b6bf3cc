// What a save promises about the file on disk: the old text or the new one, never a part;
// the file's owner, group and permissions kept; the previous backup kept until a new one is
// whole; a read-only folder no reason to refuse a writable file.
#include "DocumentFile.h"
#include "Lxmmain.h"
#include "ShellTestSupport.h"
#include "TextFileEditor.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>
#include <csignal>
#include <stdexcept>

using namespace lexmoor;

namespace {

struct stat StatOf(const QString& Path) {
  struct stat St {};
  stat(QFile::encodeName(Path).constData(), &St);
  return St;
}

// Limits the size of any file this process writes, as a full disk would, while it lives.
struct FileSizeLimit {
  rlimit Old{};
  explicit FileSizeLimit(rlim_t Bytes) {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing us
    getrlimit(RLIMIT_FSIZE, &Old);
    rlimit New = Old;
    New.rlim_cur = Bytes;
    setrlimit(RLIMIT_FSIZE, &New);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &Old); }
};

bool Raises(const std::function<void()>& Save) {
  try {
    Save();
  } catch (const std::exception&) {
    return true;
  }
  return false;
}

QStringList FilesIn(const QString& Dir) {
  return QDir(Dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QByteArray Lines(char Letter, int Count) {
  QByteArray Line(79, Letter);
  Line += "\r\n";
  return Line.repeated(Count);
}

}  // namespace

class DocumentSaveTest : public QObject {
  Q_OBJECT
 private slots:
  void SaveKeepsOwnerGroupAndMode();
  void ReadOnlyFolderSavesInPlace();
  void BackupNamesNeverCollide_data();
  void BackupNamesNeverCollide();
  void TwoDocumentsOfOneNameKeepBothBackups();
  void InPlaceWriteReservesRoomFirst();
  void FailedSaveKeepsFileAndBackup();
  void HardLinkedFileIsNotParted();
  void KilledSaveLeavesOldOrNewText();
};

void DocumentSaveTest::SaveKeepsOwnerGroupAndMode() {
  TestFolders Folders;
  const QString Path = Folders.Docs() + "shared.txt";
  WriteFile(Path, "old\r\n");
  QCOMPARE(chmod(QFile::encodeName(Path).constData(), 0640), 0);
  // As root the file can belong to someone else, as a colleague's file would.
  const bool Root = geteuid() == 0;
  if (Root) QCOMPARE(chown(QFile::encodeName(Path).constData(), 4321, 4322), 0);
  const struct stat Before = StatOf(Path);
  WriteDocumentFile(Path, "new\r\n", true);
  const struct stat After = StatOf(Path);
  QCOMPARE(ReadFile(Path), QByteArray("new\r\n"));
  QVERIFY(After.st_ino != Before.st_ino);  // replaced whole, not written over
  QCOMPARE(After.st_mode & 07777, mode_t(0640));
  QCOMPARE(After.st_uid, Before.st_uid);
  QCOMPARE(After.st_gid, Before.st_gid);
  const struct stat Backup = StatOf(Folders.Docs() + "shared.BAK");
  QCOMPARE(ReadFile(Folders.Docs() + "shared.BAK"), QByteArray("old\r\n"));
  QCOMPARE(Backup.st_mode & 07777, mode_t(0640));
  QCOMPARE(Backup.st_uid, Before.st_uid);
  QCOMPARE(FilesIn(Folders.Docs()), QStringList({"shared.BAK", "shared.txt"}));
}

void DocumentSaveTest::ReadOnlyFolderSavesInPlace() {
  if (geteuid() == 0) QSKIP("root writes into any folder; InPlaceWriteReservesRoomFirst covers it");
  TestFolders Folders;
  const QString Path = Folders.Docs() + "letter.txt";
  WriteFile(Path, "before\r\n");
  DialogRecorder Dialogs;
  TLXMForm Form(Folders.Program());
  Form.show();
  QVERIFY(QTest::qWaitForWindowActive(&Form));
  Form.OpenFromCommandLine(Path);
  QVERIFY(QFile::setPermissions(Folders.Docs(), QFile::ReadOwner | QFile::ExeOwner));
  Form.Editor->selectAll();
  Form.Editor->insertPlainText("after, a little longer");
  // With backups on there is nowhere to keep the backup: the question names the setting.
  auto Save = [&](QMessageBox::StandardButton Answer) {
    return KeyAnswering(Form, Form.Editor, Qt::Key_S, Qt::ControlModifier, Answer);
  };
  const QString Question = Save(QMessageBox::Cancel);
  QVERIFY2(Question.contains("letter.BAK") && Question.contains("Make Backup File") &&
               Question.contains("Save without a backup?"),
           qPrintable(Question));
  QCOMPARE(ReadFile(Path), QByteArray("before\r\n"));
  QVERIFY(Form.Editor->TextModified());
  QCOMPARE(Save(QMessageBox::Yes), Question);
  QCOMPARE(ReadFile(Path), QByteArray("after, a little longer\r\n"));
  QVERIFY(!Form.Editor->TextModified());
  QVERIFY(Form.MakeBackup && Form.Editor->MakeBackup());  // the setting stays as it was
  // With backups off nothing is asked.
  Form.Editor->SetMakeBackup(false);
  Form.Editor->setPlainText("third");
  QVERIFY(Save(QMessageBox::Yes).isEmpty());
  QCOMPARE(ReadFile(Path), QByteArray("third\r\n"));
  QCOMPARE(FilesIn(Folders.Docs()), QStringList({"letter.txt"}));
  QFile::setPermissions(Folders.Docs(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// NAME.BAK unless another file of the folder would take it too; then NAME.EXT.BAK.
void DocumentSaveTest::BackupNamesNeverCollide_data() {
  QTest::addColumn<QStringList>("Others");
  QTest::addColumn<QString>("Saved");
  QTest::addColumn<QString>("Backup");
  QTest::newRow("alone") << QStringList{"other.txt"} << "notes.txt"
                         << "notes.BAK";
  QTest::newRow("beside notes.md") << QStringList{"notes.md"} << "notes.txt"
                                   << "notes.txt.BAK";
  QTest::newRow("beside notes") << QStringList{"notes"} << "notes.txt"
                                << "notes.txt.BAK";
  QTest::newRow("beside its own backup") << QStringList{"notes.BAK"} << "notes.txt"
                                         << "notes.BAK";
  QTest::newRow("other case") << QStringList{"Notes.md"} << "notes.txt"
                              << "notes.BAK";
  QTest::newRow("longer name") << QStringList{"notes.tar"} << "notes.tar.gz"
                               << "notes.tar.BAK";
  QTest::newRow("a backup itself") << QStringList{} << "old.bak"
                                   << "";
}

void DocumentSaveTest::BackupNamesNeverCollide() {
  QFETCH(QStringList, Others);
  QFETCH(QString, Saved);
  QFETCH(QString, Backup);
  TestFolders Folders;
  for (const QString& Other : Others) WriteFile(Folders.Docs() + Other, "other\n");
  const QString Path = Folders.Docs() + Saved;
  WriteFile(Path, "old\n");
  WriteDocumentFile(Path, "new\n", true);
  QCOMPARE(ReadFile(Path), QByteArray("new\n"));
  QCOMPARE(BackupPathOf(Path), Backup.isEmpty() ? QString() : Folders.Docs() + Backup);
  if (!Backup.isEmpty()) QCOMPARE(ReadFile(Folders.Docs() + Backup), QByteArray("old\n"));
  for (const QString& Other : Others)
    if (Other != Backup) QCOMPARE(ReadFile(Folders.Docs() + Other), QByteArray("other\n"));
}

// notes.txt and notes.md saved in turn: each old version kept.
void DocumentSaveTest::TwoDocumentsOfOneNameKeepBothBackups() {
  TestFolders Folders;
  DialogRecorder Dialogs;
  TLXMForm Form(Folders.Program(), Dialogs);
  for (const char* Name : {"notes.txt", "notes.md"}) WriteFile(Folders.Docs() + Name, Name);
  for (const char* Name : {"notes.txt", "notes.md"}) {
    Form.OpenFromCommandLine(Folders.Docs() + Name);
    Form.Editor->setPlainText("changed");
    Form.Save1Click();
  }
  QCOMPARE(FilesIn(Folders.Docs()),
           QStringList({"notes.md", "notes.md.BAK", "notes.txt", "notes.txt.BAK"}));
  QCOMPARE(ReadFile(Folders.Docs() + "notes.txt.BAK"), QByteArray("notes.txt"));
  QCOMPARE(ReadFile(Folders.Docs() + "notes.md.BAK"), QByteArray("notes.md"));
  QVERIFY(Dialogs.Messages.isEmpty());
}

void DocumentSaveTest::InPlaceWriteReservesRoomFirst() {
  TestFolders Folders;
  const QString Path = Folders.Docs() + "inplace.txt";
  WriteFile(Path, Lines('a', 20));
  const ino_t Inode = StatOf(Path).st_ino;
  WriteDocumentInPlace(Path, Lines('b', 30));
  QCOMPARE(ReadFile(Path), Lines('b', 30));
  WriteDocumentInPlace(Path, "short\r\n");  // a shorter text leaves nothing of the old one
  QCOMPARE(ReadFile(Path), QByteArray("short\r\n"));
  QCOMPARE(StatOf(Path).st_ino, Inode);
  {
    FileSizeLimit Limit(1000);
    QVERIFY(Raises([&] { WriteDocumentInPlace(Path, Lines('c', 100)); }));
  }
  QCOMPARE(ReadFile(Path), QByteArray("short\r\n"));
}

void DocumentSaveTest::FailedSaveKeepsFileAndBackup() {
  TestFolders Folders;
  const QString Path = Folders.Docs() + "big.txt";
  const QString Backup = Folders.Docs() + "big.BAK";
  WriteFile(Path, Lines('a', 100));
  WriteFile(Backup, "the backup before\r\n");
  {
    // The new text fits, the copy of the old one for the backup does not.
    FileSizeLimit Limit(4000);
    QVERIFY(Raises([&] { WriteDocumentFile(Path, "new\r\n", true); }));
    // The new text does not fit: neither file changes.
    QVERIFY(Raises([&] { WriteDocumentFile(Path, Lines('b', 100), true); }));
  }
  QCOMPARE(ReadFile(Path), Lines('a', 100));
  QCOMPARE(ReadFile(Backup), QByteArray("the backup before\r\n"));
  QCOMPARE(FilesIn(Folders.Docs()), QStringList({"big.BAK", "big.txt"}));
}

void DocumentSaveTest::HardLinkedFileIsNotParted() {
  TestFolders Folders;
  const QString Path = Folders.Docs() + "linked.txt";
  const QString Other = Folders.Docs() + "other-name.txt";
  WriteFile(Path, "old\r\n");
  QCOMPARE(link(QFile::encodeName(Path).constData(), QFile::encodeName(Other).constData()), 0);
  QVERIFY(Raises([&] { WriteDocumentFile(Path, "new\r\n", true); }));
  QCOMPARE(ReadFile(Path), QByteArray("old\r\n"));
  QCOMPARE(ReadFile(Other), QByteArray("old\r\n"));
  QCOMPARE(FilesIn(Folders.Docs()), QStringList({"linked.txt", "other-name.txt"}));
}

// A save killed at random moments: every time the document is the old text or the new one.
void DocumentSaveTest::KilledSaveLeavesOldOrNewText() {
  TestFolders Folders;
  const QString Path = Folders.Docs() + "large.txt";
  const QByteArray Texts[] = {Lines('a', 256 * 1024), Lines('b', 250 * 1024)};  // 20 MB
  const QString Sources[] = {Folders.Root.path() + "/a.txt", Folders.Root.path() + "/b.txt"};
  for (int k = 0; k < 2; ++k) WriteFile(Sources[k], Texts[k]);
  WriteFile(Path, Texts[0]);
  auto Save = [&](int Which, qint64 KillAfterUs) {
    QProcess Helper;
    Helper.start(QStringLiteral(SAVE_HELPER), {Path, Sources[Which]});
    if (!Helper.waitForStarted()) throw std::runtime_error("helper did not start");
    if (KillAfterUs >= 0) {
      QThread::usleep(static_cast<unsigned long>(KillAfterUs));
      Helper.kill();
    }
    Helper.waitForFinished(-1);
    return Helper.exitStatus() == QProcess::CrashExit;
  };
  QElapsedTimer Timer;
  Timer.start();
  QVERIFY(!Save(1, -1));
  const qint64 WholeSaveUs = Timer.nsecsElapsed() / 1000;
  QCOMPARE(ReadFile(Path), Texts[1]);

  // Until 50 saves were killed part way: how long a save takes varies with the machine's load.
  constexpr int kKills = 50;
  int Rounds = 0, Killed = 0, Replaced = 0, LeftOver = 0;
  for (; Killed < kKills && Rounds < 10 * kKills; ++Rounds) {
    const int Old = ReadFile(Path) == Texts[0] ? 0 : 1;
    const qint64 Delay = QRandomGenerator::global()->bounded(WholeSaveUs * 11 / 10);
    Killed += Save(1 - Old, Delay);
    const QByteArray Now = ReadFile(Path);
    QVERIFY2(Now == Texts[Old] || Now == Texts[1 - Old], qPrintable(QString::number(Now.size())));
    Replaced += Now == Texts[1 - Old];
    const QByteArray Backup = ReadFile(Folders.Docs() + "large.BAK");
    QVERIFY(Backup == Texts[0] || Backup == Texts[1]);
    // A killed save may leave its unfinished temporary file; never the document's place.
    for (const QString& F : FilesIn(Folders.Docs()))
      if (F != "large.txt" && F != "large.BAK") ++LeftOver, QFile::remove(Folders.Docs() + F);
  }
  qInfo(
      "save of 20 MB: %lld ms whole; %d rounds, %d killed during the save, %d replaced the "
      "text, %d temporary files left by kills",
      WholeSaveUs / 1000, Rounds, Killed, Replaced, LeftOver);
  QVERIFY(Killed >= 50);
}

QTEST_MAIN(DocumentSaveTest)
#include "DocumentSaveTest.moc"
