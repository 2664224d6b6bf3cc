#include "Lxmmain.h"

#include "About.h"
#include "Config.h"
#include "Dictman.h"
#include "Help.h"
#include "Orphck32.h"
#include "ShellHooks.h"
#include "TextFileEditor.h"

#include <QCloseEvent>
#include <QTextDocument>
#include <QVBoxLayout>
#include <exception>
#include <utility>

namespace lexmoor {

TLXMForm::TLXMForm(const QString& ProgramDirOverride, TPrompter& Prompter, QWidget* Parent)
    : QMainWindow(Parent), Prompter_(Prompter) {
  setObjectName(QStringLiteral("LXMForm"));
  // "[*]" shows as "*" while the document has unsaved changes.
  setWindowTitle(QStringLiteral("Lexmoor[*]"));
  resize(640, 480);  // a new window's size until the settings give one
  auto* Client = new QWidget(this);
  auto* Layout = new QVBoxLayout(Client);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);
  Panel1 = new QWidget(Client);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFixedHeight(33);
  Editor = new TTextFileEditor(Client);
  Editor->setObjectName(QStringLiteral("Editor"));
  Layout->addWidget(Panel1);
  Layout->addWidget(Editor);
  setCentralWidget(Client);
  ZizaSpell1 = new TZizaSpell(this, Prompter_);
  ZizaSpell1->setObjectName(QStringLiteral("ZizaSpell1"));
  BuildMenus();
  BuildToolBar();
  BuildPopupMenu();
  BuildStatusBar();
  connect(Editor->document(), &QTextDocument::modificationChanged, this,
          &QWidget::setWindowModified);
  // The editor fills the window, so its text area resizes exactly when the window does; its
  // size is read there, once the editor has laid the area out. Files dropped on the text
  // arrive there too.
  Editor->viewport()->installEventFilter(this);
  FormCreate(ProgramDirOverride);
}

TLXMForm::~TLXMForm() = default;

void TLXMForm::FormCreate(const QString& ProgramDirOverride) {
  SetDefaults(ProgramDirOverride);
  Editor->SetFileName(QStringLiteral("NONAME.TXT"));
  ReadSettings();
}

void TLXMForm::Guard(const std::function<void()>& Command) {
  try {
    Command();
  } catch (const std::exception& E) {
    ShowError(Prompter_, this, QString::fromUtf8(E.what()));
  }
}

bool TLXMForm::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched != Editor->viewport()) return QMainWindow::eventFilter(Watched, Event);
  // Only a new size of the editor counts, not the text area narrowing to a wrap column.
  if (Event->type() == QEvent::Resize && Editor->size() != EditorSize_) {
    EditorSize_ = Editor->size();
    FormResize();
  }
  return OpenDropped(Event) || QMainWindow::eventFilter(Watched, Event);
}

void TLXMForm::FormResize() {
  if (FitToWindow) Editor->SetWrapColumn(Editor->VisibleColumns() - 1);
}

void TLXMForm::UpdateCaption() {
  const QString Name = Editor->FileName();
  setWindowTitle(QStringLiteral("Lexmoor - ") + Name.mid(Name.lastIndexOf(QLatin1Char('/')) + 1) +
                 QStringLiteral("[*]"));
}

void TLXMForm::closeEvent(QCloseEvent* Event) {
  // The check's loop is still on the stack: end it first, close once it has returned.
  if (WaitForCheck([this] { close(); })) {
    Event->ignore();
    return;
  }
  bool Allowed = false;
  Guard([&] { Allowed = FormClose(); });
  Event->setAccepted(Allowed);
}

bool TLXMForm::FormClose() {
  if (!QuerySave()) return false;
  // Settings that cannot be written are lost, but they must not keep the window open.
  for (;;) {
    QString Error;
    if (WriteSettings(Error)) return true;
    const QString Text = Error + QStringLiteral(
                                     "\n\nRetry, Discard the settings and close, or Cancel to "
                                     "keep the window open?");
    switch (AskLexmoor(Prompter_, this, QMessageBox::Warning, Text,
                       QMessageBox::Retry | QMessageBox::Discard | QMessageBox::Cancel)) {
      case QMessageBox::Retry:
        continue;
      case QMessageBox::Discard:
        return true;
      default:
        return false;
    }
  }
}

void TLXMForm::Exit1Click() {
  close();
}

void TLXMForm::BtnCheckClick() {
  RunCheck([&] { ZizaSpell1->CheckZiza(Editor); });
}

void TLXMForm::BtnCheckSelectClick() {
  RunCheck([&] {
    TextPos Start, End;
    if (Editor->GetSelectionBounds(Start, End)) ZizaSpell1->CheckZizaSelection(Editor);
  });
}

void TLXMForm::RunCheck(const std::function<void()>& Check) {
  if (ZizaSpell1->Checking()) {
    ZizaSpell1->ShowDialogAgain();  // minimized or behind another window
    return;
  }
  Guard(Check);
  if (std::function<void()> Next = std::exchange(AfterCheck_, {})) Next();
}

bool TLXMForm::WaitForCheck(std::function<void()> Command) {
  if (!ZizaSpell1->Checking()) return false;
  if (ZizaSpell1->ChangedByCheck() &&
      AskLexmoor(Prompter_, this, QMessageBox::Question,
                 QStringLiteral("End the spelling check first?\nThe changes it made stay in the "
                                "text; Ctrl+Z takes them back."),
                 QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
    return true;
  ZizaSpell1->Cancel(TZizaSpell::CancelNotice::Silent);
  AfterCheck_ = std::move(Command);
  return true;
}

void TLXMForm::NewDocumentStarted() {
  if (ClearListsPerDocument) ZizaSpell1->ClearLists();
}

void TLXMForm::HelpwithLexmoor1Click() {
  ShowHelp(this, QStringLiteral("Main_Help"));
}

void TLXMForm::AboutLexmoor1Click() {
  TAboutForm AboutForm(this);
  AboutForm.exec();
}

void TLXMForm::Configuration1Click() {
  TConfigForm ConfigForm(this, Prompter_);
  ConfigForm.Fill(*this);
  if (ConfigForm.exec() == QDialog::Accepted) ConfigForm.Apply(*this);
}

void TLXMForm::DictionaryManager1Click() {
  TDictManager DictManager(ZizaSpell1, this);
  DictManager.exec();
}

}  // namespace lexmoor
