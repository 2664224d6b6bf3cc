// The configuration dialog as a person uses it: fill, validation, the apply steps, Cancel.
#include "Config.h"
#include "Help.h"
#include "Lxmmain.h"
#include "MainDictFixture.h"
#include "Orphck32.h"
#include "ShellTestSupport.h"
#include "Sugdlg32.h"
#include "TextFileEditor.h"
#include "lexmoor/Suggestions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>
#include <QTimer>
#include <QtTest>

using namespace lexmoor;

class ConfigTest : public QObject {
  Q_OBJECT
 private slots:
  void FillsFromSettingsAndListsDictionaries();
  void RefusesBadColumns_data();
  void RefusesBadColumns();
  void AppliesEveryStep();
  void ColumnModesRewrap();
  void FixedColumnsWrapRightAfterRestart();
  void ChosenEmptyUserDirectoryIsKept();
  void TabFollowsTheLayout();
  void EmptyMaskAndLabelsSelect();
  void CancelChangesNothing();
  void BestKindIsListedFirstInChecks();
  void HelpOpensBesideAndOutlivesTheDialog();
};

namespace {
void Click(QWidget* W) {
  QTest::mouseClick(W, Qt::LeftButton);
}
}  // namespace

void ConfigTest::FillsFromSettingsAndListsDictionaries() {
  TestFolders Folders;
  WriteFile(Folders.Program() + "US_LARGE.DCT", "x");
  WriteFile(Folders.Program() + "british.dct", "x");
  WriteFile(Folders.Program() + "Custom.Dct", "x");
  WriteFile(Folders.Program() + "notes.txt", "x");
  WriteFile(Folders.Program() + "GERMAN.DCT", "x");
  WriteFile(Folders.Program() + "MINE.DCT", "x");
  TLXMForm Form(Folders.Program());
  Form.MainDictName = "BRITISH.DCT";
  Form.DefaultExtKind = 2;
  Form.SuggestionKind = 1;
  TConfigForm Dialog(&Form);
  Dialog.Fill(Form);
  QStringList Names;
  for (int I = 0; I < Dialog.DictCombo->count(); ++I) Names << Dialog.DictCombo->itemText(I);
  // By language, the file as it is spelled beside; the user dictionary left out.
  QCOMPARE(Names, QStringList({"English (United Kingdom) — british.dct",
                               "English (United States, large) — US_LARGE.DCT",
                               "German (Germany) — GERMAN.DCT", "MINE.DCT"}));
  QCOMPARE(Dialog.DictCombo->currentIndex(), 0);
  QCOMPARE(Dialog.ColEdit->text(), QStringLiteral("80"));
  QVERIFY(Dialog.RBFit->isChecked() && Dialog.RBSound->isChecked() && Dialog.RBAll->isChecked());
  QVERIFY(Dialog.CBBackup->isChecked() && !Dialog.CBExtra->isChecked());
  QCOMPARE(Dialog.UserEdit->text(), Folders.Program());
  QCOMPARE(Dialog.CustEdit->text(), QStringLiteral("*.*"));
}

void ConfigTest::RefusesBadColumns_data() {
  QTest::addColumn<QString>("Text");
  QTest::addColumn<QString>("Message");
  QTest::newRow("not a number") << "x1"
                                << "'x1' is not a valid integer value";
  QTest::newRow("empty") << ""
                         << "'' is not a valid integer value";
  QTest::newRow("9 with fit to window") << "9"
                                        << "Fixed columns must be\nin the range 10 - 253";
  QTest::newRow("254") << "254"
                       << "Fixed columns must be\nin the range 10 - 253";
  QTest::newRow("10") << "10"
                      << "";
  QTest::newRow("253") << "253"
                       << "";
}

void ConfigTest::RefusesBadColumns() {
  QFETCH(QString, Text);
  QFETCH(QString, Message);
  TestFolders Folders;
  DialogRecorder Dialogs;
  TLXMForm Form(Folders.Program(), Dialogs);
  TConfigForm Dialog(&Form, Dialogs);
  Dialog.Fill(Form);
  Dialog.show();
  Dialog.ColEdit->setText(Text);
  Click(Dialog.BtnOK);
  QCOMPARE(Dialog.isVisible(), !Message.isEmpty());
  QCOMPARE(Dialogs.Messages.isEmpty(), Message.isEmpty());
  if (!Message.isEmpty()) QCOMPARE(Dialogs.Messages[0].Text, Message);
}

