// LXM.INI: defaults, every reading rule, the write order, and a write that fails at close.
#include "Config.h"
#include "Lxmmain.h"
#include "Orphck32.h"
#include "Settings.h"
#include "SettingsPaths.h"
#include "ShellTestSupport.h"
#include "TextFileEditor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <functional>

using namespace lexmoor;

using Probe = std::function<QString(const TLXMForm&)>;
// QTest keeps table cells in QVariants, so the function type must be a known metatype before a row
// can carry a lambda and QFETCH can take it out again.
Q_DECLARE_METATYPE(Probe)

class SettingsTest : public QObject {
  Q_OBJECT
 private slots:
  void StartsWithDefaultsWithoutFile();
  void ReadingRules_data();
  void ReadingRules();
  void WritesAllKeysInOrderAndReadsThemBack();
  void KeepsForeignSectionsAndKeys();
  void WindowAtTopMinusOneKeepsItsSettings();
  void LongPathsAreNeverCut();
  void FailedWriteKeepsWindowOpen();
};

// US_SMALL.DCT is the only dictionary present, so it becomes the main one. With no settings file,
// the user dictionary falls back to CUSTOM.DCT in the program folder, although that file does not
// exist.
void SettingsTest::StartsWithDefaultsWithoutFile() {
  TestFolders Folders;
  WriteFile(Folders.Program() + "US_SMALL.DCT", "x");
  TLXMForm Form(Folders.Program());
  QCOMPARE(Caption(Form), QStringLiteral("Lexmoor"));
  QCOMPARE(Form.Editor->FileName(), QStringLiteral("NONAME.TXT"));
  QCOMPARE(Form.MainDictName, QStringLiteral("US_SMALL.DCT"));
  QCOMPARE(Form.UserDictDir, Folders.Program());
  QCOMPARE(Form.ZizaSpell1->DictionaryMain(), Folders.Program() + "US_SMALL.DCT");
  QCOMPARE(Form.ZizaSpell1->DictionaryUser(), Folders.Program() + "CUSTOM.DCT");
  QCOMPARE(Form.Columns, 80);
  QVERIFY(Form.FitToWindow);
  QVERIFY(Form.MakeBackup);
  QCOMPARE(Form.CustomExt, QStringLiteral("*.*"));
  QCOMPARE(Form.FileFilter,
           QStringLiteral("Text Files|*.TXT|Documents|*.DOC|All Files|*.*|Custom Mask|*.*"));
  QCOMPARE(Form.ZizaSpell1->MaxSuggestions(), 10);
  QCOMPARE(Form.ZizaSpell1->SuggestType, stCloseMatch);
}

