// The check loop of TZizaSpell: scanning a range word by word and applying decisions.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "Cp1252Text.h"
#include "Orphck32.h"
#include "Sugdlg32.h"
#include "SuggestItems.h"
#include "TextFileEditor.h"
#include "lexmoor/CharTables.h"
#include "lexmoor/Cp1252.h"
#include "lexmoor/DictCheck.h"
#include "lexmoor/Dictionary.h"
#include "lexmoor/DocumentLookup.h"
#include "lexmoor/Suggestions.h"
#include "lexmoor/UserDict.h"
#include "lexmoor/WordRule.h"

namespace lexmoor {

namespace {

// The component or the editor went away while messages were pumped.
struct CheckAborted {};

// While scanning, messages are pumped at most this often: pumping for every word cost ten
// times the look-ups themselves, and a person notices no delay of a few milliseconds.
constexpr qint64 kPumpIntervalMs = 5;

// Column Col (from 1) of Text is a letter; a column outside the text is none.
bool IsLetterAt(const std::string& Text, int Col) {
  return Col >= 1 && Col <= static_cast<int>(Text.size()) &&
         IsWordLetter(static_cast<unsigned char>(Text[Col - 1]));
}

}  // namespace

struct TZizaSpell::CheckRun {
  QPointer<TZizaSpell> Self;
  QPointer<TTextFileEditor> Editor;
  int CurPara = 1, CurCol = 1;
  int WordStart = 0, WordEnd = 0;
  size_t Trailing = 0;  // apostrophes after the word found
  QuoteTracker Quotes;  // of paragraph QuotesPara
  int QuotesPara = 0;
  int EndPara = 1, EndCol = 1;
  bool Cancelled = false;
  bool Changed = false;
  bool SavedHideSelection = true;

  QElapsedTimer SincePump;  // invalid: pump at the next word
  int WordsSincePump = 0;

