// The check loop of TZizaSpell: scanning a range word by word and applying decisions.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <memory>

#include "CheckPositions.h"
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

// Text holds Word from column Col on.
bool WordStandsAt(const std::string& Text, int Col, const std::string& Word) {
  const size_t from = static_cast<size_t>(Col - 1);
  return Col >= 1 && from + Word.size() <= Text.size() &&
         Text.compare(from, Word.size(), Word) == 0;
}

// Word stands whole at column Col of Text: the same letters, nothing joined to either end.
bool StandsWholeAt(const std::string& Text, int Col, const std::string& Word) {
  if (!WordStandsAt(Text, Col, Word)) return false;
  const size_t at = static_cast<size_t>(Col - 1), after = at + Word.size();
  return (at == 0 || !IsWordChar(static_cast<unsigned char>(Text[at - 1]))) &&
         (after == Text.size() || !IsWordChar(static_cast<unsigned char>(Text[after])));
}

// Keeps an editor read-only from Start() to its own end, as it was before then.
class ReadOnlyWhileAlive {
 public:
  explicit ReadOnlyWhileAlive(TTextFileEditor* Editor) : Editor_(Editor) {}
  ~ReadOnlyWhileAlive() {
    if (Started_ && Editor_) Editor_->setReadOnly(Was_);
  }
  ReadOnlyWhileAlive(const ReadOnlyWhileAlive&) = delete;
  ReadOnlyWhileAlive& operator=(const ReadOnlyWhileAlive&) = delete;
  void Start() {
    if (Started_ || !Editor_) return;
    Started_ = true;
    Was_ = Editor_->isReadOnly();
    Editor_->setReadOnly(true);
  }

 private:
  QPointer<TTextFileEditor> Editor_;
  bool Started_ = false;
  bool Was_ = false;
};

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
  // The user edited the text under the word in hand while messages were pumped: it is read
  // again rather than decided on.
  bool WordStale = false;
  std::unique_ptr<TCheckPositions> Track;
  int EarlierDecisions = 0;  // Change All entries made before this check
  int ChangedUnasked = 0;    // words those entries changed in it

  QElapsedTimer SincePump;  // invalid: pump at the next word
  int WordsSincePump = 0;

  bool InRange() const { return CurPara < EndPara || (CurPara == EndPara && CurCol < EndCol); }

  // Lets every window handle what is waiting, then makes sure both ends still exist and
  // follows what the user edited meanwhile. The user dictionary is read once for the words
  // between two pumps (a word another window adds shows from the next stretch on), and never
  // while messages are pumped, since the component may go away then.
  void Pump() {
    if (Self) Self->Words_->EndStretch();
    NotePositions();
    QCoreApplication::processEvents();
    SincePump.start();
    WordsSincePump = 0;
    if (!Self || !Editor) throw CheckAborted{};
    FollowEdits();
  }
  // The clock is read every few words only: reading it per word cost a tenth of the scan.
  void PumpWhenDue() {
    if (!SincePump.isValid() ||
        (++WordsSincePump % 32 == 0 && SincePump.elapsed() >= kPumpIntervalMs))
      Pump();
  }
  // Where the word in hand stands, before messages are pumped.
  void NotePositions() {
    if (CurPara > Editor->ParagraphCount()) return;
    Track->WordStart = Editor->DocumentPosition({CurPara, WordStart});
    Track->WordEnd = Editor->DocumentPosition({CurPara, WordEnd});
    Track->Moved = Track->WordTouched = false;
  }
  // Paragraphs and columns again from the positions, once the text was edited.
  void FollowEdits() {
    if (!Track->Moved) return;
    const TextPos start = Editor->TextPosAt(Track->WordStart);
    const TextPos end = Editor->TextPosAt(Track->WordEnd);
    CurPara = start.Para;
    CurCol = WordStart = start.Col;
    WordEnd = end.Para == start.Para ? end.Col : start.Col;
    FollowRangeEnd();
    // An edit that only came up to the word leaves it as it was.
    if (Track->WordTouched &&
        !(Self && StandsWholeAt(Editor->ParagraphText(CurPara), WordStart, Self->CurrentWord)))
      WordStale = true;
    Track->Moved = Track->WordTouched = false;
  }
  void FollowRangeEnd() {
    const TextPos end = Editor->TextPosAt(Track->End);
    EndPara = end.Para;
    EndCol = end.Col;
  }
};

