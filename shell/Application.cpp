#include "Application.h"

#include "Help.h"
#include "Lxmmain.h"

#include <QApplication>
#include <QIcon>

namespace lexmoor {

void InitApplication() {
  QApplication::setApplicationName(QStringLiteral("lexmoor"));
  QApplication::setDesktopFileName(QStringLiteral("lexmoor"));
  InitShellResources();
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/lexmoor.svg")));
}

void StartMainWindow(TLXMForm& Form, const QStringList& Arguments) {
  Form.show();
  if (Arguments.size() > 1) Form.OpenFromCommandLine(Arguments.at(1));
}

}  // namespace lexmoor
