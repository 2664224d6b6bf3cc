// What the lxm commands share: option scanning, error lines, opening dictionaries, output.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "Commands.h"
#include "lexmoor/Engine.h"

namespace lexmoor {

constexpr int kExitOk = 0;
constexpr int kExitUnknown = 1;
constexpr int kExitError = 2;

// A word longer than this cannot be in any dictionary; it counts as unknown unread.
inline constexpr size_t kLongestWord = 1024;

// Walks the arguments of one command: options (with or without a value) and operands.
class ArgScanner {
 public:
  explicit ArgScanner(const Args& args) : args_(args) {}
  // True when another argument is left; it is then in Current().
  bool Next();
  const std::string& Current() const { return args_[pos_]; }
  bool IsOption() const;
  // Takes the value of the current option ("--main X" or "--main=X"); false when missing.
  bool Value(std::string& value);

 private:
  const Args& args_;
  size_t pos_ = 0;
  bool started_ = false;
  bool operandsOnly_ = false;
};

// Writes "lxm: WHAT: REASON" on standard error; returns kExitError.
int Fail(const std::string& what, const std::string& reason);
// That line, for writing later.
std::string FailLine(const std::string& what, const std::string& reason);
// TEXT (UTF-8, or one byte a character) cut after 60 characters, "..." marking the cut:
// what a message echoes of a word or line that may be megabytes long.
std::string Abbreviated(std::string_view text);
// For an unknown option or a missing operand: the error and a pointer to --help.
int UsageError(const std::string& command, const std::string& reason);

// The dictionary file of a command that takes no options and the operands after it (rest null:
// the file alone, a further operand being a usage error). --help prints usage. False with the
// exit status set; needed is the usage error when no file is given.
bool FileOperands(const Args& args, const char* command, const char* usage, const char* needed,
                  std::string& path, Args* rest, int& status);

// An argument (UTF-8, or cp1252 when not valid UTF-8) in cp1252; false when a character is
// not in that code page.
bool ArgToCp1252(const std::string& arg, std::string& word);

// Why a dictionary file cannot be opened for reading ("cannot open: ..."), or empty when it
// can, whatever it holds.
std::string CannotReadReason(const std::string& path);
// Says that name is neither a dictionary file nor the name of one; false.
bool FailNoSuchDictionary(const std::string& name);
// Opens the main dictionary; false after writing the reason (for a missing file named
// without a folder, that no dictionary has the name).
bool OpenMainOrFail(CEngine* engine, const std::string& path);
// OpenMainOrFail for a command that checks words with it: a damaged dictionary is said on
// standard error, once, and used for what it still holds.
bool OpenMainToCheck(CEngine* engine, const std::string& path);
// Writes the engine's notices as "lxm: FILE: NOTICE" lines on standard error.
void SayNotices(const CEngine* engine);
// Opens a user dictionary, creating it first when it does not exist and create is set; one
// that cannot be written is opened for reading (adding to it then fails with the reason).
// The handle, or -1 after writing the reason. Notices of the opening are written.
int16_t OpenUserOrFail(CEngine* engine, const std::string& path, bool create);

// Ends the run when standard output cannot be written (a full disk, a reader gone): the
// reason on standard error, exit status 2. Nothing that follows could be delivered.
[[noreturn]] void OutputFailed(int error);
// Ends the run as OutputFailed does when standard output is a pipe whose reader has gone;
// cheap enough to call between pieces of work that would otherwise go on for nothing.
void EndIfReaderGone();
// Flushes everything written to standard output; exit status 2 with the reason when any of
// it could not be written, else status.
int FinishOutput(int status);

// What a piece of work would write, kept in order, for work done on another thread whose
// output must wait for the work before it.
struct Transcript {
  struct Part {
    bool Error;  // standard error, else standard output
    std::string Text;
  };
  std::vector<Part> Parts;
  void AddError(std::string text) { Parts.push_back({true, std::move(text)}); }
};

// Buffered standard output, written in large blocks; a failed write ends the run.
class Output {
 public:
  Output() = default;
  // Keeps each block in a transcript instead of writing it.
  explicit Output(Transcript* into) : into_(into) {}
  ~Output() { Flush(); }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  void Add(std::string_view text) {
    buffer_ += text;
    if (buffer_.size() >= kBlock) Flush();
  }
  // Cp1252 text written as UTF-8.
  void AddCp1252(std::string_view text);
  // A line on standard error, after what was written so far (kept in order by a transcript).
  void AddError(const std::string& line);
  void Flush();
  // Writes what a transcript kept, in its order; standard output through this buffer.
  void Play(const Transcript& said);

 private:
  static constexpr size_t kBlock = 1 << 16;
  std::string buffer_;
  Transcript* into_ = nullptr;
};

}  // namespace lexmoor
