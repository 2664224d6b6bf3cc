// The suggestion dialog on its own: controls, keys, focus order and decision codes.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "Sugdlg32.h"

using namespace lexmoor;

// Builds the suggestion dialog with no spelling check around it and works it with simulated clicks
// and keys. The dialog reports through ResultCode: 0 while nothing is decided, and 100 to 105 once
// a button or a key that stands for it has been used. It stays visible after an answer, because
// hiding it is left to the check, so the tests look at the code and the visibility separately. The
// word to be used is read from WordEdit, which typing, ShowWord and the list of suggestions all
// fill.
class SugDialogTest : public QObject {
  Q_OBJECT
 private slots:
  void ControlsAndWindow() {
    TSugDialog d;
    d.show();
    QCOMPARE(d.windowTitle(), QStringLiteral("Suggestions"));
    QCOMPARE(d.Label1->text(), QStringLiteral("Not in Dictionary:"));
    QCOMPARE(d.Label2->text(), QStringLiteral("Change To:"));
    QVERIFY(d.NotWord->isReadOnly());
    // Above its own program's windows only, and closed as any window is.
    QVERIFY(!(d.windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(d.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!d.isModal());
    QVERIFY(d.width() >= 343 && d.height() >= 163);
    QPushButton* buttons[] = {d.BtnIgnore, d.BtnIgnoreAll, d.BtnChange, d.BtnChangeAll,
                              d.BtnAdd,    d.BtnSuggest,   d.BtnCancel, d.BtnPhoneme};
    QStringList captions;
    for (QPushButton* b : buttons) {
      captions << b->text();
      // In a Qt dialog a default or auto-default button takes the Enter key. Here Enter in the
      // word box has its own meaning, tested in EnterInTheBoxIsChange.
      QVERIFY(!b->isDefault() && !b->autoDefault());
    }
    // The letters after the ampersands are all different: I, G, C, L, A, S, N, P. If two buttons
    // shared one, Alt with that letter would be ambiguous and click neither.
    QCOMPARE(captions, QStringList({"&Ignore", "I&gnore All", "&Change", "Change Al&l", "&Add",
                                    "&Suggest", "Ca&ncel", "&Phoneme"}));
    // Sound-alikes follow English spelling rules whatever the dictionary's language.
    QVERIFY(d.BtnPhoneme->toolTip().contains(QStringLiteral("English spelling")));
    // Two columns of four rows, left column first.
    QCOMPARE(d.BtnIgnore->y(), d.BtnIgnoreAll->y());
    QVERIFY(d.BtnIgnore->x() < d.BtnIgnoreAll->x());
    QVERIFY(d.BtnIgnore->y() < d.BtnChange->y() && d.BtnAdd->y() < d.BtnCancel->y());
    QVERIFY(d.SuggestList->x() > d.BtnIgnoreAll->x());
    QVERIFY(d.NotWord->y() < d.WordEdit->y() && d.WordEdit->y() < d.SuggestList->y());
  }

  void TabOrder() {
    TSugDialog d;
    // The first button is repeated at the end, so the loop also checks that Tab goes round from
    // the list back to Ignore.
    QWidget* expected[] = {d.BtnIgnore, d.BtnIgnoreAll, d.BtnChange,   d.BtnChangeAll,
                           d.BtnAdd,    d.BtnSuggest,   d.BtnCancel,   d.BtnPhoneme,
                           d.NotWord,   d.WordEdit,     d.SuggestList, d.BtnIgnore};
    for (size_t i = 0; i + 1 < std::size(expected); ++i) {
      // Widgets that take no focus, such as labels, are in the same chain and have to be stepped
      // over.
      QWidget* next = expected[i]->nextInFocusChain();
      while (next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
      QCOMPARE(next, expected[i + 1]);
    }
  }

  void ButtonsSetCodes_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("code");
    // The first number is an index into the array in ButtonsSetCodes, where Cancel comes before
    // Suggest, unlike the array in ControlsAndWindow.
    QTest::newRow("Ignore") << 0 << 103;
    QTest::newRow("Ignore All") << 1 << 104;
    QTest::newRow("Change") << 2 << 101;
    QTest::newRow("Change All") << 3 << 105;
    QTest::newRow("Add") << 4 << 102;
    QTest::newRow("Cancel") << 5 << 100;
    // Suggest and Phoneme decide nothing, so the code has to stay 0 after the click.
    QTest::newRow("Suggest") << 6 << 0;
    QTest::newRow("Phoneme") << 7 << 0;
  }
  void ButtonsSetCodes() {
    QFETCH(int, button);
    QFETCH(int, code);
    TSugDialog d;
    EngineHandle engine;
    d.Engine = engine;
    d.show();
    QPushButton* buttons[] = {d.BtnIgnore, d.BtnIgnoreAll, d.BtnChange,  d.BtnChangeAll,
                              d.BtnAdd,    d.BtnCancel,    d.BtnSuggest, d.BtnPhoneme};
    QTest::mouseClick(buttons[button], Qt::LeftButton);
    QCOMPARE(int{d.ResultCode}, code);
    QVERIFY(d.isVisible());  // no button hides the dialog
  }

  // Escape, the window's close and Alt+N are Cancel; none of them hides the dialog, which
  // the check does.
  void WaysToCancel_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("Escape in the box") << 0;
    QTest::newRow("Escape on the dialog") << 1;
    QTest::newRow("close") << 2;
    QTest::newRow("Alt+N") << 3;
  }
  void WaysToCancel() {
    QFETCH(int, way);
    TSugDialog d;
    d.show();
    d.activateWindow();
    // Keyboard focus and access keys work only in the active window, so the test waits for that
    // before sending keys.
    QVERIFY(QTest::qWaitForWindowActive(&d));
    d.WordEdit->setFocus();
    if (way == 0) QTest::keyClick(d.WordEdit, Qt::Key_Escape);
    if (way == 1) QTest::keyClick(&d, Qt::Key_Escape);
    if (way == 2) d.close();
    // Sent to the window and not to a widget, which is how real key presses arrive, so the access
    // key is looked up on the way.
    if (way == 3) QTest::keyClick(d.windowHandle(), Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(int{d.ResultCode}, 100);  // an access key clicks its button a moment later
    QVERIFY(d.isVisible());
  }

  void EnterInTheBoxIsChange() {
    TSugDialog d;
    d.show();
    d.WordEdit->setFocus();
    QTest::keyClicks(d.WordEdit, "fix");
    QTest::keyClick(d.WordEdit, Qt::Key_Return);
    // The same code as the Change button in ButtonsSetCodes_data. The typed text must still be in
    // the box for the caller to read.
    QCOMPARE(int{d.ResultCode}, 101);
    QCOMPARE(d.WordEdit->text(), QStringLiteral("fix"));
  }

  void SelectingASuggestionCopiesIt() {
    TSugDialog d;
    d.show();
    d.SuggestList->addItems({"one", "two"});
    // Row 1 is the second item. Making it current fills the box but is no decision, so the code
    // stays 0.
    d.SuggestList->setCurrentRow(1);
    QCOMPARE(d.WordEdit->text(), QStringLiteral("two"));
    QCOMPARE(int{d.ResultCode}, 0);
  }

  // A word longer than the boxes shows its start in both, where a misspelling usually is.
  void LongWordShowsItsStart() {
    TSugDialog d;
    d.show();
    const QString Long = QStringLiteral("antidisestablishmentarianismus");
    d.ShowWord(Long);
    for (QLineEdit* Box : {d.NotWord, d.WordEdit}) {
      QCOMPARE(Box->text(), Long);
      // QLineEdit puts the cursor at the end when its text is set and scrolls there, so ShowWord
      // has to move it back to 0.
      QCOMPARE(Box->cursorPosition(), 0);
      QVERIFY(Box->fontMetrics().horizontalAdvance(Long) > Box->width());  // really too long
    }
  }

  void DisabledChoicesIgnoreClicksButCancelWorks() {
    TSugDialog d;
    d.show();
    d.DisableChoices();
    QWidget* choices[] = {d.BtnIgnore,  d.BtnIgnoreAll, d.BtnChange, d.BtnChangeAll, d.BtnAdd,
                          d.BtnSuggest, d.BtnPhoneme,   d.NotWord,   d.WordEdit,     d.SuggestList};
    for (QWidget* w : choices) QVERIFY(!w->isEnabled());
    // The click on a disabled button must leave the code at 0. Cancel is not among the choices, so
    // it can still end the check.
    QTest::mouseClick(d.BtnChange, Qt::LeftButton);
    QCOMPARE(int{d.ResultCode}, 0);
    QTest::mouseClick(d.BtnCancel, Qt::LeftButton);
    QCOMPARE(int{d.ResultCode}, 100);
    // Enabling must bring back all ten choices even though Cancel has already set the code.
    d.EnableChoices();
    for (QWidget* w : choices) QVERIFY(w->isEnabled());
  }
};

QTEST_MAIN(SugDialogTest)
#include "SugDialogTest.moc"
