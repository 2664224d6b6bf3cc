// A check while the user edits, undoes and cancels: the real dialog and editor, keys typed.
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <climits>

#include "CheckFixture.h"

using namespace lexmoor;

namespace {
using A = CheckFixture;
const QString kComplete = QStringLiteral("Checking complete");
const QString kNoChanges = QStringLiteral("No changes made");

void Undo(TTextFileEditor& Editor) {
  QTest::keyClick(&Editor, Qt::Key_Z, Qt::ControlModifier);
}

// Puts the caret at the start of paragraph Para, as a click there would.
void CaretTo(TTextFileEditor& Editor, int Para) {
  Editor.MoveCaret(Para, 1);
}
}  // namespace

class CheckEditsTest : public QObject {
  Q_OBJECT
 private slots:
  // The user edits the text while the dialog waits; Change still changes the word asked about
  // and the check goes on right after it.
  void EditsWhileTheDialogWaits() {
    const struct {
      const char* Name;
      QString Text;
      std::function<void(TTextFileEditor&)> Edit;
      QString Expected;
    } Cases[] = {
        {"line added above", "dog\nzxqv hello zq",
         [](TTextFileEditor& e) {
           CaretTo(e, 1);
           QTest::keyClicks(&e, "the cat");
           QTest::keyClick(&e, Qt::Key_Return);
         },
         "the cat\ndog\nzebra hello zq"},
        {"line deleted above", "the cat\nzxqv hello zq",
         [](TTextFileEditor& e) {
           CaretTo(e, 1);
           QTest::keyClick(&e, Qt::Key_Down, Qt::ShiftModifier);
           QTest::keyClick(&e, Qt::Key_Delete);
         },
         "zebra hello zq"},
        {"typed before it on its line", "dog zxqv hello zq",
         [](TTextFileEditor& e) {
           CaretTo(e, 1);
           QTest::keyClicks(&e, "cat ");
         },
         "cat dog zebra hello zq"},
        {"line after it deleted", "zxqv hello\nthe cat\nzq",
         [](TTextFileEditor& e) {
           CaretTo(e, 2);
           QTest::keyClick(&e, Qt::Key_Down, Qt::ShiftModifier);
           QTest::keyClick(&e, Qt::Key_Delete);
         },
         "zebra hello\nzq"},
    };
    for (const auto& C : Cases) {
      CheckFixture f;
      f.Check(C.Text, {[&](TSugDialog* d) {
                         C.Edit(f.Editor);
                         d->WordEdit->setText("zebra");
                         QTest::mouseClick(d->BtnChange, Qt::LeftButton);
                       },
                       A::Click(&TSugDialog::BtnIgnore)});
      QVERIFY2(f.Text() == C.Expected, qPrintable(QString(C.Name) + ": " + f.Text()));
      QVERIFY2(f.Asked == QStringList({"zxqv", "zq"}), qPrintable(f.Asked.join(' ')));
      QVERIFY2(!f.UnexpectedAsk, C.Name);
    }
  }

  // Each Change is one undo step, and so is a whole Change All, every letter case included.
  void ChangesUndoStepByStep() {
    CheckFixture f;
    const QString Text = "zq recieve RECIEVE\nthe Recieve cat recieve";
    f.Check(Text, {A::ChangeTo("zebra", &TSugDialog::BtnChange),
                   A::ChangeTo("receive", &TSugDialog::BtnChangeAll)});
    QCOMPARE(f.Text(), QStringLiteral("zebra receive RECEIVE\nthe Receive cat receive"));
    QCOMPARE(f.MessageTexts(), QStringList{kComplete});
    QVERIFY(!f.UnexpectedAsk);
    Undo(f.Editor);
    QCOMPARE(f.Text(), QStringLiteral("zebra recieve RECIEVE\nthe Recieve cat recieve"));
    Undo(f.Editor);
    QCOMPARE(f.Text(), Text);
    QVERIFY(!f.Editor.TextModified());
  }

  // Change All decisions of an earlier check change words of a later one without asking: the
  // closing message says how many, and one Undo takes them all back.
  void EarlierChangeAllIsCountedAndUndone() {
    CheckFixture f;
    f.Check("recieve cat", {A::ChangeTo("receive", &TSugDialog::BtnChangeAll)});
    QCOMPARE(f.MessageTexts(), QStringList{kComplete});
    const QString Text = "a Recieve zq b RECIEVE";
    f.Check(Text, {A::Click(&TSugDialog::BtnIgnore)});
    QCOMPARE(f.Asked, QStringList{"zq"});
    QCOMPARE(f.Text(), QStringLiteral("a Receive zq b RECEIVE"));
    QCOMPARE(f.MessageTexts().size(), 1);
    QVERIFY2(f.MessageTexts()[0].startsWith(kComplete + "\n\n2 words were changed without asking"),
             qPrintable(f.MessageTexts()[0]));
    Undo(f.Editor);
    QCOMPARE(f.Text(), Text);
  }

