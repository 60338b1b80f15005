// Files that two running copies of the program share (the block library, the settings stores):
// an advisory lock that keeps their read-change-write steps apart, and a stamp that tells
// whether a file changed since this copy last read or wrote it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Holds an exclusive (or shared) advisory lock on a file for its lifetime. Every copy of the
// program locks the same path before it reads a shared file to change it, and keeps the lock
// until the changed file is renamed into place, so no copy works from a file another is
// replacing. A lock that is not granted within timeout_ms (the holder hangs) or cannot be taken
// at all (a read-only folder, a file system without locks) leaves held() false; callers then go
// on unlocked, which is no worse than before locking existed.
class file_lock_ {
 public:
  enum class mode_ : uint8_t { exclusive, shared };
  explicit file_lock_(const std::string& lock_path, mode_ mode = mode_::exclusive, int32_t timeout_ms = 10000);
  ~file_lock_();
  file_lock_(const file_lock_&) = delete;
  file_lock_& operator=(const file_lock_&) = delete;
  bool held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};

// The lock file that stands for a file replaced by rename: a hidden ".<name>.lock" beside it.
// The target itself cannot carry the lock, since each save puts a new file in its place. The
// lock file is left in place: removing it would let two copies lock different files.
std::string lock_path_beside_(const std::string& target);

// What identifies a file's content as last seen: the file itself (device and inode: a save
// replaces the file by rename, so every save makes a new one), its size and modification time,
// and its change time: a program that rewrites the file in place may set size and modification
// time back (cp -p, touch -r, a sync tool), but the system moves the change time on regardless.
// A file system moves those times on in steps, though: the system clock's tick, and a whole
// second (two for FAT) where it keeps times in seconds (ext4 with small inodes, FAT media). A
// change made in the same step as the one before, with the size kept, leaves the stamp as it was;
// for such a file the content is compared instead, through the hash of the bytes last read or
// written. When the stamp was taken and that hash are no part of the comparison.
struct file_stamp_rec_ {
  bool present = false;
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t size = 0;
  int64_t mtime_ns = 0;
  int64_t ctime_ns = 0;
  int64_t taken_ns = 0;       // the system's time when the stamp was taken
  bool hashed = false;        // content_hash holds the hash (bytes_hash_) of the file's bytes
  uint64_t content_hash = 0;  // as this copy last read or wrote them
  bool operator==(const file_stamp_rec_& o) const {
    return present == o.present && device == o.device && inode == o.inode && size == o.size && mtime_ns == o.mtime_ns &&
           ctime_ns == o.ctime_ns;
  }
};
// The stamp of the file at path now (present false when there is no regular file there).
file_stamp_rec_ file_stamp_of_(const std::string& path);
// Whether any later change of the file must move the stamp's times: false when its last change
// lies within two of the file system's time steps of the moment the stamp was taken.
bool stamp_times_tell_(const file_stamp_rec_& s);
// A 64-bit hash of bytes (FNV-1a, then mixed so that close inputs spread over every bit).
uint64_t bytes_hash_(std::string_view bytes, uint64_t seed = 0);
