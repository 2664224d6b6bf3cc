// What desktop users expect of the window beyond the commands of the menus: the menus' own
// entries, files dropped from a file manager, recent files, the caption's mark, the status
// bar, a window that opens on the screen.
#include "Lxmmain.h"
#include "ShellTestSupport.h"
#include "TextFileEditor.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QtTest>

using namespace lexmoor;

namespace {

// Checks the main window as a desktop program, finding its actions, menus and labels by object
// name and triggering them without opening the menus. Entries turns a menu into plain strings to
// compare, and DropUrls plays a file manager's drag onto the editor. Where a test hands the window
// a DialogRecorder, questions are answered from its queued Replies, which must be filled before
// the action that asks. Settings and the recent list are read when a window is built, so those
// tests prepare the folders first.
QAction* Item(const TLXMForm& Form, const char* Name) {
  return Form.findChild<QAction*>(QString::fromLatin1(Name));
}

// Caption and shortcut of every entry, "-" for a separator, "Name>" for a submenu.
QStringList Entries(const QMenu* Menu) {
  QStringList Out;
  // The separator is tested first, then the submenu, so only a plain entry gets its shortcut, set
  // off by a tab. Ampersands stay in the captions, so the access keys are compared too.
  for (const QAction* A : Menu->actions()) {
    if (A->isSeparator())
      Out << "-";
    else if (A->menu())
      Out << A->text() + ">";
    else
      Out << A->text() + (A->shortcut().isEmpty() ? "" : "\t" + A->shortcut().toString());
  }
  return Out;
}

// A drag from a file manager onto the text: enter, then drop.
bool DropUrls(TLXMForm& Form, const QList<QUrl>& Urls) {
  QMimeData Data;
  Data.setUrls(Urls);
  // A scrolling editor receives drags on its viewport, not on the outer widget.
  QWidget* Target = Form.Editor->viewport();
  const QPoint At = Target->rect().center();
  QDragEnterEvent Enter(At, Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
  // sendEvent returns only after the event is handled, so the data on the stack outlives both
  // events; whatever opens the file later must have taken the address out by then.
  QApplication::sendEvent(Target, &Enter);
  // A refused enter ends the drag, as on a real desktop, where no drop would follow.
  if (!Enter.isAccepted()) return false;
  QDropEvent Drop(At, Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Target, &Drop);
  return Drop.isAccepted();
}

}  // namespace

// Each test builds its own folders and window, so they share no state and can run in any order.
class DesktopTest : public QObject {
  Q_OBJECT
 private slots:
  void MenusKeepTheirItemsAndGainTheUsualOnes();
  void UndoRedoAndSelectAll();
  void NewAsksAboutChangesFirst();
  void RecentFilesOpenAndOutliveTheRun();
  void DroppedFileOpensAfterTheQuestion();
  void CaptionMarksUnsavedChanges();
  void StatusBarCountsWordsAndShowsTheCaret();
  void SavedPositionOffTheScreenComesBack();
};

void DesktopTest::MenusKeepTheirItemsAndGainTheUsualOnes() {
  TestFolders Folders;
  TLXMForm Form(Folders.Program());
  auto Menu = [&](const char* Name) { return Form.findChild<QMenu*>(QString::fromLatin1(Name)); };
  QCOMPARE(Entries(Menu("File1")),
           QStringList({"&New\tCtrl+N", "&Open\tCtrl+O", "Open &Recent>", "&Save\tCtrl+S",
                        "Save &As...\tCtrl+Shift+S", "-", "&Configuration", "-", "E&xit\tCtrl+Q"}));
  // The Redo shortcut differs between platforms, so the expected text is taken from Qt; the others
  // are fixed.
  QCOMPARE(Entries(Menu("Edit1")),
           QStringList({"&Undo\tCtrl+Z", "&Redo\t" + QKeySequence(QKeySequence::Redo).toString(),
                        "-", "Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V",
                        "Paste As &Document", "Copy &All", "Select A&ll\tCtrl+A"}));
  QCOMPARE(Entries(Menu("Spelling1")),
           QStringList({"&Test Document\tCtrl+T", "Test &Selection", "-", "&Dictionary Manager"}));
  QCOMPARE(Entries(Menu("Help1")), QStringList({"&Help with Lexmoor\tF1", "-", "&About Lexmoor"}));
}

void DesktopTest::UndoRedoAndSelectAll() {
  TestFolders Folders;
  TLXMForm Form(Folders.Program());
  Form.show();
  QVERIFY(QTest::qWaitForWindowActive(&Form));
  QVERIFY(!Item(Form, "Undo1")->isEnabled() && !Item(Form, "Redo1")->isEnabled());
  Form.Editor->setFocus();
  QTest::keyClicks(Form.Editor, "the cat");
  QVERIFY(Item(Form, "Undo1")->isEnabled());
  // Keys typed in one go merge into a single undo step, so one Undo empties the text.
  Item(Form, "Undo1")->trigger();
  QCOMPARE(Form.Editor->toPlainText(), QString());
  QVERIFY(Item(Form, "Redo1")->isEnabled());
  Item(Form, "Redo1")->trigger();
  QCOMPARE(Form.Editor->toPlainText(), QStringLiteral("the cat"));
  Item(Form, "SelectAll1")->trigger();
  QCOMPARE(Form.Editor->textCursor().selectedText(), QStringLiteral("the cat"));
}

void DesktopTest::NewAsksAboutChangesFirst() {
  TestFolders Folders;
  DialogRecorder Dialogs;
  const QString Path = Folders.Docs() + "draft.txt";
  WriteFile(Path, "draft\n");
  TLXMForm Form(Folders.Program(), Dialogs);
  Form.OpenFromCommandLine(Path);
  // The file ends in a line break, so the text already has an empty last paragraph; the appended
  // one comes after it, giving "draft", an empty line and "more".
  Form.Editor->appendPlainText("more");
  // One reply for each New below: the first is cancelled and must leave everything as it was, the
  // second drops the changes.
  Dialogs.Replies << QMessageBox::Cancel << QMessageBox::No;
  Item(Form, "New1")->trigger();
  QCOMPARE(Dialogs.Texts(), QStringList({"\"draft.txt\" not saved\nSave it?"}));
  QCOMPARE(Form.Editor->toPlainText(), QStringLiteral("draft\n\nmore"));
  Item(Form, "New1")->trigger();
  QCOMPARE(Form.Editor->toPlainText(), QString());
  QCOMPARE(Form.Editor->FileName(), QStringLiteral("NONAME.TXT"));
  QCOMPARE(Caption(Form), QStringLiteral("Lexmoor"));
  // The old text must not come back through Undo into a document that no longer has its file name.
  QVERIFY(!Form.Editor->document()->isUndoAvailable());
  // Answering No leaves the file on disk untouched.
  QCOMPARE(ReadFile(Path), QByteArray("draft\n"));
}

void DesktopTest::RecentFilesOpenAndOutliveTheRun() {
  TestFolders Folders;
  DialogRecorder Dialogs;
  for (const char* Name : {"a.txt", "b.txt", "c&d.txt"})
    WriteFile(Folders.Docs() + Name, QByteArray(Name) + "\n");
  {
    TLXMForm Form(Folders.Program(), Dialogs);
    // a.txt is opened twice; it must move to the front and not be listed again, so the order
    // becomes a, c&d, b.
    for (const char* Name : {"a.txt", "b.txt", "c&d.txt", "a.txt"})
      Form.OpenFromCommandLine(Folders.Docs() + Name);
    // The list is saved on closing, and the next window must find it.
    QVERIFY(Form.close());
  }
  TLXMForm Form(Folders.Program(), Dialogs);
  QCOMPARE(Form.RecentFiles, QStringList({Folders.Docs() + "a.txt", Folders.Docs() + "c&d.txt",
                                          Folders.Docs() + "b.txt"}));
  auto* Recent = Form.findChild<QMenu*>("RecentFiles1");
  // The menu is filled just before it shows, so the signal stands in for opening it.
  emit Recent->aboutToShow();
  // The number is the access key, and the ampersand of c&d.txt is doubled so that it shows as a
  // character and does not mark another key.
  QCOMPARE(Entries(Recent), QStringList({"&1 a.txt", "&2 c&&d.txt", "&3 b.txt"}));
  Recent->actions()[2]->trigger();
  QCOMPARE(Form.Editor->toPlainText(), QStringLiteral("b.txt\n"));
  QCOMPARE(Form.RecentFiles.first(), Folders.Docs() + "b.txt");
  // A file gone since: said, and left out of the list.
  QFile::remove(Folders.Docs() + "a.txt");
  // Opening b.txt has made the order b, a, c&d. The menu is filled again to match, so entry 1 is
  // now a.txt, the file just removed.
  emit Recent->aboutToShow();
  Recent->actions()[1]->trigger();
  QCOMPARE(Dialogs.Texts(), QStringList({"File \"" + Folders.Docs() + "a.txt\" not found"}));
  QVERIFY(!Form.RecentFiles.contains(Folders.Docs() + "a.txt"));
}

void DesktopTest::DroppedFileOpensAfterTheQuestion() {
  TestFolders Folders;
  DialogRecorder Dialogs;  // answers no file dialog: a drop needs none
  const QString Path = Folders.Docs() + "dropped.txt";
  WriteFile(Path, "from the file manager\n");
  // No recorder is passed, so the question is a real message box, and its answer has to be set up
  // before the drop.
  TLXMForm Form(Folders.Program());
  Form.show();
  QVERIFY(QTest::qWaitForWindowActive(&Form));
  Form.Editor->setFocus();
  QTest::keyClicks(Form.Editor, "unsaved");
  MessageBoxAnswer Question(QMessageBox::No);
  QVERIFY(DropUrls(Form, {QUrl::fromLocalFile(Path)}));
  // The drop may be accepted before the file is loaded, so the text is checked repeatedly until it
  // matches.
  QTRY_COMPARE(Form.Editor->toPlainText(), QStringLiteral("from the file manager\n"));
  QCOMPARE(Question.Text, QStringLiteral("\"NONAME.TXT\" not saved\nSave it?"));
  QCOMPARE(Caption(Form), QStringLiteral("Lexmoor - dropped.txt"));
  // A web link is no file to open: the text takes it as ever.
  DropUrls(Form, {QUrl("https://example.org/page.txt")});
  // The link lands in the text as typed words would, and the open file stays the same.
  QVERIFY(Form.Editor->toPlainText().contains("https://example.org/page.txt"));
  QCOMPARE(Form.Editor->FileName(), Path);
}

void DesktopTest::CaptionMarksUnsavedChanges() {
  TestFolders Folders;
  DialogRecorder Dialogs;
  const QString Path = Folders.Docs() + "marked.txt";
  WriteFile(Path, "text\n");
  TLXMForm Form(Folders.Program(), Dialogs);
  Form.Editor->insertPlainText("typed");
  // An untitled document shows no name, so the mark follows the program's name directly.
  QCOMPARE(Caption(Form), QStringLiteral("Lexmoor*"));
  // Answers the question about the typed text, which opening the file would otherwise leave
  // waiting.
  Dialogs.Replies << QMessageBox::No;
  Form.OpenFromCommandLine(Path);
  QCOMPARE(Caption(Form), QStringLiteral("Lexmoor - marked.txt"));
  Form.Editor->insertPlainText("more ");
  QCOMPARE(Caption(Form), QStringLiteral("Lexmoor - marked.txt*"));
  Form.Save1Click();
  QCOMPARE(Caption(Form), QStringLiteral("Lexmoor - marked.txt"));
}

void DesktopTest::StatusBarCountsWordsAndShowsTheCaret() {
  TestFolders Folders;
  TLXMForm Form(Folders.Program());
  auto* Words = Form.findChild<QLabel*>("WordCount");
  auto* Caret = Form.findChild<QLabel*>("CaretPosition");
  QCOMPARE(Words->text(), QStringLiteral("0 words"));
  // Counted as the check finds words: "Don't" is one, so is "Łódź", numbers are none.
  Form.Editor->insertPlainText(QString::fromUtf8("Don't stop,\nŁódź - 42"));
  // Three words: "Don't", "stop" and "Łódź"; the dash and 42 do not count. The count may follow
  // the edit with a delay, so it is retried.
  QTRY_COMPARE(Words->text(), QStringLiteral("3 words"));
  // The second line holds nine characters, and the caret after the last one stands at column 10,
  // counting from 1. Counting bytes would give more, since three letters of "Łódź" take two each
  // in UTF-8.
  QCOMPARE(Caret->text(), QStringLiteral("Line 2, Column 10"));
}

void DesktopTest::SavedPositionOffTheScreenComesBack() {
  TestFolders Folders;
  QDir().mkpath(Folders.Config() + "/lexmoor");
  // Written before the window is built; the position lies far below and to the left of an ordinary
  // screen.
  WriteFile(Folders.SettingsFile(), "[POSITION]\nTop=4000\nLeft=-3000\nWidth=500\nHeight=300\n");
  TLXMForm Form(Folders.Program());
  const QRect Screen = QGuiApplication::primaryScreen()->availableGeometry();
  QVERIFY2(Screen.contains(Form.geometry()),
           qPrintable(QString("%1,%2").arg(Form.x()).arg(Form.y())));
  // Only the position is corrected; the saved size is kept.
  QCOMPARE(Form.size(), QSize(500, 300));
}

QTEST_MAIN(DesktopTest)
#include "DesktopTest.moc"
