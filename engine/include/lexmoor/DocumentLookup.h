// The answers for the words of a document, as a check asks for them one after another.
#pragma once

#include <memory>
#include <string_view>

#include "lexmoor/Engine.h"

namespace lexmoor {

// The main dictionary never changes while open, so its answers are remembered until Forget;
// user dictionaries, which another process may extend, are read once per stretch of text, so
// a word added elsewhere is known from the next stretch on.
class DocumentLookup {
 public:
  // Main holds the main dictionary, User the user dictionaries; they may be one engine. Both
  // must outlive the lookup.
  DocumentLookup(CEngine* Main, CEngine* User);
  ~DocumentLookup();
  DocumentLookup(const DocumentLookup&) = delete;
  DocumentLookup& operator=(const DocumentLookup&) = delete;

  // LookupWord's answer over both engines.
  bool Known(std::string_view Word);
  // Ends the stretch: the next Known reads the user dictionaries' headers again. Call it
  // before the engines may be used by anything else.
  void EndStretch();
  // For when the main dictionary closes.
  void Forget();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace lexmoor
