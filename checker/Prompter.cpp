#include "Prompter.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>

namespace lexmoor {

namespace {

// Room in the title bar for its buttons and the window's icon beside the caption.
constexpr int kTitleBarExtras = 160;

// A box sized to its text alone gets its caption cut by the window manager ("Infor...ation").
// QMessageBox lays itself out anew when shown, so the width goes into its layout.
void MakeRoomForCaption(QMessageBox& Box, const QString& Caption) {
  auto* Grid = qobject_cast<QGridLayout*>(Box.layout());
  if (!Grid) return;
  QFont Title = Box.font();
  Title.setBold(true);
  const int Width = QFontMetrics(Title).horizontalAdvance(Caption) + kTitleBarExtras;
  Grid->addItem(new QSpacerItem(Width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                Grid->rowCount(), 0, 1, Grid->columnCount());
}

class TMessageBoxPrompter final : public TPrompter {
 public:
  QMessageBox::StandardButton Ask(QMessageBox::Icon Icon, const QString& Caption,
                                  const QString& Text, QMessageBox::StandardButtons Buttons,
                                  QWidget* Parent) override {
    QMessageBox Box(Icon, Caption, Text, Buttons, Parent);
    MakeRoomForCaption(Box, Caption);
    return static_cast<QMessageBox::StandardButton>(Box.exec());
  }
};

}  // namespace

TPrompter& MessageBoxPrompter() {
  static TMessageBoxPrompter Real;
  return Real;
}

}  // namespace lexmoor
