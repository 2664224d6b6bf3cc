/*
 * Tells whether a text's words are known, asking the remembered main-dictionary answers first and
 * the user dictionaries only for the rest. The first such word of a stretch refreshes the user
 * headers and opens a request scope, which later words share until EndStretch or Forget.
 */
#include "lexmoor/DocumentLookup.h"

#include <optional>
#include <string>

#include "dictionary/KnownWords.h"
#include "lexmoor/Dictionary.h"
#include "user/UserSnapshot.h"

namespace lexmoor {

struct DocumentLookup::State {
  State(CEngine* main, CEngine* user) : Main(main), User(user) {}
  KnownWords Main;
  CEngine* User;
  std::optional<RequestScope> Reading;  // open while a stretch reads the user dictionaries
  std::string Word;
};

DocumentLookup::DocumentLookup(CEngine* Main, CEngine* User)
    : state_(std::make_unique<State>(Main, User)) {}

DocumentLookup::~DocumentLookup() = default;

bool DocumentLookup::Known(std::string_view Word) {
  State& s = *state_;
  if (s.Main.Known(Word)) return true;
  if (!s.Reading) {
    RefreshHeaders(s.User);
    s.Reading.emplace(s.User);
  }
  // Kept in the state so that its buffer can be reused from word to word.
  s.Word.assign(Word);
  return LookupWord(s.User, s.Word);
}

void DocumentLookup::EndStretch() {
  state_->Reading.reset();
}

void DocumentLookup::Forget() {
  EndStretch();
  state_->Main.Forget();
}

}  // namespace lexmoor
