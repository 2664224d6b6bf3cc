// Preloaded into lxm by tests: a file (not a standard stream) reads as if its disk failed at
// offset LXM_TEST_READ_FAULT_AT: the bytes before it are read, a read from there on fails
// with EIO.
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
  using ReadFn = ssize_t (*)(int, void*, size_t);
  static const auto real = reinterpret_cast<ReadFn>(dlsym(RTLD_NEXT, "read"));
  static const char* at = std::getenv("LXM_TEST_READ_FAULT_AT");
  off_t offset = fd > STDERR_FILENO && at ? lseek(fd, 0, SEEK_CUR) : -1;
  if (offset < 0) return real(fd, buffer, count);
  off_t fault = std::atoll(at);
  if (offset >= fault) {
    errno = EIO;
    return -1;
  }
  return real(fd, buffer, std::min(count, static_cast<size_t>(fault - offset)));
}