void ConfigTest::AppliesEveryStep() {
  TestFolders Folders;
  WriteFile(Folders.Program() + "US_LARGE.DCT", "x");
  WriteFile(Folders.Program() + "BRITISH.DCT", "x");
  TLXMForm Form(Folders.Program());
  TConfigForm Dialog(&Form);
  Dialog.Fill(Form);
  Dialog.CBBackup->setChecked(false);
  Dialog.CBExtra->setChecked(true);
  Click(Dialog.ColEdit);  // selects "Fixed"
  Dialog.ColEdit->setText("60");
  Dialog.RBSound->setChecked(true);
  Click(Dialog.Label2);  // selects "Documents"
  Dialog.CustEdit->setText("*.abc");
  Dialog.UserEdit->setText(Folders.Docs() + "words");
  Dialog.DictCombo->setCurrentIndex(
      Dialog.DictCombo->findText("English (United Kingdom) — BRITISH.DCT"));
  Dialog.show();
  Click(Dialog.BtnOK);
  QCOMPARE(Dialog.result(), int(QDialog::Accepted));
  Dialog.Apply(Form);
  QVERIFY(!Form.MakeBackup && !Form.Editor->MakeBackup());
  QCOMPARE(Form.ZizaSpell1->MaxSuggestions(), 20);
  QVERIFY(!Form.FitToWindow);
  QCOMPARE(Form.Columns, 60);
  QCOMPARE(Form.Editor->WrapColumn(), 60);
  QCOMPARE(Form.SuggestionKind, 1);
  QCOMPARE(Form.ZizaSpell1->SuggestType, stPhoneme);
  QCOMPARE(Form.DefaultExtKind, 1);
  QCOMPARE(Form.FileFilter,
           QStringLiteral("Documents|*.DOC|Text Files|*.TXT|All Files|*.*|Custom Mask|*.abc"));
  QCOMPARE(Form.UserDictDir, Folders.Docs() + "words/");
  QCOMPARE(Form.ZizaSpell1->DictionaryUser(), Folders.Docs() + "words/CUSTOM.DCT");
  QCOMPARE(Form.MainDictName, QStringLiteral("BRITISH.DCT"));
  QCOMPARE(Form.ZizaSpell1->DictionaryMain(), Folders.Program() + "BRITISH.DCT");
}

void ConfigTest::ColumnModesRewrap() {
  TestFolders Folders;
  TLXMForm Form(Folders.Program());
  Form.resize(800, 500);
  Form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&Form));
  const int Fit = Form.Editor->VisibleColumns() - 1;
  QCOMPARE(Form.Editor->WrapColumn(), Fit);
  auto Confirm = [&](bool Fixed, const QString& Cols) {
    TConfigForm Dialog(&Form);
    Dialog.Fill(Form);
    (Fixed ? Dialog.RBFixed : Dialog.RBFit)->setChecked(true);
    Dialog.ColEdit->setText(Cols);
    Dialog.Apply(Form);
  };
  Confirm(true, "60");
  QCOMPARE(Form.Editor->WrapColumn(), 60);
  Confirm(true, "72");
  QCOMPARE(Form.Editor->WrapColumn(), 72);
  Form.resize(700, 500);
  QTest::qWait(20);
  QCOMPARE(Form.Editor->WrapColumn(), 72);  // fixed: resizing changes nothing
  Confirm(false, "72");
  QCOMPARE(Form.Editor->WrapColumn(), Form.Editor->VisibleColumns() - 1);
  Form.resize(900, 500);
  QTest::qWait(20);
  QCOMPARE(Form.Editor->WrapColumn(), Form.Editor->VisibleColumns() - 1);
  QVERIFY(Form.Editor->WrapColumn() > Fit);
}

// Lines of a long paragraph as shown, each as many characters as it holds.
QList<int> ShownLineLengths(const TTextFileEditor& Editor) {
  QList<int> Lengths;
  const QTextLayout* Layout = Editor.document()->firstBlock().layout();
  for (int K = 0; K < Layout->lineCount(); ++K) Lengths << Layout->lineAt(K).textLength();
  return Lengths;
}

