// The dictionary manager against a real user dictionary: delete, OK and Cancel.
#include "Dictman.h"
#include "Orphck32.h"
#include "ShellTestSupport.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace lexmoor;

class DictmanTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup() {
    delete Spell;
    Spell = nullptr;
    delete Folders;  // the folders are removed with it
    Folders = nullptr;
  }
  void ListsSortedIgnoringCase();
  void DeleteThenCancelKeepsEverything();
  void DeletesAdjacentSelectedWords();
  void DeleteAllThenOkEmpties();
  void OkWithoutChangeRewritesSame();
  void RowsShowAccentedCapitalsWhole();
  void OkThatCannotWriteSaysWhyAndKeepsTheFile();
  void ListsInTheLanguagesOrder_data();
  void ListsInTheLanguagesOrder();
  void AddPutsTheWordInPlace();
  void DeleteKeyDeletes();

 private:
  QStringList Words();
  QStringList Listed(const TDictManager& Manager);
  void Select(TDictManager& Manager, const QStringList& Chosen);
  TestFolders* Folders = nullptr;
  TZizaSpell* Spell = nullptr;
};

void DictmanTest::init() {
  Folders = new TestFolders;
  Spell = new TZizaSpell;
  Spell->SetDictionaryUser(Folders->Docs() + "CUSTOM.DCT");
  for (const char* W : {"zebra", "apple", "Mango", "banana", "Cherry"}) Spell->AddUserDictionary(W);
}

QStringList DictmanTest::Words() {
  // A fresh component reads the file, so the test sees what is on disk.
  TZizaSpell Reader;
  Reader.SetDictionaryUser(Folders->Docs() + "CUSTOM.DCT");
  const StringList List = Reader.GetUserDictionaryList();
  QStringList Out;
  for (const std::string& W : List.Items()) Out << QString::fromStdString(W);
  Out.sort(Qt::CaseInsensitive);
  return Out;
}

QStringList DictmanTest::Listed(const TDictManager& Manager) {
  QStringList Out;
  for (int I = 0; I < Manager.WordList->count(); ++I) Out << Manager.WordList->item(I)->text();
  return Out;
}

void DictmanTest::Select(TDictManager& Manager, const QStringList& Chosen) {
  for (int I = 0; I < Manager.WordList->count(); ++I)
    Manager.WordList->item(I)->setSelected(Chosen.contains(Manager.WordList->item(I)->text()));
}

void DictmanTest::ListsSortedIgnoringCase() {
  TDictManager Manager(Spell);
  QCOMPARE(Listed(Manager), QStringList({"APPLE", "BANANA", "CHERRY", "MANGO", "ZEBRA"}));
  QCOMPARE(Manager.windowTitle(), QStringLiteral("Dictionary Manager"));
}

void DictmanTest::DeleteThenCancelKeepsEverything() {
  TDictManager Manager(Spell);
  Manager.show();
  Select(Manager, {"APPLE", "MANGO"});
  QTest::mouseClick(Manager.BtnDelete, Qt::LeftButton);
  QCOMPARE(Listed(Manager), QStringList({"BANANA", "CHERRY", "ZEBRA"}));
  QTest::mouseClick(Manager.BtnCancel, Qt::LeftButton);
  QCOMPARE(Manager.result(), int(QDialog::Rejected));
  QCOMPARE(Words(), QStringList({"APPLE", "BANANA", "CHERRY", "MANGO", "ZEBRA"}));
}

void DictmanTest::DeletesAdjacentSelectedWords() {
  TDictManager Manager(Spell);
  Manager.show();
  Select(Manager, {"BANANA", "CHERRY"});
  QTest::mouseClick(Manager.BtnDelete, Qt::LeftButton);
  QTest::mouseClick(Manager.BtnOK, Qt::LeftButton);
  QCOMPARE(Manager.result(), int(QDialog::Accepted));
  QCOMPARE(Words(), QStringList({"APPLE", "MANGO", "ZEBRA"}));
}

