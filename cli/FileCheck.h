// Checks one document and collects the words that neither the dictionaries nor the accepted
// words hold. It writes nothing, so that many documents can be checked side by side and
// their reports printed in order.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "AcceptedWords.h"
#include "Columns.h"
#include "DocumentFormat.h"
#include "lexmoor/Cp1252.h"
#include "lexmoor/DocumentLookup.h"
#include "lexmoor/Engine.h"

namespace lexmoor {

// An unknown word where it stands: line and column count characters from 1; At tells the
// column in the file's bytes and on screen as well.
struct Finding {
  long Line = 0, Column = 0;
  ByteColumns At;
  std::string Word;   // cp1252, at most kLongestWord characters
  size_t Length = 0;  // the whole word's length in characters
  // UTF-8 as the document spells it, for a word with letters the code page lacks (which Word
  // holds as stand-ins); empty otherwise.
  std::string Foreign;
  // A part of an identifier (mergeProps, HashMap) rather than a whole word.
  bool InIdentifier = false;
};

// The word as a report shows it, in UTF-8.
std::string ShownWord(const Finding& f);
// The column a report shows, in UNIT.
long ShownColumn(const Finding& f, ColumnUnit unit);

enum class CheckResult { Checked, Binary, Failed };

// Given the findings so far, every thousand findings or so and after each stretch of a document
// is checked; it may take them (leaving the vector empty), so that a large document's findings
// need not all be held. Before the stretch has ended (stretchEnded false) it must not use the
// checker's dictionaries.
using ScannedFn = std::function<void(std::vector<Finding>& found, bool stretchEnded)>;

class TextInput;

class FileChecker {
 public:
  // Main holds the main dictionary, User the user dictionary; both outlive the checker.
  FileChecker(CEngine* main, CEngine* user) : words_(main, user) {}

  // Checks NAME ("-": standard input) read as HOW says (not Off); found holds what scanned (when
  // set) left. Binary: a NUL byte in the first block, nothing checked. Failed: the reason is in
  // error, after the findings of what could be read.
  CheckResult Check(const std::string& name, const ReadAs& how, const AcceptedWords& accepted,
                    std::vector<Finding>& found, std::string& error,
                    const ScannedFn* scanned = nullptr);
  // Checks a document already in memory, decoded for checking from UTF-8, read as FORMAT.
  void CheckBuffer(CheckText text, DocumentFormat format, const AcceptedWords& accepted,
                   std::vector<Finding>& found);

 private:
  CheckResult CheckTextInBlocks(TextInput& input, std::string_view first,
                                const AcceptedWords& accepted, std::vector<Finding>& found,
                                std::string& error, const ScannedFn* scanned);
  void CheckWhole(std::string& text, const std::vector<ForeignLetter>& foreign, bool utf8,
                  DocumentFormat format, const AcceptedWords& accepted, std::vector<Finding>& found,
                  const ScannedFn* scanned);

  DocumentLookup words_;
};

}  // namespace lexmoor
