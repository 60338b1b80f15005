// Advisory locks between copies of the program, stamps of shared files, and the hash that tells
// their contents apart.
#include "platform/core/file_sync.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

file_lock_::file_lock_(const std::string& lock_path, mode_ mode, int32_t timeout_ms) {
  // A fresh open for every lock: flock belongs to the open file, so two locks taken through one
  // descriptor inherited over a fork would not keep their holders apart.
  fd_ = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd_ < 0) fd_ = ::open(lock_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd_ < 0) return;
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    return;
  }
  const int op = (mode == mode_::shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
  // Polled rather than blocking, so a holder that hangs costs a bounded wait.
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (int32_t pause_us = 50;; pause_us = pause_us < 5000 ? pause_us * 2 : 5000) {
    if (::flock(fd_, op) == 0) {
      held_ = true;
      return;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const int64_t waited_ms = int64_t(now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
    if (waited_ms >= timeout_ms) return;
    ::usleep(useconds_t(pause_us));
  }
}

file_lock_::~file_lock_() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor of the open file releases the lock
}

std::string lock_path_beside_(const std::string& target) {
  const size_t cut = target.find_last_of('/');
  const std::string folder = cut == std::string::npos ? std::string() : target.substr(0, cut + 1);
  const std::string name = cut == std::string::npos ? target : target.substr(cut + 1);
  return folder + "." + name + ".lock";
}

uint64_t bytes_hash_(std::string_view bytes, uint64_t seed) {
  // FNV-1a over 64 bits, then a final mix so that close inputs spread over every bit.
  uint64_t h = 0xcbf29ce484222325ull ^ seed;
  for (const char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ull;
  }
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return h;
}

file_stamp_rec_ file_stamp_of_(const std::string& path) {
  file_stamp_rec_ s;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return s;
  s.present = true;
  s.device = uint64_t(st.st_dev);
  s.inode = uint64_t(st.st_ino);
  s.size = uint64_t(st.st_size);
  s.mtime_ns = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  s.ctime_ns = int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  s.taken_ns = int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
  return s;
}

bool stamp_times_tell_(const file_stamp_rec_& s) {
  constexpr int64_t second = 1000000000;
  // Both times on a whole second: a file system that keeps seconds (FAT's modification time
  // moves in two). Elsewhere the step is the tick of the clock the system stamps files with.
  int64_t step = 2 * second;
  if (s.mtime_ns % second != 0 || s.ctime_ns % second != 0) {
    timespec res{};
    step = clock_getres(CLOCK_REALTIME_COARSE, &res) == 0 ? int64_t(res.tv_sec) * second + res.tv_nsec : 0;
    step = std::max<int64_t>(step, 10000000);  // the tick of a system clock at 100 Hz, the slowest
  }
  return s.present && s.taken_ns - std::max(s.mtime_ns, s.ctime_ns) > 2 * step;
}
