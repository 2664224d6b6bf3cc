// The check loop driven through the real dialog and editor.
#include <QDir>
#include <QListWidget>
#include <QTest>

#include "ApostropheCases.h"
#include "CheckFixture.h"
#include "lexmoor/Suggestions.h"
#include "lexmoor/UserDict.h"

using namespace lexmoor;

namespace {
using A = CheckFixture;

// A user dictionary whose header says it holds more entries than the file does.
void WriteCutUserDict(const QString& Folder, const QString& Path) {
  // The folder has to exist first, as creating a user dictionary in a missing one fails.
  QDir().mkpath(Folder);
  {
    // The inner block destroys the engine before the file is opened again below and changed behind
    // its back.
    EngineHandle engine;
    StringList words;
    words.Add("alpha");
    CreateUserDict(engine, Path.toStdString(), words);
  }
  QFile file(Path);
  QVERIFY(file.open(QIODevice::ReadWrite));
  file.seek(61);
  // The count is stored low byte first: 0x02 * 256 + 0x58 = 512 + 88 = 600. The length 4 is given
  // because the literal holds zero bytes, at which a plain string would end.
  file.write(QByteArray("\x58\x02\0\0", 4));  // 600 entries in use, 500 in the file
}
// Expected when a check ran to its end and changed something. A check that changed nothing closes
// with the other text, even when it was cancelled.
const QString kComplete = QStringLiteral("Checking complete");
const QString kNoChanges = QStringLiteral("No changes made");
}  // namespace

// Each test builds its own CheckFixture, so dictionaries, decisions and files never pass from one
// test to another. Actions answer the asks in order; Asked, the text and the messages are compared
// once the check has returned.
class CheckLoopTest : public QObject {
  Q_OBJECT
 private slots:
  // The empty action list means that an ask of any kind would be recorded in Asked and cancelled.
  // The blank paragraph in the middle must not stop the scan.
  void KnownTextShowsNoDialog() {
    CheckFixture f;
    f.Check("the cat sat\n\non the mat", {});
    QCOMPARE(f.Asked, QStringList());
    QCOMPARE(f.Prompts.Messages.size(), 1);
    QCOMPARE(f.Prompts.Messages[0].Icon, QMessageBox::Information);
    QCOMPARE(f.Prompts.Messages[0].Caption, QStringLiteral("Information"));
    QCOMPARE(f.Prompts.Messages[0].Text, kNoChanges);
    QVERIFY(!f.Dialog()->isVisible());
    QVERIFY(!f.Spell.Checking());
  }

  // The rules every front end shares: the word asked about, where it stands, and the text once
  // the first one took its first suggestion.
  void ApostrophesAndQuotes_data() {
    QTest::addColumn<int>("row");
    // Rows carry just an index into the shared table, so the case itself needs no registration as
    // a Qt meta type.
    for (size_t i = 0; i < kApostropheCases.size(); ++i)
      QTest::newRow(kApostropheCases[i].Name) << static_cast<int>(i);
  }
  void ApostrophesAndQuotes() {
    QFETCH(int, row);
    const ApostropheCase& c = kApostropheCases[static_cast<size_t>(row)];
    CheckFixture f(kApostropheWords);
    // The expected text is built from the first suggestion, so the kind of suggestion has to be
    // fixed here and not left to the default.
    f.Spell.SuggestType = stBest;
    std::vector<ReportedWord> asked;
    std::vector<A::Action> actions;
    // Columns of the text as it was: the words after the first are asked about once it changed.
    const int moved = static_cast<int>(QString::fromStdString(FixedText(c)).size() -
                                       QString::fromStdString(c.Text).size());
    // One action for each expected word; i and moved are captured by value because the actions run
    // after this loop has ended.
    for (size_t i = 0; i < c.Reported.size(); ++i)
      actions.push_back([&f, &asked, i, moved](TSugDialog* d) {
        // Changing the first word shifts what follows, so the shift is taken off again for later
        // words. If the fix makes the text 1 longer, a word first at 10 is met at 11, and 11 - 1 =
        // 10 matches the table.
        int column = f.Editor.textCursor().selectionStart() - (i > 0 ? moved : 0);
        asked.push_back({static_cast<size_t>(column), d->NotWord->text().toStdString()});
        // Only the first word is changed, and just when there is a suggestion to take; the others
        // are ignored, so that the text differs from the original in one place.
        if (i > 0 || d->SuggestList->count() == 0)
          return QTest::mouseClick(d->BtnIgnore, Qt::LeftButton);
        d->SuggestList->setCurrentRow(0);
        QTest::mouseClick(d->BtnChange, Qt::LeftButton);
      });
    f.Check(QString::fromStdString(c.Text), actions);
    // Both lists are turned into text first, so that a failure prints the words and their places.
    QCOMPARE(QString::fromStdString(Described(asked)),
             QString::fromStdString(Described(c.Reported)));
    QCOMPARE(f.Text(), QString::fromStdString(FixedText(c)));
    QVERIFY(!f.UnexpectedAsk);
  }

