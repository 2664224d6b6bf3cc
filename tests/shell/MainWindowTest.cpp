// The main window: start-up state, wrap column, help, about box, context menu, checks, closing.
#include "About.h"
#include "Help.h"
#include "Lxmmain.h"
#include "MainDictFixture.h"
#include "Orphck32.h"
#include "ShellTestSupport.h"
#include "Sugdlg32.h"
#include "TextFileEditor.h"
#include "lexmoor/Version.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace lexmoor;

// Drives the real main window, the help window and the about box, and compares the captions, texts
// and states a user would see. A slot that builds a window first creates TestFolders, whose
// constructor points the settings and data folders at temporary ones; reversed, the window would
// start from the real user's files. The two slots that run a spelling check share CheckingForm,
// which adds a small dictionary and a scripted prompter so that message boxes are answered without
// a person. Private slots are run by QTEST_MAIN, each with folders and a window of its own where
// it needs them.
class MainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void StartsEmptyAndWrapsAtWindowWidth();
  void ToolBarAndContextMenu();
  void HelpOpensAtMainTopic();
  void AboutBoxTexts();
  void SaveAsNamesTheCaption();
  void CtrlTChecksAndSelectionNeedsSelection();
  void ClosingDuringCheckCancelsItFirst();
};

namespace {

// Member order matters: Folders is built first, so the environment is set before the window
// exists. The window is deleted in the destructor body, while Prompts and Folders are still alive.
struct CheckingForm {
  TestFolders Folders;
  ScriptedPrompter Prompts;  // the checks' message boxes
  TLXMForm* Form;
  CheckingForm() {
    // Written before the window is constructed, so that the dictionary is there at start-up. "dgo"
    // is left out of the list, which is what makes a check stop in the closing test.
    WriteBuiltDict((Folders.Program() + "US_LARGE.DCT").toStdString(),
                   {"the", "cat", "sat", "on", "mat"});
    Form = new TLXMForm(Folders.Program(), Prompts);
    Form->show();
    // Waits for an active window, not just an exposed one, because Qt delivers shortcuts such as
    // Ctrl+T only to the active window.
    QVERIFY(QTest::qWaitForWindowActive(Form));
  }
  ~CheckingForm() { delete Form; }
};

}  // namespace

void MainWindowTest::StartsEmptyAndWrapsAtWindowWidth() {
  TestFolders Folders;
  TLXMForm Form(Folders.Program());
  Form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&Form));
  QCOMPARE(Caption(Form), QStringLiteral("Lexmoor"));
  QCOMPARE(Form.Editor->FileName(), QStringLiteral("NONAME.TXT"));
  QCOMPARE(Form.Editor->ParagraphCount(), 1);
  QVERIFY(!Form.Editor->TextModified());
  const int Before = Form.Editor->WrapColumn();
  QCOMPARE(Before, Form.Editor->VisibleColumns() - 1);
  Form.resize(Form.width() + 200, Form.height());
  // The new width may reach the editor only after events are processed, so this retries instead of
  // comparing once.
  QTRY_VERIFY(Form.Editor->WrapColumn() > Before);
  QCOMPARE(Form.Editor->WrapColumn(), Form.Editor->VisibleColumns() - 1);
}

void MainWindowTest::ToolBarAndContextMenu() {
  TestFolders Folders;
  TLXMForm Form(Folders.Program());
  QStringList Hints;
  QList<QImage> Pictures;  // each its own, from the theme or ours
  // findChildren returns the buttons in child order, so the comparison of Hints below checks their
  // order as well as their texts.
  for (QToolButton* B : Form.Panel1->findChildren<QToolButton*>()) {
    QCOMPARE(B->size(), QSize(25, 25));
    QVERIFY(B->text().isEmpty());
    Hints << B->statusTip();
    // The help button has no status tip, hence the empty last entry in Hints, and its tool tip is
    // checked against a fixed text instead.
    QCOMPARE(B->toolTip(), B->statusTip().isEmpty() ? "Help with Lexmoor" : B->statusTip());
    const QImage Picture = B->icon().pixmap(16, 16).toImage();
    QVERIFY2(!Picture.isNull(), qPrintable(B->objectName()));
    QVERIFY2(!Pictures.contains(Picture), qPrintable(B->objectName()));
    Pictures << Picture;
  }
  QCOMPARE(Hints,
           QStringList({"Open Document", "Save Document", "Check Spelling", "Paste From Clipboard",
                        "Copy All to Clipboard", "Check Selection", ""}));
  QStringList Items;
  for (QAction* A : Form.PopupMenu1->actions()) Items << (A->isSeparator() ? "-" : A->text());
  QCOMPARE(Items, QStringList({"Test Spelling", "Test Selection", "-", "Paste All", "Copy All", "-",
                               "Open File", "Save File"}));
  QCOMPARE(Form.Panel1->height(), 33);
}

