// Every message box of the checker and the shell is asked through a prompter, so that a test
// can answer it from a script instead of a modal box.
#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace lexmoor {

class TPrompter {
 public:
  virtual ~TPrompter() = default;
  // Shows Text under Caption with Icon and Buttons, centred on Parent (may be null); returns
  // the button chosen.
  virtual QMessageBox::StandardButton Ask(QMessageBox::Icon Icon, const QString& Caption,
                                          const QString& Text, QMessageBox::StandardButtons Buttons,
                                          QWidget* Parent) = 0;
};

// The real, modal message box; lives for the whole run.
TPrompter& MessageBoxPrompter();

}  // namespace lexmoor
