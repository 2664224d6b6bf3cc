// The application's entry point: `lexmoor [FILE]`.
#include "Application.h"
#include "Lxmmain.h"

#include <QApplication>

#include "lexmoor/StandardDescriptors.h"

using namespace lexmoor;

int main(int argc, char* argv[]) {
  // A closed descriptor 0-2 would else be taken by the first file opened, a dictionary say.
  if (!KeepStandardDescriptorsOpen()) return 2;
  QApplication App(argc, argv);
  InitApplication();
  TLXMForm Form;
  StartMainWindow(Form, QApplication::arguments());
  return App.exec();
}
