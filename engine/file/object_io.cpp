// Writing and reading the payloads of the object kinds in the drawing file layout.
#include "engine/file/object_io.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/file/codec.h"
#include "engine/file/dimstyle_io.h"

namespace {

// An index outside the table gives a static record shared by its record type, so the returned
// reference stays valid. With a table of size 5, index 4 gives its entry, and 5 or -1 the default
// record.
template <class Rec>
const Rec& entry_or_default(const chunk_table_<Rec>& table, int32_t index) {
  static const Rec empty{};
  return index >= 0 && size_t(index) < table.size() ? table[size_t(index)] : empty;
}

// Points i = 1..n of x/y lists numbered from 1; a missing value writes as 0.
void put_points(byte_writer_& w, const float_list_& x, const float_list_& y, int64_t n) {
  for (int64_t i = 1; i <= n; ++i) {
    // Each list is tested on its own, so a short one does not shift the pairs: with n = 3 and y of
    // size 3, y[1], y[2] and then 0 are written.
    w.put<float>(size_t(i) < x.size() ? x[size_t(i)] : 0.0f);
    w.put<float>(size_t(i) < y.size() ? y[size_t(i)] : 0.0f);
  }
}

// The lists are emptied first, so a count below one or a refused count leaves them empty rather
// than holding older points.
bool get_points(byte_reader_& r, float_list_& x, float_list_& y, int64_t n) {
  x.clear();
  y.clear();
  if (n < 1) return r.ok();
  // 8 is the size of one x/y pair of floats. The test must stay ahead of assign, or a damaged
  // count could ask for gigabytes.
  if (!r.can_hold(uint64_t(n), 8)) {
    r.fail();
    return false;
  }
  // Slot 0 is not used, so 3 points need lists of size 4.
  x.assign(size_t(n) + 1, 0.0f);
  y.assign(size_t(n) + 1, 0.0f);
  for (int64_t i = 1; i <= n; ++i) {
    r.read(x[size_t(i)]);
    r.read(y[size_t(i)]);
  }
  return r.ok();
}

// visible is written as 16 bits, but get_text_part reads it at its member's own size, so the two
// agree only while the member is that wide.
void put_text_part(byte_writer_& w, const dim_text_part_rec_& p) {
  w.put<int16_t>(p.visible);
  put_string_(w, p.text);
  w.put<float>(p.height);
  w.put<float>(p.x);
  w.put<float>(p.y);
}

void get_text_part(byte_reader_& r, dim_text_part_rec_& p) {
  r.read(p.visible);
  get_string_(r, p.text);
  r.read(p.height);
  r.read(p.x);
  r.read(p.y);
}

// Style copy, text parts and text box: the common tail of the dimension-like kinds.
template <class Rec>
void put_dim_tail(byte_writer_& w, const Rec& d) {
  // No count is stored for parts or text_box. get_dim_tail loops over those of the record it
  // fills, so changing how many a record has changes the file layout.
  write_dimstyle_record_(w, d.style);
  for (const auto& p : d.parts) put_text_part(w, p);
  for (const auto& c : d.text_box) {
    w.put<float>(c.x);
    w.put<float>(c.y);
  }
}

template <class Rec>
void get_dim_tail(byte_reader_& r, Rec& d) {
  read_dimstyle_record_(r, d.style);
  for (auto& p : d.parts) get_text_part(r, p);
  for (auto& c : d.text_box) {
    r.read(c.x);
    r.read(c.y);
  }
}

// The writer's walk of a payload's fields.
template <class Rec>
struct payload_writer {
  byte_writer_& w;
  const Rec& e;
  template <auto Member>
  void operator()(payload_::fixed<Member>) {
    w.put(e.*Member);
  }
  template <auto Member>
  void operator()(payload_::text<Member>) {
    put_string_(w, e.*Member);
  }
  template <class Count, auto X, auto Y>
  void operator()(payload_::points<Count, X, Y>) {
    // Pairs are counted from the stored value, as the reader does, not from the member. A curve's
    // -4 is written as -4 with 4 pairs; a polygon's -4 becomes 0 with none.
    const int32_t count = Count::stored(e);
    w.put<int32_t>(count);
    put_points(w, e.*X, e.*Y, Count::items(count));
  }
  template <class Count, auto List>
  void operator()(payload_::segments<Count, List>) {
    const int32_t count = Count::stored(e);
    w.put<int32_t>(count);
    // The list needs no size test here, as segment_count has already limited the count to what it
    // holds.
    for (int64_t i = 1; i <= Count::items(count); ++i) {
      const auto& s = (e.*List)[size_t(i)];
      for (float v : {s.x1, s.y1, s.x2, s.y2}) w.put<float>(v);
    }
  }
  void operator()(payload_::dim_tail) { put_dim_tail(w, e); }
};

// The reader's walk: every count checked against what remains before anything is allocated.
template <class Rec>
struct payload_reader {
  byte_reader_& r;
  Rec& e;
  template <auto Member>
  void operator()(payload_::fixed<Member>) {
    r.read(e.*Member);
  }
  template <auto Member>
  void operator()(payload_::text<Member>) {
    get_string_(r, e.*Member);
  }
  template <class Count, auto X, auto Y>
  void operator()(payload_::points<Count, X, Y>) {
    int32_t count = 0;
    r.read(count);
    Count::keep(e, count);
    get_points(r, e.*X, e.*Y, Count::items(count));
  }
  template <class Count, auto List,
            class Item = typename std::remove_cvref_t<decltype(std::declval<Rec&>().*List)>::value_type>
  void operator()(payload_::segments<Count, List>) {
    int32_t count = 0;
    r.read(count);
    const int64_t n = Count::items(count);
    // Nothing is kept for a count below one: the record was reset before the walk, so its defaults
    // stand.
    if (n < 1) return;
    if (!r.can_hold(uint64_t(n), payload_::segments<Count, List>::item_bytes)) return r.fail();
    Count::keep(e, count);
    auto& list = e.*List;
    list.assign(size_t(n) + 1, Item{});
    for (int64_t i = 1; i <= n; ++i) {
      auto& s = list[size_t(i)];
      for (float* v : {&s.x1, &s.y1, &s.x2, &s.y2}) r.read(*v);
    }
  }
  void operator()(payload_::dim_tail) { get_dim_tail(r, e); }
};

}  // namespace

void put_object_payload_(byte_writer_& w, const object_tables_& t, int32_t type, int32_t index) {
  // with_kind turns the run-time type into a compile-time constant, which picks the table and
  // field list. Another type writes nothing.
  payload_::with_kind(type, [&](auto kind) {
    using k = payload_::kind<kind.value>;
    payload_writer<payload_::rec<kind.value>> f{w, entry_or_default(t.*k::table, index)};
    payload_::walk(f, typename k::fields{});
  });
}

bool get_object_payload_(byte_reader_& r, object_tables_& t, int32_t type, int32_t index) {
  if (index < 1) return false;
  payload_::with_kind(type, [&](auto kind) {
    using k = payload_::kind<kind.value>;
    auto& e = (t.*k::table)[size_t(index)];
    e = payload_::rec<kind.value>{};  // an entry read holds only what the file gave
    payload_reader<payload_::rec<kind.value>> f{r, e};
    payload_::walk(f, typename k::fields{});
  });
  // The walk does not stop at a field that fails, so the outcome is taken once, after the last
  // one.
  return r.ok();
}