// Each row holds the bytes of a settings file, a probe that reads one field of the window, and the
// text expected from it. Probes return strings so that numbers, flags and paths fit one column.
// @USER@ and @DOCS@ stand for temporary folders that exist only once ReadingRules runs.
void SettingsTest::ReadingRules_data() {
  QTest::addColumn<QByteArray>("Ini");
  QTest::addColumn<Probe>("Read");
  QTest::addColumn<QString>("Expected");
  const Probe Cols = [](const TLXMForm& F) { return QString::number(F.Columns); };
  const Probe Fit = [](const TLXMForm& F) { return QString::number(F.FitToWindow); };
  const Probe Kind = [](const TLXMForm& F) { return QString::number(F.SuggestionKind); };
  const Probe Ext = [](const TLXMForm& F) { return QString::number(F.DefaultExtKind); };
  const Probe Mask = [](const TLXMForm& F) { return F.CustomExt; };
  const Probe Main = [](const TLXMForm& F) { return F.MainDictName; };
  // Keeps the last two pieces of the path, so the temporary root drops out. A trailing slash makes
  // the last piece empty: ".../docs/" gives "docs/", while ".../user/my" gives "user/my".
  const Probe User = [](const TLXMForm& F) { return F.UserDictDir.section('/', -2); };
  // A numeric Top is what makes the other keys count, so rows about those keys start with it. It
  // leaves [POSITION] open, and Columns or FitToWindow can follow directly.
  const QByteArray Top = "[POSITION]\nTop=10\n";
  // -1 is an ordinary number here, not a sign that the setting is missing, so Columns=60 still
  // applies.
  QTest::newRow("Top -1: rest read")
      << QByteArray("[POSITION]\nTop=-1\nColumns=60\n") << Cols << "60";
  QTest::newRow("Top -1: fit read")
      << QByteArray("[POSITION]\nTop=-1\nFitToWindow=0\n") << Fit << "0";
  QTest::newRow("no Top: rest ignored") << QByteArray("[POSITION]\nColumns=60\n") << Cols << "80";
  QTest::newRow("Top not a number: rest ignored")
      << QByteArray("[POSITION]\nTop=x\nColumns=60\n") << Cols << "80";
  // Columns is accepted from 10 to 253. The four rows test both edges, and a value outside falls
  // back to 80 instead of being moved to the nearest limit.
  QTest::newRow("Columns 9") << Top + "Columns=9\n" << Cols << "80";
  QTest::newRow("Columns 10") << Top + "Columns=10\n" << Cols << "10";
  QTest::newRow("Columns 253") << Top + "Columns=253\n" << Cols << "253";
  QTest::newRow("Columns 254") << Top + "Columns=254\n" << Cols << "80";
  QTest::newRow("Columns x") << Top + "Columns=x\n" << Cols << "80";
  QTest::newRow("Columns 0x50") << Top + "Columns=0x50\n" << Cols << "80";
  // 0x3C is 3 * 16 + 12 = 60. The row above gives 80, which is also the default, so this one shows
  // that hexadecimal is really read.
  QTest::newRow("Columns 0x3C") << Top + "Columns=0x3C\n" << Cols << "60";
  QTest::newRow("Columns $3C") << Top + "Columns=$3C\n" << Cols << "60";
  // Any nonzero number turns the flag on; the probe prints a true flag as "1".
  QTest::newRow("FitToWindow 5") << Top + "FitToWindow=5\n" << Fit << "1";
  QTest::newRow("FitToWindow 0") << Top + "FitToWindow=0\n" << Fit << "0";
  // Valid kinds are 0 to 2; 3 falls back to 0.
  QTest::newRow("SuggestionType 3") << Top + "[DICTIONARY]\nSuggestionType=3\n" << Kind << "0";
  QTest::newRow("SuggestionType 2") << Top + "[DICTIONARY]\nSuggestionType=2\n" << Kind << "2";
  QTest::newRow("SuggestionType 1") << Top + "[DICTIONARY]\nSuggestionType=1\n" << Kind << "1";
  QTest::newRow("DefultExt 4") << Top + "[FILES]\nDefultExt=4\n" << Ext << "0";
  QTest::newRow("DefultExt -1") << Top + "[FILES]\nDefultExt=-1\n" << Ext << "0";
  QTest::newRow("DefultExt 3") << Top + "[FILES]\nDefultExt=3\n" << Ext << "3";
  // The key is spelled DefultExt in the file. The usual spelling is ignored, so renaming the key
  // would lose the setting in existing files.
  QTest::newRow("DefaultExt not read") << Top + "[FILES]\nDefaultExt=2\n" << Ext << "0";
  QTest::newRow("CustomExt empty") << Top + "[FILES]\nCustomExt=\n" << Mask << "*.*";
  // The mask is cut to 10 characters: "*." and the first eight letters of the extension.
  QTest::newRow("CustomExt long") << Top + "[FILES]\nCustomExt=*.abcdefghijk\n"
                                  << Mask << "*.abcdefgh";
  QTest::newRow("Main missing file") << Top + "[DICTIONARY]\nMain=NONE.DCT\n"
                                     << Main << "US_SMALL.DCT";
  QTest::newRow("Main present") << Top + "[DICTIONARY]\nMain=BRITISH.DCT\n"
                                << Main << "BRITISH.DCT";
  // The folder need not hold a CUSTOM.DCT yet, it only has to exist; the next row names a missing
  // folder and gets the program folder.
  QTest::newRow("User folder without CUSTOM.DCT") << Top + "[DICTIONARY]\nUser=@DOCS@\n"
                                                  << User << "docs/";
  QTest::newRow("User folder missing") << Top + "[DICTIONARY]\nUser=@DOCS@gone/\n"
                                       << User << "program/";
  QTest::newRow("User with CUSTOM.DCT") << Top + "[DICTIONARY]\nUser=@USER@/\n" << User << "user/";
  // No slash is added to the value: ".../user/my" plus "CUSTOM.DCT" names the file myCUSTOM.DCT in
  // the user folder, which ReadingRules creates.
  QTest::newRow("User joined as written") << Top + "[DICTIONARY]\nUser=@USER@/my\n"
                                          << User << "user/my";
}

