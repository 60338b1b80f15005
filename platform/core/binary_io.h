// Little-endian binary reading and writing, field by field.
// The reader never reads past its end: a short read fails, leaves the target unchanged
// and makes every later read fail too, so a parser can check once at the end.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

class byte_reader_ {
 public:
  byte_reader_() = default;
  explicit byte_reader_(std::string_view data) : data_(data) {}

  size_t pos() const { return pos_; }
  size_t size() const { return data_.size(); }
  size_t remaining() const { return failed_ ? 0 : data_.size() - pos_; }
  bool ok() const { return !failed_; }
  bool at_end() const { return failed_ || pos_ == data_.size(); }
  void fail() { failed_ = true; }

  // Reads a little-endian integer or IEEE float of the target's size.
  template <class T>
  bool read(T& out) {
    static_assert(std::is_arithmetic_v<T>);
    if (!has(sizeof(T))) return false;
    T v;
    std::memcpy(&v, data_.data() + pos_, sizeof(T));  // the program runs on little-endian machines
    out = v;
    pos_ += sizeof(T);
    return true;
  }
  template <class T>
  T get(T fallback = T{}) {
    T v = fallback;
    read(v);
    return v;
  }
  // Exactly n raw bytes.
  bool bytes(size_t n, std::string& out) {
    if (!has(n)) return false;
    out.assign(data_.data() + pos_, n);
    pos_ += n;
    return true;
  }
  bool skip(size_t n) {
    if (!has(n)) return false;
    pos_ += n;
    return true;
  }
  // True when n more bytes are there; otherwise marks the reader failed.
  bool has(size_t n) {
    if (failed_ || n > data_.size() - pos_) {
      failed_ = true;
      return false;
    }
    return true;
  }
  // True when count items of item_size bytes can still follow (overflow-safe).
  bool can_hold(uint64_t count, size_t item_size) const {
    if (failed_) return false;
    return item_size == 0 || count <= (data_.size() - pos_) / item_size;
  }

 private:
  std::string_view data_;
  size_t pos_ = 0;
  bool failed_ = false;
};

class byte_writer_ {
 public:
  // Fields go straight into room made ahead: an append per field of a large drawing cost
  // half of its save.
  template <class T>
  void put(T v) {
    static_assert(std::is_arithmetic_v<T>);
    std::memcpy(room(sizeof(T)), &v, sizeof(T));
  }
  void bytes(std::string_view s) {
    if (!s.empty()) std::memcpy(room(s.size()), s.data(), s.size());
  }
  std::string_view data() const { return {out_.data(), used_}; }
  std::string take() {
    out_.resize(used_);
    used_ = 0;
    return std::move(out_);
  }
  // Empties the writer and keeps its storage for the next bytes.
  void clear() { used_ = 0; }
  // Forgets the bytes from n on (a record left half made).
  void drop_from(size_t n) { used_ = std::min(used_, n); }
  // Makes room for n bytes in all at once: growing by halves would clear and copy its storage
  // several times over.
  void reserve(size_t n) {
    if (out_.size() < n) out_.resize(n);
  }
  size_t size() const { return used_; }

 private:
  char* room(size_t n) {
    if (out_.size() - used_ < n) grow(n);
    char* p = out_.data() + used_;
    used_ += n;
    return p;
  }
  // Out of line, so that the fields' puts stay small enough to be inlined.
  [[gnu::noinline]] void grow(size_t n) { out_.resize(std::max(out_.size() * 2, used_ + n + 256)); }

  std::string out_;  // bytes 0..used_-1 written; the rest is room
  size_t used_ = 0;
};
