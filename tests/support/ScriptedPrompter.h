// Answers message boxes from a script and records each one, so a test sees them without a
// modal box. Needs the checker's library (Prompter.h).
#pragma once

#include <QList>
#include <QStringList>

#include "Prompter.h"

namespace lexmoor {

class ScriptedPrompter : public TPrompter {
 public:
  struct Message {
    QMessageBox::Icon Icon;
    QString Caption;
    QString Text;
  };
  QList<Message> Messages;
  QList<QMessageBox::StandardButton> Replies;  // taken in order; Ok once they run out

  QStringList Texts() const {
    QStringList Out;
    for (const Message& M : Messages) Out << M.Text;
    return Out;
  }

  QMessageBox::StandardButton Ask(QMessageBox::Icon Icon, const QString& Caption,
                                  const QString& Text, QMessageBox::StandardButtons,
                                  QWidget*) override {
    Messages << Message{Icon, Caption, Text};
    return Replies.isEmpty() ? QMessageBox::Ok : Replies.takeFirst();
  }
};

}  // namespace lexmoor
