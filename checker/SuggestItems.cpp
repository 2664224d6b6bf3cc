#include "SuggestItems.h"

#include <QListWidget>

#include "Cp1252Text.h"

namespace lexmoor {

void SetSuggestItems(QListWidget* List, const StringList& Words) {
  QStringList items;
  items.reserve(Words.Count());
  for (const std::string& w : Words.Items()) items << FromCp1252(w);
  List->clear();
  List->addItems(items);
}

}  // namespace lexmoor
