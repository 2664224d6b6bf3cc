#include "FixMode.h"

#include <algorithm>

#include "lexmoor/CharTables.h"
#include "lexmoor/Cp1252.h"
#include "lexmoor/FileReplace.h"
#include "lexmoor/RegularFile.h"
#include "lexmoor/WordRule.h"

namespace lexmoor {

namespace {

// The dearest first choice still applied, and how far ahead of the second it must be; in
// hundredths of a plain typing error. 99.2 % of the corrections these allow on codespell's
// list are the listed ones.
constexpr int kMostFixCost = 100;
constexpr int kLeastLead = 60;

bool AllCapitals(const std::string& word) {
  return std::none_of(word.begin(), word.end(),
                      [](char c) { return IsLowerCase(static_cast<unsigned char>(c)); });
}

// An apostrophe after a word may close a quotation that opened on a line before: a correction
// that drops one could delete the quote.
bool KeepsApostrophes(const std::string& word, const std::string& replacement) {
  auto count = [](const std::string& s) {
    return std::count_if(s.begin(), s.end(), [](char c) { return IsApostrophe(c); });
  };
  return count(replacement) >= count(word);
}

// The byte offset of each fix, counting columns in characters as the check does.
bool Locate(const std::string& bytes, bool utf8, const std::vector<Fix>& fixes,
            std::vector<size_t>& offsets) {
  long line = 1, column = 1;
  size_t next = 0;
  for (size_t i = 0; i <= bytes.size() && next < fixes.size(); ++i) {
    bool starts =
        i == bytes.size() || !utf8 || (static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80;
    if (!starts) continue;
    while (next < fixes.size() && fixes[next].Line == line && fixes[next].Column == column)
      offsets.push_back(i), ++next;
    if (i == bytes.size()) break;
    if (bytes[i] == '\n')
      ++line, column = 1;
    else
      ++column;
  }
  return next == fixes.size();
}

bool Rewrite(const std::string& bytes, bool utf8, const std::vector<Fix>& fixes,
             std::string& result) {
  std::vector<size_t> offsets;
  if (!Locate(bytes, utf8, fixes, offsets)) return false;
  size_t done = 0;
  for (size_t k = 0; k < fixes.size(); ++k) {
    std::string word = utf8 ? Cp1252ToUtf8(fixes[k].Word) : fixes[k].Word;
    if (offsets[k] < done || bytes.compare(offsets[k], word.size(), word) != 0) return false;
    result.append(bytes, done, offsets[k] - done);
    result += utf8 ? Cp1252ToUtf8(fixes[k].Replacement) : fixes[k].Replacement;
    done = offsets[k] + word.size();
  }
  result.append(bytes, done);
  return true;
}

}  // namespace

bool IsClearLead(const BestLead& lead) {
  return lead.FirstCost >= 0 && lead.FirstCost <= kMostFixCost &&
         (lead.SecondCost < 0 || lead.SecondCost - lead.FirstCost >= kLeastLead);
}

void FixChooser::Choose(std::vector<Finding>& found, std::vector<Fix>& fixes) {
  std::vector<Finding> left;
  for (Finding& f : found) {
    if (f.InIdentifier) {  // a name in code is the code's to choose, however it is spelt
      left.push_back(std::move(f));
      continue;
    }
    auto [at, added] = decided_.try_emplace(f.Word);
    if (added && f.Length == f.Word.size() && !AllCapitals(f.Word)) {
      BestLead lead = SuggestBestLead(main_, f.Word);
      if (IsClearLead(lead) && KeepsApostrophes(f.Word, lead.First)) at->second = lead.First;
    }
    if (at->second.empty())
      left.push_back(std::move(f));
    else
      fixes.push_back({f.Line, f.Column, f.Word, at->second, f.At});
  }
  found = std::move(left);
}

bool ApplyFixes(const std::string& path, const std::vector<Fix>& fixes, std::string& error) {
  std::string bytes, result;
  if (!ReadRegularFile(path, bytes, error)) return false;
  if (!Rewrite(bytes, IsValidUtf8(bytes), fixes, result))
    return error = "not fixed: the file changed while it was checked", false;
  // The file a link points to is the one rewritten; the link stays.
  return ReplaceFile(path, result, error);
}

}  // namespace lexmoor
