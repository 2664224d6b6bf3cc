#include "TextInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "lexmoor/Cp1252.h"

namespace lexmoor {

namespace {

constexpr size_t kBlock = 1 << 20;

// Length of the end of bytes that is the start of a UTF-8 sequence cut by the block end.
size_t CutSequence(const std::string& bytes) {
  size_t n = bytes.size();
  for (size_t back = 1; back <= 3 && back <= n; ++back) {
    auto c = static_cast<unsigned char>(bytes[n - back]);
    if ((c & 0xC0) == 0x80) continue;  // continuation byte: look further back
    size_t len = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    return len > back ? back : 0;
  }
  return 0;
}

ssize_t ReadSome(int fd, char* buffer, size_t count) {
  for (;;) {
    ssize_t n = read(fd, buffer, count);
    if (n >= 0 || errno != EINTR) return n;
  }
}

}  // namespace

TextInput::~TextInput() {
  if (ownFd_) close(fd_);
}

bool TextInput::Open(const std::string& path, std::string& error) {
  if (path == "-") {
    fd_ = 0;
  } else {
    fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
      error = std::string("cannot open: ") + std::strerror(errno);
      return false;
    }
    ownFd_ = true;
  }
  struct stat st;
  if (fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
    error = "cannot read: is a directory";
    return false;
  }
  if (fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) && lseek(fd_, 0, SEEK_CUR) == 0) {
    utf8_ = ScanIsUtf8();
    if (!error_.empty()) {
      error = error_;
      return false;
    }
    decided_ = true;
    if (lseek(fd_, 0, SEEK_SET) != 0) {
      error = std::string("cannot read: ") + std::strerror(errno);
      return false;
    }
  }
  return true;
}

// One pass over a regular file, keeping only a few bytes between blocks.
bool TextInput::ScanIsUtf8() {
  std::string bytes;
  std::string buffer(kBlock, '\0');
  for (;;) {
    ssize_t n = ReadSome(fd_, buffer.data(), buffer.size());
    if (n < 0) {
      error_ = std::string("cannot read: ") + std::strerror(errno);
      return false;
    }
    if (n == 0) return bytes.empty();  // a sequence cut by the end of the file is no UTF-8
    bytes.append(buffer.data(), static_cast<size_t>(n));
    size_t cut = CutSequence(bytes);
    if (!IsValidUtf8(std::string_view(bytes).substr(0, bytes.size() - cut))) return false;
    bytes.erase(0, bytes.size() - cut);
  }
}

bool TextInput::Fill() {
  size_t have = raw_.size();
  raw_.resize(have + kBlock);
  ssize_t n = ReadSome(fd_, raw_.data() + have, kBlock);
  if (n < 0) error_ = std::string("cannot read: ") + std::strerror(errno);
  raw_.resize(have + static_cast<size_t>(n > 0 ? n : 0));
  return n > 0;
}

bool TextInput::Next(std::string& block) {
  bool more = Fill();
  if (raw_.empty()) return false;
  size_t cut = (utf8_ && more) ? CutSequence(raw_) : 0;
  std::string_view part = std::string_view(raw_).substr(0, raw_.size() - cut);
  if (utf8_ && !decided_ && !IsValidUtf8(part)) utf8_ = false, cut = 0, part = raw_;
  // Whole lines, so that a word and the letters it holds lie in one block.
  if (size_t end = part.rfind('\n'); more && end != std::string_view::npos) {
    cut = raw_.size() - (end + 1);
    part = part.substr(0, end + 1);
  }
  charsBefore_ += decoded_.Text.size();
  if (utf8_) {
    // A character the code page lacks becomes a non-letter, a letter it lacks kForeignLetter.
    Utf8ToCheckText(part, decoded_, '?', charsBefore_);
  } else {
    decoded_.Text.assign(part);
    decoded_.Foreign.clear();
  }
  block = decoded_.Text;
  raw_.erase(0, raw_.size() - cut);
  return true;
}

}  // namespace lexmoor
