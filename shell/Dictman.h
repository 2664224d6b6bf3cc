// The dictionary manager: lists the user dictionary and deletes chosen words from it.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace lexmoor {
class TZizaSpell;

class TDictManager : public QDialog {
  Q_OBJECT
 public:
  TDictManager(TZizaSpell* Spell, QWidget* Owner = nullptr);

  QListWidget* WordList;
  QPushButton* BtnDelete;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;

  void BtnDeleteClick();
  void BtnOKClick();
  void BtnCancelClick();

 private:
  void FormCreate();
  // Inserts a cp1252 word where the list's order, letter case ignored, puts it.
  void InsertSorted(const std::string& Word);

  TZizaSpell* Spell_;
};

}  // namespace lexmoor
