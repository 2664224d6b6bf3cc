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

void ShowUnspellableNote(QListWidget* List) {
  List->clear();
  auto* note = new QListWidgetItem(
      QStringLiteral("(no suggestions: the word has a letter the dictionary cannot hold)"), List);
  note->setFlags(Qt::NoItemFlags);
}

}  // namespace lexmoor