bool TZizaSpell::ChangedByCheck() const {
  return Run_ && Run_->Changed;
}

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
  run.WordStart = StartCol;
  run.WordEnd = StartCol - 1;
  run.Track = std::make_unique<TCheckPositions>(Editor->document());
  run.Track->End = Editor->DocumentPosition({EndPara, EndCol});
  Checking_ = true;
  Run_ = &run;
  CancelRequested_ = false;
  Notice_ = CancelNotice::Shown;
  run.SavedHideSelection = Editor->HideSelection();
  Editor->SetHideSelection(false);
  try {
    if (StartCheck(run, StartPara, StartCol)) {
      ChangeEarlierWords(run);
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
    PlaceDialog(Run.Editor);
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

// Change All decisions of earlier checks hold in this one: the words they change are changed
// before the scan, as one step that Undo takes back, and the closing message counts them.
void TZizaSpell::ChangeEarlierWords(CheckRun& Run) {
  Run.EarlierDecisions = ChangeFromList.Count();
  if (Run.EarlierDecisions == 0) return;
  Run.ChangedUnasked = ChangeAllAhead(Run, {Run.CurPara, Run.CurCol}, 0, nullptr);
  Run.Changed = Run.ChangedUnasked > 0;
}

void TZizaSpell::ScanRange(CheckRun& Run) {
  do {
    NextWord(Run);
    Run.PumpWhenDue();
    if (!Run.WordStale && NeedsDecision(Run)) DecideOnWord(Run);
    Run.CurCol = Run.WordStale ? Run.WordStart : Run.WordEnd + 1;
    Run.WordStale = false;
  } while (!Run.Cancelled && Run.InRange() && Dialog_->ResultCode != mrCancelCheck &&
           !CancelRequested_);
  Words_->EndStretch();
  Run.Cancelled = Run.Cancelled || Dialog_->ResultCode == mrCancelCheck || CancelRequested_;
  // A finished scan handles what came in since the last pump, as a pump per word would have.
  if (!Run.Cancelled) Run.Pump();
}

bool TZizaSpell::NeedsDecision(CheckRun& Run) {
  return !CurrentWord.empty() && !KnownAsFound(Run) &&
         IgnoreAllList.IndexOf(UpCaseWord(DictionarySpelling(CurrentWord))) < 0 &&
         // What Change All put in is not stopped at again (as it would not have been had it
         // been replaced word by word on the scan's way).
         ChangeToList.IndexOf(CurrentWord) < 0;
}

void TZizaSpell::DecideOnWord(CheckRun& Run) {
  bool caretAtEnd = Run.Editor->VisibleColumns() <= Run.WordEnd;
  Run.Editor->SelectRange({Run.CurPara, Run.WordStart}, {Run.CurPara, Run.WordEnd}, caretAtEnd);
  Run.Pump();
  if (Run.WordStale) return;
  // A Cancel clicked during that pump must not be lost to the ask.
  if (Dialog_->ResultCode == mrCancelCheck || CancelRequested_) {
    Run.Cancelled = true;
    return;
  }
  int i = ChangeFromList.IndexOf(CurrentWord);
  if (i >= 0) {
    // A word the user typed ahead of the scan since its Change All: changed on its own.
    const std::string& to = ChangeToList[i];
    if (ChangeWord(Run, ChangeFromList[i] == CurrentWord ? to : InLetterCaseOf(to, CurrentWord)) &&
        i < Run.EarlierDecisions)
      ++Run.ChangedUnasked;
  } else {
    AskUser(Run);
    ApplyDecision(Run);
  }
  Dialog_->setWindowTitle(QStringLiteral("Suggestions: Scanning..."));
  Run.SincePump.invalidate();  // a click right after a decision is seen at the next word
}

void TZizaSpell::AskUser(CheckRun& Run) {
  Dialog_->setWindowTitle(QStringLiteral("Suggestions"));
  if (AvoidHighlight) PlaceDialog(Run.Editor);
  if (!Dialog_->isVisible() || Dialog_->isMinimized()) {
    Dialog_->showNormal();
    Dialog_->raise();
  }
  Dialog_->DisableChoices();
  // The highlighted word as the document spells it, letters beyond the code page included.
  Dialog_->ShowWord(HasForeignLetter(CurrentWord) ? Run.Editor->textCursor().selectedText()
                                                  : FromCp1252(CurrentWord));
  Run.Pump();
  ShowSuggestions();
  Dialog_->ResultCode = mrNone;
  Dialog_->EnableChoices();
  Dialog_->BtnIgnore->setFocus();
  Run.Pump();
  // Sleeps until the next event instead of spinning while the user decides.
  while (Dialog_->ResultCode == mrNone && !CancelRequested_) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!Run.Self || !Run.Editor) throw CheckAborted{};
    Run.FollowEdits();
  }
  Dialog_->DisableChoices();
}

