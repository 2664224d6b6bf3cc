// The application as it starts for a person, with a scripted user: opens the document named on
// its command line, checks it, passes over every word the check stops at, prints what every
// message box says, and closes the window. Run by EndToEnd.cmake on a virtual display.
#include "Application.h"
#include "Lxmmain.h"
#include "Orphck32.h"
#include "Sugdlg32.h"
#include "TextFileEditor.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

using namespace lexmoor;

namespace {

// Prints each message box instead of showing it and dismisses it, as Escape would.
class PrintingPrompter final : public TPrompter {
 public:
  QMessageBox::StandardButton Ask(QMessageBox::Icon, const QString&, const QString& Text,
                                  QMessageBox::StandardButtons Buttons, QWidget*) override {
    std::printf("lexmoor: %s\n", qPrintable(Text));
    std::fflush(stdout);
    return Buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::Ok;
  }
};

// Every word the check stops at is passed over for the rest of the run.
void IgnoreAll(TLXMForm& Form) {
  TSugDialog* Dialog = Form.ZizaSpell1->Dialog();
  if (Form.ZizaSpell1->Checking() && Dialog->isVisible() && Dialog->BtnIgnoreAll->isEnabled())
    Dialog->BtnIgnoreAll->click();
}

void CheckAndClose(TLXMForm& Form) {
  Form.BtnCheckClick();
  std::printf("lexmoor: checked %d paragraphs of %s\n", Form.Editor->ParagraphCount(),
              qPrintable(Form.Editor->FileName()));
  std::fflush(stdout);
  Form.close();
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication App(argc, argv);
  InitApplication();
  PrintingPrompter Prompter;
  TLXMForm Form(QString(), Prompter);
  StartMainWindow(Form, QApplication::arguments());
  QTimer Answerer;
  QObject::connect(&Answerer, &QTimer::timeout, [&Form] { IgnoreAll(Form); });
  Answerer.start(200);
  QTimer::singleShot(500, &Form, [&Form] { CheckAndClose(Form); });
  return App.exec();
}
