// Open, save, backup and the unsaved-changes question with answered dialogs; clipboard commands.
#include "Lxmmain.h"
#include "ShellTestSupport.h"
#include "TextFileEditor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QtTest>

using namespace lexmoor;

// Runs the main form through opening, saving, closing and the clipboard commands, then checks the
// editor, the caption and the files on disk. A DialogRecorder stands in for the dialogs: replies
// are queued before the action that needs them, and the requests and messages it collected are
// read afterwards. Forms built without a recorder argument show real message boxes, which
// MessageBoxAnswer or KeyAnswering must be ready to answer. Each test has its own folders and
// form.
class DocumentTest : public QObject {
  Q_OBJECT
 private slots:
  // The clipboard belongs to the whole application and outlives a test; text left there would
  // change what Paste does and which menu items are enabled in the next one.
  void init() { QApplication::clipboard()->clear(); }
  void SaveOfUnnamedAsksForName();
  void OpenWithChangesAsksFirst();
  void OpenMissingFileReports();
  void OpenShowsNameAndQuestionShowsOnlyName();
  void SaveAgainMakesBackup();
  void QuerySaveAnswers_data();
  void QuerySaveAnswers();
  void PasteAsDocumentThenSave();
  void LetterTheFileCannotHoldAsks();
  void BinaryFileRefusedAtOpen();
  void ClipboardCommands();
  void EditMenuEnabling();
};

void DocumentTest::SaveOfUnnamedAsksForName() {
  TestFolders Folders;
  DialogRecorder Dialogs;
  TLXMForm Form(Folders.Program(), Dialogs);
  Form.Editor->setPlainText("some text");
  const QString Path = Folders.Docs() + "new.txt";
  // Queued first, because Save1Click asks for the name and uses the answer before it returns.
  Dialogs.SaveReplies << Path;
  Form.Save1Click();
  QCOMPARE(Dialogs.SaveRequests.size(), 1);
  // The file dialog starts with an empty name; the placeholder NONAME.TXT is not offered as one.
  QCOMPARE(Dialogs.SaveRequests[0].FileName, QString());
  QCOMPARE(Dialogs.SaveRequests[0].DefaultExt, QStringLiteral("txt"));
  QCOMPARE(Dialogs.SaveRequests[0].Filter, Form.FileFilter);
  // A new document is written with bare LF and its last line is ended, though the editor's text
  // has no final line break.
  QCOMPARE(ReadFile(Path), QByteArray("some text\n"));
  QVERIFY(!Form.Editor->TextModified());
  // The saved file is the document now: Save writes there without asking.
  Form.Save1Click();
  // Still the one request from the first save.
  QCOMPARE(Dialogs.SaveRequests.size(), 1);
}

void DocumentTest::OpenWithChangesAsksFirst() {
  TestFolders Folders;
  DialogRecorder Dialogs;
  TLXMForm Form(Folders.Program(), Dialogs);
  Form.Editor->insertPlainText("draft");
  Dialogs.Replies << QMessageBox::Cancel;
  Form.Open1Click();
  QCOMPARE(Dialogs.Messages.size(), 1);
  QCOMPARE(Dialogs.Messages[0].Icon, QMessageBox::Question);
  QCOMPARE(Dialogs.Messages[0].Caption, QStringLiteral("Lexmoor"));
  // The question names an unnamed document by its placeholder.
  QCOMPARE(Dialogs.Messages[0].Text, QStringLiteral("\"NONAME.TXT\" not saved\nSave it?"));
  // Cancel must stop the command before the file dialog appears, with the draft and its modified
  // state left as they were.
  QVERIFY(Dialogs.OpenRequests.isEmpty());
  QCOMPARE(Form.Editor->toPlainText(), QStringLiteral("draft"));
  QVERIFY(Form.Editor->TextModified());
}

