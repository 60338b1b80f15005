// Reading files (whole, or from a regular file only), safe saving through a temporary renamed
// over the target, plain writing of the program's own temporaries, and what a path is.
// Every writer that replaces a file decides where to write with resolve_save_target_: it
// follows symbolic links to the real file and refuses anything that is not a regular file.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

// A regular file opened for reading. Anything else (a device node, named pipe, socket or
// folder) is never opened: opening a pipe blocks until a writer comes, and opening a device
// can act on it.
class regular_file_reader_ {
 public:
  explicit regular_file_reader_(const std::string& path);
  ~regular_file_reader_();
  regular_file_reader_(const regular_file_reader_&) = delete;
  regular_file_reader_& operator=(const regular_file_reader_&) = delete;

  bool is_open() const { return fd_ >= 0; }
  uint64_t size() const { return size_; }
  // Appends up to n bytes from the current position to out; returns how many were read.
  size_t read(std::string& out, size_t n);
  // Reads up to n bytes from the current position into dst; returns how many were read.
  size_t read_into(char* dst, size_t n);
  // Moves the position n bytes on; false when that passes the end of the file.
  bool skip(uint64_t n);
  // Reads bytes at..end-1 of the file into dst + at, whatever the position, and answers where
  // it stopped (end when all came). Several threads may read at once.
  size_t read_at(char* dst, size_t at, size_t end) const;
  // Whether the system holds the file's last bytes in memory: they are read into dst + their
  // place without waiting for the disk. A file still on the disk is best read in its order.
  bool tail_in_memory(char* dst) const;

 private:
  int fd_ = -1;
  uint64_t size_ = 0;
};

// The whole content of a file, or nothing when it cannot be opened or read.
// Files above max_bytes, and anything that is not a regular file, are refused rather than read.
std::optional<std::string> read_file_bytes_(const std::string& path, uint64_t max_bytes = uint64_t(1) << 32);

// A whole file in storage that is not cleared before the read fills it, for readers that
// parse the bytes where they lie.
struct file_buffer_ {
  std::unique_ptr<char[]> bytes;
  size_t size = 0;
  std::string_view view() const { return {bytes.get(), size}; }
};

// Throws std::bad_alloc when the file does not fit in memory. The file is read in its order.
std::optional<file_buffer_> read_file_buffer_(const std::string& path, uint64_t max_bytes = uint64_t(1) << 32);

// The file a save to path must replace: path itself, or the end of its chain of symbolic
// links (the links are kept). False when that file exists and is not a regular file (a
// device node, named pipe, socket or folder), or the links loop or cannot be read; a file
// that does not exist yet is a valid target.
bool resolve_save_target_(const std::string& path, std::string& real);

// Writes data to a temporary file in the target's folder, flushes it and renames it over
// the target (the real file behind any symbolic links). On any failure the temporary file
// is removed, the target is left as it was and the result is false.
// `why`, when given, gets the reason of a failure for the user (empty on success).
bool save_file_atomic_(const std::string& path, std::string_view data, std::string* why = nullptr);

// A save's temporary file is named after its target (its first 200 bytes, so that the name stays
// under the file system's 255 bytes whatever the target's) and the process writing it. This removes
// the temporaries of target that a process left when it was killed mid-save (never those of a
// process still running); every save, export and print, and opening a drawing, clears the
// target's own. Answers how many were removed.
int32_t remove_stale_save_temps_(const std::string& target);

// The same save made piece by piece: the pieces go through a buffer into the temporary file,
// and commit() flushes, syncs and renames it over the target. A writer destroyed without a
// successful commit removes its temporary file and leaves the target as it was. The target is
// resolved (and refused) by resolve_save_target_ when the writer is made.
//
// Full buffers and handed pieces are written in order by a thread of the writer's own while
// the caller goes on making the next, so a large save costs the longer of making its bytes and
// writing them, not both. The caller waits only while the pieces not yet written pass a few
// megabytes. A failed background write shows at the next write() or hand() or at commit(). A
// save that never fills the buffer nor hands a piece starts no thread.
class atomic_file_writer_ {
 public:
  explicit atomic_file_writer_(const std::string& path);
  ~atomic_file_writer_();
  atomic_file_writer_(const atomic_file_writer_&) = delete;
  atomic_file_writer_& operator=(const atomic_file_writer_&) = delete;

  // False once anything failed; every later call then does nothing.
  bool ok() const { return ok_; }
  // Copies data into the buffer.
  bool write(std::string_view data);
  // Takes a piece over whole, without a copy (a small one is copied into the buffer).
  bool hand(std::string&& piece);
  // Starts the writing thread now, for a save known to be large: starting a thread takes a
  // while, and it is then ready when the first pieces come. Where it cannot be started, the
  // pieces are written as they come, as without it.
  void start_behind() {
    if (ok_) start_thread();
  }
  // Waits until every piece given so far is written and lets go of the storage they held: a
  // save short of memory gets it back. False once anything failed.
  bool settle();
  bool commit();
  // Why the writer failed, for the user: the system's word for it ("" while nothing failed).
  std::string error_text() const;
  // The temporary file being written ("" when none was made).
  std::string temp_path() const { return fd_ >= 0 ? temp_ : std::string(); }

 private:
  bool start_thread();
  bool enqueue(std::string&& piece);
  bool flush_buffer();
  bool write_now(std::string_view data);
  bool writes_done();
  void stop_writes();
  void abandon();
  void fail(int error);
  void write_behind();
  void start_writeback();

  std::string real_, temp_;
  std::string buffer_;  // being filled
  int fd_ = -1;
  bool ok_ = false;
  int error_ = 0;  // errno of the first failure
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable turn_;
  // Under mutex_: the pieces the thread has still to write (the first of them may be being
  // written), their bytes, a spent piece's storage kept for the next buffer.
  std::deque<std::string> queue_;
  size_t queued_bytes_ = 0;
  std::string spare_;
  bool stopping_ = false, write_failed_ = false;
  int thread_error_ = 0;
  uint64_t writeback_from_ = 0;  // the thread's: where the disk was last set writing from
};

// A file written front to back in place, with no temporary and no sync: for the program's own
// temporary files, where a failed write only means the file is not used. Long runs of zero
// bytes are skipped over and read back as zeros.
class plain_file_writer_ {
 public:
  explicit plain_file_writer_(const std::string& path);  // creates or empties the file
  ~plain_file_writer_();
  plain_file_writer_(const plain_file_writer_&) = delete;
  plain_file_writer_& operator=(const plain_file_writer_&) = delete;

  bool ok() const { return ok_; }
  bool write(std::string_view data);
  bool zeros(uint64_t count);
  // Writes what is pending and closes the file; false when anything failed.
  bool close();

 private:
  bool flush();

  std::string buffer_;
  uint64_t pending_zeros_ = 0;
  int fd_ = -1;
  bool ok_ = false;
};

// What the system tells of a path itself, never following a symbolic link: for deciding whether
// a file named by another program lies where only this user can have put it.
struct path_info_ {
  enum kind_ { none, regular, folder, link, other } kind = none;
  uint32_t mode = 0;         // permission bits
  bool owned_by_me = false;  // owned by the user this process runs as
};
path_info_ path_info_of_(const std::string& path);

bool file_exists_path_(const std::string& path);
bool remove_file_(const std::string& path);
// The running program's own file, resolved; empty when it cannot be read.
std::string program_file_();
// The folder the program's files (resources) lie in, with a trailing '/': the running program's
// own folder, or <prefix>/share/arvex/ for a program installed in <prefix>/bin.
std::string program_folder_();
