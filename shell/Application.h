// The start of a run, shared by the program and its end-to-end test.
#pragma once

#include <QStringList>

namespace lexmoor {

class TLXMForm;

// Names the application and registers its resources and icon; once, after QApplication exists.
void InitApplication();

// Shows the main window and opens the document named by the first argument after the
// program's name, if there is one.
void StartMainWindow(TLXMForm& Form, const QStringList& Arguments);

}  // namespace lexmoor