  // A hyphen parts two words, an apostrophe inside a word stays, and one in front is left out. B52
  // and x9 hold digits and are not asked about, and empty paragraphs are passed over. That leaves
  // five asks for five Ignores.
  void WordsAreSplitAsWritten() {
    CheckFixture f;
    auto ignore = A::Click(&TSugDialog::BtnIgnore);
    f.Check("zqwell-zqknown zqon't B52 'zqtis\n\n\nx9 zqlast cat",
            {ignore, ignore, ignore, ignore, ignore});
    QCOMPARE(f.Asked, QStringList({"zqwell", "zqknown", "zqon't", "zqtis", "zqlast"}));
    QCOMPARE(f.MessageTexts(), QStringList{kNoChanges});
    QVERIFY(!f.UnexpectedAsk);
  }

  // "zebra" is 3 letters longer than "zq", so "zzq" moves from column 8 to 11, past the text's old
  // end at 10. It is asked about only if the end of the range moves along.
  void ChangeToLongerWordMovesRangeEnd() {
    CheckFixture f;
    f.Check("zq cat zzq",
            {A::ChangeTo("zebra", &TSugDialog::BtnChange), A::Click(&TSugDialog::BtnIgnore)});
    QCOMPARE(f.Asked, QStringList({"zq", "zzq"}));
    QCOMPARE(f.Text(), QStringLiteral("zebra cat zzq"));
    QCOMPARE(f.MessageTexts(), QStringList{kComplete});
    QVERIFY(f.Editor.TextModified());
  }

  void ChangeToShorterWordKeepsSelectionEnd() {
    CheckFixture f;
    f.Editor.setPlainText("zebraq cat zzq");
    // Columns count from 1 and the end is the place after the last letter, so 1 to 11 covers
    // "zebraq cat".
    f.Editor.SelectRange({1, 1}, {1, 11}, true);
    // The change shortens the text by 4, so the end has to move from 11 to 7. Left at 11 it would
    // take in "zzq", now at columns 8 to 10, and cause an unexpected ask. Return in the word field
    // does here what a click on Change does.
    f.Run({[](TSugDialog* d) {
            d->WordEdit->setText("at");
            QTest::keyClick(d->WordEdit, Qt::Key_Return);
          }},
          [&] { f.Spell.CheckZizaSelection(&f.Editor); });
    QCOMPARE(f.Asked, QStringList{"zebraq"});
    QCOMPARE(f.Text(), QStringLiteral("at cat zzq"));
    QVERIFY(!f.UnexpectedAsk);
  }

  void ChangeAllReplacesLaterWordsWithoutAsking() {
    CheckFixture f;
    f.Check("recieve the recieve\nRECIEVE cat",
            {A::ChangeTo("receive", &TSugDialog::BtnChangeAll)});
    QCOMPARE(f.Asked, QStringList{"recieve"});
    QCOMPARE(f.Text(), QStringLiteral("receive the receive\nRECEIVE cat"));
    // One pair is kept for the word decided on, although the text also held it in capitals; the
    // other spellings are derived from that pair.
    QCOMPARE(f.Spell.ChangeFrom().Items(), std::vector<std::string>{"recieve"});
    QCOMPARE(f.Spell.ChangeTo().Items(), std::vector<std::string>{"receive"});
    QCOMPARE(f.MessageTexts(), QStringList{kComplete});
    f.Check("a Recieve b", {});  // the decision holds in later checks
    QCOMPARE(f.Text(), QStringLiteral("a Receive b"));
  }

