// A check in the main window while the user opens, pastes, undoes and minimizes: the real
// window, dialog and editor, keys typed and buttons clicked.
#include "Lxmmain.h"
#include "MainDictFixture.h"
#include "Orphck32.h"
#include "ShellTestSupport.h"
#include "Sugdlg32.h"
#include "TextFileEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QtTest>
#include <deque>
#include <functional>

using namespace lexmoor;

namespace {

// A window over a five-word dictionary, whose dialogs and message boxes answer from queues.
struct CheckingWindow {
  TestFolders Folders;
  DialogRecorder Dialogs;
  TLXMForm* Form;
  std::deque<std::function<void(TSugDialog*)>> Answers;  // one per ask, in order
  QStringList Asked;

  CheckingWindow() {
    WriteBuiltDict((Folders.Program() + "US_LARGE.DCT").toStdString(),
                   {"the", "cat", "sat", "on", "mat", "receive"});
    Form = new TLXMForm(Folders.Program(), Dialogs);
    Form->show();
    QVERIFY(QTest::qWaitForWindowActive(Form));
  }
  ~CheckingWindow() { delete Form; }

  TSugDialog* Dialog() const { return Form->ZizaSpell1->Dialog(); }
  QString Text() const { return Form->Editor->toPlainText(); }

  // Check Spelling, answering every ask from Answers (Cancel once they run out).
  void Check() {
    QTimer Poll;
    QObject::connect(&Poll, &QTimer::timeout, [this] {
      TSugDialog* d = Dialog();
      if (!d->isVisible() || !d->BtnIgnore->isEnabled() || d->ResultCode != 0) return;
      Asked << d->NotWord->text();
      if (Answers.empty()) return QTest::mouseClick(d->BtnCancel, Qt::LeftButton);
      auto Next = Answers.front();
      Answers.pop_front();
      Next(d);
    });
    Poll.start(1);
    ClickTool("BtnCheck");
    Poll.stop();
  }

  // A click on a tool button of the main window, such as Check Spelling or Open Document.
  void ClickTool(const char* Name) {
    QTest::mouseClick(Form->findChild<QToolButton*>(Name), Qt::LeftButton);
  }

  static std::function<void(TSugDialog*)> Click(QPushButton* TSugDialog::*Button) {
    return [Button](TSugDialog* d) { QTest::mouseClick(d->*Button, Qt::LeftButton); };
  }
  static std::function<void(TSugDialog*)> ChangeTo(const QString& Word,
                                                   QPushButton* TSugDialog::*Button) {
    return [Word, Button](TSugDialog* d) {
      d->WordEdit->setText(Word);
      QTest::mouseClick(d->*Button, Qt::LeftButton);
    };
  }
};

}  // namespace

class CheckWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { QApplication::clipboard()->clear(); }

  // One Undo after Paste As Document gives the old text back, modified as it was.
  void PasteAsDocumentThenUndo() {
    for (bool Unsaved : {true, false}) {
      CheckingWindow W;
      const QString Path = W.Folders.Docs() + "notes.txt";
      WriteFile(Path, "the old text\r\n");
      W.Dialogs.OpenReplies << Path;
      W.Form->Open1Click();
      if (Unsaved) QTest::keyClicks(W.Form->Editor, "unsaved ");
      const QString Before = W.Text();
      QApplication::clipboard()->setText("pasted");
      QTest::mouseClick(W.Form->findChild<QToolButton*>("BtnPaste"), Qt::LeftButton);
      QCOMPARE(W.Text(), QStringLiteral("pasted"));
      QVERIFY(W.Form->Editor->TextModified());
      QTest::keyClick(W.Form->Editor, Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(W.Text(), Before);
      QCOMPARE(W.Form->Editor->TextModified(), Unsaved);
      QCOMPARE(W.Form->Editor->FileName(), Path);
    }
  }

  // Opening a file while the dialog waits ends the check first, asking only when the check
  // changed the text; the file then opens, and the new document is not checked from the old
  // position.
  void OpeningAFileMidCheck() {
    const struct {
      const char* Name;
      bool ChangeFirst;
      QList<QMessageBox::StandardButton> Replies;  // the check's question, then the unsaved one
      bool Opens;
    } Cases[] = {
        {"no changes: no question", false, {}, true},
        {"changes: ends when told", true, {QMessageBox::Yes, QMessageBox::No}, true},
        {"changes: goes on when not", true, {QMessageBox::No}, false},
    };
    for (const auto& C : Cases) {
      CheckingWindow W;
      const QString Other = W.Folders.Docs() + "other.txt";
      WriteFile(Other, "zz the cat");
      W.Form->Editor->setPlainText("zq the zr mat zs");
      W.Dialogs.OpenReplies << Other;
      W.Dialogs.Replies = C.Replies;
      if (C.ChangeFirst) W.Answers.push_back(W.ChangeTo("cat", &TSugDialog::BtnChange));
      W.Answers.push_back([&W](TSugDialog*) { W.ClickTool("BtnOpen"); });
      W.Answers.push_back(W.Click(&TSugDialog::BtnIgnore));  // when the check goes on
      W.Answers.push_back(W.Click(&TSugDialog::BtnIgnore));
      W.Check();
      QVERIFY2(!W.Form->ZizaSpell1->Checking(), C.Name);
      QVERIFY2((W.Text() == "zz the cat") == C.Opens, qPrintable(W.Text()));
      QVERIFY2(W.Dialogs.OpenRequests.size() == (C.Opens ? 1 : 0), C.Name);
      QStringList Texts = W.Dialogs.Texts();
      QVERIFY2(C.ChangeFirst == (Texts.value(0).startsWith("End the spelling check first?")),
               qPrintable(Texts.join('|')));
      QVERIFY2(C.Opens != Texts.contains("Checking complete"), qPrintable(Texts.join('|')));
    }
  }

  // The dialog belongs to the main window; minimized, it comes back with Check Spelling (Ctrl+T)
  // and the check goes on.
  void MinimizedDialogComesBack() {
    CheckingWindow W;
    W.Form->Editor->setPlainText("zq the zr");
    bool Restored = false;
    QWindow* Transient = nullptr;
    W.Answers.push_back([&](TSugDialog* d) {
      Transient = d->windowHandle()->transientParent();
      d->showMinimized();
      W.ClickTool("BtnCheck");
      Restored = !d->isMinimized() && d->isVisible();
      QTest::mouseClick(d->BtnIgnore, Qt::LeftButton);
    });
    W.Answers.push_back(W.Click(&TSugDialog::BtnIgnore));
    W.Check();
    QCOMPARE(W.Dialog()->parentWidget(), W.Form);
    QCOMPARE(Transient, W.Form->windowHandle());
    QVERIFY(Restored);
    QCOMPARE(W.Asked, QStringList({"zq", "zr"}));
    QCOMPARE(W.Dialogs.Texts(), QStringList{"No changes made"});
  }

  // Change All decisions hold for the whole run, unless the setting clears them for each
  // document; the setting is kept in LXM.INI.
  void ChangeAllAcrossDocuments() {
    for (bool Clear : {false, true}) {
      CheckingWindow W;
      W.Form->ClearListsPerDocument = Clear;
      W.Form->Editor->setPlainText("recieve the cat");
      W.Answers.push_back(W.ChangeTo("receive", &TSugDialog::BtnChangeAll));
      W.Check();
      const QString Path = W.Folders.Docs() + "next.txt";
      WriteFile(Path, "the Recieve");
      W.Dialogs.Replies << QMessageBox::No;  // the first document is not saved
      W.Dialogs.OpenReplies << Path;
      W.Form->Open1Click();
      W.Asked.clear();
      W.Dialogs.Messages.clear();
      W.Answers.push_back(W.Click(&TSugDialog::BtnIgnore));
      W.Check();
      QCOMPARE(W.Asked, Clear ? QStringList{"Recieve"} : QStringList());
      QCOMPARE(W.Text(), Clear ? QStringLiteral("the Recieve") : QStringLiteral("the Receive"));
      QCOMPARE(W.Dialogs.Texts().value(0).contains("changed without asking"), !Clear);
      QString Error;
      QVERIFY(W.Form->WriteSettings(Error));
      QCOMPARE(ReadFile(W.Folders.SettingsFile()).contains("ClearLists=1"), Clear);
    }
  }
};

QTEST_MAIN(CheckWindowTest)
#include "CheckWindowTest.moc"
