/*
 * Shifts a check's stored positions as the document reports each edit, and flags the edits the
 * check did not make itself.
 */
#include "CheckPositions.h"

#include <QTextDocument>

namespace lexmoor {

namespace {

enum class Gravity { StaysBefore, MovesAfter };

// Where Point goes when Removed characters at Position give way to Added ones.
int MovedPoint(int Point, int Position, int Removed, int Added, Gravity G) {
  if (Point < Position) return Point;
  // An insertion exactly at Point fails this test, so gravity decides: with both at 5 and Added 3,
  // the result is 5 or 8.
  if (Point >= Position + Removed && (Point > Position || Removed > 0))
    return Point + Added - Removed;
  return G == Gravity::StaysBefore ? Position : Position + Added;
}

}  // namespace

TCheckPositions::TCheckPositions(QTextDocument* Document) {
  connect(Document, &QTextDocument::contentsChange, this, &TCheckPositions::Follow);
}

void TCheckPositions::Follow(int Position, int Removed, int Added) {
  if (!Own_) {
    Moved = true;
    ++Edits;
    // Must run before the points move below, since Position and Removed refer to the old text.
    if (Position <= WordEnd && Position + Removed >= WordStart) WordTouched = true;
  }
  WordStart = MovedPoint(WordStart, Position, Removed, Added, Gravity::StaysBefore);
  WordEnd = MovedPoint(WordEnd, Position, Removed, Added, Gravity::MovesAfter);
  End = MovedPoint(End, Position, Removed, Added, Gravity::MovesAfter);
}

}  // namespace lexmoor
