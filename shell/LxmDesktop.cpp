// What a desktop user expects of a document window beyond its commands: a new document, the
// recent files, files dropped from a file manager, a window that opens on a screen, and the
// status bar.
#include "Cp1252Text.h"
#include "Lxmmain.h"
#include "Orphck32.h"
#include "Settings.h"
#include "SettingsPaths.h"
#include "TextFileEditor.h"
#include "lexmoor/WordRule.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QTextBlock>
#include <QTimer>

namespace lexmoor {

namespace {

constexpr int kCountDelayMs = 250;

// The first local file among the dropped URLs; empty when there is none.
QString DroppedFile(const QMimeData* Data) {
  if (!Data || !Data->hasUrls()) return {};
  for (const QUrl& Url : Data->urls())
    if (Url.isLocalFile()) return Url.toLocalFile();
  return {};
}

// Words as the check finds them (lexmoor/WordRule.h).
int CountWords(const QString& Text) {
  std::string Bytes;
  AssignWordText(Bytes, Text);
  int Count = 0;
  for (WordSpan Word = FindWord(Bytes, 0); Word.Length > 0;
       Word = FindWord(Bytes, Word.Offset + Word.Length))
    ++Count;
  return Count;
}

// Bounds moved, and shrunk where needed, to lie within Area.
QRect Within(QRect Bounds, const QRect& Area) {
  Bounds.setWidth(qMin(Bounds.width(), Area.width()));
  Bounds.setHeight(qMin(Bounds.height(), Area.height()));
  Bounds.moveLeft(qBound(Area.left(), Bounds.left(), Area.right() - Bounds.width() + 1));
  Bounds.moveTop(qBound(Area.top(), Bounds.top(), Area.bottom() - Bounds.height() + 1));
  return Bounds;
}

}  // namespace

void TLXMForm::New1Click() {
  if (WaitForCheck([this] { New1Click(); })) return;
  Guard([&] {
    if (!QuerySave()) return;
    Editor->ClearText();
    Editor->document()->clearUndoRedoStacks();
    Editor->SetFileName(QStringLiteral("NONAME.TXT"));
    Editor->SetTextModified(false);
    setWindowTitle(QStringLiteral("Lexmoor[*]"));
    setWindowModified(false);  // the mark follows the flag, kept in step here too
    NewDocumentStarted();
  });
}

void TLXMForm::OpenAfterQuestion(const QString& Path) {
  if (WaitForCheck([this, Path] { OpenAfterQuestion(Path); })) return;
  Guard([&] {
    if (QuerySave()) OpenPath(Path);
  });
}

void TLXMForm::RememberRecentFile(const QString& Path) {
  RecentFiles.removeAll(Path);
  RecentFiles.prepend(Path);
  while (RecentFiles.size() > kMaxRecentFiles) RecentFiles.removeLast();
}

void TLXMForm::FillRecentMenu() {
  RecentMenu_->clear();
  for (int K = 0; K < RecentFiles.size(); ++K) {
    const QString Path = RecentFiles[K];
    QString Name = QFileInfo(Path).fileName();
    QAction* Item = RecentMenu_->addAction(
        QStringLiteral("&%1 %2").arg(K + 1).arg(Name.replace(QLatin1Char('&'), "&&")));
    Item->setStatusTip(Path);
    Item->setToolTip(Path);
    connect(Item, &QAction::triggered, this, [this, Path] { OpenAfterQuestion(Path); });
  }
  if (RecentFiles.isEmpty()) RecentMenu_->addAction(QStringLiteral("(none)"))->setEnabled(false);
}

bool TLXMForm::OpenDropped(QEvent* Event) {
  const QEvent::Type Type = Event->type();
  if (Type != QEvent::DragEnter && Type != QEvent::DragMove && Type != QEvent::Drop) return false;
  auto* Drop = static_cast<QDropEvent*>(Event);  // the drag events derive from it
  const QString Path = DroppedFile(Drop->mimeData());
  if (Path.isEmpty()) return false;  // text is dropped into the document as ever
  Drop->acceptProposedAction();
  // Opened once the drag has ended: the question may need a modal box.
  if (Type == QEvent::Drop) QTimer::singleShot(0, this, [this, Path] { OpenAfterQuestion(Path); });
  return true;
}

// A position saved on a screen that is gone, or another screen layout, would leave the
// window out of reach.
void TLXMForm::KeepOnScreen() {
  const QRect Bounds = geometry();
  const QScreen* Screen = QGuiApplication::screenAt(Bounds.center());
  if (!Screen) Screen = QGuiApplication::primaryScreen();
  if (!Screen) return;
  const QRect Visible = Within(Bounds, Screen->availableGeometry());
  if (Visible == Bounds) return;
  move(Visible.topLeft());
  resize(Visible.size());
}

void TLXMForm::BuildStatusBar() {
  CaretPosition_ = new QLabel(statusBar());
  CaretPosition_->setObjectName(QStringLiteral("CaretPosition"));
  WordCount_ = new QLabel(statusBar());
  WordCount_->setObjectName(QStringLiteral("WordCount"));
  statusBar()->addPermanentWidget(CaretPosition_);
  statusBar()->addPermanentWidget(WordCount_);
  CountTimer_ = new QTimer(this);
  CountTimer_->setSingleShot(true);
  CountTimer_->setInterval(kCountDelayMs);
  connect(CountTimer_, &QTimer::timeout, this, &TLXMForm::UpdateWordCount);
  connect(Editor->document(), &QTextDocument::contentsChanged, CountTimer_,
          qOverload<>(&QTimer::start));
  // During a check the caret is on the word in question, so this is the check's place too.
  connect(Editor, &QPlainTextEdit::cursorPositionChanged, this, &TLXMForm::UpdateCaretPosition);
  UpdateWordCount();
  UpdateCaretPosition();
}

void TLXMForm::UpdateWordCount() {
  const int Count = CountWords(Editor->document()->toRawText());
  WordCount_->setText(Count == 1 ? QStringLiteral("1 word")
                                 : QStringLiteral("%1 words").arg(Count));
}

void TLXMForm::UpdateCaretPosition() {
  const QTextCursor Caret = Editor->textCursor();
  CaretPosition_->setText(QStringLiteral("Line %1, Column %2")
                              .arg(Caret.blockNumber() + 1)
                              .arg(Caret.positionInBlock() + 1));
}

}  // namespace lexmoor
