// File dialogs go through these hooks so tests can answer them; message boxes go through the
// window's prompter.
#pragma once

#include <QString>
#include <functional>

#include "Prompter.h"

class QWidget;

namespace lexmoor {

struct FileDialogRequest {
  QString Filter;      // descriptions and patterns alternating, separated by "|"
  QString FileName;    // initial name, may be empty
  QString DefaultExt;  // added to a name typed without extension, may be empty
};

struct ShellHooks {
  // Returns the chosen path, or an empty string when cancelled.
  std::function<QString(QWidget*, const FileDialogRequest&)> OpenFile;
  std::function<QString(QWidget*, const FileDialogRequest&)> SaveFile;
};

// The hooks in use; initially the real dialogs. Tests assign their own.
ShellHooks& Hooks();
void ResetHooks();

// The application's own message box: Text under the title "Lexmoor"; returns the button chosen.
QMessageBox::StandardButton AskLexmoor(TPrompter& Prompter, QWidget* Parent, QMessageBox::Icon Icon,
                                       const QString& Text,
                                       QMessageBox::StandardButtons Buttons = QMessageBox::Ok);

// The application's standard error box.
void ShowError(TPrompter& Prompter, QWidget* Parent, const QString& Text);

}  // namespace lexmoor
