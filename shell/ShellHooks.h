// File dialogs and message boxes go through these hooks so tests can answer them.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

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
  std::function<QMessageBox::StandardButton(QWidget*, QMessageBox::Icon, const QString& Text,
                                            QMessageBox::StandardButtons)>
      Message;
};

// The hooks in use; initially the real dialogs. Tests assign their own.
ShellHooks& Hooks();
void ResetHooks();

// The application's standard error box: the message under the title "Lexmoor".
void ShowError(QWidget* Parent, const QString& Text);

}  // namespace lexmoor
