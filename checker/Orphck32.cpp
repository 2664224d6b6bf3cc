/*
 * Keeps the settings, dictionary state and cancel requests that a spell check works with. Methods
 * that read or write the user dictionary first open it if needed, then pass its handle to the
 * engine. A changed path closes both dictionaries at once, or only sets a flag while a check is
 * running. UserDictionaryProblem turns the engine's LastError into a sentence for the user.
 */
#include "Orphck32.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <algorithm>

#include "Sugdlg32.h"
#include "lexmoor/Cp1252.h"
#include "lexmoor/Dictionary.h"
#include "lexmoor/UserDict.h"

namespace lexmoor {

TZizaSpell::TZizaSpell(QObject* Owner, TPrompter& Prompter) : QObject(Owner), Prompter_(&Prompter) {
  IgnoreAllList.SetMode(StringList::Mode::Sorted);
  Words_ = std::make_unique<DocumentLookup>(Engine_, Engine_);
  // A window that owns the component owns the dialog too, so that the dialog stays above that
  // window only; the component, made before it, still deletes it first.
  Dialog_ = new TSugDialog(qobject_cast<QWidget*>(Owner));
  Dialog_->Engine = Engine_;
}

TZizaSpell::~TZizaSpell() {
  // Deleting a widget also removes it from its parent, so an owning window won't delete it again.
  // When Owner is no widget the dialog has no parent, and this is its only delete.
  delete Dialog_;
}

void TZizaSpell::SetDictionaryMain(const QString& Path) {
  if (Path == DictionaryMain_) return;
  DictionaryMain_ = Path;
  PathChanged();
}

void TZizaSpell::SetDictionaryUser(const QString& Path) {
  if (Path == DictionaryUser_) return;
  DictionaryUser_ = Path;
  PathChanged();
}

// A running check keeps its dictionaries to the end rather than losing them mid-scan.
void TZizaSpell::PathChanged() {
  if (!MainOpen && !UserOpen) return;
  if (Checking_)
    CloseWhenDone_ = true;
  else
    CloseDictionaries();
}

void TZizaSpell::SetMaxSuggestions(int Value) {
  // Clamped before narrowing: 300 is stored as 255, where the cast alone would give 44.
  MaxSuggestions_ = static_cast<uint8_t>(std::clamp(Value, 0, 255));
}

void TZizaSpell::CloseDictionaries() {
  CloseAllDicts(Engine_);
  // The remembered answers came from the dictionaries just closed and may not hold for the next
  // ones.
  Words_->Forget();
  MainOpen = false;
  UserOpen = false;
  UserHandle = -1;
  CloseWhenDone_ = false;
}

void TZizaSpell::OpenUserDictionary() {
  if (UserOpen) return;
  std::string path = QFile::encodeName(DictionaryUser_).toStdString();
  UserHandle = OpenUserDict(Engine_, path);
  QFileInfo file(DictionaryUser_);
  // Creates a file only where nothing exists, so one that is there but fails to open isn't
  // replaced. exists() is false for a link with a missing target, hence the isSymLink() test.
  if (UserHandle < 0 && !file.exists() && !file.isSymLink()) {
    StringList none;
    UserHandle = CreateUserDict(Engine_, path, none);
  }
  UserOpen = UserHandle >= 0;
}

void TZizaSpell::ClearLists() {
  IgnoreAllList.Clear();
  ChangeFromList.Clear();
  ChangeToList.Clear();
}

void TZizaSpell::ClearUserDictionary() {
  OpenUserDictionary();
  if (UserOpen) ResetUserDict(Engine_, static_cast<int16_t>(UserHandle));
}

void TZizaSpell::AddUserDictionary(const std::string& Word) {
  OpenUserDictionary();
  if (UserOpen) AddUserWord(Engine_, Word, static_cast<int16_t>(UserHandle));
}

void TZizaSpell::SetUserDictionaryWords(const StringList& Words) {
  OpenUserDictionary();
  if (UserOpen) RewriteUserDict(Engine_, static_cast<int16_t>(UserHandle), Words);
}

QString TZizaSpell::UserDictionaryProblem(const std::string& Word) const {
  const CError& error = Engine_->LastError;
  QString file = QFile::decodeName(QByteArray::fromStdString(error.FileName));
  QString reason = QString::fromStdString(error.Message);
  switch (error.What) {
    case CError::Kind::None:
      return {};
    case CError::Kind::WordRefused:
      if (Word.empty()) return QStringLiteral("A word was not added to %1: %2").arg(file, reason);
      // Passing all three to one arg() call keeps a "%2" inside the word from being filled in as a
      // marker.
      return QStringLiteral("\"%1\" was not added to %2: %3")
          .arg(QString::fromStdString(Cp1252ToUtf8(Word)), file, reason);
    case CError::Kind::FileFailed:
      break;
  }
  return QStringLiteral("%1: %2").arg(file, reason);
}

StringList TZizaSpell::GetUserDictionaryList() {
  OpenUserDictionary();
  return ListUserWords(Engine_, static_cast<int16_t>(UserHandle));
}

bool TZizaSpell::Checking() const {
  return Checking_;
}

void TZizaSpell::Cancel(CancelNotice Notice) {
  if (!Checking_) return;
  CancelRequested_ = true;
  Notice_ = Notice;
  Dialog_->ResultCode = mrCancelCheck;
}

void TZizaSpell::ShowDialogAgain() {
  // Qt counts a minimized window as visible, so it passes; a dialog not currently shown stays
  // hidden.
  if (!Checking_ || !Dialog_->isVisible()) return;
  Dialog_->showNormal();
  Dialog_->raise();
  Dialog_->activateWindow();
}

}  // namespace lexmoor
