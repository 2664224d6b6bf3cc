// The configuration dialog's controls, in three columns over a row of buttons.
#include "Config.h"
#include "Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lexmoor {

namespace {

template <typename T>
T* Named(T* Widget, const char* Name) {
  Widget->setObjectName(QString::fromLatin1(Name));
  return Widget;
}

QLineEdit* BoundedEdit(const char* Name, int MaxLength, QWidget* Parent) {
  auto* Edit = Named(new QLineEdit(Parent), Name);
  if (MaxLength > 0) Edit->setMaxLength(MaxLength);
  return Edit;
}

QPushButton* PlainButton(const char* Name, const QString& Caption, QWidget* Parent) {
  auto* Button = Named(new QPushButton(Caption, Parent), Name);
  Button->setAutoDefault(false);
  Button->setDefault(false);
  return Button;
}

}  // namespace

QWidget* TConfigForm::BuildLeftColumn() {
  auto* Column = new QWidget(this);
  auto* Box = new QVBoxLayout(Column);
  Box->setContentsMargins(0, 0, 0, 0);
  Box->addWidget(Named(new QLabel(QStringLiteral("Main Dictionary"), Column), "Label6"));
  DictCombo = Named(new QComboBox(Column), "DictCombo");
  Box->addWidget(DictCombo);
  Box->addWidget(Named(new QLabel(QStringLiteral("User Dictionary Directory"), Column), "Label5"));
  UserEdit = BoundedEdit("UserEdit", 0, Column);
  UserEdit->setMinimumWidth(180);
  Box->addWidget(UserEdit);
  CBExtra = Named(new QCheckBox(QStringLiteral("Extra Suggestions"), Column), "CBExtra");
  CBBackup = Named(new QCheckBox(QStringLiteral("Make Backup File"), Column), "CBBackup");
  Box->addWidget(CBExtra);
  Box->addWidget(CBBackup);
  CBClearLists =
      Named(new QCheckBox(QStringLiteral("Clear Ignore All / Change All Lists for Each Document"),
                          Column),
            "CBClearLists");
  Box->addWidget(CBClearLists);
  return Column;
}

QWidget* TConfigForm::BuildMiddleColumn() {
  auto* Column = new QWidget(this);
  auto* Box = new QVBoxLayout(Column);
  Box->setContentsMargins(0, 0, 0, 0);
  auto* GroupCol = Named(new QGroupBox(QStringLiteral("Column Display"), Column), "GroupCol");
  auto* ColGrid = new QGridLayout(GroupCol);
  RBFit = Named(new QRadioButton(QStringLiteral("Fit To Window"), GroupCol), "RBFit");
  RBFixed = Named(new QRadioButton(QStringLiteral("Fixed"), GroupCol), "RBFixed");
  ColEdit = BoundedEdit("ColEdit", 3, GroupCol);
  ColEdit->setMaximumWidth(40);
  Label4 = Named(new QLabel(QStringLiteral("Columns"), GroupCol), "Label4");
  ColGrid->addWidget(RBFit, 0, 0, 1, 3);
  ColGrid->addWidget(RBFixed, 1, 0);
  ColGrid->addWidget(ColEdit, 1, 1);
  ColGrid->addWidget(Label4, 1, 2);
  auto* GroupSug = Named(new QGroupBox(QStringLiteral("Default Suggestions"), Column), "GroupSug");
  auto* SugBox = new QVBoxLayout(GroupSug);
  RBTypo = Named(new QRadioButton(QStringLiteral("Common Typing Errors"), GroupSug), "RBTypo");
  RBSound = Named(new QRadioButton(QStringLiteral("Sound of Word"), GroupSug), "RBSound");
  // Ours: the kind that puts the intended word first most often.
  RBBest = Named(new QRadioButton(QStringLiteral("Best Match"), GroupSug), "RBBest");
  SugBox->addWidget(RBTypo);
  SugBox->addWidget(RBSound);
  SugBox->addWidget(RBBest);
  Box->addWidget(GroupCol);
  Box->addWidget(GroupSug);
  return Column;
}

QWidget* TConfigForm::BuildRightColumn() {
  auto* GroupExt = Named(new QGroupBox(QStringLiteral("Default Extension"), this), "GroupExt");
  auto* Grid = new QGridLayout(GroupExt);
  RBText = Named(new QRadioButton(QStringLiteral("Text Files"), GroupExt), "RBText");
  RBDoc = Named(new QRadioButton(QStringLiteral("Documents"), GroupExt), "RBDoc");
  RBAll = Named(new QRadioButton(QStringLiteral("All Files"), GroupExt), "RBAll");
  RBCust = Named(new QRadioButton(QStringLiteral("Custom"), GroupExt), "RBCust");
  Label1 = Named(new QLabel(QStringLiteral("*.TXT"), GroupExt), "Label1");
  Label2 = Named(new QLabel(QStringLiteral("*.DOC"), GroupExt), "Label2");
  Label3 = Named(new QLabel(QStringLiteral("*.*"), GroupExt), "Label3");
  CustEdit = BoundedEdit("CustEdit", kCustomExtCapacity, GroupExt);
  CustEdit->setMaximumWidth(80);
  const QList<QPair<QRadioButton*, QWidget*>> Rows = {
      {RBText, Label1}, {RBDoc, Label2}, {RBAll, Label3}, {RBCust, CustEdit}};
  for (int Row = 0; Row < Rows.size(); ++Row) {
    Grid->addWidget(Rows[Row].first, Row, 0);
    Grid->addWidget(Rows[Row].second, Row, 1);
  }
  return GroupExt;
}

QWidget* TConfigForm::BuildButtonRow() {
  auto* Row = new QWidget(this);
  auto* Box = new QHBoxLayout(Row);
  Box->setContentsMargins(0, 0, 0, 0);
  Box->addStretch();
  BtnHelp = PlainButton("BtnHelp", QStringLiteral("&Help"), Row);
  BtnCancel = PlainButton("BtnCancel", QStringLiteral("&Cancel"), Row);
  BtnOK = PlainButton("BtnOK", QStringLiteral("&OK"), Row);
  Box->addWidget(BtnHelp);
  Box->addWidget(BtnCancel);
  Box->addWidget(BtnOK);
  connect(BtnHelp, &QPushButton::clicked, this, &TConfigForm::BtnHelpClick);
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnOK, &QPushButton::clicked, this, &TConfigForm::BtnOKClick);
  return Row;
}

}  // namespace lexmoor