  // Change All spells each occurrence in its own letter case; one spelt as the word decided on
  // gets the replacement exactly as typed, capitals of its own included.
  void ChangeAllKeepsEachOccurrencesCase_data() {
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QString>("Replacement");
    QTest::addColumn<QString>("Expected");
    // The last word shows that case is carried over letter by letter: capitals at places 1 and 3
    // of "ReCieve" give "ReCeive".
    QTest::newRow("lower first") << "recieve RECIEVE Recieve recieve ReCieve"
                                 << "receive"
                                 << "receive RECEIVE Receive receive ReCeive";
    // The decision is made on a word in capitals, yet the later ones come out in small letters or
    // with one capital, as they were written.
    QTest::newRow("capitals first") << "RECIEVE recieve Recieve"
                                    << "RECEIVE"
                                    << "RECEIVE receive Receive";
    // Only words spelt exactly like the first keep the inner capital as typed. "Mcdonalds" has a
    // capital at the start alone, so it becomes "Mcdonald's".
    QTest::newRow("own capitals") << "mcdonalds mcdonalds MCDONALDS Mcdonalds"
                                  << "McDonald's"
                                  << "McDonald's McDonald's MCDONALD'S Mcdonald's";
    // The replacement is one letter shorter than the word, and the accented letter has to change
    // case as well.
    QTest::newRow("accented") << "caf\u00E9e CAF\u00C9E"
                              << "caf\u00E9"
                              << "caf\u00E9 CAF\u00C9";
  }
  void ChangeAllKeepsEachOccurrencesCase() {
    QFETCH(QString, Text);
    QFETCH(QString, Replacement);
    QFETCH(QString, Expected);
    CheckFixture f;
    f.Check(Text, {A::ChangeTo(Replacement, &TSugDialog::BtnChangeAll)});
    QCOMPARE(f.Text(), Expected);
    // A single ask shows that the other spellings were changed by the decision and not by further
    // questions.
    QCOMPARE(f.Asked.size(), 1);
    QVERIFY(!f.UnexpectedAsk);
  }

  // The click takes the highlight away; Change still replaces the word the check stopped at,
  // and the check goes on from just after it.
  void ChangeAfterAClickInTheText() {
    CheckFixture f;
    bool highlightGone = false;
    f.Check("zxqv cat zq", {[&](TSugDialog* d) {
                              QTextCursor at(f.Editor.document());
                              // Position 7 lies inside "cat", between "a" and "t", well away from
                              // the word being asked about.
                              at.setPosition(7);
                              // The click goes to the viewport, the child widget that receives the
                              // mouse in a scrolling editor.
                              QTest::mouseClick(f.Editor.viewport(), Qt::LeftButton, {},
                                                f.Editor.cursorRect(at).center());
                              // Recorded so that the test proves its own premise: with the
                              // highlight still there, Change could work from the selection.
                              highlightGone = !f.Editor.textCursor().hasSelection();
                              d->WordEdit->setText("zebra");
                              QTest::mouseClick(d->BtnChange, Qt::LeftButton);
                            },
                            A::Click(&TSugDialog::BtnIgnore)});
    QVERIFY(highlightGone);
    // "zebra" replaced "zxqv" and not anything at the caret, which stood in "cat" when Change was
    // clicked.
    QCOMPARE(f.Text(), QStringLiteral("zebra cat zq"));
    QCOMPARE(f.Asked, QStringList({"zxqv", "zq"}));
    QCOMPARE(f.MessageTexts(), QStringList{kComplete});
  }

  // Text the user typed over the word while the dialog waited is not overwritten: the check
  // looks again at what now stands there.
  void ChangeAfterTheWordWasEditedChecksItAgain() {
    CheckFixture f;
    f.Check("zxqv cat\nzq", {[&](TSugDialog* d) {
                               // Typing at the start of the paragraph turns the word into
                               // "abzxqv", so it no longer matches what the dialog asked about.
                               f.Editor.MoveCaret(1, 1);
                               f.Editor.insertPlainText("ab");
                               d->WordEdit->setText("zebra");
                               QTest::mouseClick(d->BtnChange, Qt::LeftButton);
                             },
                             A::Click(&TSugDialog::BtnIgnore), A::Click(&TSugDialog::BtnIgnore)});
    QCOMPARE(f.Text(), QStringLiteral("abzxqv cat\nzq"));
    // Three asks for two words: the edited word comes up a second time in its new form, and the
    // scan then goes on to the next paragraph.
    QCOMPARE(f.Asked, QStringList({"zxqv", "abzxqv", "zq"}));
    // What the user typed does not count as a change made by the check, and the refused Change
    // made none.
    QCOMPARE(f.MessageTexts(), QStringList{kNoChanges});
    QVERIFY(!f.UnexpectedAsk);
  }