void SettingsTest::ReadingRules() {
  QFETCH(QByteArray, Ini);
  QFETCH(Probe, Read);
  QFETCH(QString, Expected);
  TestFolders Folders;
  WriteFile(Folders.Program() + "US_SMALL.DCT", "x");
  WriteFile(Folders.Program() + "BRITISH.DCT", "x");
  const QString UserDir = Folders.Root.path() + "/user";
  QDir().mkpath(UserDir);
  WriteFile(UserDir + "/CUSTOM.DCT", "x");
  WriteFile(UserDir + "/myCUSTOM.DCT", "x");
  // UserDir has no trailing slash but Docs() has one, which is why the rows write "@USER@/" but
  // "@DOCS@gone/".
  Ini.replace("@USER@", UserDir.toUtf8()).replace("@DOCS@", Folders.Docs().toUtf8());
  QDir().mkpath(Folders.Config() + "/lexmoor");
  WriteFile(Folders.SettingsFile(), Ini);
  // The settings are read during construction, so the dictionaries and the file must all be in
  // place by now.
  TLXMForm Form(Folders.Program());
  QCOMPARE(Read(Form), Expected);
}

// Writes changed values from one window, compares the whole file, then starts a second window from
// it. The inner block destroys the first window, so the second can get the values only from the
// file.
void SettingsTest::WritesAllKeysInOrderAndReadsThemBack() {
  TestFolders Folders;
  WriteFile(Folders.Program() + "BRITISH.DCT", "x");
  {
    TLXMForm Form(Folders.Program());
    Form.move(30, 40);
    Form.resize(500, 300);
    Form.FitToWindow = false;
    Form.Columns = 72;
    Form.MainDictName = "BRITISH.DCT";
    Form.ExtraSuggestion = true;
    Form.SuggestionKind = 1;
    Form.DefaultExtKind = 1;
    Form.CustomExt = "*.md";
    Form.MakeBackup = false;
    QString Error;
    QVERIFY(Form.WriteSettings(Error));
  }
  const QByteArray Expected =
      "[POSITION]\nTop=40\nLeft=30\nWidth=500\nHeight=300\n"
      "FitToWindow=0\nColumns=72\n[DICTIONARY]\nMain=BRITISH.DCT\n"
      "User=" +
      Folders.Program().toUtf8() +
      "\nExtraSuggestion=1\nSuggestionType=1\n"
      "[FILES]\nDefultExt=1\nCustomExt=*.md\nMakeBackup=0\n";
  // Line ends and blank lines between sections are evened out first, so the comparison fixes the
  // keys, their values and their order, but not the spacing.
  QCOMPARE(ReadFile(Folders.SettingsFile()).replace("\r\n", "\n").replace("\n\n", "\n"), Expected);
  TLXMForm Again(Folders.Program());
  QCOMPARE(Again.geometry().topLeft(), QPoint(30, 40));
  QCOMPARE(Again.size(), QSize(500, 300));
  QVERIFY(!Again.FitToWindow);
  QCOMPARE(Again.Editor->WrapColumn(), 72);
  // ExtraSuggestion doubles the default limit of 10.
  QCOMPARE(Again.ZizaSpell1->MaxSuggestions(), 20);
  QCOMPARE(Again.ZizaSpell1->SuggestType, stPhoneme);
  QCOMPARE(Again.ZizaSpell1->DictionaryMain(), Folders.Program() + "BRITISH.DCT");
  QVERIFY(!Again.Editor->MakeBackup());
  // DefaultExtKind 1 moves the Documents filter to the front; with 0 the text files come first.
  QVERIFY(Again.FileFilter.startsWith("Documents|*.DOC|Text Files|*.TXT"));
  QCOMPARE(Again.CustomExt, QStringLiteral("*.md"));
}

void SettingsTest::KeepsForeignSectionsAndKeys() {
  TestFolders Folders;
  QDir().mkpath(Folders.Config() + "/lexmoor");
  // One foreign section, and one foreign key inside a section the window writes itself: both must
  // survive, with DefultExt added beside Recent.
  WriteFile(Folders.SettingsFile(), "[LXM]\nPipe=1\n[FILES]\nRecent=a.txt\n");
  TLXMForm Form(Folders.Program());
  QString Error;
  QVERIFY(Form.WriteSettings(Error));
  const QByteArray Written = ReadFile(Folders.SettingsFile());
  QVERIFY(Written.contains("[LXM]"));
  QVERIFY(Written.contains("Pipe=1"));
  QVERIFY(Written.contains("Recent=a.txt"));
  QVERIFY(Written.contains("DefultExt=0"));
}