void DictmanTest::DeleteAllThenOkEmpties() {
  TDictManager Manager(Spell);
  Manager.show();
  Manager.WordList->selectAll();
  QTest::mouseClick(Manager.BtnDelete, Qt::LeftButton);
  QCOMPARE(Manager.WordList->count(), 0);
  QTest::mouseClick(Manager.BtnOK, Qt::LeftButton);
  QCOMPARE(Words(), QStringList());
}

void DictmanTest::OkWithoutChangeRewritesSame() {
  Spell->AddUserDictionary("caf\xe9");  // a cp1252 letter survives the round trip
  {
    TDictManager Manager(Spell);
    QVERIFY(Listed(Manager).contains(QString::fromUtf8("CAFÉ")));
    Manager.BtnOKClick();
  }
  QCOMPARE(Words().size(), 6);
  TDictManager Again(Spell);
  QCOMPARE(Listed(Again),
           QStringList({"APPLE", "BANANA", QString::fromUtf8("CAFÉ"), "CHERRY", "MANGO", "ZEBRA"}));
}

// No ink on a row's first and last lines: no accent above a capital nor cedilla below is cut.
void DictmanTest::RowsShowAccentedCapitalsWhole() {
  const QString Words[] = {QString::fromUtf8("\xC3\x85NGSTR\xC3\x96M"),
                           QString::fromUtf8("GAR\xC3\x87ON")};
  Spell->AddUserDictionary("\xC5NGSTR\xD6M");
  Spell->AddUserDictionary("GAR\xC7ON");
  TDictManager Manager(Spell);
  Manager.show();
  QVERIFY(QTest::qWaitForWindowExposed(&Manager));
  // Ahead in the order, a word would be the current one; its focus frame is no ink of it.
  Manager.WordList->setCurrentItem(nullptr);
  const QImage Shot = Manager.WordList->viewport()->grab().toImage();
  for (const QString& Word : Words) {
    QListWidgetItem* Item = Manager.WordList->findItems(Word, Qt::MatchExactly).value(0);
    QVERIFY(Item);
    const QRect Row = Manager.WordList->visualItemRect(Item);
    const QRgb Paper = Shot.pixel(Row.right() - 2, Row.center().y());
    int Ink = 0;
    for (int X = Row.left(); X < Row.right() - 2; ++X)
      for (int Y = Row.top(); Y <= Row.bottom(); ++Y)
        if (Shot.pixel(X, Y) != Paper) {
          Ink++;
          QVERIFY2(Y != Row.top() && Y != Row.bottom(), qPrintable(Word));
        }
    QVERIFY(Ink > 0);  // the word was drawn
  }
}

// A directory where the journal must go makes the rewrite fail before the file is touched.
void DictmanTest::OkThatCannotWriteSaysWhyAndKeepsTheFile() {
  DialogRecorder Recorder;
  const QString Path = Folders->Docs() + "CUSTOM.DCT";
  TZizaSpell Asking(nullptr, Recorder);
  Asking.SetDictionaryUser(Path);
  TDictManager Manager(&Asking);
  Manager.show();
  const QByteArray Before = ReadFile(Path);
  QVERIFY(QDir().mkdir(Path + "-journal"));
  Select(Manager, {"APPLE"});
  QTest::mouseClick(Manager.BtnDelete, Qt::LeftButton);
  QTest::mouseClick(Manager.BtnOK, Qt::LeftButton);
  QCOMPARE(Recorder.Messages.size(), 1);
  QCOMPARE(Recorder.Messages[0].Icon, QMessageBox::Critical);
  QVERIFY2(Recorder.Messages[0].Text.startsWith(Path + ": cannot"),
           qPrintable(Recorder.Messages[0].Text));
  QVERIFY(Manager.isVisible());
  QCOMPARE(ReadFile(Path), Before);

  QVERIFY(QDir().rmdir(Path + "-journal"));
  QTest::mouseClick(Manager.BtnOK, Qt::LeftButton);
  QCOMPARE(Manager.result(), int(QDialog::Accepted));
  QCOMPARE(Words(), QStringList({"BANANA", "CHERRY", "MANGO", "ZEBRA"}));
}

