// Open, save, backup and the unsaved-changes question with answered dialogs; clipboard commands.
#include "Lxmmain.h"
#include "ShellTestSupport.h"
#include "TextFileEditor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QtTest>

using namespace lexmoor;

// Drives a real TLXMForm through its command handlers and compares what comes out: the dialogs
// asked for, the editor state and the bytes on disk. Tests that expect dialogs queue the answers
// in a DialogRecorder before the command runs, since a handler has its answer by the time it
// returns, and read the recorded requests afterwards. Temporary folders are made anew in every
// test, so files never carry over. The clipboard belongs to the whole process and has to be
// emptied between tests.
class DocumentTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test calls init before every test function and every data row. ClipboardCommands and
  // EditMenuEnabling both begin by relying on an empty clipboard.
  void init() { QApplication::clipboard()->clear(); }
  void SaveOfUnnamedAsksForName();
  void OpenWithChangesAsksFirst();
  void OpenMissingFileReports();
  void OpenShowsNameAndQuestionShowsOnlyName();
  void SaveAgainMakesBackup();
  void QuerySaveAnswers_data();
  void QuerySaveAnswers();
  void PasteAsDocumentThenSave();
  void ClipboardCommands();
  void EditMenuEnabling();
};

void DocumentTest::SaveOfUnnamedAsksForName() {
  TestFolders Folders;
  DialogRecorder Dialogs;
  TLXMForm Form(Folders.Program(), Dialogs);
  Form.Editor->setPlainText("some text");
  const QString Path = Folders.Docs() + "new.txt";
  Dialogs.SaveReplies << Path;
  Form.Save1Click();
  QCOMPARE(Dialogs.SaveRequests.size(), 1);
  // The editor calls an unnamed document NONAME.TXT, but that placeholder must not be offered as a
  // file name.
  QCOMPARE(Dialogs.SaveRequests[0].FileName, QString());
  QCOMPARE(Dialogs.SaveRequests[0].DefaultExt, QStringLiteral("txt"));
  QCOMPARE(Dialogs.SaveRequests[0].Filter, Form.FileFilter);
  // The editor text has no line end, yet the file closes its last paragraph with CR LF: 9
  // characters become 11 bytes.
  QCOMPARE(ReadFile(Path), QByteArray("some text\r\n"));
  QVERIFY(!Form.Editor->TextModified());
  // The saved file is the document now: Save writes there without asking.
  Form.Save1Click();
  QCOMPARE(Dialogs.SaveRequests.size(), 1);
}

void DocumentTest::OpenWithChangesAsksFirst() {
  TestFolders Folders;
  DialogRecorder Dialogs;
  TLXMForm Form(Folders.Program(), Dialogs);
  // The text goes in as an edit, so the document counts as modified and Open has something to ask
  // about.
  Form.Editor->insertPlainText("draft");
  Dialogs.Replies << QMessageBox::Cancel;
  Form.Open1Click();
  QCOMPARE(Dialogs.Messages.size(), 1);
  QCOMPARE(Dialogs.Messages[0].Icon, QMessageBox::Question);
  QCOMPARE(Dialogs.Messages[0].Caption, QStringLiteral("Lexmoor"));
  QCOMPARE(Dialogs.Messages[0].Text, QStringLiteral("\"NONAME.TXT\" not saved\nSave it?"));
  // Cancel ends the command before the file dialog appears, and both the text and its modified
  // state stay as they were.
  QVERIFY(Dialogs.OpenRequests.isEmpty());
  QCOMPARE(Form.Editor->toPlainText(), QStringLiteral("draft"));
  QVERIFY(Form.Editor->TextModified());
}

void DocumentTest::OpenMissingFileReports() {
  TestFolders Folders;
  DialogRecorder Dialogs;
  TLXMForm Form(Folders.Program(), Dialogs);
  // Kind 3 takes the default extension from the custom mask. In "*.*" the part after the last dot
  // is "*", which is what the open request must carry.
  Form.DefaultExtKind = 3;
  Form.CustomExt = "*.*";
  const QString Missing = Folders.Docs() + "none.txt";
  Dialogs.OpenReplies << Missing;
  Form.Open1Click();
  QCOMPARE(Dialogs.OpenRequests[0].DefaultExt, QStringLiteral("*"));
  QCOMPARE(Dialogs.OpenRequests[0].FileName, QString());
  QCOMPARE(Dialogs.Messages.size(), 1);
  QCOMPARE(Dialogs.Messages[0].Icon, QMessageBox::NoIcon);
  QCOMPARE(Dialogs.Messages[0].Text, "File \"" + Missing + "\" not found");
  // A failed open must not adopt the missing path, or a later Save would create a file the user
  // never managed to open.
  QCOMPARE(Form.Editor->FileName(), QStringLiteral("NONAME.TXT"));
  QCOMPARE(Form.windowTitle(), QStringLiteral("Lexmoor"));
}

