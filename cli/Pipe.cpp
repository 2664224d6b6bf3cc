#include "Pipe.h"

#include <istream>
#include <ostream>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "CliSupport.h"
#include "lexmoor/CharTables.h"
#include "lexmoor/Cp1252.h"
#include "lexmoor/Version.h"
#include "lexmoor/WordRule.h"

namespace lexmoor {

namespace {

// One input line as the protocol sees it: Windows-1252 text, one byte per character the client
// sent, so positions in it are the client's character offsets.
struct Line {
  std::string Text;
  bool Utf8 = false;
};

Line DecodeLine(std::string raw, PipeEncoding encoding) {
  if (!raw.empty() && raw.back() == '\r') raw.pop_back();
  bool utf8 =
      encoding == PipeEncoding::Utf8 || (encoding == PipeEncoding::Auto && IsValidUtf8(raw));
  if (utf8) return {Utf8ToCp1252(raw), true};
  return {std::move(raw), false};
}

// Calls visit(word, offset) for each word of text from position `from` on.
template <class Visit>
void ForEachWord(const std::string& text, size_t from, Visit visit) {
  for (WordSpan w = FindWord(text, from); w.Length > 0; w = FindWord(text, w.Offset + w.Length))
    visit(text.substr(w.Offset, w.Length), w.Offset);
}

std::string Encode(const std::string& text, bool utf8) {
  return utf8 ? Cp1252ToUtf8(text) : text;
}

std::string UpperCase(std::string word) {
  for (char& c : word) c = static_cast<char>(UpCaseChar(static_cast<unsigned char>(c)));
  return word;
}

std::string LowerCase(std::string word) {
  for (char& c : word) c = static_cast<char>(LowCaseChar(static_cast<unsigned char>(c)));
  return word;
}

// The engine can offer a word more than once (from several sections or passes); a client's
// menu should list it once.
std::vector<std::string> Distinct(std::vector<std::string> words) {
  std::unordered_set<std::string> seen;
  std::erase_if(words, [&](const std::string& w) { return !seen.insert(w).second; });
  return words;
}

// The word after a one-character command: up to the first blank.
std::string CommandWord(const std::string& text) {
  size_t start = text.find_first_not_of(" \t", 1);
  if (start == std::string::npos) return {};
  size_t end = text.find_first_of(" \t", start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

constexpr size_t kRememberedSuggestions = 1 << 16;

class Session {
 public:
  Session(std::ostream& out, PipeSpeller& speller, const PipeOptions& options)
      : out_(out), speller_(speller), options_(options) {}

  // False once the client can no longer be written to.
  bool Answer(std::string raw) {
    Line line = DecodeLine(std::move(raw), options_.Encoding);
    if (RunCommand(line)) return true;
    std::string answer = Check(line, line.Text.starts_with('^') ? 1 : 0);
    answer += '\n';
    out_.write(answer.data(), static_cast<std::streamsize>(answer.size()));
    out_.flush();
    return static_cast<bool>(out_);
  }

  bool Known(const std::string& word) {
    if (static_cast<int>(word.size()) <= options_.KnownUpToLength) return true;
    if (word.size() > kLongestWord) return false;
    return accepted_.contains(UpperCase(word)) || speller_.IsKnown(word);
  }

 private:
  // Line commands answer nothing; true when the line was one.
  bool RunCommand(const Line& line) {
    const std::string& t = line.Text;
    if (t.empty()) return false;
    switch (t[0]) {
      case '*':
        AddWord(CommandWord(t));
        return true;
      case '&':
        AddWord(LowerCase(CommandWord(t)));
        return true;
      case '@': {
        std::string word = CommandWord(t);
        if (!word.empty()) accepted_.insert(UpperCase(word));
        return true;
      }
      case '!':
        terse_ = true;
        return true;
      case '%':
        terse_ = false;
        return true;
      case '#':  // the user dictionary is written at every addition already
      case '+':
      case '-':
      case '~':
        return true;
      case '$':
        return t.starts_with("$$");
      default:
        return false;
    }
  }

  void AddWord(const std::string& word) {
    if (word.empty()) return;
    speller_.AddToUserDict(word);
    suggested_.clear();  // the new word may be a better suggestion
  }

  // A search reads much of the dictionaries, and garbage input repeats its short "words"
  // endlessly; earlier answers are kept, within bounds.
  const std::vector<std::string>& Suggestions(const std::string& word) {
    if (auto it = suggested_.find(word); it != suggested_.end()) return it->second;
    if (suggested_.size() >= kRememberedSuggestions) suggested_.clear();
    return suggested_[word] = Distinct(speller_.Suggest(word));
  }

  std::string Check(const Line& line, size_t from) {
    std::string answer;
    ForEachWord(line.Text, from, [&](const std::string& word, size_t offset) {
      if (Known(word)) {
        if (!terse_) answer += "*\n";
        return;
      }
      const std::vector<std::string>& suggestions = Suggestions(word);
      std::string where = Encode(word, line.Utf8) + ' ';
      if (suggestions.empty()) {
        answer += "# " + where + std::to_string(offset) + '\n';
        return;
      }
      answer +=
          "& " + where + std::to_string(suggestions.size()) + ' ' + std::to_string(offset) + ':';
      for (size_t i = 0; i < suggestions.size(); ++i)
        answer += (i == 0 ? " " : ", ") + Encode(suggestions[i], line.Utf8);
      answer += '\n';
    });
    return answer;
  }

  std::ostream& out_;
  PipeSpeller& speller_;
  PipeOptions options_;
  std::unordered_set<std::string> accepted_;  // in capitals
  std::unordered_map<std::string, std::vector<std::string>> suggested_;
  bool terse_ = false;
};

}  // namespace

std::string PipeBanner() {
  return "@(#) International Ispell Version 3.1.20 (but really Lexmoor " LEXMOOR_VERSION ")";
}

void ServePipe(std::istream& in, std::ostream& out, PipeSpeller& speller,
               const PipeOptions& options) {
  out << PipeBanner() << '\n' << std::flush;
  if (!out) return;
  Session session(out, speller, options);
  std::string raw;
  while (std::getline(in, raw))
    if (!session.Answer(std::move(raw))) return;
}

void ListUnknownWords(std::istream& in, std::ostream& out, PipeSpeller& speller,
                      const PipeOptions& options) {
  Session session(out, speller, options);
  std::string raw;
  while (std::getline(in, raw) && out) {
    Line line = DecodeLine(std::move(raw), options.Encoding);
    ForEachWord(line.Text, 0, [&](const std::string& word, size_t) {
      if (!session.Known(word)) out << Encode(word, line.Utf8) << '\n';
    });
  }
  out.flush();
}

}  // namespace lexmoor
