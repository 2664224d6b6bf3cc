#include "TextInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "lexmoor/Cp1252.h"

namespace lexmoor {

namespace {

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

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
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

bool TextInput::Open(const std::string& path, std::string& error, bool spool) {
  if (path == "-") {
    fd_ = 0;
    if (spool && !SpoolStdin()) {
      error = error_;
      return false;
    }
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
    // Room for the whole file and the end seen, so that most files are read once.
    chunkSize_ = std::clamp(static_cast<size_t>(st.st_size) + 1, size_t{4096}, kBlock);
    utf8_ = ReadWhole() ? IsValidUtf8(raw_) : ScanIsUtf8();
    if (!error_.empty()) {
      error = error_;
      return false;
    }
    decided_ = true;
    if (!whole_ && lseek(fd_, 0, SEEK_SET) != 0) {
      error = std::string("cannot read: ") + std::strerror(errno);
      return false;
    }
  }
  return true;
}

// Reads standard input ahead up to kSpoolAbove; beyond it, moves all of it to a temporary file
// that then stands for it.
bool TextInput::SpoolStdin() {
  struct stat st;
  if (fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) return true;  // a file already
  held_.reserve(kSpoolAbove + chunkSize_);  // untouched pages cost a short input nothing
  for (ssize_t n; held_.size() <= kSpoolAbove;) {
    if ((n = ReadChunk()) < 0) return false;
    if (n == 0) return ended_ = true;
    held_.append(chunk_.get(), static_cast<size_t>(n));
  }
  return CopyToTemporaryFile();
}

bool TextInput::CopyToTemporaryFile() {
  const char* dir = std::getenv("TMPDIR");
  if (!dir || !*dir) dir = "/tmp";
  int tmp = open(dir, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  auto fail = [&](const char* what) {
    error_ = std::string(what) + std::strerror(errno);
    if (tmp >= 0) close(tmp);
    return false;
  };
  // Without a temporary file the input is read on as it comes, only not twice.
  if (tmp < 0) return true;
  constexpr const char* kCannot = "cannot spool standard input to a temporary file: ";
  if (!WriteAll(tmp, held_)) return fail(kCannot);
  held_ = std::string();
  for (ssize_t n; (n = ReadChunk()) != 0;) {
    if (n < 0) return fail("cannot read: ");
    if (!WriteAll(tmp, std::string_view(chunk_.get(), static_cast<size_t>(n))))
      return fail(kCannot);
  }
  if (lseek(tmp, 0, SEEK_SET) != 0) return fail("cannot read: ");
  fd_ = tmp;
  ownFd_ = true;
  return true;
}

ssize_t TextInput::ReadChunk() {
  if (!chunk_) chunk_ = std::make_unique_for_overwrite<char[]>(chunkSize_);
  ssize_t n = ReadSome(fd_, chunk_.get(), chunkSize_);
  if (n < 0) error_ = std::string("cannot read: ") + std::strerror(errno);
  return n;
}

// Reads a regular file into raw_ while it fits in one block; true when its end was reached.
bool TextInput::ReadWhole() {
  for (ssize_t n; raw_.size() < kBlock && (n = ReadChunk()) >= 0;) {
    if (n == 0) return whole_ = true;
    raw_.append(chunk_.get(), std::min(static_cast<size_t>(n), kBlock - raw_.size()));
  }
  raw_.clear();
  return false;
}

// One pass over a regular file, keeping only a few bytes between blocks.
bool TextInput::ScanIsUtf8() {
  if (!error_.empty() || lseek(fd_, 0, SEEK_SET) != 0) {
    if (error_.empty()) error_ = std::string("cannot read: ") + std::strerror(errno);
    return false;
  }
  std::string bytes;
  for (;;) {
    ssize_t n = ReadChunk();
    if (n < 0) return false;
    if (n == 0) return bytes.empty();  // a sequence cut by the end of the file is no UTF-8
    bytes.append(chunk_.get(), static_cast<size_t>(n));
    size_t cut = CutSequence(bytes);
    if (!IsValidUtf8(std::string_view(bytes).substr(0, bytes.size() - cut))) return false;
    bytes.erase(0, bytes.size() - cut);
  }
}

bool TextInput::Fill() {
  if (whole_) {
    // The whole file is in raw_ already: it counts as one read, then the end.
    bool first = !wholeGiven_;
    wholeGiven_ = true;
    return first && !raw_.empty();
  }
  if (heldGiven_ < held_.size()) {
    // Standard input read ahead, handed over as the reads would have given it.
    size_t n = std::min(chunkSize_, held_.size() - heldGiven_);
    raw_.append(held_, heldGiven_, n);
    heldGiven_ += n;
    return true;
  }
  if (ended_) return false;
  ssize_t n = ReadChunk();
  if (n > 0) raw_.append(chunk_.get(), static_cast<size_t>(n));
  return n > 0;
}

bool TextInput::Rewind() {
  raw_.clear();
  decoded_ = {};
  charsBefore_ = 0;
  error_.clear();
  if (lseek(fd_, 0, SEEK_SET) == 0) return true;
  error_ = std::string("cannot read: ") + std::strerror(errno);
  return false;
}

bool TextInput::Next(std::string_view& block) {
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
