// Document commands of the main window: open, save, the unsaved-changes question, clipboard.
#include "FileFilter.h"
#include "Lxmmain.h"
#include "SettingsPaths.h"
#include "ShellHooks.h"
#include "TextFileEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLocale>
#include <QMimeData>

namespace lexmoor {

namespace {

// Carries out the main window's commands that open, save and copy the document. Opening settles
// unsaved changes first, then loads through OpenPath; saving goes through WriteDocument, which
// deals with letters and backup before it reports success. The editor's modified flag links the
// two: here it is cleared only after a load or a successful write, and QuerySave reads it to
// decide whether the text may be replaced. Guard turns an exception from a command into a message.
const QString kUnnamed = QStringLiteral("NONAME.TXT");

// Without a "/" lastIndexOf gives -1, so the text is taken from 0 and "NONAME.TXT" comes back
// whole.
QString LastComponent(const QString& Path) {
  return Path.mid(Path.lastIndexOf(QLatin1Char('/')) + 1);
}

// Each character quoted, a surrogate pair kept whole.
QStringList SplitCharacters(const QString& Text) {
  QStringList Out;
  for (qsizetype I = 0; I < Text.size(); ++I) {
    const qsizetype Length = Text[I].isHighSurrogate() && I + 1 < Text.size() ? 2 : 1;
    Out << QStringLiteral("\u201C%1\u201D").arg(Text.mid(I, Length));
    I += Length - 1;
  }
  return Out;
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
  // Made absolute because the path is remembered in the recent files, where a relative one would
  // depend on the working directory.
  Guard([&] { OpenPath(QFileInfo(Path).absoluteFilePath()); });
}

void TLXMForm::OpenPath(const QString& Path) {
  // The postponed call runs from RunCheck, outside the caller's Guard, so it brings its own.
  // OpenPath doesn't ask about unsaved changes; callers do that first.
  if (WaitForCheck([this, Path] { Guard([&] { OpenPath(Path); }); })) return;
  if (!FileExists(Path.toStdString())) {
    AskLexmoor(Prompter(), this, QMessageBox::NoIcon,
               QStringLiteral("File \"%1\" not found").arg(Path));
    RecentFiles.removeAll(Path);  // gone since it was opened
    return;
  }
  // If loading throws, the steps below are skipped, so neither the caption nor the recent files
  // name a document that failed to load.
  Editor->LoadDocument(Path);
  Editor->SetTextModified(false);
  UpdateCaption();
  NewDocumentStarted();
  RememberRecentFile(Path);
}

void TLXMForm::Save1Click() {
  Guard([&] { SaveFile(); });
}

void TLXMForm::SaveAs1Click() {
  Guard([&] { SaveFileAs(); });
}

// The result is read from the modified flag, so a cancelled dialog or a refused question in
// SaveFileAs counts as not saved.
bool TLXMForm::SaveFile() {
  if (Editor->FileName() == kUnnamed) {
    SaveFileAs();
  } else if (WriteDocument(Editor->FileName())) {
    Editor->SetTextModified(false);
  }
  return !Editor->TextModified();
}

void TLXMForm::SaveFileAs() {
  const QString Current = Editor->FileName();
  const FileDialogRequest Request{FileFilter, Current == kUnnamed ? QString() : Current,
                                  DefaultExtension(DefaultExtKind, CustomExt)};
  const QString Path = Hooks().SaveFile(this, Request);
  if (Path.isEmpty() || !WriteDocument(Path)) return;
  // The saved file becomes the document, so a later Save writes where this one did.
  Editor->SetFileName(Path);
  Editor->SetTextModified(false);
  UpdateCaption();
  RememberRecentFile(Path);
}

bool TLXMForm::WriteDocument(const QString& Path) {
  if (!KeepsEveryLetter(Path)) return false;
  try {
    Editor->SaveDocument(Path);
  } catch (const BackupError& Error) {
    const QString Question =
        QString::fromUtf8(Error.what()) +
        QStringLiteral("\n\nMake Backup File is on (File, Configuration). Save without a backup?");
    if (AskLexmoor(Prompter(), this, QMessageBox::Warning, Question,
                   QMessageBox::Yes | QMessageBox::Cancel) != QMessageBox::Yes)
      return false;
    Editor->SaveDocument(Path, SaveBackup::Skip);
  }
  return true;
}

// A letter the file's encoding lacks would be written as "?": asked instead.
bool TLXMForm::KeepsEveryLetter(const QString& Path) {
  const QString Missing = Editor->LettersTheEncodingLacks();
  if (Missing.isEmpty()) return true;
  const QString Question =
      QStringLiteral(
          "\"%1\" is a Windows-1252 file, which cannot hold %2.\nSave it as UTF-8 instead?")
          .arg(LastComponent(Path),
               QLocale(QLocale::English).createSeparatedList(SplitCharacters(Missing)));
  if (AskLexmoor(Prompter(), this, QMessageBox::Question, Question,
                 QMessageBox::Yes | QMessageBox::Cancel) != QMessageBox::Yes)
    return false;
  Editor->SetUtf8Encoding();
  return true;
}

// True means the caller may replace the text or close. No gives true with the changes unsaved;
// Cancel, or Yes without a completed save, gives false.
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
  // Tested before WaitForCheck, so a clipboard without text doesn't end a running check.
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
