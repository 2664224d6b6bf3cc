// Document commands of the main window: open, save, the unsaved-changes question, clipboard.
#include "FileFilter.h"
#include "Lxmmain.h"
#include "SettingsPaths.h"
#include "ShellHooks.h"
#include "TextFileEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMimeData>

namespace lexmoor {

namespace {

const QString kUnnamed = QStringLiteral("NONAME.TXT");

QString LastComponent(const QString& Path) {
  return Path.mid(Path.lastIndexOf(QLatin1Char('/')) + 1);
}

}  // namespace

void TLXMForm::Open1Click() {
  if (WaitForCheck([this] { Open1Click(); })) return;
  Guard([&] {
    if (!QuerySave()) return;
    const FileDialogRequest Request{FileFilter, QString(),
                                    DefaultExtension(DefaultExtKind, CustomExt)};
    const QString Path = Hooks().OpenFile(this, Request);
    if (!Path.isEmpty()) OpenPath(Path);
  });
}

void TLXMForm::OpenFromCommandLine(const QString& Path) {
  Guard([&] { OpenPath(QFileInfo(Path).absoluteFilePath()); });
}

void TLXMForm::OpenPath(const QString& Path) {
  if (WaitForCheck([this, Path] { Guard([&] { OpenPath(Path); }); })) return;
  if (!FileExists(Path.toStdString())) {
    AskLexmoor(Prompter(), this, QMessageBox::NoIcon,
               QStringLiteral("File \"%1\" not found").arg(Path));
    return;
  }
  Editor->LoadDocument(Path);
  Editor->SetTextModified(false);
  UpdateCaption();
  NewDocumentStarted();
}

void TLXMForm::Save1Click() {
  Guard([&] { SaveFile(); });
}

void TLXMForm::SaveAs1Click() {
  Guard([&] { SaveFileAs(); });
}

bool TLXMForm::SaveFile() {
  if (Editor->FileName() == kUnnamed) {
    SaveFileAs();
  } else {
    Editor->SaveDocument(Editor->FileName());
    Editor->SetTextModified(false);
  }
  return !Editor->TextModified();
}

void TLXMForm::SaveFileAs() {
  const QString Current = Editor->FileName();
  const FileDialogRequest Request{FileFilter, Current == kUnnamed ? QString() : Current,
                                  DefaultExtension(DefaultExtKind, CustomExt)};
  const QString Path = Hooks().SaveFile(this, Request);
  if (Path.isEmpty()) return;
  Editor->SaveDocument(Path);
  // The saved file becomes the document, so a later Save writes where this one did.
  Editor->SetFileName(Path);
  Editor->SetTextModified(false);
  UpdateCaption();
}

bool TLXMForm::QuerySave() {
  if (!Editor->TextModified()) return true;
  const QString Question =
      QStringLiteral("\"%1\" not saved\nSave it?").arg(LastComponent(Editor->FileName()));
  switch (AskLexmoor(Prompter(), this, QMessageBox::Question, Question,
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::No:
      return true;
    case QMessageBox::Yes:
      return SaveFile();
    default:
      return false;
  }
}

void TLXMForm::Cut1Click() {
  Guard([&] { Editor->CutSelection(); });
}

void TLXMForm::Copy1Click() {
  Guard([&] { Editor->CopySelection(); });
}

void TLXMForm::Paste1Click() {
  Guard([&] { Editor->PasteText(); });
}

// The pasted text replaces the old as one edit, so that Undo gives the old text back, with
// its modified state.
void TLXMForm::BtnPasteClick() {
  const QMimeData* Data = QApplication::clipboard()->mimeData();
  if (!Data || !Data->hasText()) return;
  if (WaitForCheck([this] { BtnPasteClick(); })) return;
  Guard([&] {
    Editor->SelectWholeText();
    Editor->PasteText();
    NewDocumentStarted();
  });
}

void TLXMForm::BtnCopyAllClick() {
  Guard([&] {
    Editor->SelectWholeText();
    Editor->CopySelection();
  });
}

}  // namespace lexmoor
