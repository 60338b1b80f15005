// Reading regular files, saving through a temporary file renamed over the target (also written
// behind the caller on a thread of its own), and plain writing of the program's temporaries.
#include "platform/core/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <utility>

#include "platform/core/process_mark.h"

namespace fs = std::filesystem;

regular_file_reader_::regular_file_reader_(const std::string& path) {
  // Look before opening, so that a device is never opened; open without blocking, so that a
  // pipe put in the file's place meanwhile cannot hang us; then make sure of what was opened.
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return;
  }
  fd_ = fd;
  size_ = uint64_t(st.st_size);
}

regular_file_reader_::~regular_file_reader_() {
  if (fd_ >= 0) ::close(fd_);
}

size_t regular_file_reader_::read(std::string& out, size_t n) {
  if (fd_ < 0) return 0;
  const size_t old = out.size();
  out.resize(old + n);
  const size_t got = read_into(out.data() + old, n);
  out.resize(old + got);
  return got;
}

bool regular_file_reader_::skip(uint64_t n) {
  if (fd_ < 0) return false;
  const off_t at = ::lseek(fd_, 0, SEEK_CUR);
  if (at < 0 || n > size_ - std::min<uint64_t>(size_, uint64_t(at))) return false;
  return ::lseek(fd_, off_t(n), SEEK_CUR) >= 0;
}

size_t regular_file_reader_::read_into(char* dst, size_t n) {
  if (fd_ < 0) return 0;
  size_t got = 0;
  while (got < n) {
    ssize_t r = ::read(fd_, dst + got, n - got);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += size_t(r);
  }
  return got;
}

std::optional<std::string> read_file_bytes_(const std::string& path, uint64_t max_bytes) {
  regular_file_reader_ in(path);
  if (!in.is_open() || in.size() > max_bytes) return std::nullopt;
  std::string data;
  data.reserve(size_t(in.size()));
  if (in.read(data, size_t(in.size())) != in.size()) return std::nullopt;
  return data;
}

namespace {

// What tells whether a file is in memory: its last bytes, read without waiting for the disk.
constexpr size_t kTailBytes = size_t(64) << 10;

// Reads bytes at..end-1 of fd into dst + at as far as it can and answers where it stopped.
// Without `wait`, only what the system holds in memory: a read that would wait for the disk
// stops there, and so does any read on a kernel without reads that never wait.
size_t read_range(int fd, char* dst, size_t at, size_t end, bool wait) {
  while (at < end) {
    iovec piece{dst + at, end - at};
    const ssize_t n =
        wait ? ::pread(fd, dst + at, end - at, off_t(at)) : ::preadv2(fd, &piece, 1, off_t(at), RWF_NOWAIT);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    at += size_t(n);
  }
  return at;
}

}  // namespace

size_t regular_file_reader_::read_at(char* dst, size_t at, size_t end) const {
  return fd_ < 0 ? at : read_range(fd_, dst, at, std::min<size_t>(end, size_), true);
}

bool regular_file_reader_::tail_in_memory(char* dst) const {
  const size_t tail = size_ - std::min<uint64_t>(size_, kTailBytes);
  return fd_ >= 0 && read_range(fd_, dst, tail, size_, false) == size_;
}

std::optional<file_buffer_> read_file_buffer_(const std::string& path, uint64_t max_bytes) {
  // Never blocking on a pipe that took the file's place; fstat below refuses it.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || uint64_t(st.st_size) > max_bytes) {
    ::close(fd);
    return std::nullopt;
  }
  file_buffer_ buf;
  buf.size = size_t(st.st_size);
  // Default-initialised: not zeroed. Want of memory is thrown on, so that the caller refuses
  // the file for that and says so, rather than calling it unreadable.
  try {
    buf.bytes.reset(new char[buf.size + 1]);
  } catch (const std::bad_alloc&) {
    ::close(fd);
    throw;
  }
  const bool whole = read_range(fd, buf.bytes.get(), 0, buf.size, true) == buf.size;
  ::close(fd);
  if (!whole) return std::nullopt;
  return buf;
}

