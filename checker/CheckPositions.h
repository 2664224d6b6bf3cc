// Where a check stands in the document, kept right through edits made while it waits.
#pragma once

#include <QObject>

class QTextDocument;

namespace lexmoor {

// Points are document positions (as QTextCursor counts them). Text inserted exactly at the
// word's start is read with the word, so that point stays put; the others move past it.
class TCheckPositions : public QObject {
 public:
  // Follows Document's edits while both exist.
  explicit TCheckPositions(QTextDocument* Document);

  int WordStart = 0;
  int WordEnd = 0;  // just after the word
  int End = 0;      // of the range checked

  // Edits other than the check's own since the flags were last cleared: any at all, and one
  // that reached into the word or touched its ends.
  bool Moved = false;
  bool WordTouched = false;
  int Edits = 0;  // other than the check's own, ever

  // While one lives, edits move the points but raise no flag: the check made them itself.
  class OwnEdit {
   public:
    explicit OwnEdit(TCheckPositions& Positions) : P_(Positions) { P_.Own_ = true; }
    ~OwnEdit() { P_.Own_ = false; }
    OwnEdit(const OwnEdit&) = delete;
    OwnEdit& operator=(const OwnEdit&) = delete;

   private:
    TCheckPositions& P_;
  };

  void Follow(int Position, int Removed, int Added);

 private:
  bool Own_ = false;
};

}  // namespace lexmoor