// Accented words among the others, as the dictionary's language orders them.
void DictmanTest::ListsInTheLanguagesOrder_data() {
  QTest::addColumn<QString>("Main");
  QTest::addColumn<QStringList>("Order");
  const QString Ecole = QString::fromUtf8("ÉCOLE"), Ohm = QString::fromUtf8("ÖHM");
  QTest::newRow("English") << "US_LARGE.DCT"
                           << QStringList({"APPLE", "BANANA", "CHERRY", Ecole, "MANGO", "OAK", Ohm,
                                           "ZEBRA"});
  // Swedish puts Ö after Z.
  QTest::newRow("Swedish") << "SWEDISH.DCT"
                           << QStringList({"APPLE", "BANANA", "CHERRY", Ecole, "MANGO", "OAK",
                                           "ZEBRA", Ohm});
}

void DictmanTest::ListsInTheLanguagesOrder() {
  QFETCH(QString, Main);
  QFETCH(QStringList, Order);
  for (const char* W : {"\xC9"
                        "cole",
                        "oak", "\xD6hm"})
    Spell->AddUserDictionary(W);
  Spell->SetDictionaryMain(Folders->Program() + Main);
  TDictManager Manager(Spell);
  QCOMPARE(Listed(Manager), Order);
}

void DictmanTest::AddPutsTheWordInPlace() {
  DialogRecorder Recorder;
  TZizaSpell Asking(nullptr, Recorder);
  Asking.SetDictionaryUser(Folders->Docs() + "CUSTOM.DCT");
  TDictManager Manager(&Asking);
  Manager.show();
  QTest::keyClicks(Manager.AddEdit, "kiwi");
  QTest::mouseClick(Manager.BtnAdd, Qt::LeftButton);
  QCOMPARE(Listed(Manager), QStringList({"APPLE", "BANANA", "CHERRY", "kiwi", "MANGO", "ZEBRA"}));
  QCOMPARE(Manager.WordList->currentItem()->text(), QStringLiteral("kiwi"));
  QVERIFY(Manager.AddEdit->text().isEmpty());
  // A word already there is found, not doubled; Enter adds as the button does.
  QTest::keyClicks(Manager.AddEdit, "mango");
  QTest::keyClick(Manager.AddEdit, Qt::Key_Return);
  QCOMPARE(Manager.WordList->count(), 6);
  QCOMPARE(Manager.WordList->currentItem()->text(), QStringLiteral("MANGO"));
  QVERIFY(Manager.isVisible());
  // Letters the dictionary cannot hold are said, nothing added.
  TypeText(Manager.AddEdit, QString::fromUtf8("Łódź"));
  QTest::mouseClick(Manager.BtnAdd, Qt::LeftButton);
  QCOMPARE(Recorder.Texts(),
           QStringList({QString::fromUtf8(
               "\"Łódź\" was not added: it has a letter the dictionary cannot hold")}));
  QCOMPARE(Manager.WordList->count(), 6);
  QTest::mouseClick(Manager.BtnOK, Qt::LeftButton);
  QCOMPARE(Words(), QStringList({"APPLE", "BANANA", "CHERRY", "KIWI", "MANGO", "ZEBRA"}));
}

void DictmanTest::DeleteKeyDeletes() {
  TDictManager Manager(Spell);
  Manager.show();
  QVERIFY(QTest::qWaitForWindowActive(&Manager));
  Manager.WordList->setFocus();
  Select(Manager, {"BANANA", "MANGO"});
  QTest::keyClick(Manager.WordList, Qt::Key_Delete);
  QCOMPARE(Listed(Manager), QStringList({"APPLE", "CHERRY", "ZEBRA"}));
  // In the box for a new word the key edits the text.
  Manager.AddEdit->setText("fig");
  Manager.AddEdit->setFocus();
  Manager.AddEdit->setCursorPosition(0);
  QTest::keyClick(Manager.AddEdit, Qt::Key_Delete);
  QCOMPARE(Manager.AddEdit->text(), QStringLiteral("ig"));
  QCOMPARE(Manager.WordList->count(), 3);
}

QTEST_MAIN(DictmanTest)
#include "DictmanTest.moc"