void DocumentTest::OpenShowsNameAndQuestionShowsOnlyName() {
  TestFolders Folders;
  DialogRecorder Dialogs;
  const QString Path = Folders.Docs() + "letter.txt";
  WriteFile(Path, "Dear Sir,\r\nthanks.\r\n");
  TLXMForm Form(Folders.Program(), Dialogs);
  Dialogs.OpenReplies << Path;
  Form.Open1Click();
  QCOMPARE(Form.Editor->FileName(), Path);
  QCOMPARE(Form.windowTitle(), QStringLiteral("Lexmoor - letter.txt"));
  QVERIFY(!Form.Editor->TextModified());
  // Paragraphs count from 1, and the CR LF pairs are stripped on reading, so the second one is
  // exactly "thanks.".
  QCOMPARE(Form.Editor->ParagraphText(2), std::string("thanks."));
  Form.Editor->appendPlainText("more");
  Dialogs.Replies << QMessageBox::Cancel;
  // QuerySave returns false when the caller must not go on. Only the appended line makes it ask at
  // all, as the file was unmodified after opening.
  QVERIFY(!Form.QuerySave());
  // The question drops the folder, while FileName() still holds the full path.
  QCOMPARE(Dialogs.Messages.last().Text, QStringLiteral("\"letter.txt\" not saved\nSave it?"));
}

void DocumentTest::SaveAgainMakesBackup() {
  TestFolders Folders;
  DialogRecorder Dialogs;
  const QString Path = Folders.Docs() + "notes.txt";
  WriteFile(Path, "old\r\n");
  TLXMForm Form(Folders.Program(), Dialogs);
  Form.OpenFromCommandLine(Path);
  Form.Save1Click();  // unchanged, written all the same
  // The backup takes the document's name with its extension replaced, so notes.txt gives notes.BAK
  // in the same folder.
  QCOMPARE(ReadFile(Folders.Docs() + "notes.BAK"), QByteArray("old\r\n"));
  QCOMPARE(ReadFile(Path), QByteArray("old\r\n"));
  Form.Editor->SetMakeBackup(false);
  // The backup from the first save has to go, otherwise its presence would say nothing about the
  // second save.
  QFile::remove(Folders.Docs() + "notes.BAK");
  Form.Save1Click();
  QVERIFY(!QFile::exists(Folders.Docs() + "notes.BAK"));
}

// A row holds the answer to the question, the name picked in the save dialog, whether the window
// closes and whether saved.txt exists afterwards. Yes alone is not enough to close: the save
// behind it must also go through.
void DocumentTest::QuerySaveAnswers_data() {
  QTest::addColumn<int>("Answer");
  QTest::addColumn<QString>("SaveReply");
  QTest::addColumn<bool>("Closes");
  QTest::addColumn<bool>("Saved");
  QTest::newRow("No closes, unsaved") << int(QMessageBox::No) << "" << true << false;
  QTest::newRow("Cancel stays") << int(QMessageBox::Cancel) << "" << false << false;
  QTest::newRow("Yes, dialog cancelled, stays") << int(QMessageBox::Yes) << "" << false << false;
  QTest::newRow("Yes, saved, closes") << int(QMessageBox::Yes) << "saved.txt" << true << true;
}

void DocumentTest::QuerySaveAnswers() {
  QFETCH(int, Answer);
  QFETCH(QString, SaveReply);
  QFETCH(bool, Closes);
  QFETCH(bool, Saved);
  TestFolders Folders;
  DialogRecorder Dialogs;
  TLXMForm Form(Folders.Program(), Dialogs);
  Form.show();
  Form.Editor->insertPlainText("unsaved words");
  Dialogs.Replies << QMessageBox::StandardButton(Answer);
  Dialogs.SaveReplies << (SaveReply.isEmpty() ? QString() : Folders.Docs() + SaveReply);
  QCOMPARE(Form.close(), Closes);
  // The settings file serves as a witness of closing: it is written when the window really closes
  // and not when the user stays.
  QCOMPARE(QFile::exists(Folders.SettingsFile()), Closes);
  QCOMPARE(QFile::exists(Folders.Docs() + "saved.txt"), Saved);
}