  void IgnoreAllHoldsAcrossCaseAndChecks() {
    CheckFixture f;
    f.Check("Teh cat teh TEH", {A::Click(&TSugDialog::BtnIgnoreAll)});
    QCOMPARE(f.Asked, QStringList{"Teh"});
    // The decision is kept in capitals whatever the case of the word asked about, which lets it
    // match "teh", "TEH" and later "tEh".
    QCOMPARE(f.Spell.IgnoreAll().Items(), std::vector<std::string>{"TEH"});
    // The second check gets no actions: a forgotten decision would show up in Asked.
    f.Check("the tEh dog", {});
    QCOMPARE(f.Asked, QStringList());
    QCOMPARE(f.MessageTexts(), QStringList{kNoChanges});
  }

  void AddPutsWordInUserDictionary() {
    CheckFixture f;
    // One action for two occurrences: the second "zorp" must already be found in the user
    // dictionary.
    f.Check("zorp cat zorp", {A::Click(&TSugDialog::BtnAdd)});
    QCOMPARE(f.Asked, QStringList{"zorp"});
    QCOMPARE(f.Spell.GetUserDictionaryList().Items(), std::vector<std::string>{"ZORP"});
    QVERIFY(QFileInfo::exists(f.Dir.filePath("CUSTOM.DCT")));
    TZizaSpell fresh;  // the word is in the file, not only in memory
    fresh.SetDictionaryUser(f.Dir.filePath("CUSTOM.DCT"));
    QCOMPARE(fresh.GetUserDictionaryList().Items(), std::vector<std::string>{"ZORP"});
  }

  // Add that cannot store the word says why in the error box and stores nothing.
  void AddThatCannotStoreSaysWhy() {
    // Reason is compared with the end of the message only, because the message also holds the
    // path, which differs from run to run.
    const struct {
      const char* Name;
      QString Text;
      QString Folder;  // of the user dictionary, under the fixture's
      QString Reason;
    } Cases[] = {
        {"no such folder", "zorp cat", "missing/", "cannot create: No such file or directory"},
        {"too long", QString(26, 'z') + " cat", "", "longer than 25 characters"},
        {"damaged", "zorp cat", "damaged/", "saves its readable words)"},
    };
    for (const auto& C : Cases) {
      CheckFixture f;
      QString User = f.Dir.filePath(C.Folder + "CUSTOM.DCT");
      // Just the damaged case needs a file beforehand; in the missing-folder case the folder must
      // stay absent.
      if (C.Folder == "damaged/") WriteCutUserDict(f.Dir.filePath(C.Folder), User);
      f.Spell.SetDictionaryUser(User);
      f.Check(C.Text, {A::Click(&TSugDialog::BtnAdd)});
      // The error box comes first and the closing message second, so a failed Add does not break
      // off the check.
      QVERIFY2(f.Prompts.Messages.size() == 2, C.Name);
      QCOMPARE(f.Prompts.Messages[0].Icon, QMessageBox::Critical);
      QVERIFY2(f.Prompts.Messages[0].Text.contains(User) &&
                   f.Prompts.Messages[0].Text.endsWith(C.Reason),
               qPrintable(f.Prompts.Messages[0].Text));
      // A negative index means not found: the word must not linger in memory when the file could
      // not take it.
      QVERIFY2(f.Spell.GetUserDictionaryList().IndexOf("ZORP") < 0, C.Name);
    }
  }

  void CancelWhileAskingStopsAndRestoresEditor() {
    // Both settings are tried because the check shows the selection while it asks, whatever the
    // setting, and has to put back the one it found.
    for (bool hide : {true, false}) {
      CheckFixture f;
      f.Editor.SetHideSelection(hide);
      // Starts with the value that fails, so the test cannot pass if the action never ran.
      bool hiddenDuringAsk = true;
      f.Check("zq zr zs", {[&](TSugDialog* d) {
                hiddenDuringAsk = f.Editor.HideSelection();
                QTest::mouseClick(d->BtnCancel, Qt::LeftButton);
              }});
      QCOMPARE(f.Asked, QStringList{"zq"});
      QVERIFY(!hiddenDuringAsk);
      QCOMPARE(f.Editor.HideSelection(), hide);
      QCOMPARE(f.MessageTexts(), QStringList{kNoChanges});
      QVERIFY(!f.Dialog()->isVisible());
      TextPos s, e;
      // The highlight of the word asked about must be gone as well once the check has ended.
      QVERIFY(!f.Editor.GetSelectionBounds(s, e));
    }
  }

