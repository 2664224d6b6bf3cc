#include "Sugdlg32.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "Cp1252Text.h"
#include "SuggestItems.h"
#include "lexmoor/Cp1252.h"
#include "lexmoor/Suggestions.h"

namespace lexmoor {

namespace {
constexpr int kClientWidth = 343;
constexpr int kClientHeight = 163;

QPushButton* NewButton(const char* Caption, QWidget* Parent) {
  auto* b = new QPushButton(QString::fromLatin1(Caption), Parent);
  b->setAutoDefault(false);  // Enter and Escape must not press any button
  b->setDefault(false);
  return b;
}
}  // namespace

TSugDialog::TSugDialog(QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setWindowTitle(QStringLiteral("Suggestions"));
  setModal(false);
  CreateControls();
  ArrangeControls();
  ConnectHandlers();
  BtnIgnore->setFocus();
}

void TSugDialog::CreateControls() {
  Label1 = new QLabel(QStringLiteral("Not in Dictionary:"), this);
  NotWord = new QLineEdit(this);
  NotWord->setReadOnly(true);
  Label2 = new QLabel(QStringLiteral("Change To:"), this);
  WordEdit = new QLineEdit(this);
  SuggestList = new QListWidget(this);
  SuggestList->setSortingEnabled(false);
  BtnIgnore = NewButton("&Ignore", this);
  BtnIgnoreAll = NewButton("I&gnore All", this);
  BtnChange = NewButton("&Change", this);
  BtnChangeAll = NewButton("Change Al&l", this);
  BtnAdd = NewButton("&Add", this);
  BtnSuggest = NewButton("&Suggest", this);
  BtnCancel = NewButton("Ca&ncel", this);
  BtnPhoneme = NewButton("&Phoneme", this);
  const QString soundHelp = QStringLiteral(
      "Suggest words that sound alike. Sound-alikes follow English spelling, whatever the "
      "dictionary's language.");
  BtnPhoneme->setToolTip(soundHelp);
  BtnPhoneme->setStatusTip(soundHelp);
}

void TSugDialog::ArrangeControls() {
  auto* buttons = new QGridLayout;
  QPushButton* grid[4][2] = {{BtnIgnore, BtnIgnoreAll},
                             {BtnChange, BtnChangeAll},
                             {BtnAdd, BtnSuggest},
                             {BtnCancel, BtnPhoneme}};
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 2; ++col) buttons->addWidget(grid[row][col], row, col);
  buttons->setRowStretch(4, 1);

  // Room for a whole word: the layout would otherwise squeeze the boxes to a few letters.
  const int wordWidth = fontMetrics().averageCharWidth() * 18;
  NotWord->setMinimumWidth(wordWidth);
  WordEdit->setMinimumWidth(wordWidth);

  auto* words = new QGridLayout;
  words->addWidget(Label1, 0, 0);
  words->addWidget(NotWord, 0, 1);
  words->addWidget(Label2, 1, 0);
  words->addWidget(WordEdit, 1, 1);
  words->addWidget(SuggestList, 2, 0, 1, 2);

  auto* all = new QHBoxLayout(this);
  all->setContentsMargins(8, 8, 8, 8);
  all->addLayout(buttons);
  all->addLayout(words, 1);

  QSize least = all->minimumSize();
  setFixedSize(std::max(kClientWidth, least.width()), std::max(kClientHeight, least.height()));