void SettingsTest::WindowAtTopMinusOneKeepsItsSettings() {
  TestFolders Folders;
  WriteFile(Folders.Program() + "BRITISH.DCT", "x");
  WriteFile(Folders.Program() + "US_SMALL.DCT", "x");
  {
    TLXMForm Form(Folders.Program());
    Form.move(30, -1);
    Form.Columns = 72;
    Form.FitToWindow = false;
    Form.MainDictName = "BRITISH.DCT";
    QString Error;
    QVERIFY(Form.WriteSettings(Error));
  }
  // The file keeps the position as it was. Only the next start corrects it, to 0, without dropping
  // the settings that follow Top.
  QVERIFY(ReadFile(Folders.SettingsFile()).contains("Top=-1\n"));
  TLXMForm Again(Folders.Program());
  QCOMPARE(Again.geometry().topLeft(), QPoint(30, 0));  // brought onto the screen
  QCOMPARE(Again.Editor->WrapColumn(), 72);
  QCOMPARE(Again.ZizaSpell1->DictionaryMain(), Folders.Program() + "BRITISH.DCT");
}

// On this platform a path cut short names another file: here the cut ones exist too.
void SettingsTest::LongPathsAreNeverCut() {
  TestFolders Folders;
  // 140 letters and ".DCT" make 144 characters, past the 128 at which the decoy names are cut.
  const QString LongMain = QString(140, 'M') + ".DCT";
  const QString LongUser = Folders.Root.path() + "/" + QString(150, 'u') + "/";
  QVERIFY(LongUser.size() > 128);
  for (const QString& Name : {QStringLiteral("US_SMALL.DCT"), LongMain, LongMain.left(128)})
    WriteFile(Folders.Program() + Name, "x");
  // The decoy has lost its final slash, so appending CUSTOM.DCT gives a file name that begins with
  // the cut folder name. Taking the path of the joined name creates the right parent folder in
  // both cases.
  for (const QString& Dir : {LongUser, LongUser.left(128)}) {
    QDir().mkpath(QFileInfo(Dir + "CUSTOM.DCT").path());
    WriteFile(Dir + "CUSTOM.DCT", "x");
  }
  QDir().mkpath(Folders.Config() + "/lexmoor");
  WriteFile(Folders.SettingsFile(), "[POSITION]\nTop=10\n[DICTIONARY]\nMain=" + LongMain.toUtf8() +
                                        "\nUser=" + LongUser.toUtf8() + "\n");
  TLXMForm Form(Folders.Program());
  // The window opens what lxm opens for the same file.
  const DictionaryPaths Lxm = ResolveDictionaries(ReadSettings(), Folders.Program().toStdString());
  QCOMPARE(Form.ZizaSpell1->DictionaryMain(), QString::fromStdString(Lxm.Main));
  QCOMPARE(Form.ZizaSpell1->DictionaryUser(), QString::fromStdString(Lxm.User));
  QCOMPARE(Form.ZizaSpell1->DictionaryMain(), Folders.Program() + LongMain);
  QCOMPARE(Form.ZizaSpell1->DictionaryUser(), LongUser + "CUSTOM.DCT");

  // Nor does the configuration dialog cut what it is given.
  const QString Typed = LongUser + QString(60, 'w');
  TConfigForm Dialog(&Form);
  Dialog.Fill(Form);
  Dialog.UserEdit->setText(Typed);
  // findText needs the full name, so the list must hold it uncut; otherwise it returns -1 and
  // nothing is selected.
  Dialog.DictCombo->setCurrentIndex(Dialog.DictCombo->findText(LongMain));
  Dialog.Apply(Form);
  QCOMPARE(Form.UserDictDir, Typed + "/");
  QCOMPARE(Form.ZizaSpell1->DictionaryUser(), Typed + "/CUSTOM.DCT");
  QCOMPARE(Form.MainDictName, LongMain);
  QCOMPARE(Form.ZizaSpell1->DictionaryMain(), Folders.Program() + LongMain);
}

void SettingsTest::FailedWriteKeepsWindowOpen() {
  TestFolders Folders;
  // A file where the settings directory should be: the write cannot succeed.
  WriteFile(Folders.Config() + "/lexmoor", "in the way");
  DialogRecorder Dialogs;
  // Cancel answers the failure message and makes close() return false, leaving the window and its
  // settings in memory.
  Dialogs.Replies << QMessageBox::Cancel;
  TLXMForm Form(Folders.Program(), Dialogs);
  Form.show();
  QVERIFY(!Form.close());
  QVERIFY(Form.isVisible());
  QCOMPARE(Dialogs.Messages.size(), 1);
  // Only the first line is compared, since the reason after the line break may depend on the
  // system.
  QVERIFY(
      Dialogs.Messages[0].Text.startsWith("Unable to write to " + Folders.SettingsFile() + "\n"));
}

QTEST_MAIN(SettingsTest)
#include "SettingsTest.moc"