  void CancelWhileScanningEndsAfterWordInHand() {
    CheckFixture f;
    QString text = "zq";
    // Four hundred known words between "zq" and "zr" keep the scan busy, so there is time to
    // cancel before the next ask.
    for (int i = 0; i < 200; ++i) text += " the cat";
    text += " zr";
    // Both start as the opposite of what is expected, so a timer that never fired fails the test.
    bool cancelEnabled = false, choicesEnabled = true;
    f.Check(text, {[&](TSugDialog* d) {
              QTest::mouseClick(d->BtnIgnore, Qt::LeftButton);
              // A zero timer fires when the check next serves events, which is after this action
              // has returned and the scan has resumed. The pointer d is captured by value because
              // the parameter is gone by then.
              QTimer::singleShot(0, d, [&, d] {
                cancelEnabled = d->BtnCancel->isEnabled();
                choicesEnabled = d->BtnIgnore->isEnabled();
                QTest::mouseClick(d->BtnIgnore, Qt::LeftButton);  // disabled: no effect
                QTest::mouseClick(d->BtnCancel, Qt::LeftButton);
              });
            }});
    QCOMPARE(f.Asked, QStringList{"zq"});
    QVERIFY(cancelEnabled);
    QVERIFY(!choicesEnabled);
    // Had the Cancel been missed, "zr" would have been asked about with no action left for it.
    QVERIFY(!f.UnexpectedAsk);
  }

  // The Cancel comes in while the next unknown word is being reached: it is not lost to the
  // ask of that word.
  void CancelJustBeforeAnUnknownWordIsKept() {
    CheckFixture f;
    f.Check("zq zr zs", {[&](TSugDialog* d) {
              QTest::mouseClick(d->BtnIgnore, Qt::LeftButton);
              // Unlike in the long text above, the next unknown word follows at once, so the
              // Cancel falls right around the moment it is asked about.
              QTimer::singleShot(0, d, [d] { QTest::mouseClick(d->BtnCancel, Qt::LeftButton); });
            }});
    QCOMPARE(f.Asked, QStringList{"zq"});
    QVERIFY(!f.UnexpectedAsk);
    QCOMPARE(f.MessageTexts(), QStringList{kNoChanges});
  }

  void CancelFromOutsideAndSecondCheckRefused() {
    CheckFixture f;
    bool checkingDuringAsk = false;
    // No button is clicked in this action; Cancel on the component alone has to end the ask that
    // is waiting.
    f.Check("zq zr", {[&](TSugDialog*) {
              checkingDuringAsk = f.Spell.Checking();
              // Called from inside the running check. It must return without touching the one in
              // progress, whose single closing message is counted below.
              f.Spell.CheckZiza(&f.Editor);  // refused while one runs
              f.Spell.Cancel();
            }});
    QVERIFY(checkingDuringAsk);
    QCOMPARE(f.Asked, QStringList{"zq"});
    QCOMPARE(f.MessageTexts(), QStringList{kNoChanges});
    QVERIFY(!f.Spell.Checking());
  }

  void EditorDestroyedDuringCheck() {
    CheckFixture f;
    // Made on the heap, since the fixture's own editor is a member and cannot be deleted during
    // the check.
    auto* editor = new TTextFileEditor;
    editor->setPlainText("zq zr");
    // The editor dies while the dialog waits for an answer. The check then has to notice this,
    // hide the dialog and return without using the editor again.
    f.Run({[&](TSugDialog*) { delete editor; }}, [&] { f.Spell.CheckZiza(editor); });
    QVERIFY(!f.Spell.Checking());
    QVERIFY(!f.Dialog()->isVisible());
  }

