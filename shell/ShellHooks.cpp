/*
 * Puts file dialogs behind replaceable functions and message boxes behind a prompter, so the same
 * callers work with real or scripted answers. One set of hooks is shared by everyone who calls
 * Hooks(); ShowError goes through AskLexmoor, which fixes the title.
 */
#include "ShellHooks.h"

#include "FileFilter.h"

#include <QFileDialog>

namespace lexmoor {

namespace {

QString RunFileDialog(QWidget* Parent, const FileDialogRequest& Req, QFileDialog::AcceptMode Mode) {
  QFileDialog Dialog(Parent);
  // Qt's own dialog, so the letter-case-free patterns behave the same on every desktop.
  Dialog.setOption(QFileDialog::DontUseNativeDialog);
  // An existing file picked for saving comes back without a question, so asking about overwriting
  // is left to the caller.
  Dialog.setOption(QFileDialog::DontConfirmOverwrite);
  Dialog.setAcceptMode(Mode);
  // Any name may be typed, also in the open dialog; Open reports a missing file itself.
  Dialog.setFileMode(QFileDialog::AnyFile);
  Dialog.setNameFilters(QtNameFilters(Req.Filter));
  Dialog.setDefaultSuffix(DialogSuffix(Req.DefaultExt));
  if (!Req.FileName.isEmpty()) Dialog.selectFile(Req.FileName);
  if (Dialog.exec() != QDialog::Accepted) return {};
  const QStringList Files = Dialog.selectedFiles();
  return Files.isEmpty() ? QString() : Files.first();
}

ShellHooks RealHooks() {
  ShellHooks H;
  H.OpenFile = [](QWidget* P, const FileDialogRequest& R) {
    return RunFileDialog(P, R, QFileDialog::AcceptOpen);
  };
  H.SaveFile = [](QWidget* P, const FileDialogRequest& R) {
    return RunFileDialog(P, R, QFileDialog::AcceptSave);
  };
  return H;
}

}  // namespace

ShellHooks& Hooks() {
  static ShellHooks Current = RealHooks();
  return Current;
}

// Assigns into the shared object, so references obtained earlier from Hooks() stay valid and see
// the real dialogs again.
void ResetHooks() {
  Hooks() = RealHooks();
}

QMessageBox::StandardButton AskLexmoor(TPrompter& Prompter, QWidget* Parent, QMessageBox::Icon Icon,
                                       const QString& Text, QMessageBox::StandardButtons Buttons) {
  return Prompter.Ask(Icon, QStringLiteral("Lexmoor"), Text, Buttons, Parent);
}

void ShowError(TPrompter& Prompter, QWidget* Parent, const QString& Text) {
  AskLexmoor(Prompter, Parent, QMessageBox::Critical, Text);
}

}  // namespace lexmoor