void MainWindowTest::HelpOpensAtMainTopic() {
  TestFolders Folders;
  TLXMForm Form(Folders.Program());
  Form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&Form));
  QTest::keyClick(&Form, Qt::Key_F1);
  QWidget* Help = HelpWindow();
  QVERIFY(Help && Help->isVisible());
  auto* Browser = Help->findChild<QTextBrowser*>();
  QVERIFY(Browser->toHtml().contains("Checking a document"));
  QVERIFY(Browser->toHtml().contains("Configuration"));
}

void MainWindowTest::AboutBoxTexts() {
  TAboutForm About;
  QStringList Texts;
  for (QLabel* L : About.findChildren<QLabel*>()) Texts << L->text();
  // The version is the build's, the one lxm shows.
  QCOMPARE(Texts,
           QStringList({"Lexmoor", QString::number(QSysInfo::WordSize) + "-Bit",
                        "Version " LEXMOOR_VERSION, "For Linux", "Plain Text Spelling Checker",
                        "Free software under the GNU General Public License, version 3 or later "
                        "(GPL-3.0-or-later)"}));
  // Exactly three numeric parts: "1.2.3" would match, "1.2" or "1.2.3-rc" would not.
  QVERIFY(QString(LEXMOOR_VERSION).contains(QRegularExpression("^\\d+\\.\\d+\\.\\d+$")));
  QCOMPARE(About.windowTitle(), QStringLiteral("About Lexmoor"));
  auto* Ok = About.findChild<QPushButton*>("BtnOK");
  QVERIFY(Ok->isDefault());
  QCOMPARE(Ok->text(), QStringLiteral("&OK"));
}

// Later saves go to the file chosen, and the caption says which one.
void MainWindowTest::SaveAsNamesTheCaption() {
  TestFolders Folders;
  // Declared before the window so that it outlives it; its destructor puts the file dialog hooks
  // back.
  DialogRecorder Dialogs;
  TLXMForm Form(Folders.Program(), Dialogs);
  Form.Editor->setPlainText("text");
  Dialogs.SaveReplies << Folders.Docs() + "letter.txt";
  Form.SaveAs1Click();
  QCOMPARE(Caption(Form), QStringLiteral("Lexmoor - letter.txt"));
  Dialogs.SaveReplies << QString();  // cancelled: nothing changes
  Form.SaveAs1Click();
  QCOMPARE(Caption(Form), QStringLiteral("Lexmoor - letter.txt"));
}

void MainWindowTest::CtrlTChecksAndSelectionNeedsSelection() {
  CheckingForm C;
  C.Form->Editor->insertPlainText("the cat sat on the mat");
  C.Form->BtnCheckSelectClick();  // nothing selected: nothing happens
  QVERIFY(C.Prompts.Messages.isEmpty());
  QTest::keyClick(C.Form, Qt::Key_T, Qt::ControlModifier);
  QCOMPARE(C.Prompts.Texts(), QStringList({"No changes made"}));
}

void MainWindowTest::ClosingDuringCheckCancelsItFirst() {
  CheckingForm C;
  C.Form->Editor->insertPlainText("the dgo sat");
  // Inserting text marks the document modified. Clearing the mark keeps unsaved changes out of the
  // close that follows.
  C.Form->Editor->SetTextModified(false);
  bool Closed = false;
  QTimer Closer;
  // BtnCheckClick does not return while the check is stopped at "dgo", so the close has to come
  // from a timer that fires inside the check's own event loop.
  QObject::connect(&Closer, &QTimer::timeout, [&] {
    if (C.Form->ZizaSpell1->Checking() && C.Form->ZizaSpell1->Dialog()->isVisible()) {
      // Stopped before close() so that a later tick cannot close the window a second time.
      Closer.stop();
      Closed = C.Form->close();
    }
  });
  Closer.start(10);
  C.Form->BtnCheckClick();
  QVERIFY(!Closed);  // the close waits for the check to unwind
  QVERIFY(!C.Form->ZizaSpell1->Checking());
  // Closed would also be false if the timer had done nothing; the hidden window proves that the
  // postponed close was carried out once the check ended.
  QVERIFY(!C.Form->isVisible());
  QVERIFY(QFile::exists(C.Folders.SettingsFile()));
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
