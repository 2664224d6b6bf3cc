#include "Pipe.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "CliSupport.h"
#include "TexMarkup.h"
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
  std::vector<ForeignLetter> Foreign;
};

bool IsAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Calls visit(word, offset, known) for each word of text from position `from` on, checked by
// the word rule with known.
template <class Known, class Visit>
void ForEachWord(const std::string& text, size_t from, Known known, Visit visit) {
  QuoteTracker quotes;
  for (WordSpan w = FindWord(text, from); w.Length > 0; w = FindWord(text, w.Offset + w.Length)) {
    quotes.WordStartsAt(text, w.Offset);
    WordVerdict verdict =
        CheckWord(std::string_view(text).substr(w.Offset, w.Length), w.Trailing, quotes, known);
    visit(text.substr(w.Offset, verdict.Length), w.Offset, verdict.Known);
  }
}

// The one encoding of a run: fixed by an option, else by the first line with a byte beyond
// ASCII (UTF-8 when that line is valid UTF-8). Until then the client has shown no encoding,
// and answers hold nothing beyond ASCII, which reads the same in all of them.
class RunEncoding {
 public:
  explicit RunEncoding(PipeEncoding fixed) : encoding_(fixed) {}

  Line Decode(std::string raw) {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (encoding_ == PipeEncoding::Auto && !IsAscii(raw))
      encoding_ = IsValidUtf8(raw) ? PipeEncoding::Utf8 : PipeEncoding::Cp1252;
    Line line;
    if (encoding_ == PipeEncoding::Utf8) {
      CheckText decoded;
      Utf8ToCheckText(raw, decoded);
      line.Text = std::move(decoded.Text);
      line.Foreign = std::move(decoded.Foreign);
    } else {
      line.Text = std::move(raw);
    }
    return line;
  }

  // A word of the line, at offset `at`, as the client wrote it.
  std::string Echo(const Line& line, const std::string& word, size_t at) const {
    return encoding_ == PipeEncoding::Utf8 ? CheckTextToUtf8(word, at, line.Foreign) : word;
  }
  // False for a word the client's encoding is not known to hold.
  bool CanSay(const std::string& word) const {
    return encoding_ != PipeEncoding::Auto || IsAscii(word);
  }
  std::string Say(const std::string& word) const {
    return encoding_ == PipeEncoding::Utf8 ? Cp1252ToUtf8(word) : word;
  }

 private:
  PipeEncoding encoding_;
};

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

