// The file dialogs' filter list and default extension, derived from the settings.
#pragma once

#include <QString>
#include <QStringList>

#include "Settings.h"  // DefaultExtKinds

namespace lexmoor {

// "Text Files|*.TXT|Documents|*.DOC|..." starting with the entry of Kind, then the others
// in the order 0, 1, 2, 3.
QString BuildFileFilter(int Kind, const QString& CustomExt);

// "txt", "doc", none, or the custom mask's text after its last "." (none without one).
QString DefaultExtension(int Kind, const QString& CustomExt);

// The "|"-separated filter as Qt name filters, "Text Files (*.TXT)": the dialog shows the type
// with its patterns, and Qt's own dialog matches them regardless of letter case.
QStringList QtNameFilters(const QString& Filter);

// The suffix handed to a dialog: a wildcard extension such as "*" would name a file "x.*".
QString DialogSuffix(const QString& DefaultExt);

}  // namespace lexmoor
