// One reading of a /proc file.
#include "platform/core/proc_file.h"

#include <fcntl.h>
#include <unistd.h>

// Loops because one read may return only part of the content; an error midway still returns the
// bytes got so far.
std::string_view read_proc_file_(const char* path, char* text, size_t room) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  size_t got = 0;
  while (got < room) {
    const ssize_t n = ::read(fd, text + got, room - got);
    if (n <= 0) break;
    got += size_t(n);
  }
  ::close(fd);
  return {text, got};
}