// The word after a one-character command: up to the first blank; at is where it starts.
std::string CommandWord(const std::string& text, size_t& at) {
  size_t start = text.find_first_not_of(" \t", 1);
  if (start == std::string::npos) return {};
  size_t end = text.find_first_of(" \t", start);
  at = start;
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

constexpr size_t kRememberedSuggestions = 1 << 16;

// One line of input without its end, or as much of it as kLongestPipeLine allows; false at
// the end of input.
struct InputLine {
  std::string Text;
  bool Cut = false;  // longer than kLongestPipeLine: the rest was read and dropped
};

bool ReadLine(std::istream& in, InputLine& line) {
  line.Text.clear();
  line.Cut = false;
  char buffer[1 << 16];
  bool any = false;
  for (;;) {
    in.get(buffer, sizeof buffer, '\n');
    auto n = static_cast<size_t>(in.gcount());
    if (n > 0) any = true;
    if (line.Text.size() + n <= kLongestPipeLine)
      line.Text.append(buffer, n);
    else
      line.Cut = true;
    if (in.bad()) return any;
    if (n == 0 && in.fail() && !in.eof()) in.clear();  // the line end comes next
    int next = in.peek();
    if (next == '\n') {
      in.ignore();
      return true;
    }
    if (next == std::char_traits<char>::eof()) return any;
  }
}

std::string NameOfLine(size_t number) {
  return "line " + std::to_string(number);
}
const std::string kNotChecked =
    "longer than " + std::to_string(kLongestPipeLine >> 20) + " MiB; not checked";

class Session {
 public:
  Session(std::ostream& out, PipeSpeller& speller, const PipeOptions& options)
      : out_(out),
        speller_(speller),
        options_(options),
        encoding_(options.Encoding),
        tex_(options.Tex) {}

  // False once the client can no longer be written to. A line cut short still runs its
  // command (what it adds is too long to be stored anyway); other text is not checked.
  bool Answer(InputLine raw) {
    ++lineNumber_;
    Line line = encoding_.Decode(std::move(raw.Text));
    if (RunCommand(line)) return true;
    if (raw.Cut) {
      speller_.Refuse(NameOfLine(lineNumber_), kNotChecked);
    } else {
      size_t from = line.Text.starts_with('^') ? 1 : 0;
      if (tex_) texMarkup_.Hide(line.Text, from);
      Check(line, from);
    }
    out_ << '\n';
    out_.flush();
    return static_cast<bool>(out_);
  }

  KnownFn Knower() {
    return [this](std::string_view spelling) { return Known(spelling); };
  }

  // Writes the unknown words of a line, one a line.
  void List(InputLine raw) {
    ++lineNumber_;
    if (raw.Cut) return speller_.Refuse(NameOfLine(lineNumber_), kNotChecked);
    Line line = encoding_.Decode(std::move(raw.Text));
    if (tex_) texMarkup_.Hide(line.Text);
    ForEachWord(line.Text, 0, Knower(), [&](const std::string& word, size_t offset, bool known) {
      if (!known) out_ << encoding_.Echo(line, word, offset) << '\n';
    });
  }

  // A spelling of the dictionaries (the word rule asks about those only).
  bool Known(std::string_view spelling) {
    if (static_cast<int>(spelling.size()) <= options_.KnownUpToLength) return true;
    if (spelling.size() > kLongestWord) return false;
    std::string word(spelling);
    return accepted_.contains(UpCaseWord(word)) || speller_.IsKnown(word);
  }

 private:
  // Line commands answer nothing; true when the line was one.
  bool RunCommand(const Line& line) {
    const std::string& t = line.Text;
    if (t.empty()) return false;
    size_t at = 0;
    switch (t[0]) {
      case '*':
      case '&': {
        std::string word = CommandWord(t, at);
        std::string spelling = DictionarySpelling(word);
        AddWord(t[0] == '&' ? LowerCase(spelling) : spelling, encoding_.Echo(line, word, at));
        return true;
      }
      case '@': {
        std::string word = CommandWord(t, at);
        // A longer word is never known, and must not pile up.
        if (!word.empty() && word.size() <= kLongestWord)
          accepted_.insert(UpCaseWord(DictionarySpelling(word)));
        return true;
      }
      case '!':
        terse_ = true;
        return true;
      case '%':
        terse_ = false;
        return true;
      case '+':  // TeX mode; what the TeX text left open starts afresh
      case '-':
        tex_ = t[0] == '+';
        texMarkup_.Reset();
        return true;
      case '#':  // the user dictionary is written at every addition already
      case '~':
        return true;
      case '$':
        return t.starts_with("$$");
      default:
        return false;
    }
  }

  void AddWord(const std::string& word, const std::string& asSent) {
    if (word.empty()) return;
    if (HasForeignLetter(word)) {
      speller_.Refuse(asSent, "has a letter the dictionaries cannot hold; not added");
      return;
    }
    speller_.AddToUserDict(word);
    suggested_.clear();  // the new word may be a better suggestion
  }

  // A search reads much of the dictionaries, and garbage input repeats its short "words"
  // endlessly; earlier answers are kept, within bounds.
  const std::vector<std::string>& Suggestions(const std::string& word) {
    if (auto it = suggested_.find(word); it != suggested_.end()) return it->second;
    // The search cannot spell a letter beyond the code page: it would offer nonsense.
    if (HasForeignLetter(word)) return suggested_[word];
    if (suggested_.size() >= kRememberedSuggestions) suggested_.clear();
    return suggested_[word] = Distinct(speller_.Suggest(word));
  }

  // Writes the answer for each word as it goes: a long line's answers are never held whole.
  void Check(const Line& line, size_t from) {
    std::string answer;
    ForEachWord(line.Text, from, Knower(), [&](const std::string& word, size_t offset, bool known) {
      if (known) {
        if (!terse_) out_ << "*\n";
        return;
      }
      std::vector<std::string> said;
      for (const std::string& s : Suggestions(word))
        if (encoding_.CanSay(s)) said.push_back(encoding_.Say(s));
      answer = said.empty() ? "# " : "& ";
      answer += encoding_.Echo(line, word, offset);
      answer += ' ';
      if (!said.empty()) answer += std::to_string(said.size()) + ' ';
      answer += std::to_string(offset);
      if (!said.empty()) answer += ':';
      for (size_t i = 0; i < said.size(); ++i) answer += (i == 0 ? " " : ", ") + said[i];
      answer += '\n';
      out_.write(answer.data(), static_cast<std::streamsize>(answer.size()));
    });
  }

  std::ostream& out_;
  PipeSpeller& speller_;
  PipeOptions options_;
  RunEncoding encoding_;
  std::unordered_set<std::string> accepted_;  // in capitals
  std::unordered_map<std::string, std::vector<std::string>> suggested_;
  bool terse_ = false;
  bool tex_;
  size_t lineNumber_ = 0;
  TexMarkup texMarkup_;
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
  InputLine raw;
  while (ReadLine(in, raw))
    if (!session.Answer(std::move(raw))) return;
}

void ListUnknownWords(std::istream& in, std::ostream& out, PipeSpeller& speller,
                      const PipeOptions& options) {
  Session session(out, speller, options);
  InputLine raw;
  while (ReadLine(in, raw) && out) session.List(std::move(raw));
  out.flush();
}

}  // namespace lexmoor