void ConfigTest::FixedColumnsWrapRightAfterRestart() {
  TestFolders Folders;
  {
    TLXMForm Form(Folders.Program());
    Form.resize(800, 500);
    TConfigForm Dialog(&Form);
    Dialog.Fill(Form);
    Dialog.RBFixed->setChecked(true);
    Dialog.ColEdit->setText("60");
    Dialog.Apply(Form);
    QVERIFY(Form.close());
  }
  TLXMForm Form(Folders.Program());
  Form.Editor->setPlainText(QString("word ").repeated(30));  // 150 characters
  Form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&Form));
  QCOMPARE(Form.Editor->WrapColumn(), 60);
  QCOMPARE(ShownLineLengths(*Form.Editor), QList<int>({60, 60, 30}));
}

// A directory chosen before it holds a dictionary stays chosen; the dictionary is made there.
void ConfigTest::ChosenEmptyUserDirectoryIsKept() {
  TestFolders Folders;
  WriteBuiltDict((Folders.Program() + "US_LARGE.DCT").toStdString(), {"the", "cat"});
  const QString Chosen = Folders.Docs() + "my words/";
  {
    TLXMForm Form(Folders.Program());
    TConfigForm Dialog(&Form);
    Dialog.Fill(Form);
    Dialog.UserEdit->setText(Folders.Docs() + "my words");  // not there yet
    Dialog.Apply(Form);
    QVERIFY(QFileInfo(Chosen).isDir());
    QVERIFY(Form.close());
  }
  TLXMForm Form(Folders.Program());
  QCOMPARE(Form.UserDictDir, Chosen);
  Form.ZizaSpell1->AddUserDictionary("Lexmoor");
  QVERIFY(QFile::exists(Chosen + "CUSTOM.DCT"));
}

// Tab walks the columns top to bottom, then the buttons; within a group the checked radio
// button takes the focus.
void ConfigTest::TabFollowsTheLayout() {
  TestFolders Folders;
  TLXMForm Form(Folders.Program());
  TConfigForm Dialog(&Form);
  Dialog.Fill(Form);
  Dialog.show();
  QVERIFY(QTest::qWaitForWindowActive(&Dialog));
  Dialog.DictCombo->setFocus();
  QStringList Walk;
  for (int K = 0; K < 12; ++K) {
    Walk << QApplication::focusWidget()->objectName();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  QCOMPARE(Walk,
           QStringList({"DictCombo", "UserEdit", "CBExtra", "CBBackup", "CBClearLists", "RBFit",
                        "ColEdit", "RBTypo", "RBText", "CustEdit", "BtnHelp", "BtnCancel"}));
  QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("BtnOK"));
}

void ConfigTest::EmptyMaskAndLabelsSelect() {
  TestFolders Folders;
  TLXMForm Form(Folders.Program());
  TConfigForm Dialog(&Form);
  Dialog.Fill(Form);
  Dialog.show();
  Click(Dialog.Label3);
  QVERIFY(Dialog.RBAll->isChecked());
  Click(Dialog.Label1);
  QVERIFY(Dialog.RBText->isChecked());
  Click(Dialog.CustEdit);
  QVERIFY(Dialog.RBCust->isChecked());
  Click(Dialog.Label4);
  QVERIFY(Dialog.RBFixed->isChecked());
  QTest::keyClick(Dialog.UserEdit, Qt::Key_Escape);
  QTest::keyClick(Dialog.UserEdit, Qt::Key_Return);
  QVERIFY(Dialog.isVisible());  // neither Enter nor Escape closes it
  Dialog.CustEdit->clear();
  Dialog.Apply(Form);
  QVERIFY(Form.FileFilter.startsWith("Custom Mask||Text Files"));
}

// The help is a window of its own beside the dialog (which stays on top of it), and it stays
// open after the dialog has closed; it goes with the main window.
void ConfigTest::HelpOpensBesideAndOutlivesTheDialog() {
  TestFolders Folders;
  auto* Form = new TLXMForm(Folders.Program());
  {
    TConfigForm Dialog(Form);
    Dialog.Fill(*Form);
    Dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Dialog));
    const QRect Free = Dialog.screen()->availableGeometry();
    for (const QPoint At :
         {Free.topLeft(), QPoint(Free.right() - Dialog.frameGeometry().width(), Free.top() + 40)}) {
      if (QWidget* Old = HelpWindow()) delete Old;
      Dialog.move(At);
      Click(Dialog.BtnHelp);
      QWidget* Help = HelpWindow();
      QVERIFY(Help && Help->isVisible());
      QVERIFY(!Help->parentWidget());
      QVERIFY(!Help->frameGeometry().intersects(Dialog.frameGeometry()));
      QVERIFY(Free.contains(Help->frameGeometry()));
      QVERIFY(Help->findChild<QTextBrowser*>()->toHtml().contains("Configuration"));
    }
  }
  QVERIFY(HelpWindow() && HelpWindow()->isVisible());
  delete Form;
  QVERIFY(!HelpWindow());
}