void TZizaSpell::ShowSuggestions() {
  if (HasForeignLetter(CurrentWord))
    ShowUnspellableNote(Dialog_->SuggestList);
  else if (SuggestType == stCloseMatch)
    SetSuggestItems(Dialog_->SuggestList, SuggestCloseMatch(Engine_, CurrentWord, MaxSuggestions_));
  else if (SuggestType == stPhoneme)
    SetSuggestItems(Dialog_->SuggestList, SuggestPhoneme(Engine_, CurrentWord, MaxSuggestions_));
  else if (SuggestType == stBest)
    SetSuggestItems(Dialog_->SuggestList, SuggestBest(Engine_, CurrentWord, MaxSuggestions_));
  else
    Dialog_->SuggestList->clear();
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
      if (Dialog_->ResultCode == mrChange) {
        ChangeWord(Run, replacement);
        break;
      }
      ChangeFromList.Add(CurrentWord);
      ChangeToList.Add(replacement);
      ChangeAllAhead(Run, {Run.CurPara, Run.WordEnd}, ChangeFromList.Count() - 1, &replacement);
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

// Replaced where it was found, whatever the user clicked meanwhile; text the user edited there
// is read again rather than overwritten. True when the word was replaced.
bool TZizaSpell::ChangeWord(CheckRun& Run, const std::string& Replacement) {
  bool replaced = false;
  if (!Run.WordStale) {
    TCheckPositions::OwnEdit own(*Run.Track);
    replaced = Run.Editor->ReplaceAt({Run.CurPara, Run.WordStart}, CurrentWord, Replacement);
  }
  if (!replaced) {
    Run.WordStale = true;
    return false;
  }
  Run.Changed = true;
  int delta = static_cast<int>(Replacement.size()) - static_cast<int>(CurrentWord.size());
  Run.WordEnd += delta;
  if (Run.EndPara == Run.CurPara) Run.EndCol += delta;
  return true;
}

// Changes, as one step that Undo takes back, every word from From to the end of the range
// that entries FirstEntry.. of the Change All lists change when the scan reaches it, each in
// its own letter case; with Current, the word in hand becomes *Current in the same step.
// Returns how many words beyond the one in hand were changed.
int TZizaSpell::ChangeAllAhead(CheckRun& Run, TextPos From, int FirstEntry,
                               const std::string* Current) {
  TTextFileEditor* e = Run.Editor;
  std::vector<TTextFileEditor::Replacement> spans;
  const bool inHand = Current && !Run.WordStale &&
                      WordStandsAt(e->ParagraphText(Run.CurPara), Run.WordStart, CurrentWord);
  if (inHand) {
    int at = e->DocumentPosition({Run.CurPara, Run.WordStart});
    spans.push_back(
        {at, e->DocumentPosition({Run.CurPara, Run.WordEnd}) - at, FromCp1252(*Current)});
  }
  if (!CollectChanges(Run, From, FirstEntry, spans)) spans.clear();
  if (Current && !inHand) Run.WordStale = true;
  if (spans.empty()) return 0;
  {
    TCheckPositions::OwnEdit own(*Run.Track);
    e->ReplaceSpans(spans);
  }
  Run.Changed = true;
  if (inHand)
    Run.WordEnd += static_cast<int>(Current->size()) - static_cast<int>(CurrentWord.size());
  Run.FollowRangeEnd();
  return static_cast<int>(spans.size()) - (inHand ? 1 : 0);
}

// Appends to Spans what ChangeAllAhead changes. A long walk pumps messages, the editor
// read-only meanwhile and the progress in the caption; a Cancel stops it where it is, keeping
// what it found. False when the text was edited all the same: the positions found are void.
bool TZizaSpell::CollectChanges(CheckRun& Run, TextPos From, int FirstEntry,
                                std::vector<TTextFileEditor::Replacement>& Spans) {
  TTextFileEditor* e = Run.Editor;
  ReadOnlyWhileAlive readOnly(e);
  const int edits = Run.Track->Edits;
  QElapsedTimer sincePump;
  sincePump.start();
  std::string word;
  QuoteTracker quotes;
  for (int para = From.Para; para <= Run.EndPara; ++para) {
    quotes.LineEnds();
    if (sincePump.elapsed() >= kPumpIntervalMs) {
      readOnly.Start();
      if (!Dialog_->isVisible()) Dialog_->show();
      const int done = 100 * (para - From.Para) / std::max(1, Run.EndPara - From.Para + 1);
      Dialog_->setWindowTitle(QStringLiteral("Suggestions: Changing... %1%").arg(done));
      Run.Pump();
      if (Run.Track->Edits != edits) return false;
      if (Dialog_->ResultCode == mrCancelCheck || CancelRequested_) break;
      sincePump.restart();
    }
    const std::string& text = e->ParagraphText(para);
    for (int col = para == From.Para ? From.Col : 1;;) {
      int finish = 0;
      size_t trailing = 0;
      word.assign(ExtractWord(text, col, finish, trailing));
      if (word.empty() || (para == Run.EndPara && col >= Run.EndCol)) break;
      quotes.WordStartsAt(text, static_cast<size_t>(col - 1));
      int i = -1;
      if (!KnownInText(text, word, finish, trailing, quotes) &&
          IgnoreAllList.IndexOf(UpCaseWord(DictionarySpelling(word))) < 0 &&
          (i = ChangeFromList.IndexOf(word)) >= FirstEntry) {
        const std::string& to = ChangeToList[i];
        int at = e->DocumentPosition({para, col});
        Spans.push_back({at, e->DocumentPosition({para, finish}) - at,
                         FromCp1252(ChangeFromList[i] == word ? to : InLetterCaseOf(to, word))});
      }
      col = finish;
    }
  }
  Words_->EndStretch();
  return true;
}

void TZizaSpell::EndCheck(CheckRun& Run) {
  Run.Editor->SelectRange({1, 1}, {1, 1}, true);
  if (Dialog_->isVisible()) Dialog_->hide();
  if (Notice_ == CancelNotice::Silent) return;
  if (QString text = ClosingMessage(Run); !text.isEmpty())
    ShowMessage(QMessageBox::Information, QStringLiteral("Information"), text,
                Run.Editor->window());
}

// "Checking complete" only for a check that ran to its end; a cancelled one says nothing but
// "No changes made" when it made none. Words changed without asking are always counted.
QString TZizaSpell::ClosingMessage(const CheckRun& Run) const {
  QString text;
  if (!Run.Changed)
    text = QStringLiteral("No changes made");
  else if (!Run.Cancelled)
    text = QStringLiteral("Checking complete");
  if (Run.ChangedUnasked == 0) return text;
  if (!text.isEmpty()) text += QStringLiteral("\n\n");
  return text + (Run.ChangedUnasked == 1
                     ? QStringLiteral("1 word was changed without asking, as Change All decided "
                                      "in an earlier check; Ctrl+Z takes it back.")
                     : QStringLiteral("%1 words were changed without asking, as Change All "
                                      "decided in earlier checks; Ctrl+Z takes them back.")
                           .arg(Run.ChangedUnasked));
}

// Runs at the end of every check, however it ended.
void TZizaSpell::CloseCheck(CheckRun& Run) {
  Words_->EndStretch();
  if (Dialog_->isVisible()) Dialog_->hide();
  if (!LeaveDictionariesOpen || CloseWhenDone_) CloseDictionaries();
  if (Run.Editor) Run.Editor->SetHideSelection(Run.SavedHideSelection);
  Checking_ = false;
  Run_ = nullptr;
  CancelRequested_ = false;
}

void TZizaSpell::NextWord(CheckRun& Run) {
  TTextFileEditor* e = Run.Editor;
  CurrentWord.clear();
  int count = e->ParagraphCount();
  if (Run.CurPara > count) return;
  if (e->ParagraphLength(Run.CurPara) < Run.CurCol) {
    ++Run.CurPara;
    Run.CurCol = 1;
  }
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
  return KnownInText(Run.Editor->ParagraphText(Run.CurPara), CurrentWord, Run.WordEnd, Run.Trailing,
                     Run.Quotes);
}

// The same for Word found in Text, its letters ending at Finish.
bool TZizaSpell::KnownInText(const std::string& Text, std::string& Word, int& Finish,
                             size_t Trailing, QuoteTracker& Quotes) {
  WordVerdict verdict =
      CheckWord(Word, Trailing, Quotes, [this](std::string_view w) { return Words_->Known(w); });
  if (verdict.Known) return true;
  if (verdict.Length > Word.size()) {
    Word += Text[static_cast<size_t>(Finish - 1)];
    ++Finish;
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

// Keeps the dialog off the highlighted word (or the caret) by where the editor drew it, so
// that wrapped lines and scrolling count.
void TZizaSpell::PlaceDialog(TTextFileEditor* Editor) {
  const QTextCursor selection = Editor->textCursor();
  QTextCursor from(selection), to(selection);
  from.setPosition(selection.selectionStart());
  to.setPosition(selection.selectionEnd());
  const QRect inView = Editor->cursorRect(from).united(Editor->cursorRect(to));
  const QRect word(Editor->viewport()->mapToGlobal(inView.topLeft()), inView.size());
  const QRect d = Dialog_->frameGeometry();
  if (!d.intersects(word)) return;
  const QRect screen = Dialog_->screen()->geometry();
  const int top = word.center().y() > screen.center().y()
                      ? screen.y() + 20
                      : screen.y() + screen.height() - d.height() - 20;
  Dialog_->move(d.left(), top);
}

void TZizaSpell::ShowMessage(QMessageBox::Icon Icon, const QString& Caption, const QString& Text,
                             QWidget* Parent) {
  Prompter_->Ask(Icon, Caption, Text, QMessageBox::Ok, Parent);
}

}  // namespace lexmoor
