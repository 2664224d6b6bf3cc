// The configuration dialog: edits the main window's settings fields while the program runs.
#pragma once

#include <QDialog>
#include <QStringList>

#include "Prompter.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lexmoor {
class TLXMForm;

class TConfigForm : public QDialog {
  Q_OBJECT
 public:
  // Prompter shows the dialog's message boxes and must outlive it.
  explicit TConfigForm(QWidget* Owner = nullptr, TPrompter& Prompter = MessageBoxPrompter());

  // Copies the settings into the controls and lists the main dictionaries of ProgramDir.
  void Fill(const TLXMForm& Form);
  // Takes the confirmed controls into the settings, the component and the editor.
  void Apply(TLXMForm& Form) const;

  QComboBox* DictCombo;
  QLineEdit* UserEdit;
  QCheckBox* CBExtra;
  QCheckBox* CBBackup;
  QCheckBox* CBClearLists;
  QRadioButton* RBFit;
  QRadioButton* RBFixed;
  QLineEdit* ColEdit;
  QLabel* Label4;
  QRadioButton* RBTypo;
  QRadioButton* RBSound;
  QRadioButton* RBBest;
  QRadioButton* RBText;
  QRadioButton* RBDoc;
  QRadioButton* RBAll;
  QRadioButton* RBCust;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLineEdit* CustEdit;
  QPushButton* BtnHelp;
  QPushButton* BtnCancel;
  QPushButton* BtnOK;

  void BtnOKClick();
  void BtnHelpClick();

 protected:
  void keyPressEvent(QKeyEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void showEvent(QShowEvent* Event) override;

 private:
  QWidget* BuildLeftColumn();
  QWidget* BuildMiddleColumn();
  QWidget* BuildRightColumn();
  QWidget* BuildButtonRow();
  void ListDictionaries(const QString& ProgramDir, const QString& MainDictName);
  void SetTabOrder();

  TPrompter& Prompter_;
  QStringList DictFileNames_;  // the file name behind each entry of DictCombo, as found
};

}  // namespace lexmoor
