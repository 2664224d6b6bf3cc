// Preloaded into lxm by tests: the process is killed (SIGKILL, as by a crash) just after its
// LXM_TEST_KILL_AT_WRITE-th positioned write, so that what a killed writer leaves can be
// made at a chosen point rather than by timing.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>

extern "C" ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) {
  using PwriteFn = ssize_t (*)(int, const void*, size_t, off_t);
  static const auto real = reinterpret_cast<PwriteFn>(dlsym(RTLD_NEXT, "pwrite"));
  static const char* at = std::getenv("LXM_TEST_KILL_AT_WRITE");
  static long left = at ? std::atol(at) : 0;
  ssize_t written = real(fd, buffer, count, offset);
  if (left > 0 && --left == 0) raise(SIGKILL);
  return written;
}
