// The dictionary manager: lists the user dictionary and deletes chosen words from it.
#pragma once

#include <QCollator>
#include <QDialog>
#include <string>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace lexmoor {
class TZizaSpell;

class TDictManager : public QDialog {
  Q_OBJECT
 public:
  TDictManager(TZizaSpell* Spell, QWidget* Owner = nullptr);

  QListWidget* WordList;
  QLineEdit* AddEdit;  // ours: a word to add, beside BtnAdd
  QPushButton* BtnAdd;
  QPushButton* BtnDelete;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;

  // Adds the word typed, in its place in the list; says why when the dictionary cannot hold
  // it. The Delete key deletes the selected words, as the button does.
  void BtnAddClick();
  void BtnDeleteClick();
  void BtnOKClick();
  void BtnCancelClick();

 private:
  void FormCreate();
  // Inserts a cp1252 word where the collation of the dictionary's language puts it, letter
  // case ignored; returns its row.
  int InsertSorted(const std::string& Word);
  // The row holding Word (letter case ignored), or -1.
  int RowOf(const std::string& Word) const;

  TZizaSpell* Spell_;
  QCollator Order_;
};

}  // namespace lexmoor
