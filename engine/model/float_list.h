// A list of floats for the point lists of records: used like std::vector<float>, but a short
// list lives inside the record. Most polylines have a handful of points; with a heap block for
// each of x and y, making those blocks was a third of the time a large drawing took to open.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <new>

class float_list_ {
 public:
  using value_type = float;
  using size_type = size_t;
  using iterator = float*;
  using const_iterator = const float*;
  static constexpr uint32_t local_size_ = 6;  // slot 0 and five points

  float_list_() = default;
  explicit float_list_(size_t n, float v = 0) { assign(n, v); }
  float_list_(std::initializer_list<float> l) { assign(l.begin(), l.end()); }
  float_list_(const float_list_& o) { assign(o.begin(), o.end()); }
  float_list_(float_list_&& o) noexcept { take(o); }
  float_list_& operator=(const float_list_& o) {
    if (this != &o) assign(o.begin(), o.end());
    return *this;
  }
  float_list_& operator=(float_list_&& o) noexcept {
    if (this != &o) {
      delete[] heap_;
      take(o);
    }
    return *this;
  }
  ~float_list_() { delete[] heap_; }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  size_t capacity() const { return cap_; }
  float* data() { return heap_ ? heap_ : local_; }
  const float* data() const { return heap_ ? heap_ : local_; }
  float& operator[](size_t i) { return data()[i]; }
  const float& operator[](size_t i) const { return data()[i]; }
  iterator begin() { return data(); }
  iterator end() { return data() + size_; }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + size_; }

  void clear() { size_ = 0; }
  void reserve(size_t n) {
    if (n > cap_) regrow(n);
  }
  void resize(size_t n, float v = 0) {
    if (n > cap_) regrow(std::max(n, grown(0)));
    if (n > size_) std::fill(data() + size_, data() + n, v);
    size_ = uint32_t(n);
  }
  // Sets the size to n without writing the items past the old size: for a caller that writes
  // every one of them next.
  void resize_for_overwrite(size_t n) {
    if (n > cap_) regrow(std::max(n, grown(0)));
    size_ = uint32_t(n);
  }
  void assign(size_t n, float v) {
    clear();
    reserve(n);
    resize(n, v);
  }
  template <std::input_iterator It>
  void assign(It first, It last) {
    const size_t n = size_t(std::distance(first, last));
    if (n > cap_) {
      clear();
      regrow(n);
    }
    std::copy(first, last, data());
    size_ = uint32_t(n);
  }
  void assign(std::initializer_list<float> l) { assign(l.begin(), l.end()); }
  void push_back(float v) {
    if (size_ == cap_) regrow(grown(1));
    data()[size_++] = v;
  }
  iterator insert(const_iterator pos, float v) { return insert(pos, 1, v); }
  iterator insert(const_iterator pos, size_t n, float v) {
    const size_t at = open_gap(pos, n);
    std::fill_n(data() + at, n, v);
    return data() + at;
  }
  template <std::input_iterator It>
  iterator insert(const_iterator pos, It first, It last) {
    const size_t n = size_t(std::distance(first, last));
    const size_t at = open_gap(pos, n);  // the source is never this list's own
    std::copy(first, last, data() + at);
    return data() + at;
  }
  iterator erase(const_iterator first, const_iterator last) {
    float* f = data() + (first - data());
    std::copy(last, const_iterator(end()), f);
    size_ -= uint32_t(last - first);
    return f;
  }

  friend bool operator==(const float_list_& a, const float_list_& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  // Room for `more` items beyond the list's, at least twice what it has: adding one by one
  // stays linear.
  size_t grown(size_t more) const { return std::max(size_t(size_) + more, size_t(cap_) * 2); }
  // Moves to a block of n (more than the room it has), keeping what the list holds. Fails as
  // the heap does.
  void regrow(size_t n) {
    if (n > UINT32_MAX) throw std::bad_alloc();
    float* block = new float[n];
    std::copy(begin(), end(), block);
    delete[] heap_;
    heap_ = block;
    cap_ = uint32_t(n);
  }
  size_t open_gap(const_iterator pos, size_t n) {
    const size_t at = size_t(pos - data());
    if (size_t(size_) + n > cap_) regrow(grown(n));
    std::copy_backward(data() + at, end(), end() + n);
    size_ += uint32_t(n);
    return at;
  }
  void take(float_list_& o) {
    heap_ = o.heap_;
    size_ = o.size_;
    cap_ = o.cap_;
    if (!heap_) std::copy(o.local_, o.local_ + o.size_, local_);
    o.heap_ = nullptr;
    o.size_ = 0;
    o.cap_ = local_size_;
  }

  float* heap_ = nullptr;  // null while the list fits in local_
  uint32_t size_ = 0;
  uint32_t cap_ = local_size_;
  float local_[local_size_];
};
