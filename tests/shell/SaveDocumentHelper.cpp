// Saves a document as the window does (backup on): save_document_helper DOCUMENT TEXTFILE.
// The kill test runs it and kills it at random moments.
#include <QFile>

#include <cstdio>
#include <exception>

#include "DocumentFile.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  QFile Text(QString::fromLocal8Bit(argv[2]));
  if (!Text.open(QIODevice::ReadOnly)) return 2;
  try {
    lexmoor::WriteDocumentFile(QString::fromLocal8Bit(argv[1]), Text.readAll(), true);
  } catch (const std::exception& E) {
    std::fprintf(stderr, "%s\n", E.what());
    return 1;
  }
  return 0;
}