void DocumentTest::PasteAsDocumentThenSave() {
  TestFolders Folders;
  DialogRecorder Dialogs;
  const QString Path = Folders.Docs() + "page.txt";
  WriteFile(Path, "before\r\n");
  TLXMForm Form(Folders.Program(), Dialogs);
  Form.OpenFromCommandLine(Path);
  QApplication::clipboard()->setText("pasted\nlines");
  // Pasting as a document swaps the whole text but keeps the file name, and marks the text
  // modified. The next Save therefore writes over page.txt without asking for a name.
  Form.BtnPasteClick();
  QVERIFY(Dialogs.Messages.isEmpty());
  QCOMPARE(Form.Editor->FileName(), Path);
  QCOMPARE(Form.windowTitle(), QStringLiteral("Lexmoor - page.txt"));
  QVERIFY(Form.Editor->TextModified());
  Form.Save1Click();
  QCOMPARE(ReadFile(Path), QByteArray("pasted\r\nlines\r\n"));
  // The backup holds what was on disk before the save, not the pasted text.
  QCOMPARE(ReadFile(Folders.Docs() + "page.BAK"), QByteArray("before\r\n"));
}

void DocumentTest::ClipboardCommands() {
  TestFolders Folders;
  TLXMForm Form(Folders.Program());
  Form.BtnCopyAllClick();  // empty document: no error
  Form.BtnPasteClick();    // empty clipboard: nothing happens
  QCOMPARE(Form.Editor->toPlainText(), QString());
  Form.Editor->setPlainText("alpha beta");
  Form.BtnCopyAllClick();
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("alpha beta"));
  TextPos Start, End;
  // Copying everything leaves the text selected.
  QVERIFY(Form.Editor->GetSelectionBounds(Start, End));
  // Positions are paragraph and column, both from 1, and the end column is not included: 1 to 6
  // covers the five letters of "alpha".
  Form.Editor->SelectRange({1, 1}, {1, 6}, true);
  Form.Cut1Click();
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("alpha"));
  QCOMPARE(Form.Editor->toPlainText(), QStringLiteral(" beta"));
  // After the cut, " beta" has five characters, so column 6 is the place behind the last one.
  Form.Editor->MoveCaret(1, 6);
  Form.Paste1Click();
  QCOMPARE(Form.Editor->toPlainText(), QStringLiteral(" betaalpha"));
  Form.Editor->SelectRange({1, 2}, {1, 6}, true);
  Form.Copy1Click();
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("beta"));
}

void DocumentTest::EditMenuEnabling() {
  TestFolders Folders;
  TLXMForm Form(Folders.Program());
  // Finds an action by its object name and reads its present state, without refreshing anything.
  auto Enabled = [&](const char* Name) {
    return Form.findChild<QAction*>(QString::fromLatin1(Name))->isEnabled();
  };
  // These two handlers work out the enabled states, as opening the Edit and Spelling menus does,
  // so a test must call them before it looks.
  Form.Edit1Click();
  Form.Spelling1Click();
  QVERIFY(!Enabled("Cut1") && !Enabled("Copy1") && !Enabled("Paste1"));
  QVERIFY(!Enabled("PasteAsDocument1") && !Enabled("TestSelection1"));
  // Copying and checking the whole document stay enabled even when the document is empty.
  QVERIFY(Enabled("Copyall1") && Enabled("CheckDocument1") && Enabled("DictionaryManager1"));
  Form.Editor->setPlainText("word");
  // Cut, Copy and Test Selection wait for a selection, the paste commands for clipboard text, so
  // both are supplied before the handlers run again.
  Form.Editor->SelectWholeText();
  QApplication::clipboard()->setText("clip");
  QVERIFY(!Enabled("Cut1"));  // the state holds until the menu is opened again
  Form.Edit1Click();
  Form.Spelling1Click();
  QVERIFY(Enabled("Cut1") && Enabled("Copy1") && Enabled("Paste1"));
  QVERIFY(Enabled("PasteAsDocument1") && Enabled("TestSelection1"));
}

QTEST_MAIN(DocumentTest)
#include "DocumentTest.moc"
