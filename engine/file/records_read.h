// The object records that run to the end of a drawing file, read in one of three ways
// (engine/file/records_in_order.cpp, records_checked.cpp, records_arriving.cpp): what the three
// share. Each record is read from the fields its kind lists (engine/file/payload_fields.h);
// a large drawing's records are checked first, the check stepping over them where the bytes
// tell their size, and then laid down in the tables in runs side by side, from the bytes where
// they lie: laying down the tables' memory, not reading the fields, is most of an open.
#pragma once
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <mutex>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/file/object_io.h"
#include "platform/core/arriving_bytes.h"
#include "platform/core/worker_pool.h"

namespace records_read_ {

// A record of an unknown type keeps its number as an empty, deleted slot, but costs a whole
// slot for four bytes of file. Past these limits such records are damage (a file padded with
// zeros, say), not the work of a newer writer, and the file is refused.
constexpr int64_t kMaxUnknownRun = 1000;  // in a row; also how far they may outnumber known ones

struct unknown_records {
  int64_t known = 0, unknown = 0, run = 0;
  bool take(bool is_known) {
    if (is_known) {
      ++known;
      run = 0;
      return true;
    }
    ++unknown;
    return ++run <= kMaxUnknownRun && unknown <= known + kMaxUnknownRun;
  }
};

// Record `record` into o, and its payload into entry counts[type] + 1 of its kind, held where
// room(type, entry) answers (it makes the entry first). False on a short record; ok is false_
// for a type outside 1..255, whose slot stays empty and deleted.
template <class Room>
bool read_record(byte_reader_& r, object_tables_& t, record_counts_rec_& counts, int32_t record, object_rec_& o,
                 Room&& room, flag16_& ok) {
  ok = false_;
  o.deleted = false_;
  o.selected = false_;
  int32_t type = 0;
  if (!r.read(type)) return false;
  if (type < 1 || type > 255) {
    o = object_rec_{};
    o.type = ot_none_;
    o.deleted = true_;
    return true;
  }
  o.type = type;
  for_each_object_field_([&](auto member, size_t, object_field_role_) { r.read(o.*member.value); });
  if (!r.ok()) return false;
  const int32_t index = counts[size_t(type)] + 1;
  o.index = index;
  if (type <= object_kinds_ && !get_object_payload_(r, t, type, room(type, index))) return false;
  counts[size_t(type)] = index;
  counts[0] = record;
  ok = true_;
  return true;
}

// The bytes after a record's type that every record has.
constexpr size_t kCommonBytes = object_fields_bytes_();

// A little-endian field at p (the program runs on little-endian machines).
template <class T>
T field_at(const char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <class T>
void field_at(const char* p, T& out) {
  out = field_at<T>(p);
}

// What the step over a record knows from its kind's fields (engine/file/payload_fields.h),
// worked out once at compile time so that a large open's step costs one switch per record.
template <class Field>
constexpr size_t fixed_bytes_of(Field) {
  return 0;
}
template <auto Member>
constexpr size_t fixed_bytes_of(payload_::fixed<Member>) {
  return payload_::member_bytes(Member);
}
template <class Field>
constexpr bool is_fixed(Field) {
  return false;
}
template <auto Member>
constexpr bool is_fixed(payload_::fixed<Member>) {
  return true;
}
// The payload's bytes where every field is fixed; 0 otherwise.
template <class... Fields>
constexpr size_t all_fixed_bytes(payload_::list<Fields...>) {
  return (is_fixed(Fields{}) && ...) ? (fixed_bytes_of(Fields{}) + ... + 0) : 0;
}
// The bytes of the fixed fields before the first other one.
template <class... Fields>
constexpr size_t leading_fixed_bytes(payload_::list<Fields...>) {
  size_t n = 0;
  bool past = false;
  ((past = past || !is_fixed(Fields{}), n += past ? 0 : fixed_bytes_of(Fields{})), ...);
  return n;
}
template <int32_t Type>
using fields_of = typename payload_::kind<Type>::fields;

// Each kind's payload size where it is one size, by type (0 for the others).
template <int32_t... K>
constexpr std::array<size_t, object_kinds_ + 1> fixed_payload_bytes(std::integer_sequence<int32_t, K...>) {
  return {0, all_fixed_bytes(fields_of<K + 1>{})...};
}
constexpr auto kFixedPayloadBytes = fixed_payload_bytes(std::make_integer_sequence<int32_t, object_kinds_>{});

// A text's fields before its string, and the bytes of a point of a list of points.
constexpr size_t kTextFieldBytes = leading_fixed_bytes(fields_of<ot_text_>{});
template <class Field>
struct points_rule;
template <class Count, auto X, auto Y, class... Rest>
struct points_rule<payload_::list<payload_::points<Count, X, Y>, Rest...>> : payload_::points<Count, X, Y> {
  static_assert(sizeof...(Rest) == 0, "a list of points stepped over ends its payload");
  using count = Count;
};
template <int32_t Type>
using points_of = points_rule<fields_of<Type>>;

// The whole size of the record at `at` of the bytes data[0, in), where the check can step over
// it: a kind whose payload has one size, a list of points that its count leads, or a text whose
// string's length leads it, all of it there (counts read as get_object_payload_ reads them).
// 0 for other kinds, and where the record runs on past the bytes.
inline size_t step_size(const char* data, size_t at, size_t in, int32_t& type) {
  constexpr size_t head = sizeof(int32_t) + kCommonBytes;
  if (in - at < head) return 0;
  type = field_at<int32_t>(data + at);
  if (type < 1 || type > object_kinds_) return 0;
  size_t size = kFixedPayloadBytes[size_t(type)];
  if (size != 0) return size + head <= in - at ? size + head : 0;
  size_t count_at = head;
  if (type == ot_text_) count_at += kTextFieldBytes;
  if (in - at < count_at + sizeof(int32_t)) return 0;
  const int32_t count = field_at<int32_t>(data + at + count_at);
  size = count_at + sizeof(int32_t);
  switch (type) {
    case ot_text_: size += size_t(std::max(count, 0)); break;  // as get_string_ reads it
    case ot_curve_: size += size_t(points_of<ot_curve_>::count::items(count)) * points_of<ot_curve_>::item_bytes; break;
    case ot_polyline_:
      size += size_t(points_of<ot_polyline_>::count::items(count)) * points_of<ot_polyline_>::item_bytes;
      break;
    case ot_polygon_:
      size += size_t(points_of<ot_polygon_>::count::items(count)) * points_of<ot_polygon_>::item_bytes;
      break;
    default: return 0;
  }
  return size <= in - at ? size : 0;
}
// step_size of the record at r's place, r reading `data`.
inline size_t step_size(std::string_view data, const byte_reader_& r, int32_t& type) {
  return step_size(data.data(), r.pos(), data.size(), type);
}

// The main record of the record whose common part (after its type) is at p, into o (made
// empty), as read_record reads it: fields straight from their places, not one by one through a
// reader, since laying down the records is most of a large open. Written in place: a record
// made on the stack and copied costs the copy's reads of what was just written.
inline void main_record_at(const char* p, int32_t type, int32_t index, object_rec_& o) {
  for_each_object_field_([&](auto member, size_t at, object_field_role_ role) {
    if (role != object_field_role_::selection) field_at(p + at, o.*member.value);
  });
  o.type = type;
  o.index = index;
}

// The laying's walk of a payload from p into a made entry, as get_object_payload_ reads it.
template <class Rec>
struct payload_lay {
  const char* p;
  Rec& e;
  template <auto Member>
  [[gnu::always_inline]] void operator()(payload_::fixed<Member>) {
    field_at(p, e.*Member);
    p += sizeof(e.*Member);
  }
  template <class Count, auto X, auto Y>
  [[gnu::always_inline]] void operator()(payload_::points<Count, X, Y> f) {
    const int32_t count = field_at<int32_t>(p);
    const int64_t n = Count::items(count);
    p += sizeof(int32_t);
    Count::keep(e, count);
    if (n == 0) return;  // no points: the lists stay empty
    auto &x = e.*X, &y = e.*Y;
    // Sized once and written in place: a push per point cost a check of the room each, and
    // clearing the room first a second write of every point.
    x.reserve(size_t(n) + 1);
    y.reserve(size_t(n) + 1);
    x.resize_for_overwrite(size_t(n) + 1);
    y.resize_for_overwrite(size_t(n) + 1);
    x[0] = 0, y[0] = 0;
    float *px = x.data() + 1, *py = y.data() + 1;
    for (const char* end = p + f.item_bytes * size_t(n); p < end; p += f.item_bytes) {
      *px++ = field_at<float>(p);
      *py++ = field_at<float>(p + sizeof(float));
    }
  }
  template <class Count, auto List>
  [[gnu::always_inline]] void operator()(payload_::segments<Count, List> f) {
    const int32_t count = field_at<int32_t>(p);
    const int64_t n = Count::items(count);
    p += sizeof(int32_t);
    if (n == 0) return;
    Count::keep(e, count);
    auto& list = e.*List;
    list.resize(size_t(n) + 1);
    for (int64_t i = 1; i <= n; ++i, p += f.item_bytes) {
      auto& s = list[size_t(i)];
      s.x1 = field_at<float>(p), s.y1 = field_at<float>(p + 4);
      s.x2 = field_at<float>(p + 8), s.y2 = field_at<float>(p + 12);
    }
  }
};

// Makes entry `index` of kind Type's table from the payload at p by its fields.
template <int32_t Type>
[[gnu::always_inline]] inline void lay_kind_at(const char* p, int32_t index, object_tables_& t,
                                               record_counts_rec_& made) {
  using k = payload_::kind<Type>;
  auto& e = *new ((t.*k::table).unmade(size_t(index))) payload_::rec<Type>;
  made[size_t(Type)] = index;
  payload_lay<payload_::rec<Type>> f{p, e};
  payload_::walk(f, fields_of<Type>{});
}

// Makes entry `index` of `type`'s table and the main record o from the record whose common
// part is at p, where the check stepped over it and its kind is laid at once (one size, or a
// list of points); false otherwise, with nothing made. The entry is made, and counted in
// `made`, before anything that can throw; its lists are made without clearing their own room
// first, as only what a list holds is read.
inline bool lay_record_at(const char* p, int32_t type, int32_t index, object_tables_& t, object_rec_& o,
                          record_counts_rec_& made) {
  const char* payload = p + kCommonBytes;
  switch (type) {
#define ARVEX_LAID_KIND(k) \
  case k: lay_kind_at<k>(payload, index, t, made); break;
    ARVEX_LAID_KIND(ot_point_)
    ARVEX_LAID_KIND(ot_line_)
    ARVEX_LAID_KIND(ot_curve_)
    ARVEX_LAID_KIND(ot_polyline_)
    ARVEX_LAID_KIND(ot_polygon_)
    ARVEX_LAID_KIND(ot_arc_)
    ARVEX_LAID_KIND(ot_circle_)
    ARVEX_LAID_KIND(ot_ellipse_)
    ARVEX_LAID_KIND(ot_block_insert_)
#undef ARVEX_LAID_KIND
    default: return false;
  }
  main_record_at(p, type, index, o);
  return true;
}
// The kinds laid at once are those stepped over but texts.
static_assert(all_fixed_bytes(fields_of<ot_point_>{}) && all_fixed_bytes(fields_of<ot_line_>{}) &&
              all_fixed_bytes(fields_of<ot_arc_>{}) && all_fixed_bytes(fields_of<ot_circle_>{}) &&
              all_fixed_bytes(fields_of<ot_ellipse_>{}) && all_fixed_bytes(fields_of<ot_block_insert_>{}));

// The checking pass's read of one record, r reading `data`: stepped over where its size is
// known from its type and counts and its bytes are there, else read as read_record reads it
// into the scratch tables.
inline bool check_record(std::string_view data, byte_reader_& r, object_tables_& scratch, record_counts_rec_& counts,
                         int32_t record, object_rec_& o, flag16_& ok) {
  int32_t type = 0;
  if (const size_t size = step_size(data, r, type)) {
    r.skip(size);
    counts[size_t(type)] += 1;
    counts[0] = record;
    ok = true_;
    return true;
  }
  return read_record(
      r, scratch, counts, record, o, [](int32_t, int32_t) { return 1; }, ok);
}

// Where a run of records starts in the file: the position, the record and the counters there.
struct run_start {
  size_t pos = 0;
  int32_t record = 0;
  record_counts_rec_ counts{};
};

// How far ahead the check and the laying ask for what they will read or write next. The bytes
// the check reads were just copied in by other threads, and the tables' lines a run lays down
// are in no cache; the processor's own fetching ahead stops at every page's end. Without it the
// check in the file's order took twice as long.
constexpr size_t kFetchBytesAhead = 2048;
constexpr int32_t kFetchRecordsAhead = 16;

// A few runs per thread, so that a thread slowed by another program does not hold the rest.
constexpr int32_t kRunsPerThread = 4;
// The fewest bytes a record takes: an unknown type, four bytes; and a record of a known kind.
constexpr size_t kFewestRecordBytes = sizeof(int32_t);
constexpr size_t kFewestKnownBytes = sizeof(int32_t) + kCommonBytes;

template <class F>
void each_kind_table(object_tables_& t, F&& f) {
  for (int32_t type = 1; type <= object_kinds_; ++type) t.visit(type, [&](auto& table) { f(type, table); });
}

// Makes the unmade entries lo..hi-1 of a table as empty ones.
template <class Table>
void make_empty(Table& table, size_t lo, size_t hi) {
  for (size_t i = lo; i < hi; ++i) new (table.unmade(i)) typename Table::value_type{};
}
// A large drawing's records laid down side by side, each entry made where it lies by the thread
// that reads it. Checked beforehand (split_check), every run is handed on at once. Otherwise the
// checking thread reads them in the file's order as one thread would, keeping nothing; at every
// run's end it grows the tables to hold the records checked so far, unmade, and hands that run
// on. The other threads lay the runs down meanwhile, and the checking thread joins them when the
// check is done. Whatever fails (a damaged file, memory, a record whose size
// disagrees with the check's step), every entry given room is made, so the tables can be let go.
class side_by_side_read {
 public:
  side_by_side_read(std::string_view data, object_tables_& t, const run_start& first, int32_t threads,
                    int32_t runs_per_thread = kRunsPerThread)
      : data_(data), t_(t) {
    const size_t bytes = data.size() - first.pos, runs = size_t(threads) * size_t(runs_per_thread);
    run_bytes_ = std::max<size_t>(1, bytes / runs);
    // Never moved once the other threads read them: the run starts, and the tables' chunk
    // pointers up to the most records the bytes can hold.
    starts_.reserve(2 * runs + 2);
    starts_.push_back(first);
    if (t.objects.empty()) t.objects.resize(1);
    t.objects.reserve_chunks(size_t(first.record) + bytes / kFewestRecordBytes);
    was_[0] = t.objects.size();
    each_kind_table(t, [&](int32_t type, auto& table) {
      table.reserve_chunks(size_t(first.counts[size_t(type)]) + bytes / kFewestKnownBytes + 2);
      was_[size_t(type)] = table.size();
    });
  }

  size_t run_bytes() const { return run_bytes_; }

  // The check made beforehand: every run is handed on at once, the last start the end.
  void hand_on_all(std::vector<run_start>&& starts) {
    try {
      grow_to(starts.back());
      starts_ = std::move(starts);
    } catch (...) {
      keep_thrown();
      failed_.store(true);
    }
    ready_.store((int32_t(starts_.size() - 1) << 1) | 1);
    ready_.notify_all();
  }

  // Band 0: the check, handing each run on as it ends; of the bytes in, where they arrive.
  void check(byte_reader_& r, int32_t& next, const std::function<void()>& report, arriving_bytes_* a = nullptr) {
    bool ok = false;
    try {
      ok = check_runs(r, next, report, a);
    } catch (...) {
      keep_thrown();
    }
    if (!ok) failed_.store(true);
    ready_.store(ready_.load() | 1);  // the check is done; only this thread writes ready_
    ready_.notify_all();
  }

  // Every band after its own part: lays down runs as they are handed on, until none is left.
  // Where the file still arrives, it first reads the pieces no thread has taken, while the
  // check goes on.
  void lay(arriving_bytes_* a = nullptr) {
    for (;;) {
      if (a && !(ready_.load(std::memory_order_acquire) & 1) && a->take_piece()) continue;
      const int32_t run = taken_.fetch_add(1);
      int32_t ready = ready_.load(std::memory_order_acquire);
      while ((ready >> 1) <= run && !(ready & 1)) {
        ready_.wait(ready, std::memory_order_acquire);
        ready = ready_.load(std::memory_order_acquire);
      }
      if ((ready >> 1) <= run) return;  // the check ended before such a run
      lay_run(run);
    }
  }

  // On the caller, after the bands: entries the check gave room to but handed on in no run (it
  // stopped while growing the tables) are made, all are counted made, and the final counters
  // given. Throws again what a band threw.
  bool finish(record_counts_rec_& counts) {
    const run_start& end = starts_.back();
    make_empty(t_.objects, std::max(was_[0], size_t(end.record)), t_.objects.size());
    each_kind_table(t_, [&](int32_t type, auto& table) {
      make_empty(table, std::max(was_[size_t(type)], size_t(end.counts[size_t(type)]) + 1), table.size());
    });
    t_.objects.finish_unmade();
    each_kind_table(t_, [](int32_t, auto& table) { table.finish_unmade(); });
    if (thrown_) std::rethrow_exception(thrown_);
    if (failed_.load()) return false;
    counts = end.counts;
    return true;
  }

  void keep_thrown(std::exception_ptr e = std::current_exception()) {
    std::lock_guard lock(thrown_mutex_);
    if (!thrown_) thrown_ = e;
  }

 private:
  bool check_runs(byte_reader_& r, int32_t& next, const std::function<void()>& report, arriving_bytes_* a) {
    object_tables_ scratch;
    object_rec_ o;
    each_kind_table(scratch, [](int32_t, auto& table) { table.resize(2); });
    record_counts_rec_ counts = starts_.back().counts;
    unknown_records unknown;
    const bool reports = pool_slot_() == 0;  // progress is shown from the calling thread only
    // Each record is checked in the bytes in; one that runs on past them is checked again once
    // more are, so that only the file's true end can cut it short. A record's check changes
    // the counters only where it passes.
    size_t in = a ? a->ready() : data_.size();
    byte_reader_ rr;
    for (int32_t steps = 0; !r.at_end(); ++steps, ++next) {
      // A run ends once it holds run_bytes_; the last slot of starts_ is kept for the last run.
      if (r.pos() - starts_.back().pos >= run_bytes_ && starts_.size() + 1 < starts_.capacity() &&
          !hand_on({r.pos(), next, counts}))
        return false;
      // Most records are stepped over where they lie.
      int32_t type = 0;
      __builtin_prefetch(data_.data() + std::min(r.pos() + kFetchBytesAhead, data_.size()));
      if (const size_t size = step_size(data_.data(), r.pos(), in, type)) {
        ++counts[size_t(type)];
        counts[0] = next;
        unknown.take(true);
        r.skip(size);
        if (steps % 1000 == 999 && reports) report();
        continue;
      }
      rr = byte_reader_(data_.substr(0, in));
      rr.skip(r.pos());
      flag16_ ok = false_;
      while (!check_record(data_.substr(0, in), rr, scratch, counts, next, o, ok)) {
        if (in == data_.size() || (a->ended() && a->ready() == in)) return false;
        a->wait_beyond(in);
        in = a->ready();
        rr = byte_reader_(data_.substr(0, in));
        rr.skip(r.pos());
      }
      if (!unknown.take(is_set_(ok))) return false;
      r.skip(rr.pos() - r.pos());
      if (steps % 1000 == 999 && reports) report();
    }
    return r.ok() && (r.pos() == starts_.back().pos || hand_on({r.pos(), next, counts}));
  }

  // Grows the tables to hold the records before `end` and hands on the run that ends there.
  bool hand_on(const run_start& end) {
    if (failed_.load(std::memory_order_relaxed)) return false;
    grow_to(end);
    starts_.push_back(end);
    ready_.store(int32_t(starts_.size() - 1) << 1, std::memory_order_release);
    ready_.notify_all();
    return true;
  }

  // Grows the tables to hold the records before `end`.
  void grow_to(const run_start& end) {
    t_.objects.grow_unmade(size_t(end.record));
    each_kind_table(t_, [&](int32_t type, auto& table) {
      if (end.counts[size_t(type)] <= starts_.front().counts[size_t(type)]) return;
      if (table.empty()) table.resize(1);
      table.grow_unmade(size_t(end.counts[size_t(type)]) + 1);
    });
  }

  void lay_run(int32_t run) {
    const run_start& from = starts_[size_t(run)];
    const run_start& to = starts_[size_t(run) + 1];
    object_tables_& t = t_;
    record_counts_rec_ counts = from.counts;
    record_counts_rec_ made = from.counts;  // entries of each kind made so far
    int32_t record = from.record, object_made = from.record - 1;
    auto room = [&](int32_t type, int32_t index) {
      t.visit(type, [&](auto& table) { new (table.unmade(size_t(index))) std::decay_t<decltype(table[0])>{}; });
      made[size_t(type)] = index;
      return index;
    };
    try {
      // Records laid at once move only `at`; the reader is brought there for the others.
      byte_reader_ rr(data_.substr(0, to.pos));
      size_t at = from.pos;
      for (; record < to.record && !failed_.load(std::memory_order_relaxed); ++record) {
        object_rec_& o = *new (t.objects.unmade(size_t(record))) object_rec_{};
        object_made = record;
        flag16_ ok = false_;
        // After the check only a disagreement with its step over a record on the record's size
        // fails here: the read is then refused before a record is taken from the wrong bytes.
        int32_t type = 0;
        if (record + kFetchRecordsAhead < to.record)
          __builtin_prefetch(t.objects.unmade(size_t(record + kFetchRecordsAhead)), 1);
        const size_t stepped = step_size(data_.data(), at, to.pos, type);
        if (stepped != 0) {
          const int32_t index = counts[size_t(type)] + 1;
          if (lay_record_at(data_.data() + at + sizeof(int32_t), type, index, t, o, made)) {
            counts[size_t(type)] = index;
            at += stepped;
            continue;
          }
        }
        rr.skip(at - rr.pos());
        if (!read_record(rr, t, counts, record, o, room, ok)) break;
        o.selected = false_;
        if (stepped != 0 && rr.pos() - at != stepped) break;
        at = rr.pos();
      }
    } catch (...) {
      keep_thrown();
    }
    if (record == to.record) return;
    // Every entry of the run is made, so the tables can be let go whole.
    failed_.store(true);
    make_empty(t.objects, size_t(object_made) + 1, size_t(to.record));
    each_kind_table(t, [&](int32_t type, auto& table) {
      make_empty(table, size_t(made[size_t(type)]) + 1, size_t(to.counts[size_t(type)]) + 1);
    });
  }

  std::string_view data_;
  object_tables_& t_;
  size_t run_bytes_ = 1;
  std::vector<run_start> starts_;                // written by the checking thread only
  std::array<size_t, object_kinds_ + 1> was_{};  // each table's size before
  std::atomic<int32_t> ready_{0};                // runs handed on, times two; plus one when the check is done
  std::atomic<int32_t> taken_{0};
  std::atomic<bool> failed_{false};
  std::mutex thrown_mutex_;
  std::exception_ptr thrown_;
};
// The three ways, each reading the records from r's place to the end of data into t, numbered
// from `next` on (left one past the last), counted in `counts`.

// One by one in the file's order: a small drawing's, where a check first, or waking threads,
// would cost more than it saves.
bool read_in_order(byte_reader_& r, object_tables_& t, record_counts_rec_& counts, int32_t& next,
                   const std::function<void()>& report);
// Checked first, the check split among `threads`, then laid down side by side.
bool read_checked(std::string_view data, object_tables_& t, record_counts_rec_& counts, byte_reader_& r, int32_t& next,
                  const std::function<void()>& report, int32_t threads);
// While the bytes still arrive in pieces.
bool read_arriving(std::string_view data, object_tables_& t, record_counts_rec_& counts, byte_reader_& r, int32_t& next,
                   const std::function<void()>& report, arriving_bytes_& a, int32_t threads);

// Record `record` read into t and counts, the tables grown to hold it.
bool read_one(byte_reader_& r, object_tables_& t, record_counts_rec_& counts, int32_t record, flag16_& ok);

}  // namespace records_read_
