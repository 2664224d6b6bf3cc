// The help window: our own help text, opened at a topic ("Main_Help", "Hlp_Config").
#pragma once

#include <QString>

class QWidget;

namespace lexmoor {

// Shows the help window owned by Owner (created on first use) at the topic's anchor. Owned by
// a modal dialog, it stays usable while that dialog runs.
void ShowHelp(QWidget* Owner, const QString& Topic);

// Registers the shell's resources (help text, icon); needed once before they are read.
void InitShellResources();

}  // namespace lexmoor
