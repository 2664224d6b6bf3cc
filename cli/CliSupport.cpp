#include "CliSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "lexmoor/Cp1252.h"
#include "lexmoor/DictCheck.h"
#include "lexmoor/Dictionary.h"
#include "lexmoor/RegularFile.h"
#include "lexmoor/UserDict.h"

namespace lexmoor {

std::string CannotReadReason(const std::string& path) {
  std::string reason;
  int fd = OpenRegularFile(path, O_RDONLY, reason);
  if (fd >= 0) close(fd);
  return reason;
}

bool ArgScanner::Next() {
  if (started_) ++pos_;
  started_ = true;
  if (pos_ < args_.size() && !operandsOnly_ && args_[pos_] == "--") {
    operandsOnly_ = true;
    ++pos_;
  }
  return pos_ < args_.size();
}

bool ArgScanner::IsOption() const {
  const std::string& a = args_[pos_];
  return !operandsOnly_ && a.size() > 1 && a[0] == '-';
}

bool ArgScanner::Value(std::string& value) {
  const std::string& a = args_[pos_];
  if (size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
    value = a.substr(eq + 1);
    return true;
  }
  if (pos_ + 1 >= args_.size()) return false;
  value = args_[++pos_];
  return true;
}

std::string FailLine(const std::string& what, const std::string& reason) {
  return "lxm: " + what + ": " + reason + "\n";
}

int Fail(const std::string& what, const std::string& reason) {
  std::string line = FailLine(what, reason);
  std::fflush(stdout);
  std::fputs(line.c_str(), stderr);
  return kExitError;
}

std::string Abbreviated(std::string_view text) {
  constexpr size_t kShown = 60;
  size_t characters = 0, end = 0;
  auto continues = [&](size_t at) { return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80; };
  // Bytes counted too, so that text that is no UTF-8 is cut all the same.
  for (; end < text.size() && end < 4 * kShown; ++end) {
    if (continues(end)) continue;
    if (++characters > kShown) break;
  }
  if (end == text.size()) return std::string(text);
  return std::string(text.substr(0, end)) + "...";
}

int UsageError(const std::string& command, const std::string& reason) {
  std::string line = "lxm " + command + ": " + reason + " (see lxm " + command + " --help)\n";
  std::fputs(line.c_str(), stderr);
  return kExitError;
}

bool FileOperands(const Args& args, const char* command, const char* usage, const char* needed,
                  std::string& path, Args* rest, int& status) {
  ArgScanner scan(args);
  while (scan.Next()) {
    const std::string& a = scan.Current();
    if (a == "--help" || a == "-h") {
      std::fputs(usage, stdout);
      status = kExitOk;
      return false;
    }
    if (scan.IsOption() || (!path.empty() && !rest)) {
      status = UsageError(command, scan.IsOption() ? "unknown option " + a : "too many files");
      return false;
    }
    if (path.empty())
      path = a;
    else
      rest->push_back(a);
  }
  if (path.empty()) status = UsageError(command, needed);
  return !path.empty();
}

bool ArgToCp1252(const std::string& arg, std::string& word) {
  if (!IsValidUtf8(arg)) {
    word = arg;
    return true;
  }
  // A byte that is not one of the arguments' own tells a missing character apart.
  word = Utf8ToCp1252(arg, '\0');
  return word.find('\0') == std::string::npos;
}

bool FailNoSuchDictionary(const std::string& name) {
  Fail(name, "no such dictionary: neither a file nor a dictionary name (see lxm dict list)");
  return false;
}

bool OpenMainOrFail(CEngine* engine, const std::string& path) {
  if (OpenMainDict(engine, path)) return true;
  struct stat st;
  if (path.find('/') == std::string::npos && lstat(path.c_str(), &st) != 0 && errno == ENOENT)
    return FailNoSuchDictionary(path);
  std::string reason = CannotReadReason(path);
  Fail(path, reason.empty() ? "not a main dictionary" : reason);
  return false;
}

bool OpenMainToCheck(CEngine* engine, const std::string& path) {
  if (!OpenMainOrFail(engine, path)) return false;
  CDictDamage damage = CheckMainDict(engine);
  if (damage.What != CDictDamage::Kind::None)
    Fail(path, DamageMessage(damage) + " (the words it lost count as unknown)");
  return true;
}

void SayNotices(const CEngine* engine) {
  for (const CError& notice : engine->Notices) Fail(notice.FileName, notice.Message);
}

int16_t OpenUserOrFail(CEngine* engine, const std::string& path, bool create) {
  int16_t handle = OpenUserDict(engine, path);
  SayNotices(engine);
  if (handle >= 0) return handle;
  std::string opening = engine->LastError.Message;
  struct stat st;
  bool exists = lstat(path.c_str(), &st) == 0;
  if (!exists && create) {
    StringList none;
    handle = CreateUserDict(engine, path, none);
    if (handle >= 0) return handle;
    Fail(path, engine->LastError.Message);
    return -1;
  }
  if (!exists) {
    Fail(path, "cannot open: no such file");
    return -1;
  }
  // A file that can only be read is opened for reading: only that failing is a reason.
  std::string reason = CannotReadReason(path);
  Fail(path, reason.empty() ? opening : reason);
  return -1;
}

void Output::AddCp1252(std::string_view text) {
  bool ascii = true;
  for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii)
    Add(text);
  else
    Add(Cp1252ToUtf8(text));
}

void OutputFailed(int error) {
  std::string line =
      std::string("lxm: cannot write the output: ") + std::strerror(error ? error : EIO) + "\n";
  std::fputs(line.c_str(), stderr);
  // Quick exit: flushing at exit would only fail again.
  std::_Exit(kExitError);
}

void EndIfReaderGone() {
  pollfd p{STDOUT_FILENO, POLLOUT, 0};
  // A pipe whose reader has closed reports POLLERR to its writer.
  if (poll(&p, 1, 0) == 1 && (p.revents & (POLLERR | POLLHUP))) OutputFailed(EPIPE);
}

int FinishOutput(int status) {
  errno = 0;
  std::cout.flush();
  if (!std::cout) OutputFailed(errno);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) OutputFailed(errno);
  return status;
}

void Output::Flush() {
  if (buffer_.empty()) return;
  if (into_) {
    into_->Parts.push_back({false, std::move(buffer_)});
    buffer_.clear();
    return;
  }
  errno = 0;
  if (std::fwrite(buffer_.data(), 1, buffer_.size(), stdout) != buffer_.size() ||
      std::fflush(stdout) != 0)
    OutputFailed(errno);
  buffer_.clear();
}

void Output::AddError(const std::string& line) {
  Flush();
  if (into_) return into_->AddError(line);
  std::fflush(stdout);
  std::fputs(line.c_str(), stderr);
}

void Output::Play(const Transcript& said) {
  for (const Transcript::Part& part : said.Parts) {
    if (part.Error)
      AddError(part.Text);
    else
      Add(part.Text);
  }
  Flush();
}

}  // namespace lexmoor
