// The application's entry point: `lexmoor [FILE]`.
#include "Help.h"
#include "Lxmmain.h"
#include "SelfTest.h"

#include <QApplication>
#include <QStringList>

using namespace lexmoor;

int main(int argc, char* argv[]) {
  QApplication App(argc, argv);
  QApplication::setApplicationName(QStringLiteral("lexmoor"));
  QApplication::setDesktopFileName(QStringLiteral("lexmoor"));
  InitShellResources();
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/lexmoor.svg")));
  TLXMForm Form;
  Form.show();
  const QStringList Args = QApplication::arguments();
  if (Args.size() > 1) Form.OpenFromCommandLine(Args.at(1));
  ScheduleSelfTest(&Form);
  return App.exec();
}