void DocumentTest::OpenMissingFileReports() {
  TestFolders Folders;
  DialogRecorder Dialogs;
  TLXMForm Form(Folders.Program(), Dialogs);
  // With these two settings the dialog is asked for the extension "*", the part of "*.*" after the
  // dot, instead of the "txt" seen in SaveOfUnnamedAsksForName.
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
  // A failed open must not take over the name: the document stays unnamed and the caption stays
  // bare.
  QCOMPARE(Form.Editor->FileName(), QStringLiteral("NONAME.TXT"));
  QCOMPARE(Caption(Form), QStringLiteral("Lexmoor"));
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
  // FileName() keeps the full path, while the caption and the question show only the last part.
  QCOMPARE(Caption(Form), QStringLiteral("Lexmoor - letter.txt"));
  QVERIFY(!Form.Editor->TextModified());
  // Paragraphs count from 1, and the text comes without the CR of the file's line end.
  QCOMPARE(Form.Editor->ParagraphText(2), std::string("thanks."));
  Form.Editor->appendPlainText("more");
  Dialogs.Replies << QMessageBox::Cancel;
  // False tells the caller not to go on; here it follows from the Cancel queued above.
  QVERIFY(!Form.QuerySave());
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
  QCOMPARE(ReadFile(Folders.Docs() + "notes.BAK"), QByteArray("old\r\n"));
  QCOMPARE(ReadFile(Path), QByteArray("old\r\n"));
  Form.Editor->SetMakeBackup(false);
  // The first backup is removed, so that finding none after the next save proves that this save
  // made none.
  QFile::remove(Folders.Docs() + "notes.BAK");
  Form.Save1Click();
  QVERIFY(!QFile::exists(Folders.Docs() + "notes.BAK"));
}

void DocumentTest::QuerySaveAnswers_data() {
  // Answer is the button given to the question, SaveReply the name given to the file dialog, with
  // empty for a cancelled one. Closes and Saved are the expected outcomes.
  QTest::addColumn<int>("Answer");
  QTest::addColumn<QString>("SaveReply");
  QTest::addColumn<bool>("Closes");
  QTest::addColumn<bool>("Saved");
  QTest::newRow("No closes, unsaved") << int(QMessageBox::No) << "" << true << false;
  QTest::newRow("Cancel stays") << int(QMessageBox::Cancel) << "" << false << false;
  // Agreeing to save and then cancelling the file dialog must count as not saved, or closing would
  // lose the text.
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
  // close() returns false when the form refuses to close.
  QCOMPARE(Form.close(), Closes);
  // The settings file appears just when the form really closes, so a refused close must leave none
  // behind.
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
  Form.BtnPasteClick();
  // The opened file had no changes, so replacing its text asks nothing.
  QVERIFY(Dialogs.Messages.isEmpty());
  // The pasted text takes the place of the file's text but keeps its name, so the next Save
  // overwrites page.txt.
  QCOMPARE(Form.Editor->FileName(), Path);
  QCOMPARE(Caption(Form), QStringLiteral("Lexmoor - page.txt*"));
  QVERIFY(Form.Editor->TextModified());
  Form.Save1Click();
  // The clipboard had LF, but the opened file used CRLF and the save keeps to that; the last line
  // gets its ending too.
  QCOMPARE(ReadFile(Path), QByteArray("pasted\r\nlines\r\n"));
  QCOMPARE(ReadFile(Folders.Docs() + "page.BAK"), QByteArray("before\r\n"));
}

// Typed into a Windows-1252 file, Ł and ź would be saved as "?": the save asks first.
void DocumentTest::LetterTheFileCannotHoldAsks() {
  TestFolders Folders;
  DialogRecorder Dialogs;  // the file dialogs; the message boxes are the real ones
  const QString Path = Folders.Docs() + "city.txt";
  WriteFile(Path, "Caf\xE9 in\r\n");
  TLXMForm Form(Folders.Program());
  Form.Editor->SetMakeBackup(false);
  Form.show();
  QVERIFY(QTest::qWaitForWindowActive(&Form));
  Form.OpenFromCommandLine(Path);
  Form.Editor->setFocus();
  // End puts the caret after "in" on the first line, so the typed letters land before the line
  // break.
  QTest::keyClick(Form.Editor, Qt::Key_End);
  TypeText(Form.Editor, QString::fromUtf8(" Łódź"));
  QCOMPARE(Caption(Form), QStringLiteral("Lexmoor - city.txt*"));
  // Presses Ctrl+S and returns the text of the box that was answered, or an empty string if none
  // came up.
  auto Save = [&](QMessageBox::StandardButton Answer) {
    return KeyAnswering(Form, Form.Editor, Qt::Key_S, Qt::ControlModifier, Answer);
  };
  // Only Ł and ź are named: the ó between them exists in Windows-1252.
  QCOMPARE(Save(QMessageBox::Cancel),
           QString::fromUtf8("\"city.txt\" is a Windows-1252 file, which cannot hold "
                             "“Ł” and “ź”.\nSave it as UTF-8 instead?"));
  // Cancel has to leave the file's bytes alone and the document modified.
  QCOMPARE(ReadFile(Path), QByteArray("Caf\xE9 in\r\n"));
  QVERIFY(Form.Editor->TextModified());
  QVERIFY(!Save(QMessageBox::Yes).isEmpty());
  // The whole file changes encoding, not just the new letters: é goes from the single byte E9 to
  // C3 A9. The CRLF stays.
  QCOMPARE(ReadFile(Path), QByteArray("Caf\xC3\xA9 in "
                                      "Łódź\r\n"));
  QCOMPARE(Caption(Form), QStringLiteral("Lexmoor - city.txt"));
  // UTF-8 from now on: no further question.
  QTest::keyClicks(Form.Editor, "!");
  QVERIFY(Save(QMessageBox::Yes).isEmpty());
  QCOMPARE(ReadFile(Path), QByteArray("Caf\xC3\xA9 in "
                                      "Łódź!\r\n"));
}