  // A long Change All shows its progress with the text read-only; Cancel stops it where it is,
  // and one Undo takes back what it changed.
  void CancelDuringALongChangeAll() {
    CheckFixture f;
    QString Text = "recieve\n";
    for (int i = 0; i < 60000; ++i) Text += "the cat recieve\n";
    bool ReadOnly = false;
    QTimer Watch;
    QObject::connect(&Watch, &QTimer::timeout, [&] {
      if (!f.Dialog()->windowTitle().startsWith("Suggestions: Changing")) return;
      Watch.stop();
      ReadOnly = f.Editor.isReadOnly();
      QTest::mouseClick(f.Dialog()->BtnCancel, Qt::LeftButton);
    });
    Watch.start(0);
    f.Check(Text, {A::ChangeTo("receive", &TSugDialog::BtnChangeAll)});
    QVERIFY(!Watch.isActive());
    QVERIFY(ReadOnly);
    QVERIFY(!f.Editor.isReadOnly());
    const qsizetype Changed = f.Text().count("receive");
    QVERIFY2(Changed > 1 && Changed < 60001, qPrintable(QString::number(Changed)));
    QVERIFY(f.Text().startsWith("receive\nthe cat receive\n"));
    QCOMPARE(f.MessageTexts(), QStringList());
    Undo(f.Editor);
    QVERIFY(f.Text() == Text);
  }

  // Only a check that ran to its end says "Checking complete".
  void CancelAfterAChange() {
    CheckFixture f;
    f.Check("zq zr zs",
            {A::ChangeTo("zebra", &TSugDialog::BtnChange), A::Click(&TSugDialog::BtnCancel)});
    QCOMPARE(f.Text(), QStringLiteral("zebra zr zs"));
    QCOMPARE(f.MessageTexts(), QStringList());
    QVERIFY(!f.Spell.Checking());
  }

  // Escape and the window's close end the check as Cancel does.
  void EscapeAndCloseCancel() {
    for (int Way : {0, 1}) {
      CheckFixture f;
      f.Check("zq zr", {[Way](TSugDialog* d) {
                if (Way == 0)
                  QTest::keyClick(d->BtnIgnore, Qt::Key_Escape);
                else
                  d->close();
              }});
      QCOMPARE(f.Asked, QStringList{"zq"});
      QCOMPARE(f.MessageTexts(), QStringList{kNoChanges});
      QVERIFY(!f.Dialog()->isVisible());
      QVERIFY(!f.UnexpectedAsk);
    }
  }

  // A letter the dictionaries' alphabet lacks: the dialog says so instead of suggesting, and
  // Suggest says the same for such a replacement.
  void WordBeyondTheAlphabet() {
    for (const QString& Word :
         {QStringLiteral("\u0141ukasz"),
          QStringLiteral("\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac")}) {
      CheckFixture f;
      QStringList Listed, AfterSuggest;
      bool Selectable = true;
      f.Check(Word + " cat", {[&](TSugDialog* d) {
                for (int i = 0; i < d->SuggestList->count(); ++i)
                  Listed << d->SuggestList->item(i)->text();
                Selectable = d->SuggestList->count() > 0 &&
                             (d->SuggestList->item(0)->flags() & Qt::ItemIsSelectable);
                d->SuggestList->clear();
                QTest::mouseClick(d->BtnSuggest, Qt::LeftButton);
                for (int i = 0; i < d->SuggestList->count(); ++i)
                  AfterSuggest << d->SuggestList->item(i)->text();
                QTest::mouseClick(d->BtnIgnore, Qt::LeftButton);
              }});
      QCOMPARE(f.Asked, QStringList{Word});
      QCOMPARE(Listed.size(), 1);
      QVERIFY2(Listed[0].contains("letter the dictionary cannot hold"), qPrintable(Listed[0]));
      QVERIFY(!Selectable);
      QCOMPARE(AfterSuggest, Listed);
    }
  }

  // The dialog, first put in the middle of the screen, is moved off the word by where the
  // editor drew it: here deep in one long wrapped paragraph, right under the dialog.
  void DialogKeepsOffTheWord() {
    CheckFixture f;
    QScreen* Screen = f.Editor.screen();
    f.Editor.setGeometry(Screen->geometry());
    QStringList Words(2000, QStringLiteral("dog"));
    f.Editor.setPlainText(Words.join(' '));
    QTest::qWait(0);
    // The word nearest the middle of the screen becomes the one to ask about (as wide as the
    // others, so that the lines wrap as before).
    int Nearest = 0, Best = INT_MAX;
    for (int i = 0; i < Words.size(); ++i) {
      QTextCursor At(f.Editor.document());
      At.setPosition(i * 4);
      QPoint Centre = f.Editor.viewport()->mapToGlobal(f.Editor.cursorRect(At).center());
      int Distance = (Centre - Screen->geometry().center()).manhattanLength();
      if (Distance < Best) Best = Distance, Nearest = i;
    }
    Words[Nearest] = QStringLiteral("zqx");
    bool Clear = false;
    int Row = 0;
    f.Check(Words.join(' '), {[&](TSugDialog* d) {
              QRect InView = f.Editor.cursorRect(f.Editor.textCursor());
              Row = InView.y() / InView.height();
              QRect OnScreen(f.Editor.viewport()->mapToGlobal(InView.topLeft()), InView.size());
              Clear = !d->frameGeometry().intersects(OnScreen);
              QTest::mouseClick(d->BtnIgnore, Qt::LeftButton);
            }});
    QVERIFY2(Row > 5, qPrintable(QString::number(Row)));  // far below the paragraph's first line
    QVERIFY(Clear);
  }
};

QTEST_MAIN(CheckEditsTest)
#include "CheckEditsTest.moc"
