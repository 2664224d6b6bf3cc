/*
 * Shows the user dictionary as a sorted list in which words can be added and deleted. FormCreate
 * copies the words from the spelling component into WordList, and every edit after that changes
 * the list alone. BtnOKClick hands the whole list back, while Cancel drops it. Each row carries
 * the word twice: as text for display and sorting, and as the Windows-1252 bytes that are compared
 * and written back.
 */
#include "Dictman.h"

#include "Cp1252Text.h"
#include "DictionaryNames.h"
#include "Orphck32.h"
#include "ShellHooks.h"
#include "lexmoor/Cp1252.h"
#include "lexmoor/StringList.h"
#include "lexmoor/UserDict.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <algorithm>

namespace lexmoor {

namespace {
// The word's own bytes, so a rewrite gives back exactly what the dictionary held.
constexpr int kWordRole = Qt::UserRole;

std::string WordOf(const QListWidgetItem* Item) {
  return Item->data(kWordRole).toByteArray().toStdString();
}

// Rows of the font's line height cut off what reaches beyond it: the accents of capitals
// (Å, É) above, a cedilla (Ç) below. The text stays centred, so the room goes on both sides.
class TAccentRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QSize Size = QStyledItemDelegate::sizeHint(Option, Index);
    const QFontMetrics Metrics(Option.font);
    int Beyond = 0;
    for (QChar Letter : QString::fromUtf8("\xC3\x85\xC3\x89\xC3\x8A\xC3\x96\xC3\x87")) {
      const QRect Ink = Metrics.boundingRect(Letter);
      // Ink is measured from the baseline, with top negative above it. With an ascent of 12, a
      // capital reaching up to -14 gives 14 - 12 = 2. If the font height is 16, the row then needs
      // at least 16 + 2 * (2 + 1) = 22.
      Beyond = std::max({Beyond, -Ink.top() - Metrics.ascent(), Ink.bottom() - Metrics.descent()});
    }
    Size.setHeight(std::max(Size.height(), Metrics.height() + 2 * (Beyond + 1)));
    return Size;
  }
};

// The collation of the main dictionary's language; for a dictionary not known the user's
// own, unless that is the C locale's order by code (accented words after Z).
QCollator CollationFor(const QString& MainDictionary) {
  // The lookup uses the file name alone, so the dictionary's directory plays no part.
  const std::string Known = DictionaryLocale(QFileInfo(MainDictionary).fileName().toStdString());
  QLocale Locale = Known.empty() ? QLocale() : QLocale(QString::fromStdString(Known));
  if (Locale.language() == QLocale::C) Locale = QLocale(QLocale::English);
  QCollator Order(Locale);
  Order.setCaseSensitivity(Qt::CaseInsensitive);
  return Order;
}

}  // namespace

