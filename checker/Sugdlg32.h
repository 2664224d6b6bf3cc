// The suggestion dialog: shows a word the dictionaries lack and records the user's decision.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

#include "lexmoor/Engine.h"
#include "lexmoor/StringList.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace lexmoor {

// Decisions the dialog reports in ResultCode.
enum : uint8_t {
  mrNone = 0,
  mrCancelCheck = 100,
  mrChange = 101,
  mrAdd = 102,
  mrIgnore = 103,
  mrIgnoreAll = 104,
  mrChangeAll = 105
};

class TSugDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TSugDialog(QWidget* Parent = nullptr);

  CEngine* Engine = nullptr;
  uint8_t SuggestLimit = 10;
  uint8_t ResultCode = mrNone;

  QLabel* Label1;
  QLineEdit* NotWord;
  QLabel* Label2;
  QLineEdit* WordEdit;
  QListWidget* SuggestList;
  QPushButton* BtnIgnore;
  QPushButton* BtnIgnoreAll;
  QPushButton* BtnChange;
  QPushButton* BtnChangeAll;
  QPushButton* BtnAdd;
  QPushButton* BtnSuggest;
  QPushButton* BtnCancel;
  QPushButton* BtnPhoneme;

  // Word under "Not in Dictionary:" and as the replacement, both shown from their start.
  void ShowWord(const QString& Word);
  void DisableChoices();
  void EnableChoices();

  void BtnIgnoreClick();
  void BtnIgnoreAllClick();
  void BtnChangeClick();
  void BtnChangeAllClick();
  void BtnAddClick();
  void BtnCancelClick();
  void BtnSuggestClick();
  void BtnPhonemeClick();
  void SuggestListClick();
  void SuggestListDblClick();
  void WordEditKeyPress(QKeyEvent* Event);

 public slots:
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void CreateControls();
  void ArrangeControls();
  void ConnectHandlers();
  void SetChoicesEnabled(bool Enabled);
  using SuggestionKind = const StringList& (*)(CEngine*, const std::string&, int);
  // Fills the list with Kind's suggestions for the text of the replacement box.
  void Suggest(SuggestionKind Kind);
};

}  // namespace lexmoor
