#include "Dictman.h"

#include "Orphck32.h"
#include "ShellHooks.h"
#include "lexmoor/Cp1252.h"
#include "lexmoor/StringList.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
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
      Beyond = std::max({Beyond, -Ink.top() - Metrics.ascent(), Ink.bottom() - Metrics.descent()});
    }
    Size.setHeight(std::max(Size.height(), Metrics.height() + 2 * (Beyond + 1)));
    return Size;
  }
};

}  // namespace

TDictManager::TDictManager(TZizaSpell* Spell, QWidget* Owner)
    : QDialog(Owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), Spell_(Spell) {
  setObjectName(QStringLiteral("DictManager"));
  setWindowTitle(QStringLiteral("Dictionary Manager"));
  auto* Grid = new QGridLayout(this);
  WordList = new QListWidget(this);
  WordList->setObjectName(QStringLiteral("WordList"));
  WordList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  WordList->setMinimumHeight(240);
  WordList->setItemDelegate(new TAccentRowDelegate(WordList));
  BtnDelete = new QPushButton(QStringLiteral("Delete Selected Words"), this);
  BtnDelete->setObjectName(QStringLiteral("BtnDelete"));
  BtnOK = new QPushButton(QStringLiteral("&OK"), this);
  BtnOK->setObjectName(QStringLiteral("BtnOK"));
  BtnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
  for (QPushButton* B : {BtnDelete, BtnOK, BtnCancel}) B->setAutoDefault(false);
  Grid->addWidget(WordList, 0, 0, 1, 2);
  Grid->addWidget(BtnDelete, 1, 0, 1, 2);
  Grid->addWidget(BtnOK, 2, 0);
  Grid->addWidget(BtnCancel, 2, 1);
  Grid->setSizeConstraint(QLayout::SetFixedSize);
  connect(BtnDelete, &QPushButton::clicked, this, &TDictManager::BtnDeleteClick);
  connect(BtnOK, &QPushButton::clicked, this, &TDictManager::BtnOKClick);
  connect(BtnCancel, &QPushButton::clicked, this, &TDictManager::BtnCancelClick);
  FormCreate();
}

void TDictManager::FormCreate() {
  WordList->clear();
  const StringList Words = Spell_->GetUserDictionaryList();
  for (const std::string& Word : Words.Items()) InsertSorted(Word);
}

void TDictManager::InsertSorted(const std::string& Word) {
  int Low = 0, High = WordList->count();
  while (Low < High) {
    const int Mid = (Low + High) / 2;
    if (CompareText(WordOf(WordList->item(Mid)), Word) <= 0)
      Low = Mid + 1;
    else
      High = Mid;
  }
  auto* Item = new QListWidgetItem(QString::fromStdString(Cp1252ToUtf8(Word)));
  Item->setData(kWordRole, QByteArray::fromStdString(Word));
  WordList->insertItem(Low, Item);
}

void TDictManager::BtnDeleteClick() {
  int Index = 0;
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
