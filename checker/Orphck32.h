// The spell-check component: settings, engine state, dialog, decision lists and the check loop.
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Prompter.h"
#include "TextFileEditor.h"
#include "lexmoor/DocumentLookup.h"
#include "lexmoor/Engine.h"
#include "lexmoor/StringList.h"
#include "lexmoor/WordRule.h"

namespace lexmoor {

class TSugDialog;

enum SuggestionType : uint8_t { stNoSuggest, stCloseMatch, stPhoneme, stBest };

// The settings' suggestion kinds: 0 typing errors, 1 sound of word, 2 best.
constexpr SuggestionType SuggestTypeOfKind(int Kind) {
  return Kind == 1 ? stPhoneme : Kind == 2 ? stBest : stCloseMatch;
}

class TZizaSpell : public QObject {
  Q_OBJECT
  Q_PROPERTY(int SuggestType READ GetSuggestType WRITE SetSuggestTypeInt)
  Q_PROPERTY(QString DictionaryMain READ DictionaryMain WRITE SetDictionaryMain)
  Q_PROPERTY(QString DictionaryUser READ DictionaryUser WRITE SetDictionaryUser)
  Q_PROPERTY(int MaxSuggestions READ MaxSuggestions WRITE SetMaxSuggestions)
  Q_PROPERTY(bool LeaveDictionariesOpen MEMBER LeaveDictionariesOpen)
  Q_PROPERTY(bool AvoidHighlight MEMBER AvoidHighlight)

 public:
  // Prompter shows the check's message boxes and must outlive the component.
  explicit TZizaSpell(QObject* Owner = nullptr, TPrompter& Prompter = MessageBoxPrompter());
  // Where the component's owners show their message boxes too.
  TPrompter& Prompter() const { return *Prompter_; }
  ~TZizaSpell() override;

  SuggestionType SuggestType = stCloseMatch;
  bool LeaveDictionariesOpen = true;
  bool AvoidHighlight = true;

  int GetSuggestType() const { return SuggestType; }
  void SetSuggestTypeInt(int t) { SuggestType = static_cast<SuggestionType>(t); }
  QString DictionaryMain() const { return DictionaryMain_; }
  void SetDictionaryMain(const QString& Path);
  QString DictionaryUser() const { return DictionaryUser_; }
  void SetDictionaryUser(const QString& Path);
  int MaxSuggestions() const { return MaxSuggestions_; }
  void SetMaxSuggestions(int Value);

  void CheckZiza(TTextFileEditor* Editor);
  void CheckZizaSelection(TTextFileEditor* Editor);
  void ClearLists();
  void ClearUserDictionary();
  void AddUserDictionary(const std::string& Word);  // cp1252
  // Empties the user dictionary and stores Words (cp1252), as one change.
  void SetUserDictionaryWords(const StringList& Words);
  // What went wrong in the last user-dictionary operation, for a person: the file and the
  // reason, or why the word (cp1252, when known) was not stored. Empty when all went well.
  QString UserDictionaryProblem(const std::string& Word = {}) const;
  // Copy of the user dictionary listing (cp1252 words, sorted).
  StringList GetUserDictionaryList();

  // True while a check runs; Cancel() ends it as the dialog's Cancel does, but is never lost.
  // A silent cancel ends it without its closing message (the caller has said what happens).
  enum class CancelNotice { Shown, Silent };
  bool Checking() const;
  void Cancel(CancelNotice Notice = CancelNotice::Shown);
  // True while a check runs that has changed the text.
  bool ChangedByCheck() const;
  // Brings back the dialog of a running check, minimized or hidden behind other windows.
  void ShowDialogAgain();

  TSugDialog* Dialog() const { return Dialog_; }
  CEngine* Engine() const { return Engine_; }

  // The decision lists, for the dictionary manager and tests to read.
  const StringList& IgnoreAll() const { return IgnoreAllList; }
  const StringList& ChangeFrom() const { return ChangeFromList; }
  const StringList& ChangeTo() const { return ChangeToList; }
  bool IsMainOpen() const { return MainOpen; }
  bool IsUserOpen() const { return UserOpen; }

 private:
  struct CheckRun;

  void OpenUserDictionary();
  void CloseDictionaries();
  void PathChanged();

  void CheckRange(TTextFileEditor* Editor, int StartPara, int StartCol, int EndPara, int EndCol);
  bool StartCheck(CheckRun& Run, int StartPara, int StartCol);
  void WarnIfMainDamaged(QWidget* Parent);
  void ChangeEarlierWords(CheckRun& Run);
  void ScanRange(CheckRun& Run);
  bool NeedsDecision(CheckRun& Run);
  void DecideOnWord(CheckRun& Run);
  void AskUser(CheckRun& Run);
  void ShowSuggestions();
  void ApplyDecision(CheckRun& Run);
  bool ChangeWord(CheckRun& Run, const std::string& Replacement);
  int ChangeAllAhead(CheckRun& Run, TextPos From, int FirstEntry, const std::string* Current);
  bool CollectChanges(CheckRun& Run, TextPos From, int FirstEntry,
                      std::vector<TTextFileEditor::Replacement>& Spans);
  void EndCheck(CheckRun& Run);
  QString ClosingMessage(const CheckRun& Run) const;
  void CloseCheck(CheckRun& Run);
  void NextWord(CheckRun& Run);
  bool KnownAsFound(CheckRun& Run);
  bool KnownInText(const std::string& Text, std::string& Word, int& Finish, size_t Trailing,
                   QuoteTracker& Quotes);
  static std::string_view ExtractWord(const std::string& Text, int& Start, int& Finish,
                                      size_t& Trailing);
  void PlaceDialog(TTextFileEditor* Editor);
  void ShowMessage(QMessageBox::Icon Icon, const QString& Caption, const QString& Text,
                   QWidget* Parent);

  QString DictionaryMain_ = QStringLiteral("kestr.dct");
  QString DictionaryUser_ = QStringLiteral("custom.dct");
  uint8_t MaxSuggestions_ = 10;

  TPrompter* Prompter_;
  int32_t UserHandle = -1;
  bool MainOpen = false;
  EngineHandle Engine_;
  // The answers for the words checked so far (the main dictionary's while it stays open).
  std::unique_ptr<DocumentLookup> Words_;
  TSugDialog* Dialog_ = nullptr;
  std::string CurrentWord;
  StringList IgnoreAllList;
  StringList ChangeFromList;
  StringList ChangeToList;
  bool UserOpen = false;
  bool Checking_ = false;
  CheckRun* Run_ = nullptr;  // while a check runs
  bool CancelRequested_ = false;
  CancelNotice Notice_ = CancelNotice::Shown;
  bool CloseWhenDone_ = false;  // a path changed during a check
  QString DamageToldFor_;       // the main dictionary last said to be damaged
};

}  // namespace lexmoor