// Spell must not be null: its main dictionary is read at once to choose the sort order. FormCreate
// runs last because it needs that order and the finished WordList.
TDictManager::TDictManager(TZizaSpell* Spell, QWidget* Owner)
    : QDialog(Owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Spell_(Spell),
      Order_(CollationFor(Spell->DictionaryMain())) {
  setObjectName(QStringLiteral("DictManager"));
  setWindowTitle(QStringLiteral("Dictionary Manager"));
  auto* Grid = new QGridLayout(this);
  WordList = new QListWidget(this);
  WordList->setObjectName(QStringLiteral("WordList"));
  WordList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  WordList->setMinimumHeight(240);
  // The view does not own its delegate; WordList as the parent is what deletes it.
  WordList->setItemDelegate(new TAccentRowDelegate(WordList));
  AddEdit = new QLineEdit(this);
  AddEdit->setObjectName(QStringLiteral("AddEdit"));
  AddEdit->setPlaceholderText(QStringLiteral("Word to add"));
  BtnAdd = new QPushButton(QStringLiteral("&Add"), this);
  BtnAdd->setObjectName(QStringLiteral("BtnAdd"));
  BtnDelete = new QPushButton(QStringLiteral("Delete Selected Words"), this);
  BtnDelete->setObjectName(QStringLiteral("BtnDelete"));
  BtnOK = new QPushButton(QStringLiteral("&OK"), this);
  BtnOK->setObjectName(QStringLiteral("BtnOK"));
  BtnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
  // Enter in AddEdit is meant to add the word through returnPressed. An auto-default button would
  // be clicked by the same key.
  for (QPushButton* B : {BtnAdd, BtnDelete, BtnOK, BtnCancel}) B->setAutoDefault(false);
  Grid->addWidget(WordList, 0, 0, 1, 2);
  Grid->addWidget(AddEdit, 1, 0);
  Grid->addWidget(BtnAdd, 1, 1);
  Grid->addWidget(BtnDelete, 2, 0, 1, 2);
  Grid->addWidget(BtnOK, 3, 0);
  Grid->addWidget(BtnCancel, 3, 1);
  Grid->setSizeConstraint(QLayout::SetFixedSize);
  connect(BtnAdd, &QPushButton::clicked, this, &TDictManager::BtnAddClick);
  connect(AddEdit, &QLineEdit::returnPressed, this, &TDictManager::BtnAddClick);
  connect(BtnDelete, &QPushButton::clicked, this, &TDictManager::BtnDeleteClick);
  auto* DeleteKey = new QShortcut(QKeySequence::Delete, WordList);
  // Limits the key to the moments when the list has the focus, so that Delete in AddEdit still
  // removes characters.
  DeleteKey->setContext(Qt::WidgetShortcut);
  connect(DeleteKey, &QShortcut::activated, this, &TDictManager::BtnDeleteClick);
  connect(BtnOK, &QPushButton::clicked, this, &TDictManager::BtnOKClick);
  connect(BtnCancel, &QPushButton::clicked, this, &TDictManager::BtnCancelClick);
  FormCreate();
}

void TDictManager::FormCreate() {
  WordList->clear();
  const StringList Words = Spell_->GetUserDictionaryList();
  for (const std::string& Word : Words.Items()) InsertSorted(Word);
}

// Binary search for the first row that sorts after Word, by the collation first and by CompareText
// on a tie, so a new word lands behind its equals. It relies on the rows being sorted already, so
// words must enter the list only through here. Putting "bird" into apple, cat, dog: Mid 1 is cat,
// so High = 1; Mid 0 is apple, so Low = 1; the word goes in at row 1.
int TDictManager::InsertSorted(const std::string& Word) {
  const QString Shown = QString::fromStdString(Cp1252ToUtf8(Word));
  int Low = 0, High = WordList->count();
  while (Low < High) {
    const int Mid = (Low + High) / 2;
    const QListWidgetItem* Item = WordList->item(Mid);
    const int Order = Order_.compare(Item->text(), Shown);
    if (Order < 0 || (Order == 0 && CompareText(WordOf(Item), Word) <= 0))
      Low = Mid + 1;
    else
      High = Mid;
  }
  auto* Item = new QListWidgetItem(Shown);
  Item->setData(kWordRole, QByteArray::fromStdString(Word));
  WordList->insertItem(Low, Item);
  return Low;
}

// Looks at the rows one by one because they are sorted by the collation first, not by CompareText
// alone, which decides here whether two words are the same. Gives -1 when the word is not listed.
int TDictManager::RowOf(const std::string& Word) const {
  for (int Row = 0; Row < WordList->count(); ++Row)
    if (CompareText(WordOf(WordList->item(Row)), Word) == 0) return Row;
  return -1;
}

void TDictManager::BtnAddClick() {
  const QString Typed = AddEdit->text().trimmed();
  if (Typed.isEmpty()) return;
  QString Refused;
  const std::string Word = ToCp1252(Typed);
  // Letters without a Windows-1252 code are looked for first, because CheckUserWord sees only the
  // converted bytes. After a refusal the typed text stays in AddEdit to be corrected.
  if (!MissingFromCp1252(Typed).isEmpty())
    Refused = QStringLiteral("it has a letter the dictionary cannot hold");
  else if (WordRefusal Why = CheckUserWord(Spell_->Engine(), Word, -1); Why != WordRefusal::None)
    Refused = QString::fromUtf8(RefusalReason(Why));
  if (!Refused.isEmpty()) {
    AskLexmoor(Spell_->Prompter(), this, QMessageBox::Warning,
               QStringLiteral("\"%1\" was not added: %2").arg(Typed, Refused));
    return;
  }
  // A word already listed is no error: its row is selected and nothing is inserted.
  int Row = RowOf(Word);
  if (Row < 0) Row = InsertSorted(Word);
  WordList->clearSelection();
  WordList->setCurrentRow(Row);
  WordList->scrollToItem(WordList->item(Row));
  AddEdit->clear();
}

void TDictManager::BtnDeleteClick() {
  int Index = 0;
  // Index moves on only past a row that stays, since taking one moves the later rows up: with rows
  // 1 and 2 selected, the old row 2 is tested next at index 1. takeItem gives up ownership, hence
  // the delete.
  while (Index < WordList->count()) {
    if (WordList->item(Index)->isSelected())
      delete WordList->takeItem(Index);
    else
      ++Index;
  }
}

// The kept words replace the dictionary's in one change: a failure leaves it as it was, and
// the dialog stays open so that the user may try again or cancel.
void TDictManager::BtnOKClick() {
  StringList Words;
  for (int Index = 0; Index < WordList->count(); ++Index) Words.Add(WordOf(WordList->item(Index)));
  Spell_->SetUserDictionaryWords(Words);
  // The outcome of the change is asked for afterwards. Every problem is shown, but only a failed
  // file keeps the dialog open; after another kind it closes as accepted.
  if (QString Problem = Spell_->UserDictionaryProblem(); !Problem.isEmpty()) {
    ShowError(Spell_->Prompter(), this, Problem);
    if (Spell_->Engine()->LastError.What == CError::Kind::FileFailed) return;
  }
  accept();
}

void TDictManager::BtnCancelClick() {
  reject();
}

}  // namespace lexmoor
