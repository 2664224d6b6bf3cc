#include "Prompter.h"

namespace lexmoor {

namespace {

class TMessageBoxPrompter final : public TPrompter {
 public:
  QMessageBox::StandardButton Ask(QMessageBox::Icon Icon, const QString& Caption,
                                  const QString& Text, QMessageBox::StandardButtons Buttons,
                                  QWidget* Parent) override {
    QMessageBox Box(Icon, Caption, Text, Buttons, Parent);
    return static_cast<QMessageBox::StandardButton>(Box.exec());
  }
};

}  // namespace

TPrompter& MessageBoxPrompter() {
  static TMessageBoxPrompter Real;
  return Real;
}

}  // namespace lexmoor