  // As the controls are laid out: the buttons row by row, then the boxes top to bottom.
  QWidget* order[] = {BtnIgnore, BtnIgnoreAll, BtnChange, BtnChangeAll, BtnAdd,     BtnSuggest,
                      BtnCancel, BtnPhoneme,   NotWord,   WordEdit,     SuggestList};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void TSugDialog::ConnectHandlers() {
  connect(BtnIgnore, &QPushButton::clicked, this, &TSugDialog::BtnIgnoreClick);
  connect(BtnIgnoreAll, &QPushButton::clicked, this, &TSugDialog::BtnIgnoreAllClick);
  connect(BtnChange, &QPushButton::clicked, this, &TSugDialog::BtnChangeClick);
  connect(BtnChangeAll, &QPushButton::clicked, this, &TSugDialog::BtnChangeAllClick);
  connect(BtnAdd, &QPushButton::clicked, this, &TSugDialog::BtnAddClick);
  connect(BtnCancel, &QPushButton::clicked, this, &TSugDialog::BtnCancelClick);
  connect(BtnSuggest, &QPushButton::clicked, this, &TSugDialog::BtnSuggestClick);
  connect(BtnPhoneme, &QPushButton::clicked, this, &TSugDialog::BtnPhonemeClick);
  connect(SuggestList, &QListWidget::itemSelectionChanged, this, &TSugDialog::SuggestListClick);
  connect(SuggestList, &QListWidget::itemDoubleClicked, this, &TSugDialog::SuggestListDblClick);
  WordEdit->installEventFilter(this);
}

void TSugDialog::BtnIgnoreClick() {
  ResultCode = mrIgnore;
}
void TSugDialog::BtnIgnoreAllClick() {
  ResultCode = mrIgnoreAll;
}
void TSugDialog::BtnChangeClick() {
  ResultCode = mrChange;
}
void TSugDialog::BtnChangeAllClick() {
  ResultCode = mrChangeAll;
}
void TSugDialog::BtnAddClick() {
  ResultCode = mrAdd;
}
void TSugDialog::BtnCancelClick() {
  ResultCode = mrCancelCheck;
}

void TSugDialog::BtnSuggestClick() {
  Suggest(SuggestCloseMatch);
}

void TSugDialog::BtnPhonemeClick() {
  Suggest(SuggestPhoneme);
}

void TSugDialog::Suggest(SuggestionKind Kind) {
  if (!Engine) return;
  const std::string word = WordText(WordEdit->text());
  if (HasForeignLetter(word))
    ShowUnspellableNote(SuggestList);
  else
    SetSuggestItems(SuggestList, Kind(Engine, word, SuggestLimit));
}

void TSugDialog::SuggestListClick() {
  QList<QListWidgetItem*> chosen = SuggestList->selectedItems();
  if (!chosen.isEmpty()) WordEdit->setText(chosen.first()->text());
}

void TSugDialog::SuggestListDblClick() {
  SuggestListClick();
  ResultCode = mrChange;
}

void TSugDialog::WordEditKeyPress(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) ResultCode = mrChange;
}

void TSugDialog::ShowWord(const QString& Word) {
  for (QLineEdit* Box : {WordEdit, NotWord}) {
    Box->setText(Word);
    Box->setCursorPosition(0);  // a long word shows its start, not its tail
  }
}

void TSugDialog::SetChoicesEnabled(bool Enabled) {
  QWidget* choices[] = {BtnIgnore,  BtnIgnoreAll, BtnChange, BtnChangeAll, BtnAdd,
                        BtnSuggest, BtnPhoneme,   NotWord,   WordEdit,     SuggestList};
  for (QWidget* w : choices) w->setEnabled(Enabled);
}

void TSugDialog::DisableChoices() {
  SetChoicesEnabled(false);
}
void TSugDialog::EnableChoices() {
  SetChoicesEnabled(true);
}

bool TSugDialog::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == WordEdit && Event->type() == QEvent::KeyPress)
    WordEditKeyPress(static_cast<QKeyEvent*>(Event));
  return QDialog::eventFilter(Watched, Event);  // the key itself is left to the box
}

// Escape and closing the window are Cancel; only the check hides the dialog.
void TSugDialog::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Escape) {
    BtnCancelClick();
    return;
  }
  QDialog::keyPressEvent(Event);
}

void TSugDialog::reject() {
  BtnCancelClick();
}

void TSugDialog::closeEvent(QCloseEvent* Event) {
  Event->ignore();
  BtnCancelClick();
}

}  // namespace lexmoor