  // Lets every window handle what is waiting, then makes sure both ends still exist.
  // The user dictionary is read once for the words between two pumps (a word another window
  // adds shows from the next stretch on), and never while messages are pumped, since the
  // component may go away then.
  void Pump() {
    if (Self) Self->Words_->EndStretch();
    QCoreApplication::processEvents();
    SincePump.start();
    WordsSincePump = 0;
    if (!Self || !Editor) throw CheckAborted{};
  }
  // The clock is read every few words only: reading it per word cost a tenth of the scan.
  void PumpWhenDue() {
    if (!SincePump.isValid() ||
        (++WordsSincePump % 32 == 0 && SincePump.elapsed() >= kPumpIntervalMs))
      Pump();
  }
};

void TZizaSpell::CheckZiza(TTextFileEditor* Editor) {
  if (Checking_ || !Editor) return;
  int n = Editor->ParagraphCount();
  CheckRange(Editor, 1, 1, n, Editor->ParagraphLength(n));
}

void TZizaSpell::CheckZizaSelection(TTextFileEditor* Editor) {
  if (Checking_ || !Editor) return;
  TextPos start, end;
  if (!Editor->GetSelectionBounds(start, end)) return;
  int c1 = start.Col;
  const std::string& t1 = Editor->ParagraphText(start.Para);
  while (c1 > 0 && IsLetterAt(t1, c1)) --c1;
  if (c1 == 0) c1 = 1;
  const std::string& t2 = Editor->ParagraphText(end.Para);
  int length = static_cast<int>(t2.size());
  int c2 = std::max(end.Col - 1, 0);
  while (c2 < length && c2 >= 1 && IsLetterAt(t2, c2)) ++c2;
  c2 = std::min(c2, length);
  CheckRange(Editor, start.Para, c1, end.Para, c2);
}

void TZizaSpell::CheckRange(TTextFileEditor* Editor, int StartPara, int StartCol, int EndPara,
                            int EndCol) {
  CheckRun run;
  run.Self = this;
  run.Editor = Editor;
  run.EndPara = EndPara;
  run.EndCol = EndCol;
  run.WordEnd = StartCol - 1;
  Checking_ = true;
  CancelRequested_ = false;
  run.SavedHideSelection = Editor->HideSelection();
  Editor->SetHideSelection(false);
  try {
    if (StartCheck(run, StartPara, StartCol)) {
      ScanRange(run);
      EndCheck(run);
    }
  } catch (const CheckAborted&) {
    if (!run.Self) return;
  } catch (...) {
    CloseCheck(run);
    throw;
  }
  CloseCheck(run);
}

bool TZizaSpell::StartCheck(CheckRun& Run, int StartPara, int StartCol) {
  Dialog_->SuggestLimit = MaxSuggestions_;
  if (!MainOpen) {
    MainOpen = OpenMainDict(Engine_, QFile::encodeName(DictionaryMain_).toStdString());
    if (MainOpen) WarnIfMainDamaged(Run.Editor->window());
  }
  if (!MainOpen) {
    ShowMessage(QMessageBox::Critical, QStringLiteral("Error"),
                QStringLiteral("Could not open dictionary"), Run.Editor->window());
    return false;
  }
  if (!UserOpen) OpenUserDictionary();
  Run.CurPara = StartPara;
  Run.CurCol = StartCol;
  Dialog_->setWindowTitle(QStringLiteral("Suggestions: Scanning..."));
  Run.Editor->MoveCaret(1, 1);
  if (AvoidHighlight) {
    QRect screen = Dialog_->screen()->geometry();
    QRect d = Dialog_->frameGeometry();
    Dialog_->move(screen.x() + screen.width() / 2 - d.width() / 2,
                  screen.y() + screen.height() / 2 - d.height() / 2);
    PlaceDialog(Run.Editor, 1);
  }
  Dialog_->WordEdit->clear();
  Dialog_->SuggestList->clear();
  Dialog_->ResultCode = mrNone;
  Dialog_->DisableChoices();
  Run.Pump();
  Run.Cancelled = false;
  return true;
}

// Said once for each file: the check goes on with what the dictionary still holds.
void TZizaSpell::WarnIfMainDamaged(QWidget* Parent) {
  if (DamageToldFor_ == DictionaryMain_) return;
  CDictDamage damage = CheckMainDict(Engine_);
  if (damage.What == CDictDamage::Kind::None) return;
  DamageToldFor_ = DictionaryMain_;
  ShowMessage(QMessageBox::Warning, QStringLiteral("Damaged dictionary"),
              QStringLiteral("%1: %2.\nThe words it lost will be shown as misspelled.")
                  .arg(DictionaryMain_, QString::fromStdString(DamageMessage(damage))),
              Parent);
}

void TZizaSpell::ScanRange(CheckRun& Run) {
  do {
    NextWord(Run);
    Run.PumpWhenDue();
    if (!CurrentWord.empty() && !KnownAsFound(Run) &&
        IgnoreAllList.IndexOf(UpCaseWord(DictionarySpelling(CurrentWord))) < 0) {
      bool caretAtEnd = Run.Editor->VisibleColumns() <= Run.WordEnd;
      Run.Editor->SelectRange({Run.CurPara, Run.WordStart}, {Run.CurPara, Run.WordEnd}, caretAtEnd);
      Run.Pump();
      // A Cancel clicked during that pump must not be lost to the ask.
      if (Dialog_->ResultCode == mrCancelCheck || CancelRequested_) break;
      int i = ChangeFromList.IndexOf(CurrentWord);
      if (i >= 0) {
        Dialog_->ResultCode = mrChange;
        // Each occurrence keeps its letter case: RECIEVE becomes RECEIVE, not receive.
        const std::string& to = ChangeToList[i];
        Dialog_->WordEdit->setText(
            FromCp1252(ChangeFromList[i] == CurrentWord ? to : InLetterCaseOf(to, CurrentWord)));
      } else {
        AskUser(Run);
      }
      ApplyDecision(Run);
      Dialog_->setWindowTitle(QStringLiteral("Suggestions: Scanning..."));
      Run.SincePump.invalidate();  // a click right after a decision is seen at the next word
    }
    Run.CurCol = Run.WordEnd + 1;
  } while (!Run.Cancelled && (Run.CurPara < Run.EndPara || Run.CurCol < Run.EndCol) &&
           Dialog_->ResultCode != mrCancelCheck && !CancelRequested_);
  Words_->EndStretch();
  // A finished scan handles what came in since the last pump, as a pump per word would have.
  if (!Run.Cancelled && Dialog_->ResultCode != mrCancelCheck && !CancelRequested_) Run.Pump();
}

void TZizaSpell::AskUser(CheckRun& Run) {
  Dialog_->setWindowTitle(QStringLiteral("Suggestions"));
  if (AvoidHighlight) PlaceDialog(Run.Editor, Run.CurPara);
  if (!Dialog_->isVisible()) {
    Dialog_->show();
    Dialog_->raise();
  }
  Dialog_->DisableChoices();
  // The highlighted word as the document spells it, letters beyond the code page included.
  Dialog_->ShowWord(HasForeignLetter(CurrentWord) ? Run.Editor->textCursor().selectedText()
                                                  : FromCp1252(CurrentWord));
  Run.Pump();
  // The engine reads ’ as ' and answers in the word's own apostrophes.
  if (SuggestType == stCloseMatch)
    SetSuggestItems(Dialog_->SuggestList, SuggestCloseMatch(Engine_, CurrentWord, MaxSuggestions_));
  else if (SuggestType == stPhoneme)
    SetSuggestItems(Dialog_->SuggestList, SuggestPhoneme(Engine_, CurrentWord, MaxSuggestions_));
  else if (SuggestType == stBest)
    SetSuggestItems(Dialog_->SuggestList, SuggestBest(Engine_, CurrentWord, MaxSuggestions_));
  else
    Dialog_->SuggestList->clear();
  Dialog_->ResultCode = mrNone;
  Dialog_->EnableChoices();
  Dialog_->BtnIgnore->setFocus();
  Run.Pump();
  // Sleeps until the next event instead of spinning while the user decides.
  while (Dialog_->ResultCode == mrNone && !CancelRequested_) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!Run.Self || !Run.Editor) throw CheckAborted{};
  }
  Dialog_->DisableChoices();
}

