// The about box: the product's name, version and purpose.
#pragma once

#include <QDialog>

namespace lexmoor {

class TAboutForm : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutForm(QWidget* Owner = nullptr);
};

}  // namespace lexmoor
