// The application's entry point: `lexmoor [FILE]`.
#include "Application.h"
#include "Lxmmain.h"

#include <QApplication>

using namespace lexmoor;

int main(int argc, char* argv[]) {
  QApplication App(argc, argv);
  InitApplication();
  TLXMForm Form;
  StartMainWindow(Form, QApplication::arguments());
  return App.exec();
}