void TZizaSpell::ApplyDecision(CheckRun& Run) {
  switch (Dialog_->ResultCode) {
    case mrCancelCheck:
      Run.Cancelled = true;
      break;
    case mrChange:
    case mrChangeAll: {
      QString typed = Dialog_->WordEdit->text();
      std::string replacement = ToCp1252(typed);
      // The editor's text takes cp1252 only; a '?' must not stand in for a letter.
      if (FromCp1252(replacement) != typed) {
        ShowMessage(QMessageBox::Warning, QStringLiteral("Change"),
                    QStringLiteral("\"%1\" has a character the dictionaries cannot hold; the "
                                   "word was left as it is.")
                        .arg(typed),
                    Dialog_);
        break;
      }
      if (Dialog_->ResultCode == mrChangeAll) {
        ChangeFromList.Add(CurrentWord);
        ChangeToList.Add(replacement);
      }
      // Replaced where it was found, whatever the user clicked meanwhile; text the user edited
      // there is checked again rather than overwritten.
      if (!Run.Editor->ReplaceAt({Run.CurPara, Run.WordStart}, CurrentWord, replacement)) {
        Run.WordEnd = Run.WordStart - 1;
        break;
      }
      Run.Changed = true;
      int delta = static_cast<int>(replacement.size()) - static_cast<int>(CurrentWord.size());
      Run.WordEnd += delta;
      if (Run.EndPara == Run.CurPara) Run.EndCol += delta;
      break;
    }
    case mrAdd:
      if (HasForeignLetter(CurrentWord)) {
        ShowMessage(QMessageBox::Warning, QStringLiteral("Add"),
                    QStringLiteral("\"%1\" has a letter the dictionaries cannot hold; it was "
                                   "not added.")
                        .arg(Dialog_->WordEdit->text()),
                    Dialog_);
        break;
      }
      AddUserDictionary(DictionarySpelling(CurrentWord));
      if (QString problem = UserDictionaryProblem(CurrentWord); !problem.isEmpty())
        ShowMessage(QMessageBox::Critical, QStringLiteral("Error"), problem, Run.Editor->window());
      break;
    case mrIgnoreAll:
      IgnoreAllList.Add(UpCaseWord(DictionarySpelling(CurrentWord)));
      break;
    default:
      break;
  }
}