  void SelectionWidensToWholeWords_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("asked");
    // Columns 6 to 8 cover just "qx" of "zqxy"; the whole word is asked about all the same.
    QTest::newRow("inside one word") << "abc zqxy def" << 6 << 8 << QStringList{"zqxy"};
    // The range runs from inside "zqa" to just after the first letter of "zqb". Both are widened
    // to whole words, while "zqc" stays outside.
    QTest::newRow("across words") << "zqa cat zqb zqc" << 2 << 10 << QStringList{"zqa", "zqb"};
    // The selection begins after the apostrophe, and widening it must not make that mark part of
    // the word.
    QTest::newRow("after apostrophe") << "'zqis cat" << 2 << 6 << QStringList{"zqis"};
  }
  void SelectionWidensToWholeWords() {
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, asked);
    CheckFixture f;
    f.Editor.setPlainText(text);
    f.Editor.SelectRange({1, from}, {1, to}, true);
    // As many Ignores as expected words, so an extra ask sets UnexpectedAsk and a lacking one
    // shows in the comparison of Asked.
    std::vector<A::Action> ignores(asked.size(), A::Click(&TSugDialog::BtnIgnore));
    f.Run(ignores, [&] { f.Spell.CheckZizaSelection(&f.Editor); });
    QCOMPARE(f.Asked, asked);
    QVERIFY(!f.UnexpectedAsk);
  }

  void MissingDictionaryReportsAndRetries() {
    CheckFixture f;
    f.Spell.SetDictionaryMain(f.Dir.filePath("none.dct"));
    // Set to a known value to show that a check which fails at its start leaves the editor's
    // setting as it was.
    f.Editor.SetHideSelection(true);
    f.Check("zq", {});
    QCOMPARE(f.Prompts.Messages.size(), 1);
    QCOMPARE(f.Prompts.Messages[0].Icon, QMessageBox::Critical);
    QCOMPARE(f.Prompts.Messages[0].Caption, QStringLiteral("Error"));
    QCOMPARE(f.Prompts.Messages[0].Text, QStringLiteral("Could not open dictionary"));
    QVERIFY(f.Editor.HideSelection());
    QVERIFY(!f.Spell.Checking());
    // The failure must not stick: once the path is right, the next check opens the dictionary by
    // itself.
    f.Spell.SetDictionaryMain(f.MainPath);
    f.Check("zq cat", {A::Click(&TSugDialog::BtnIgnore)});
    QCOMPARE(f.Asked, QStringList{"zq"});
  }

  // Said once, however often the file is opened; the check goes on with what it holds.
  void DamagedMainDictionaryIsSaidOnce() {
    CheckFixture f;
    QFile main(f.MainPath);
    QVERIFY(main.open(QIODevice::ReadWrite));
    // Takes the last 4 bytes off, enough for the file to count as cut short while "cat" can still
    // be looked up.
    QVERIFY(main.resize(main.size() - 4));
    main.close();
    // Makes the second run open the file anew; with the dictionary left open, a single warning
    // would prove nothing.
    f.Spell.LeaveDictionariesOpen = false;
    QStringList warnings;
    for (int run = 0; run < 2; ++run) {
      f.Check("cat zq", {A::Click(&TSugDialog::BtnIgnore)});
      QCOMPARE(f.Asked, QStringList{"zq"});
      // Gathered across both runs, because each run clears the prompter's messages when it starts.
      for (const auto& m : f.Prompts.Messages)
        if (m.Icon == QMessageBox::Warning) warnings << m.Caption + ": " + m.Text;
    }
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings[0].startsWith("Damaged dictionary: " + f.MainPath +
                                    ": damaged dictionary: the file is cut short."),
             qPrintable(warnings[0]));
  }

  void NewMainDictionaryIsUsedByNextCheck() {
    CheckFixture f;
    f.Check("cat", {});
    QVERIFY(f.Spell.IsMainOpen());
    QString other = f.Dir.filePath("other.dct");
    WriteBuiltDict(other.toStdString(), {"dog"});
    f.Spell.SetDictionaryMain(other);
    // Setting a new path closes the old dictionary at once; the new one is opened by the next
    // check.
    QVERIFY(!f.Spell.IsMainOpen());
    // "dog" is the sole word of the new dictionary, so an ask about "cat" shows that the old one
    // is no longer used.
    f.Check("dog cat", {A::Click(&TSugDialog::BtnIgnore)});
    QCOMPARE(f.Asked, QStringList{"cat"});
  }

  void DictionariesClosedWhenNotLeftOpen() {
    CheckFixture f;
    f.Spell.LeaveDictionariesOpen = false;
    f.Check("cat", {});
    QVERIFY(!f.Spell.IsMainOpen());
    QVERIFY(!f.Spell.IsUserOpen());
    // A closed dictionary has to be opened again without being set again, and "cat" must still be
    // known.
    f.Check("cat zq", {A::Click(&TSugDialog::BtnIgnore)});
    QCOMPARE(f.Asked, QStringList{"zq"});
  }

  void SuggestionsByKindAndOnDemand() {
    CheckFixture f;
    f.Spell.SuggestType = stNoSuggest;
    // A count can never be -1, so this tells an action that did not run from an empty list.
    int listed = -1;
    bool suggestMatches = false, phonemeMatches = false;
    auto items = [](QListWidget* l) {
      std::vector<std::string> out;
      for (int i = 0; i < l->count(); ++i) out.push_back(l->item(i)->text().toStdString());
      return out;
    };
    f.Check("wrold zq", {[&](TSugDialog* d) {
                           // Read before any button is clicked: with stNoSuggest the dialog opens
                           // with an empty list.
                           listed = d->SuggestList->count();
                           // The suggestions are asked for a word typed into the field, not for
                           // the word the check stopped at.
                           d->WordEdit->setText("wrld");
                           QTest::mouseClick(d->BtnSuggest, Qt::LeftButton);
                           suggestMatches =
                               items(d->SuggestList) ==
                               SuggestCloseMatch(f.Spell.Engine(), "wrld", d->SuggestLimit).Items();
                           // The list must equal the phonetic matches exactly, so the earlier
                           // suggestions have to be replaced and not added to.
                           QTest::mouseClick(d->BtnPhoneme, Qt::LeftButton);
                           phonemeMatches =
                               items(d->SuggestList) ==
                               SuggestPhoneme(f.Spell.Engine(), "wrld", d->SuggestLimit).Items();
                           // A double click on a suggestion changes the word to it.
                           d->SuggestList->clear();
                           d->SuggestList->addItems({"hello", "world"});
                           QListWidget* l = d->SuggestList;
                           QRect r = l->visualItemRect(l->item(1));
                           // A single click goes first, as with a real mouse, and then the double
                           // click on the same row.
                           QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
                           QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, r.center());
                         },
                         A::Click(&TSugDialog::BtnIgnore)});
    QCOMPARE(listed, 0);
    QVERIFY(suggestMatches);
    QVERIFY(phonemeMatches);
    // Change was never clicked here, so "world" can only come from the double click.
    QCOMPARE(f.Text(), QStringLiteral("world zq"));
    QCOMPARE(f.Asked, QStringList({"wrold", "zq"}));
  }

  void FreshComponentDefaults() {
    TZizaSpell s;
    // Read by property name, so this also holds the names under which the component publishes its
    // settings.
    QCOMPARE(s.property("SuggestType").toInt(), int{stCloseMatch});
    QCOMPARE(s.property("MaxSuggestions").toInt(), 10);
    QVERIFY(s.property("LeaveDictionariesOpen").toBool());
    QVERIFY(s.property("AvoidHighlight").toBool());
    QCOMPARE(s.DictionaryMain(), QStringLiteral("kestr.dct"));
    QCOMPARE(s.DictionaryUser(), QStringLiteral("custom.dct"));
    // Creating the component opens no files; that waits until a dictionary is needed.
    QVERIFY(!s.IsMainOpen() && !s.IsUserOpen());
  }

  void UserDictionaryIsCreatedButNeverReplaced() {
    QTemporaryDir dir;
    TZizaSpell s;
    s.SetDictionaryUser(dir.filePath("CUSTOM.DCT"));
    // Asking for the list is enough to create the missing file, with no words in it.
    QCOMPARE(s.GetUserDictionaryList().Count(), 0);
    QVERIFY(QFileInfo::exists(dir.filePath("CUSTOM.DCT")));
    s.AddUserDictionary("glorp");
    QCOMPARE(s.GetUserDictionaryList().Items(), std::vector<std::string>{"GLORP"});
    s.ClearUserDictionary();
    QCOMPARE(s.GetUserDictionaryList().Count(), 0);

    QString junk = dir.filePath("junk.dct");
    QFile file(junk);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a dictionary");
    file.close();
    // This file exists but is no dictionary. Neither opening it nor adding a word may overwrite
    // it, so its bytes are compared at the end.
    s.SetDictionaryUser(junk);
    s.AddUserDictionary("glorp");
    QVERIFY(!s.IsUserOpen());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("not a dictionary"));
  }
};

// Supplies a main with a QApplication, which the editor and the dialog need. The generated moc
// code is included below because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(CheckLoopTest)
#include "CheckLoopTest.moc"
