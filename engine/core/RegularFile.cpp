#include "lexmoor/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/Descriptors.h"

namespace lexmoor {

namespace {

int Refuse(int fd, std::string& error) {
  if (fd >= 0) close(fd);
  errno = EINVAL;
  error = "cannot open: not a regular file";
  return -1;
}

}  // namespace

int OpenRegularFile(const std::string& Path, int Flags, std::string& Error) {
  // Looked at first, so that no device is opened at all; then checked on the descriptor, in
  // case the name changed between. O_NONBLOCK keeps a FIFO put there meanwhile from waiting.
  struct stat st;
  if (stat(Path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return Refuse(-1, Error);
  int fd = AboveStandardDescriptors(open(Path.c_str(), Flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd < 0) {
    Error = std::string("cannot open: ") + std::strerror(errno);
    return -1;
  }
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return Refuse(fd, Error);
  // Reads and writes of a regular file never wait anyway; the flag is cleared all the same.
  int status = fcntl(fd, F_GETFL);
  if (status >= 0) fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  return fd;
}

bool ReadRegularFile(const std::string& Path, std::string& Bytes, std::string& Error) {
  int fd = OpenRegularFile(Path, O_RDONLY, Error);
  if (fd < 0) return false;
  Bytes.clear();
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n < 0) Error = std::string("cannot read: ") + std::strerror(errno);
      close(fd);
      return n == 0;
    }
    Bytes.append(buffer, static_cast<size_t>(n));
  }
}

}  // namespace lexmoor