void ConfigTest::CancelChangesNothing() {
  TestFolders Folders;
  WriteFile(Folders.Program() + "BRITISH.DCT", "x");
  TLXMForm Form(Folders.Program());
  const QString Filter = Form.FileFilter, Main = Form.ZizaSpell1->DictionaryMain();
  QTimer::singleShot(0, &Form, [&] {
    auto* Dialog = Form.findChild<TConfigForm*>();
    Dialog->CBBackup->setChecked(false);
    Dialog->CBExtra->setChecked(true);
    Dialog->RBFixed->setChecked(true);
    Dialog->ColEdit->setText("40");
    Dialog->RBSound->setChecked(true);
    Dialog->RBCust->setChecked(true);
    Dialog->UserEdit->setText("/elsewhere");
    Dialog->DictCombo->setCurrentIndex(0);
    Click(Dialog->BtnCancel);
  });
  Form.Configuration1Click();
  QVERIFY(Form.MakeBackup && !Form.ExtraSuggestion && Form.FitToWindow);
  QCOMPARE(Form.Columns, 80);
  QCOMPARE(Form.SuggestionKind, 0);
  QCOMPARE(Form.FileFilter, Filter);
  QCOMPARE(Form.UserDictDir, Folders.Program());
  QCOMPARE(Form.ZizaSpell1->DictionaryMain(), Main);
  QCOMPARE(Form.MainDictName, QStringLiteral("BRITISH.DCT"));
}

namespace {
QStringList Items(const QListWidget* List) {
  QStringList Out;
  for (int I = 0; I < List->count(); ++I) Out << List->item(I)->text();
  return Out;
}
QStringList Texts(const StringList& Words) {
  QStringList Out;
  for (const std::string& W : Words.Items()) Out << QString::fromStdString(W);
  return Out;
}
}  // namespace

// "Best Match" chosen in the dialog gives the first list of every ask; Suggest and Phoneme
// still list their own kinds; the choice is saved as the new value 2 of the same key.
void ConfigTest::BestKindIsListedFirstInChecks() {
  TestFolders Folders;
  WriteBuiltDict((Folders.Program() + "US_LARGE.DCT").toStdString(),
                 {"ample", "ampler", "ampule", "dimple", "sample", "simple"});
  ScriptedPrompter Prompts;
  TLXMForm Form(Folders.Program(), Prompts);
  QTimer::singleShot(0, &Form, [&] {
    auto* Dialog = Form.findChild<TConfigForm*>();
    QVERIFY(Dialog->RBTypo->isChecked());  // the default of a new settings file
    Click(Dialog->RBBest);
    Click(Dialog->BtnOK);
  });
  Form.Configuration1Click();
  QCOMPARE(Form.SuggestionKind, 2);
  QCOMPARE(Form.ZizaSpell1->SuggestType, stBest);

  TSugDialog* Sug = Form.ZizaSpell1->Dialog();
  QStringList First, AfterSuggest;
  QTimer Answer;
  QObject::connect(&Answer, &QTimer::timeout, [&] {
    if (!Sug->isVisible() || !Sug->BtnIgnore->isEnabled()) return;
    Answer.stop();
    First = Items(Sug->SuggestList);
    Click(Sug->BtnSuggest);
    AfterSuggest = Items(Sug->SuggestList);
    Click(Sug->BtnIgnore);
  });
  Answer.start(1);
  Form.Editor->setPlainText("smple");
  Form.BtnCheckClick();
  CEngine* Engine = Form.ZizaSpell1->Engine();
  QCOMPARE(First, Texts(SuggestBest(Engine, "smple", 10)));
  QCOMPARE(First.value(0), QStringLiteral("sample"));
  QCOMPARE(AfterSuggest, Texts(SuggestCloseMatch(Engine, "smple", 10)));
  QVERIFY(AfterSuggest.value(0) != First.value(0));

  QString Error;
  QVERIFY(Form.WriteSettings(Error));
  QVERIFY(ReadFile(Folders.SettingsFile()).contains("SuggestionType=2\n"));
  TConfigForm Again(&Form);
  Again.Fill(Form);
  QVERIFY(Again.RBBest->isChecked());
}

QTEST_MAIN(ConfigTest)
#include "ConfigTest.moc"
