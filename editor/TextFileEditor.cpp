#include "TextFileEditor.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <cmath>
#include <vector>

#include "Cp1252Text.h"
#include "DocumentFile.h"

namespace lexmoor {

namespace {
constexpr int kMargin = 5;
constexpr int kDefaultWrapColumn = 80;
}  // namespace

// The one paragraph the checker is reading: converting per word would make a long
// paragraph quadratic.
struct TTextFileEditor::Paragraph {
  int Number = 0;     // 0: nothing cached
  QTextBlock Block;   // a check asks for the next one: no search from the start then
  int Position = -1;  // of Block in the document; -1: not worked out
  std::string Text;
  std::vector<int> Offsets;  // see CharacterOffsets
};

struct TTextFileEditor::Impl {
  QFont Font;
  QString FileName;
  DocumentFormat Format;
  bool MakeBackup = true;
  bool HideSelection = true;
  int WrapColumn = kDefaultWrapColumn;
  int RightMargin = 0;  // narrows the viewport so that lines wrap at WrapColumn
  Paragraph Cache;
  // A block's own text costs a few searches of the document's trees. A check reads every
  // block in turn, so once an eighth of the text was read since the last change, one copy
  // of the whole text serves the rest (and a change costs no copy until then).
  QString Whole;
  bool HaveWhole = false;
  qsizetype ReadSinceChange = 0;
};

TTextFileEditor::TTextFileEditor(QWidget* parent) : QPlainTextEdit(parent), d_(new Impl) {
  d_->Font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  d_->Font.setPointSize(10);
  setFont(d_->Font);
  document()->setDocumentMargin(kMargin);
  setLineWrapMode(WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  connect(document(), &QTextDocument::contentsChange, this, [this] {
    d_->Cache.Number = 0;
    d_->Whole.clear();
    d_->HaveWhole = false;
    d_->ReadSinceChange = 0;
  });
  ApplyHideSelection();
  UpdateWrapWidth();
  // Setting the margin is an undoable edit of the document: a new editor starts unchanged.
  document()->clearUndoRedoStacks();
  document()->setModified(false);
}

TTextFileEditor::~TTextFileEditor() {
  delete d_;
}

const TTextFileEditor::Paragraph& TTextFileEditor::Cached(int Para) const {
  Paragraph& c = d_->Cache;
  if (c.Number == Para) return c;
  if (Para < 1 || Para > ParagraphCount())
    throw EditorError("Paragraph " + std::to_string(Para) + " is outside the text");
  bool next = c.Number != 0 && Para == c.Number + 1;
  c.Position = next && c.Position >= 0 ? c.Position + c.Block.length() : -1;
  c.Block = next ? c.Block.next() : document()->findBlockByNumber(Para - 1);
  QStringView text = BlockText();
  AssignWordText(c.Text, text);
  c.Offsets.clear();
  if (c.Text.size() != static_cast<size_t>(text.size())) c.Offsets = CharacterOffsets(text);
  c.Number = Para;
  return c;
}

// The cached block's text; valid until the next call.
QStringView TTextFileEditor::BlockText() const {
  Impl& d = *d_;
  Paragraph& c = d.Cache;
  int length = c.Block.length() - 1;  // without the block separator
  if (!d.HaveWhole) {
    d.ReadSinceChange += length;
    if (d.ReadSinceChange <= document()->characterCount() / 8) {
      d.Whole = c.Block.text();
      return d.Whole;
    }
    d.Whole = document()->toRawText();
    d.HaveWhole = true;
  }
  if (c.Position < 0) c.Position = c.Block.position();
  return QStringView(d.Whole).mid(c.Position, length);
}

int TTextFileEditor::ParagraphCount() const {
  return document()->blockCount();
}

int TTextFileEditor::ParagraphLength(int Para) const {
  return static_cast<int>(Cached(Para).Text.size());
}

const std::string& TTextFileEditor::ParagraphText(int Para) const {
  return Cached(Para).Text;
}

int TTextFileEditor::DocumentPosition(TextPos Pos) const {
  int para = std::clamp(Pos.Para, 1, ParagraphCount());
  const Paragraph& p = Cached(para);
  int col = std::clamp(Pos.Col, 1, static_cast<int>(p.Text.size()) + 1);
  int offset = p.Offsets.empty() ? col - 1 : p.Offsets[static_cast<size_t>(col - 1)];
  return p.Block.position() + offset;
}

TextPos TTextFileEditor::TextPosAt(int Position) const {
  Position = std::clamp(Position, 0, document()->characterCount() - 1);
  QTextBlock block = document()->findBlock(Position);
  int para = block.blockNumber() + 1;
  int offset = Position - block.position();
  const Paragraph& p = Cached(para);
  if (p.Offsets.empty()) return {para, offset + 1};
  auto at = std::lower_bound(p.Offsets.begin(), p.Offsets.end(), offset);
  return {para, static_cast<int>(at - p.Offsets.begin()) + 1};
}

bool TTextFileEditor::GetSelectionBounds(TextPos& Start, TextPos& End) const {
  QTextCursor c = textCursor();
  if (!c.hasSelection()) return false;
  Start = TextPosAt(c.selectionStart());
  End = TextPosAt(c.selectionEnd());
  return true;
}

void TTextFileEditor::SelectRange(TextPos Start, TextPos End, bool CaretAtEnd) {
  int from = DocumentPosition(Start);
  int to = DocumentPosition(End);
  if (!CaretAtEnd) std::swap(from, to);
  QTextCursor c(document());
  c.setPosition(from);
  c.setPosition(to, QTextCursor::KeepAnchor);
  setTextCursor(c);
  ensureCursorVisible();
}

void TTextFileEditor::MoveCaret(int Para, int Col) {
  QTextCursor c(document());
  c.setPosition(DocumentPosition({Para, Col}));
  setTextCursor(c);
}

int TTextFileEditor::VisibleColumns() const {
  double advance = QFontMetricsF(d_->Font).horizontalAdvance(QLatin1Char('M'));
  int width = viewport()->width() + d_->RightMargin - 2 * kMargin;
  return std::max(0, static_cast<int>(width / advance));
}

bool TTextFileEditor::ReplaceAt(TextPos Start, const std::string& OldText,
                                const std::string& NewText) {
  if (Start.Para < 1 || Start.Para > ParagraphCount() || Start.Col < 1) return false;
  const std::string& text = ParagraphText(Start.Para);
  const size_t from = static_cast<size_t>(Start.Col - 1);
  if (from + OldText.size() > text.size() || text.compare(from, OldText.size(), OldText) != 0)
    return false;
  const int end = Start.Col + static_cast<int>(OldText.size());
  QTextCursor c(document());
  c.setPosition(DocumentPosition(Start));
  c.setPosition(DocumentPosition({Start.Para, end}), QTextCursor::KeepAnchor);
  c.insertText(FromCp1252(NewText));
  setTextCursor(c);
  return true;
}

void TTextFileEditor::ReplaceSpans(const std::vector<Replacement>& Spans) {
  if (Spans.empty()) return;
  QTextCursor c(document());
  c.beginEditBlock();
  // From the end, so that the positions still to come stay where they were.
  for (auto it = Spans.rbegin(); it != Spans.rend(); ++it) {
    c.setPosition(it->Position);
    c.setPosition(it->Position + it->Length, QTextCursor::KeepAnchor);
    c.insertText(it->Text);
  }
  c.endEditBlock();
}

bool TTextFileEditor::HideSelection() const {
  return d_->HideSelection;
}

void TTextFileEditor::SetHideSelection(bool Hide) {
  if (Hide == d_->HideSelection) return;
  d_->HideSelection = Hide;
  ApplyHideSelection();
}

// Qt draws the selection of an unfocused editor in the inactive colours; hiding it means
// drawing it like plain text.
void TTextFileEditor::ApplyHideSelection() {
  QPalette p = palette();
  QPalette::ColorGroup from = d_->HideSelection ? QPalette::Inactive : QPalette::Active;
  p.setColor(QPalette::Inactive, QPalette::Highlight,
             p.color(from, d_->HideSelection ? QPalette::Base : QPalette::Highlight));
  p.setColor(QPalette::Inactive, QPalette::HighlightedText,
             p.color(from, d_->HideSelection ? QPalette::Text : QPalette::HighlightedText));
  setPalette(p);
}

QString TTextFileEditor::FileName() const {
  return d_->FileName;
}
void TTextFileEditor::SetFileName(const QString& Path) {
  d_->FileName = Path;
}

void TTextFileEditor::LoadDocument(const QString& Path) {
  DocumentFormat format;
  QString text = ReadDocumentFile(Path, format);
  setPlainText(text);
  d_->Format = format;
  d_->FileName = Path;
  document()->setModified(false);
}

void TTextFileEditor::SaveDocument(const QString& Path, SaveBackup Backup) {
  QByteArray out;
  if (d_->Format.Utf8Bom) out += "\xEF\xBB\xBF";
  QTextBlock last = document()->lastBlock();
  const bool finalBreak = d_->Format.FinalBreak;
  for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
    if (b == last && b.length() <= 1 && finalBreak) break;  // no final empty line
    AppendLine(out, b.text(), d_->Format,
               b == last && !finalBreak ? LineEnd::None : LineEnd::Break);
  }
  WriteDocumentFile(Path, out, Backup == SaveBackup::AsSet && d_->MakeBackup);
}

QString TTextFileEditor::LettersTheEncodingLacks() const {
  if (d_->Format.Encoding != TextEncoding::Cp1252) return {};
  return MissingFromCp1252(document()->toRawText());
}

void TTextFileEditor::SetUtf8Encoding() {
  d_->Format.Encoding = TextEncoding::Utf8;
}

bool TTextFileEditor::TextModified() const {
  return document()->isModified();
}
void TTextFileEditor::SetTextModified(bool Modified) {
  document()->setModified(Modified);
}
bool TTextFileEditor::MakeBackup() const {
  return d_->MakeBackup;
}
void TTextFileEditor::SetMakeBackup(bool Backup) {
  d_->MakeBackup = Backup;
}
int TTextFileEditor::WrapColumn() const {
  return d_->WrapColumn;
}

void TTextFileEditor::SetWrapColumn(int Column) {
  if (Column <= 0) return;
  d_->WrapColumn = Column;
  UpdateWrapWidth();
}

void TTextFileEditor::SelectWholeText() {
  selectAll();
}
void TTextFileEditor::CopySelection() {
  copy();
}
void TTextFileEditor::CutSelection() {
  cut();
}
void TTextFileEditor::PasteText() {
  paste();
}

void TTextFileEditor::ClearText() {
  clear();
  d_->Format = DocumentFormat{};
}

void TTextFileEditor::resizeEvent(QResizeEvent* Event) {
  QPlainTextEdit::resizeEvent(Event);
  UpdateWrapWidth();
}

// The text wraps at the viewport's width, so the viewport is narrowed to WrapColumn
// characters; a narrower window wraps earlier.
void TTextFileEditor::UpdateWrapWidth() {
  double advance = QFontMetricsF(d_->Font).horizontalAdvance(QLatin1Char('M'));
  int available = viewport()->width() + d_->RightMargin;
  int wanted = static_cast<int>(std::ceil(d_->WrapColumn * advance)) + 2 * kMargin + 1;
  int margin = std::max(0, available - wanted);
  if (margin == d_->RightMargin) return;
  d_->RightMargin = margin;
  setViewportMargins(0, 0, margin, 0);
  // Qt lays the text out anew only when the editor's own width changes, not when its text
  // area narrows within it (as it does here during the editor's first resize).
  QResizeEvent relayout(size(), QSize(-1, height()));
  QPlainTextEdit::resizeEvent(&relayout);
}

}  // namespace lexmoor