void DocumentTest::BinaryFileRefusedAtOpen() {
  TestFolders Folders;
  DialogRecorder Dialogs;
  const QString Path = Folders.Docs() + "picture.png";
  // The size is passed because the data has zero bytes; without it QByteArray would stop at the
  // first one and keep 8 of the 20 bytes.
  const QByteArray Png("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20);
  WriteFile(Path, Png);
  TLXMForm Form(Folders.Program());
  Form.show();
  QVERIFY(QTest::qWaitForWindowActive(&Form));
  Form.Editor->setPlainText("kept");
  // Marked unmodified, so that the open does not first ask about saving and use up the answer
  // meant for the refusal.
  Form.Editor->SetTextModified(false);
  Dialogs.OpenReplies << Path;
  // Set up before the key press, since a modal box holds up keyClick until it is answered.
  MessageBoxAnswer Box(QMessageBox::Ok);
  QTest::keyClick(Form.Editor, Qt::Key_O, Qt::ControlModifier);
  QVERIFY2(Box.Text.contains("picture.png") && Box.Text.contains("not a plain text file"),
           qPrintable(Box.Text));
  // The refusal comes before anything is replaced: text, name and caption are those from before
  // the open.
  QCOMPARE(Form.Editor->toPlainText(), QStringLiteral("kept"));
  QCOMPARE(Form.Editor->FileName(), QStringLiteral("NONAME.TXT"));
  QCOMPARE(Caption(Form), QStringLiteral("Lexmoor"));
  QCOMPARE(ReadFile(Path), Png);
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
  // Checks that Copy All leaves a selection behind; the bounds themselves are not compared.
  QVERIFY(Form.Editor->GetSelectionBounds(Start, End));
  // Positions are line and column, both from 1, with the end column left out: 1 to 6 covers the
  // five letters of "alpha".
  Form.Editor->SelectRange({1, 1}, {1, 6}, true);
  Form.Cut1Click();
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("alpha"));
  QCOMPARE(Form.Editor->toPlainText(), QStringLiteral(" beta"));
  // " beta" has five characters, so column 6 is just after the last one.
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
  // Finds a menu action by its object name. The name must exist, as the pointer is used without a
  // test for null.
  auto Enabled = [&](const char* Name) {
    return Form.findChild<QAction*>(QString::fromLatin1(Name))->isEnabled();
  };
  // These handlers bring the enabled states up to date, so they are called before the states are
  // read.
  Form.Edit1Click();
  Form.Spelling1Click();
  // Nothing is selected and init() emptied the clipboard, so the commands that need either are
  // off.
  QVERIFY(!Enabled("Cut1") && !Enabled("Copy1") && !Enabled("Paste1"));
  QVERIFY(!Enabled("PasteAsDocument1") && !Enabled("TestSelection1"));
  // These do not depend on a selection or the clipboard and stay on even with an empty document.
  QVERIFY(Enabled("Copyall1") && Enabled("CheckDocument1") && Enabled("DictionaryManager1"));
  Form.Editor->setPlainText("word");
  Form.Editor->SelectWholeText();
  QApplication::clipboard()->setText("clip");
  QVERIFY(!Enabled("Cut1"));  // the state holds until the menu is opened again
  Form.Edit1Click();
  Form.Spelling1Click();
  // Whole text selected and text on the clipboard: both conditions now hold, and the second pair
  // of handler calls picks them up.
  QVERIFY(Enabled("Cut1") && Enabled("Copy1") && Enabled("Paste1"));
  QVERIFY(Enabled("PasteAsDocument1") && Enabled("TestSelection1"));
}

QTEST_MAIN(DocumentTest)
#include "DocumentTest.moc"
