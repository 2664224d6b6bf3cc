// The ispell pipe protocol that editors use to drive a spelling checker over a pipe, and the
// plain listing of unknown words (-l). Dictionary access goes through PipeSpeller.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace lexmoor {

// What the protocol needs from the dictionaries. Words are Windows-1252 text.
class PipeSpeller {
 public:
  virtual ~PipeSpeller() = default;
  virtual bool IsKnown(const std::string& word) = 0;
  // Best first.
  virtual std::vector<std::string> Suggest(const std::string& word) = 0;
  virtual void AddToUserDict(const std::string& word) = 0;
  // Tells the user why something the client sent was not taken: a word (UTF-8 or as the
  // client sent it) not added, a line not checked.
  virtual void Refuse(const std::string& what, const std::string& reason) = 0;
};

// Auto keeps one encoding for the whole run, decided by the first line with a byte beyond
// ASCII: UTF-8 when that line is valid UTF-8, else Windows-1252. Before that line, answers
// hold only ASCII.
enum class PipeEncoding { Auto, Utf8, Cp1252 };

struct PipeOptions {
  PipeEncoding Encoding = PipeEncoding::Auto;
  // Words of at most this many characters count as known (ispell's -W); 0: no such rule.
  int KnownUpToLength = 0;
  // Lines are TeX from the start (ispell's -t); the + and - commands switch later.
  bool Tex = false;
};

// "@(#) International Ispell Version 3.1.20 (but really Lexmoor VERSION)".
std::string PipeBanner();

// Lines longer than this are not checked (a line of the input that says so goes to Refuse, and
// the answer is empty), so that memory stays bounded whatever the input.
inline constexpr size_t kLongestPipeLine = size_t{16} << 20;

// Writes the banner, then answers every line of input, flushing after each answer. Returns
// at the end of input, or as soon as a write fails (the client went away).
void ServePipe(std::istream& in, std::ostream& out, PipeSpeller& speller,
               const PipeOptions& options);

// Writes every unknown word of the input on a line of its own, in the run's encoding.
void ListUnknownWords(std::istream& in, std::ostream& out, PipeSpeller& speller,
                      const PipeOptions& options);

}  // namespace lexmoor