void TZizaSpell::EndCheck(CheckRun& Run) {
  Run.Editor->SelectRange({1, 1}, {1, 1}, true);
  if (Dialog_->isVisible()) Dialog_->hide();
  ShowMessage(QMessageBox::Information, QStringLiteral("Information"),
              Run.Changed ? QStringLiteral("Checking complete") : QStringLiteral("No changes made"),
              Run.Editor->window());
}

// Runs at the end of every check, however it ended.
void TZizaSpell::CloseCheck(CheckRun& Run) {
  Words_->EndStretch();
  if (Dialog_->isVisible()) Dialog_->hide();
  if (!LeaveDictionariesOpen || CloseWhenDone_) CloseDictionaries();
  if (Run.Editor) Run.Editor->SetHideSelection(Run.SavedHideSelection);
  Checking_ = false;
  CancelRequested_ = false;
}

void TZizaSpell::NextWord(CheckRun& Run) {
  TTextFileEditor* e = Run.Editor;
  CurrentWord.clear();
  if (e->ParagraphLength(Run.CurPara) < Run.CurCol) {
    ++Run.CurPara;
    Run.CurCol = 1;
  }
  int count = e->ParagraphCount();
  if (Run.CurPara > count) return;
  if (Run.CurPara == count && Run.CurCol >= e->ParagraphLength(Run.CurPara)) return;
  if (Run.QuotesPara != Run.CurPara) {
    Run.Quotes.LineEnds();
    Run.QuotesPara = Run.CurPara;
  }
  const std::string& text = e->ParagraphText(Run.CurPara);
  CurrentWord.assign(ExtractWord(text, Run.CurCol, Run.WordEnd, Run.Trailing));
  Run.WordStart = Run.CurCol;
  if (!CurrentWord.empty()) Run.Quotes.WordStartsAt(text, static_cast<size_t>(Run.WordStart - 1));
}

// Whether the word just found is known; when not, the word to ask about may take in the
// apostrophe after it (the word rule says when).
bool TZizaSpell::KnownAsFound(CheckRun& Run) {
  WordVerdict verdict = CheckWord(CurrentWord, Run.Trailing, Run.Quotes,
                                  [this](std::string_view w) { return Words_->Known(w); });
  if (verdict.Known) return true;
  if (verdict.Length > CurrentWord.size()) {
    CurrentWord += Run.Editor->ParagraphText(Run.CurPara)[static_cast<size_t>(Run.WordEnd - 1)];
    ++Run.WordEnd;
  }
  return false;
}

// The word lies in Text: the caller keeps its own copy in a reused buffer. Its letters end at
// Finish; Trailing apostrophes follow.
std::string_view TZizaSpell::ExtractWord(const std::string& Text, int& Start, int& Finish,
                                         size_t& Trailing) {
  Start = std::max(Start, 1);  // no column before the first is a letter
  WordSpan word = FindWord(Text, static_cast<size_t>(Start - 1));
  Start = static_cast<int>(word.Offset) + 1;
  Finish = Start + static_cast<int>(word.Length);
  Trailing = word.Trailing;
  if (word.Length == 0) return {};
  return std::string_view(Text).substr(word.Offset, word.Length);
}

void TZizaSpell::PlaceDialog(TTextFileEditor* Editor, int Para) {
  QPoint origin = Editor->viewport()->mapToGlobal(QPoint(0, 0));
  int w = Editor->width(), h = Editor->height();
  QRect d = Dialog_->frameGeometry();
  if (d.left() > origin.x() + w || origin.x() > d.left() + d.width() || origin.y() + h < d.top() ||
      d.top() + d.height() < origin.y())
    return;
  QFontMetrics metrics(Editor->FixedFont());
  int line = metrics.height() + metrics.leading() + 1;
  int y = (Para - Editor->TopLine() + 1) * line + origin.y();
  if (y < d.top() || d.top() + d.height() < y - line) return;
  QRect screen = Dialog_->screen()->geometry();
  int top = y > screen.y() + screen.height() / 2 ? screen.y() + 20
                                                 : screen.y() + screen.height() - d.height() - 20;
  Dialog_->move(d.left(), top);
}

void TZizaSpell::ShowMessage(QMessageBox::Icon Icon, const QString& Caption, const QString& Text,
                             QWidget* Parent) {
  Prompter_->Ask(Icon, Caption, Text, QMessageBox::Ok, Parent);
}

}  // namespace lexmoor
