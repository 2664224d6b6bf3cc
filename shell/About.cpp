#include "About.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>

#include "lexmoor/Version.h"

namespace lexmoor {

namespace {
QLabel* Line(const QString& Text, QWidget* Parent, int PointSize = 0, bool Bold = false) {
  auto* Label = new QLabel(Text, Parent);
  QFont Font = Label->font();
  if (PointSize > 0) Font.setPointSize(PointSize);
  Font.setBold(Bold);
  Label->setFont(Font);
  return Label;
}
}  // namespace

TAboutForm::TAboutForm(QWidget* Owner)
    : QDialog(Owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("AboutForm"));
  setWindowTitle(QStringLiteral("About Lexmoor"));
  auto* Grid = new QGridLayout(this);
  Grid->addWidget(Line(QStringLiteral("Lexmoor"), this, 24, true), 0, 0);
  // The facts of this build: its word size, its version (lxm shows the same) and its system.
  Grid->addWidget(Line(QStringLiteral("%1-Bit").arg(QSysInfo::WordSize), this, 0, true), 0, 1,
                  Qt::AlignBottom);
  Grid->addWidget(Line(QStringLiteral("Version " LEXMOOR_VERSION), this), 1, 0, 1, 2);
  Grid->addWidget(Line(QStringLiteral("For Linux"), this), 2, 0, 1, 2);
  Grid->addWidget(Line(QStringLiteral("Plain Text Spelling Checker"), this), 3, 0, 1, 2);
  Grid->addWidget(Line(QStringLiteral("Free software under the GNU General Public License, "
                                      "version 3 or later (GPL-3.0-or-later)"),
                       this),
                  4, 0, 1, 2);
  auto* BtnOK = new QPushButton(QStringLiteral("&OK"), this);
  BtnOK->setObjectName(QStringLiteral("BtnOK"));
  BtnOK->setDefault(true);
  connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
  Grid->addWidget(BtnOK, 5, 0, 1, 2, Qt::AlignHCenter);
  Grid->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace lexmoor
