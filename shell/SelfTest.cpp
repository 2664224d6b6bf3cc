/*
 * Runs one unattended check of the window's document and then closes the window, provided the
 * environment asks for it. Message texts go to standard output through the hook, while a repeating
 * timer answers the check's dialog; the check itself starts from a single shot.
 */
#include "SelfTest.h"

#include "Lxmmain.h"
#include "Orphck32.h"
#include "Sugdlg32.h"
#include "TextFileEditor.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace lexmoor {

namespace {

// Every word the check stops at is passed over for the rest of the run.
void AnswerEverything(TLXMForm* Form) {
  if (auto* Modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) Modal->reject();
  TSugDialog* Dialog = Form->ZizaSpell1->Dialog();
  if (Form->ZizaSpell1->Checking() && Dialog->isVisible() && Dialog->BtnIgnoreAll->isEnabled())
    Dialog->BtnIgnoreAll->click();
}

}  // namespace

void ScheduleSelfTest(TLXMForm* Form) {
  if (qEnvironmentVariable("LEXMOOR_SELFTEST") != QLatin1String("1")) return;
  Form->ZizaSpell1->MessageHook = [](QMessageBox::Icon, const QString&, const QString& Text) {
    std::printf("lexmoor: %s\n", qPrintable(Text));
  };
  auto* Answerer = new QTimer(Form);
  QObject::connect(Answerer, &QTimer::timeout, Form, [Form] { AnswerEverything(Form); });
  // The answering timer has to run before the check starts at 500 ms, because the check waits for
  // its dialog to be answered.
  Answerer->start(200);
  QTimer::singleShot(500, Form, [Form] {
    Form->BtnCheckClick();
    std::printf("lexmoor: checked %d paragraphs of %s\n", Form->Editor->ParagraphCount(),
                qPrintable(Form->Editor->FileName()));
    std::fflush(stdout);
    Form->close();
  });
}

}  // namespace lexmoor