bool resolve_save_target_(const std::string& path, std::string& real) {
  if (path.empty()) return false;
  // Follow a chain of symbolic links by hand so that a link to a file not yet made still
  // resolves (realpath would refuse it); 40 hops is the kernel's own limit for loops.
  fs::path cur(path);
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(cur.c_str(), &st) != 0) {
      if (errno != ENOENT) return false;
      real = cur.string();
      return true;
    }
    if (S_ISREG(st.st_mode)) {
      real = cur.string();
      return true;
    }
    if (!S_ISLNK(st.st_mode)) return false;  // device, pipe, socket, folder: never replaced
    std::string link(size_t(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
    ssize_t n = ::readlink(cur.c_str(), link.data(), link.size());
    if (n <= 0 || size_t(n) >= link.size()) return false;
    link.resize(size_t(n));
    fs::path next(link);
    cur = next.is_absolute() ? next : cur.parent_path() / next;
  }
  return false;
}

namespace {

constexpr size_t write_buffer_bytes_ = size_t(1) << 20;
// The atomic writer's buffer gathers four of the drawing writer's megabyte pieces before its
// thread writes them.
constexpr size_t atomic_buffer_bytes_ = size_t(4) << 20;
// Pieces queued for the atomic writer's thread and not yet written may hold this much before
// the caller waits: enough to keep the thread busy, little beside the drawing.
constexpr size_t queue_limit_bytes_ = size_t(8) << 20;
// The thread sets the disk writing once this much more has been written.
constexpr uint64_t writeback_step_bytes_ = uint64_t(1) << 20;
// A handed piece smaller than this is copied into the buffer: a write of its own costs more.
constexpr size_t hand_min_bytes_ = size_t(64) << 10;

bool write_all(int fd, std::string_view data) {
  for (size_t done = 0; done < data.size();) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

// At most this many queued pieces go to the file in one call.
constexpr size_t max_pieces_per_write_ = 64;

// Pieces in their order, in as few calls as the system takes them in.
bool write_all(int fd, std::array<iovec, max_pieces_per_write_>& io, size_t count) {
  for (size_t first = 0; first < count;) {
    const ssize_t n = ::writev(fd, io.data() + first, int(count - first));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // Past the pieces written whole, into the one written in part.
    for (size_t left = size_t(n); left > 0 && first < count;) {
      iovec& v = io[first];
      const size_t step = std::min(left, v.iov_len);
      v.iov_base = static_cast<char*>(v.iov_base) + step;
      v.iov_len -= step;
      left -= step;
      if (v.iov_len == 0) ++first;
    }
  }
  return true;
}

}  // namespace

namespace {

// Bytes of the target's name a temporary name keeps: with the dots, a process mark (at most 28
// characters) and mkstemp's six it stays within the 255 bytes a file name may have.
constexpr size_t temp_name_keeps_ = 200;

// "." and the target's name, cut short at a character's start, and ".": what every temporary of
// that target begins with.
std::string save_temp_prefix(const fs::path& target) {
  std::string name = target.filename().string();
  if (name.size() > temp_name_keeps_) {
    size_t cut = temp_name_keeps_;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;  // UTF-8 continuation
    name.resize(cut);
  }
  return "." + name + ".";
}

}  // namespace

int32_t remove_stale_save_temps_(const std::string& target) {
  const fs::path t(target);
  const std::string prefix = save_temp_prefix(t);
  if (prefix.size() < 3) return 0;
  const fs::path dir = t.has_parent_path() ? t.parent_path() : fs::path(".");
  // Every open looks through the folder: its names are only compared where they lie, as a
  // folder of thousands of files otherwise cost more than reading a large drawing.
  DIR* d = ::opendir(dir.c_str());
  if (!d) return 0;
  int32_t removed = 0;
  while (const dirent* entry = ::readdir(d)) {
    const std::string_view name = entry->d_name;
    int64_t pid = 0;
    uint64_t start = 0;
    if (!read_marked_name_(name, prefix, '.', pid, start)) continue;
    struct stat st {};
    if (::fstatat(::dirfd(d), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid())
      continue;
    if (process_gone_(pid, start) && ::unlinkat(::dirfd(d), entry->d_name, 0) == 0) ++removed;
  }
  ::closedir(d);
  return removed;
}

atomic_file_writer_::atomic_file_writer_(const std::string& path) {
  errno = 0;
  if (!resolve_save_target_(path, real_)) {
    // A name or link the system refused says why itself; a folder, device or pipe in the
    // target's place is no file to replace.
    struct stat st {};
    fail(errno != 0 && errno != ENOENT                           ? errno
         : ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? EISDIR
                                                                 : EINVAL);
    return;
  }
  fs::path target(real_);
  fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  remove_stale_save_temps_(real_);
  // Everything that takes memory comes before the file is made: a writer refused for memory
  // leaves no file and no descriptor behind (its destructor does not run).
  temp_ = (dir / (save_temp_prefix(target) + process_mark_() + ".XXXXXX")).string();
  buffer_.reserve(write_buffer_bytes_);  // grows to the full size as a large save needs it
  fd_ = ::mkstemp(temp_.data());
  if (fd_ < 0) {
    fail(errno);
    return;
  }
  ok_ = true;
}

atomic_file_writer_::~atomic_file_writer_() { abandon(); }

void atomic_file_writer_::fail(int error) {
  if (error_ == 0) error_ = error != 0 ? error : EIO;
}

std::string atomic_file_writer_::error_text() const {
  if (error_ == 0) return {};
  char room[256];
  return ::strerror_r(error_, room, sizeof room);
}

void atomic_file_writer_::abandon() {
  if (thread_.joinable()) {
    std::lock_guard lock(mutex_);
    write_failed_ = true;  // the thread passes over what is left
  }
  stop_writes();
  ok_ = false;
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(temp_.c_str());
  fd_ = -1;
}

// The thread's loop: writes the queued pieces in order, all that wait in one call, then waits
// for more (a call per piece cost a large save a fifth of its time). Pieces stay at the queue's
// front while they are written, so the caller sees them as not yet written.
void atomic_file_writer_::write_behind() {
  std::array<iovec, max_pieces_per_write_> io{};  // no memory to take on this thread
  std::unique_lock lock(mutex_);
  for (;;) {
    turn_.wait(lock, [this] { return !queue_.empty() || stopping_; });
    if (queue_.empty()) return;
    // Pieces queued meanwhile do not move these.
    const size_t count = std::min(queue_.size(), max_pieces_per_write_);
    for (size_t i = 0; i < count; ++i) io[i] = {queue_[i].data(), queue_[i].size()};
    const bool skip = write_failed_;
    lock.unlock();
    const bool wrote = skip || write_all(fd_, io, count);
    const int error = wrote ? 0 : (errno != 0 ? errno : ENOSPC);
    if (wrote && !skip) start_writeback();
    lock.lock();
    if (!wrote && !write_failed_) thread_error_ = error;
    write_failed_ = write_failed_ || !wrote;
    for (size_t i = 0; i < count; ++i) {
      std::string& piece = queue_.front();
      queued_bytes_ -= piece.size();
      if (piece.capacity() > spare_.capacity()) spare_.swap(piece);
      queue_.pop_front();
    }
    turn_.notify_all();
  }
}

// Sets the disk writing what the thread has written, a megabyte at a time, while the
// caller still makes the rest: the sync at the commit then has less left to wait for. Only a
// hint: where the file system takes none, the sync does it all.
void atomic_file_writer_::start_writeback() {
  const off_t end = ::lseek(fd_, 0, SEEK_CUR);
  if (end < 0 || uint64_t(end) < writeback_from_ + writeback_step_bytes_) return;
  ::sync_file_range(fd_, off_t(writeback_from_), end - off_t(writeback_from_), SYNC_FILE_RANGE_WRITE);
  writeback_from_ = uint64_t(end);
}

// Waits until the thread has written every queued piece; false when any of its writes failed.
bool atomic_file_writer_::writes_done() {
  if (!thread_.joinable()) return true;
  std::unique_lock lock(mutex_);
  turn_.wait(lock, [this] { return queue_.empty(); });
  if (thread_error_ != 0) fail(thread_error_);
  return !write_failed_;
}

void atomic_file_writer_::stop_writes() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  turn_.notify_all();
  thread_.join();
  stopping_ = false;
}

bool atomic_file_writer_::start_thread() {
  if (thread_.joinable()) return true;
  try {
    thread_ = std::thread([this] { write_behind(); });
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

bool atomic_file_writer_::settle() {
  if (!flush_buffer()) return false;
  if (!writes_done()) {
    abandon();
    return false;
  }
  if (thread_.joinable()) {
    std::lock_guard lock(mutex_);
    std::string().swap(spare_);
  }
  return ok_;
}

// Writes on the caller's thread, once the thread has written what it was given.
bool atomic_file_writer_::write_now(std::string_view data) {
  if (!writes_done()) {
    abandon();
  } else if (!write_all(fd_, data)) {
    fail(errno);
    abandon();
  }
  return ok_;
}

// Queues a piece for the thread once those before it are few enough. Without a thread or room
// for the queue's entry (memory or threads running out) it is written here: a save must still
// work then.
bool atomic_file_writer_::enqueue(std::string&& piece) {
  if (!start_thread()) return write_now(piece);
  std::unique_lock lock(mutex_);
  turn_.wait(lock, [&] { return queue_.empty() || queued_bytes_ + piece.size() <= queue_limit_bytes_; });
  if (write_failed_) {
    if (thread_error_ != 0) fail(thread_error_);
    lock.unlock();
    abandon();
    return false;
  }
  const size_t n = piece.size();
  try {
    queue_.push_back(std::move(piece));  // on failure the piece is left as it was
  } catch (const std::bad_alloc&) {
    lock.unlock();
    return write_now(piece);
  }
  queued_bytes_ += n;
  lock.unlock();
  turn_.notify_all();
  return true;
}

// Hands the full buffer to the thread; the next one starts in a spent piece's storage.
bool atomic_file_writer_::flush_buffer() {
  if (!ok_) return false;
  if (buffer_.empty()) return true;
  std::string next;
  if (thread_.joinable()) {
    std::lock_guard lock(mutex_);
    next.swap(spare_);
  }
  next.clear();
  std::string full = std::exchange(buffer_, std::move(next));
  return enqueue(std::move(full));
}

bool atomic_file_writer_::write(std::string_view data) {
  if (!ok_) return false;
  // A piece of a buffer's size or more, with nothing before it, goes to the file at once.
  if (buffer_.empty() && data.size() >= atomic_buffer_bytes_) return write_now(data);
  try {
    buffer_.append(data);
  } catch (const std::bad_alloc&) {
    // No room to gather more: what is gathered and this piece go to the file at once.
    const bool wrote = write_now(buffer_);
    buffer_.clear();
    return wrote && write_now(data);
  }
  return buffer_.size() < atomic_buffer_bytes_ || flush_buffer();
}

bool atomic_file_writer_::hand(std::string&& piece) {
  if (!ok_) return false;
  if (piece.size() < hand_min_bytes_) return write(piece);
  return flush_buffer() && enqueue(std::move(piece));
}

bool atomic_file_writer_::commit() {
  if (!ok_ || !flush_buffer() || !writes_done()) {
    abandon();
    return false;
  }
  stop_writes();
  // Keep the permissions of a file being replaced; a new file gets the usual 0644 less umask.
  struct stat st {};
  mode_t mode = 0;
  if (::stat(real_.c_str(), &st) == 0)
    mode = st.st_mode & 07777;
  else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  bool done = ::fchmod(fd_, mode) == 0 && ::fsync(fd_) == 0;
  if (!done) fail(errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && done) {
    fail(errno);
    done = false;
  }
  if (done && ::rename(temp_.c_str(), real_.c_str()) != 0) {
    fail(errno);
    done = false;
  }
  if (!done) ::unlink(temp_.c_str());
  ok_ = false;  // the writer is spent either way
  return done;
}

bool save_file_atomic_(const std::string& path, std::string_view data, std::string* why) {
  atomic_file_writer_ out(path);
  const bool done = out.write(data) && out.commit();
  if (why) *why = done ? std::string() : out.error_text();
  return done;
}

plain_file_writer_::plain_file_writer_(const std::string& path) {
  // Emptied only when it holds bytes: truncating a file, even an empty one reserved just before,
  // makes ext4 write its data out at close, so every undo step would wait on the disk and its
  // removal later on the disk's discard.
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ok_ = fd_ >= 0;
  struct stat st {};
  if (ok_ && ::fstat(fd_, &st) == 0 && st.st_size > 0) ok_ = ::ftruncate(fd_, 0) == 0;
}

plain_file_writer_::~plain_file_writer_() {
  if (fd_ >= 0) ::close(fd_);
}

bool plain_file_writer_::flush() {
  if (ok_ && !buffer_.empty()) ok_ = write_all(fd_, buffer_);
  buffer_.clear();
  if (ok_ && pending_zeros_ > 0) {
    // A run long enough to skip leaves a hole; a short one is cheaper written.
    if (pending_zeros_ >= (uint64_t(64) << 10)) {
      ok_ = ::lseek(fd_, off_t(pending_zeros_), SEEK_CUR) >= 0;
    } else {
      buffer_.assign(size_t(pending_zeros_), '\0');
      ok_ = write_all(fd_, buffer_);
      buffer_.clear();
    }
  }
  pending_zeros_ = 0;
  return ok_;
}

bool plain_file_writer_::write(std::string_view data) {
  if (!ok_) return false;
  if (data.empty()) return true;  // keeps a run of zeros whole
  if (pending_zeros_ > 0 && !flush()) return false;
  if (buffer_.size() + data.size() > write_buffer_bytes_ && !flush()) return false;
  if (data.size() >= write_buffer_bytes_)
    ok_ = write_all(fd_, data);
  else
    buffer_.append(data);
  return ok_;
}

bool plain_file_writer_::zeros(uint64_t count) {
  if (!ok_) return false;
  if (pending_zeros_ == 0 && count < 64) {
    buffer_.append(size_t(count), '\0');
    if (buffer_.size() >= write_buffer_bytes_) flush();
    return ok_;
  }
  if (pending_zeros_ == 0 && !flush()) return false;
  pending_zeros_ += count;
  return true;
}

bool plain_file_writer_::close() {
  if (fd_ < 0) return false;
  const bool trailing_hole = pending_zeros_ >= (uint64_t(64) << 10);
  flush();
  // A file that ends in a hole gets its length from the position reached.
  if (ok_ && trailing_hole) {
    const off_t end = ::lseek(fd_, 0, SEEK_CUR);
    ok_ = end >= 0 && ::ftruncate(fd_, end) == 0;
  }
  if (::close(fd_) != 0) ok_ = false;
  fd_ = -1;
  const bool done = ok_;
  ok_ = false;
  return done;
}

path_info_ path_info_of_(const std::string& path) {
  path_info_ info;
  struct stat st {};
  if (path.empty() || ::lstat(path.c_str(), &st) != 0) return info;
  info.kind = S_ISREG(st.st_mode)   ? path_info_::regular
              : S_ISDIR(st.st_mode) ? path_info_::folder
              : S_ISLNK(st.st_mode) ? path_info_::link
                                    : path_info_::other;
  info.mode = uint32_t(st.st_mode & 07777);
  info.owned_by_me = st.st_uid == ::geteuid();
  return info;
}

bool file_exists_path_(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

bool remove_file_(const std::string& path) { return !path.empty() && ::unlink(path.c_str()) == 0; }

std::string program_file_() {
  static const std::string file = []() -> std::string {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, size_t(n)) : std::string();
  }();
  return file;
}

std::string program_folder_() {
  // Asked for often (every icon and language file at start-up); the program does not move.
  static const std::string folder = []() -> std::string {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "./";
    buf[n] = 0;
    std::string p = fs::path(buf).parent_path().string();
    const std::string beside = p.empty() ? "./" : p + "/";
    // Installed as a Linux program the files lie apart from it: the program in <prefix>/bin, its
    // files in <prefix>/share/arvex. The build (and a portable copy) keeps them beside it.
    struct stat st {};
    if (::stat((beside + "program_en.lang").c_str(), &st) == 0) return beside;
    const std::string shared = beside + "../share/arvex/";
    if (::stat((shared + "program_en.lang").c_str(), &st) == 0) return shared;
    return beside;
  }();
  return folder;
}
