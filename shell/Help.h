// The help window: our own help text, opened at a topic ("Main_Help", "Hlp_Config").
#pragma once

#include <QString>

class QWidget;

namespace lexmoor {

// Shows the help window at the topic's anchor, placed beside Asker (the window whose help was
// asked for) where a dialog kept on top does not cover it. The window is one of its own: it
// stays open when Asker closes and goes with Asker's main window.
void ShowHelp(QWidget* Asker, const QString& Topic);

// The help window while it is open; null otherwise.
QWidget* HelpWindow();

// Registers the shell's resources (help text, icon); needed once before they are read.
void InitShellResources();

}  // namespace lexmoor
