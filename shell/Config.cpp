#include "Config.h"

#include "DictionaryNames.h"
#include "Help.h"
#include "IniFile.h"
#include "Settings.h"
#include "SettingsPaths.h"
#include "ShellHooks.h"

#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace lexmoor {

TConfigForm::TConfigForm(QWidget* Owner, TPrompter& Prompter)
    : QDialog(Owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowStaysOnTopHint),
      Prompter_(Prompter) {
  setObjectName(QStringLiteral("ConfigForm"));
  setWindowTitle(QStringLiteral("Configuration"));
  // Modal to the main window only, so that the help window beside it can be read and scrolled.
  setWindowModality(Qt::WindowModal);
  auto* Outer = new QVBoxLayout(this);
  auto* Columns = new QHBoxLayout;
  Columns->addWidget(BuildLeftColumn(), 0, Qt::AlignTop);
  Columns->addWidget(BuildMiddleColumn(), 0, Qt::AlignTop);
  Columns->addWidget(BuildRightColumn(), 0, Qt::AlignTop);
  Outer->addLayout(Columns);
  Outer->addWidget(BuildButtonRow());
  Outer->setSizeConstraint(QLayout::SetFixedSize);
  for (QObject* Clickable : {static_cast<QObject*>(Label1), static_cast<QObject*>(Label2),
                             static_cast<QObject*>(Label3), static_cast<QObject*>(Label4),
                             static_cast<QObject*>(ColEdit), static_cast<QObject*>(CustEdit)})
    Clickable->installEventFilter(this);
  SetTabOrder();
}

// Column by column, top to bottom, as the dialog reads; then the buttons left to right.
void TConfigForm::SetTabOrder() {
  const QList<QWidget*> Order = {DictCombo, UserEdit, CBExtra,   CBBackup, CBClearLists,
                                 RBFit,     RBFixed,  ColEdit,   RBTypo,   RBSound,
                                 RBBest,    RBText,   RBDoc,     RBAll,    RBCust,
                                 CustEdit,  BtnHelp,  BtnCancel, BtnOK};
  for (int I = 0; I + 1 < Order.size(); ++I) setTabOrder(Order[I], Order[I + 1]);
}

void TConfigForm::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  if (const QScreen* Screen = screen())
    move(Screen->availableGeometry().center() - rect().center());
}

// Label1..3 select their radio buttons; the column box and its label select "Fixed", the mask
// box selects "Custom".
bool TConfigForm::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::MouseButtonPress) {
    if (Watched == Label1) RBText->setChecked(true);
    if (Watched == Label2) RBDoc->setChecked(true);
    if (Watched == Label3) RBAll->setChecked(true);
    if (Watched == ColEdit || Watched == Label4) RBFixed->setChecked(true);
    if (Watched == CustEdit) RBCust->setChecked(true);
  }
  return QDialog::eventFilter(Watched, Event);
}

// Enter is swallowed, and neither Enter nor Escape closes the dialog.
void TConfigForm::keyPressEvent(QKeyEvent* Event) {
  switch (Event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      Event->accept();
      return;
    default:
      QDialog::keyPressEvent(Event);
  }
}

void TConfigForm::BtnHelpClick() {
  ShowHelp(this, QStringLiteral("Hlp_Config"));
}

void TConfigForm::BtnOKClick() {
  const QString Text = ColEdit->text();
  int32_t Value = 0;
  if (!ParseIniInteger(Text.toStdString(), Value)) {
    ShowError(Prompter_, this, QStringLiteral("'%1' is not a valid integer value").arg(Text));
    return;
  }
  if (Value < kMinColumns || Value > kMaxColumns) {
    AskLexmoor(Prompter_, this, QMessageBox::NoIcon,
               QStringLiteral("Fixed columns must be\nin the range 10 - 253"));
    return;
  }
  accept();
}

void TConfigForm::ListDictionaries(const QString& ProgramDir, const QString& MainDictName) {
  QDir Dir(ProgramDir);
  Dir.setNameFilters({QStringLiteral("*.DCT")});
  // Any letter case of ".DCT" counts, so a dictionary copied in as "british.dct" is offered.
  Dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
  struct Entry {
    QString Shown, File;
  };
  QList<Entry> Entries;
  for (const QString& Name : Dir.entryList()) {
    if (Name.toUpper() == QLatin1String(kUserDictName)) continue;
    const QString Language = QString::fromStdString(DictionaryLanguage(Name.toStdString()));
    Entries.append(
        {Language.isEmpty() ? Name : Language + QStringLiteral(" \u2014 ") + Name, Name});
  }
  // By language, in the order of the user's language.
  QCollator Order;
  Order.setCaseSensitivity(Qt::CaseInsensitive);
  Order.setNumericMode(true);
  std::sort(Entries.begin(), Entries.end(),
            [&](const Entry& A, const Entry& B) { return Order.compare(A.Shown, B.Shown) < 0; });
  int Selected = -1;
  for (const Entry& E : Entries) {
    DictCombo->addItem(E.Shown);
    DictFileNames_ << E.File;
    if (E.File.toUpper() == MainDictName.toUpper()) Selected = DictCombo->count() - 1;
  }
  DictCombo->setCurrentIndex(Selected);
}

}  // namespace lexmoor
