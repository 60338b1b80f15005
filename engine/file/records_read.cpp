// Reading the object records that run to the end of a drawing file. A large drawing's records
// are checked on this thread in one pass that keeps no record, and laid down in the tables in
// runs side by side on the painting threads, each run as soon as the check has passed it:
// laying down the tables' memory, not reading the fields, is most of an open.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "engine/file/object_io.h"
#include "engine/zaz_class.h"
#include "platform/gdi/band_pool.h"

namespace {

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
  for (float* v : {&o.x1, &o.y1, &o.x2, &o.y2}) r.read(*v);
  r.read(o.page);
  r.read(o.layer);
  r.read(o.draw_color);
  r.read(o.fill_color);
  r.read(o.line_style);
  r.read(o.line_width);
  r.read(o.selected);
  r.read(o.group);
  if (!r.ok()) return false;
  const int32_t index = counts[size_t(type)] + 1;
  o.index = index;
  if (type <= object_kinds_ && !get_object_payload_(r, t, type, room(type, index))) return false;
  counts[size_t(type)] = index;
  counts[0] = record;
  ok = true_;
  return true;
}

// The bytes after a record's type: the part every record has, and the payload of the kinds
// whose payload has one size (0 for the others). Sizes of the fields as read_record and
// get_object_payload_ read them.
constexpr size_t kCommonBytes = 4 * sizeof(float) + sizeof(object_rec_::page) + sizeof(object_rec_::layer) +
                                sizeof(object_rec_::draw_color) + sizeof(object_rec_::fill_color) +
                                sizeof(object_rec_::line_style) + sizeof(object_rec_::line_width) +
                                sizeof(object_rec_::selected) + sizeof(object_rec_::group);

constexpr size_t fixed_payload_bytes(int32_t type) {
  switch (type) {
    case ot_point_:
      return sizeof(point_rec_::x) + sizeof(point_rec_::y) + sizeof(point_rec_::p_size) + sizeof(point_rec_::p_type);
    case ot_line_: return 4 * sizeof(float);
    case ot_arc_:
    case ot_circle_:
    case ot_ellipse_: return 7 * sizeof(float) + sizeof(arc_rec_::flag);
    case ot_block_insert_: return 5 * sizeof(float) + sizeof(block_insert_rec_::block);
    default: return 0;
  }
}

// A text's fields before its string: seven floats and the font.
constexpr size_t kTextFieldBytes = 7 * sizeof(float) + sizeof(text_rec_::font);

// The whole size of the record at r's place when the checking pass can step over it: a kind
// whose payload has one size, a list of points that its count leads, or a text whose string's
// length leads it (counts read as get_object_payload_ reads them: a count below one, or a
// curve's of INT32_MIN, holds no points; a length below one no bytes). 0 for other kinds, and
// where the bytes end before the type or the count.
size_t stepped_size(byte_reader_ r, int32_t& type) {
  if (!r.read(type) || type < 1 || type > object_kinds_) return 0;
  constexpr size_t head = sizeof(int32_t) + kCommonBytes;
  if (const size_t fixed = fixed_payload_bytes(type)) return head + fixed;
  int32_t count = 0;
  if (type == ot_text_) {
    if (!r.skip(kCommonBytes + kTextFieldBytes) || !r.read(count)) return 0;
    return head + kTextFieldBytes + sizeof(int32_t) + size_t(std::max(count, 0));
  }
  if (type != ot_curve_ && type != ot_polyline_ && type != ot_polygon_) return 0;
  if (!r.skip(kCommonBytes) || !r.read(count)) return 0;
  int64_t n = type == ot_curve_ ? std::llabs(int64_t(count)) : int64_t(count);
  if (n < 1 || n > INT32_MAX) n = 0;
  return head + sizeof(int32_t) + size_t(n) * 2 * sizeof(float);
}

// The checking pass's read of one record: stepped over where its size is known from its type
// and count (its bytes are there or the file is short), else read as read_record reads it
// into the scratch tables.
bool check_record(byte_reader_& r, object_tables_& scratch, record_counts_rec_& counts, int32_t record, object_rec_& o,
                  flag16_& ok) {
  int32_t type = 0;
  if (const size_t size = stepped_size(r, type)) {
    if (!r.skip(size)) return false;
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

// Below this many bytes of records one thread reads them all: waking others costs more.
constexpr size_t kSideBySideBytes = size_t(1) << 20;
constexpr int32_t kFewestThreads = 3;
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

// A large drawing's records read side by side. The checking thread reads them in the file's
// order as one thread would, keeping nothing; at every run's end it grows the tables to hold
// the records checked so far, unmade, and hands that run on. The other threads lay the runs down
// meanwhile, each entry made where it lies by the thread that reads it, and the checking thread
// joins them when the check is done. Whatever fails (a damaged file, memory, a record whose size
// disagrees with the check's step), every entry given room is made, so the tables can be let go.
class side_by_side_read {
 public:
  side_by_side_read(std::string_view data, object_tables_& t, const run_start& first, int32_t threads)
      : data_(data), t_(t) {
    const size_t bytes = data.size() - first.pos, runs = size_t(threads) * kRunsPerThread;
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

  // Band 0: the check, handing each run on as it ends.
  void check(byte_reader_& r, int32_t& next, const std::function<void()>& report) {
    bool ok = false;
    try {
      ok = check_runs(r, next, report);
    } catch (...) {
      keep_thrown();
    }
    if (!ok) failed_.store(true);
    ready_.store(ready_.load() | 1);  // the check is done; only this thread writes ready_
    ready_.notify_all();
  }

  // Every band after its own part: lays down runs as they are handed on, until none is left.
  void lay() {
    for (;;) {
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

  void keep_thrown() {
    std::lock_guard lock(thrown_mutex_);
    if (!thrown_) thrown_ = std::current_exception();
  }

 private:
  bool check_runs(byte_reader_& r, int32_t& next, const std::function<void()>& report) {
    object_tables_ scratch;
    object_rec_ o;
    each_kind_table(scratch, [](int32_t, auto& table) { table.resize(2); });
    record_counts_rec_ counts = starts_.back().counts;
    unknown_records unknown;
    const bool reports = band_slot_() == 0;  // progress is shown from the calling thread only
    for (int32_t steps = 0; !r.at_end(); ++steps, ++next) {
      // A run ends once it holds run_bytes_; the last slot of starts_ is kept for the last run.
      if (r.pos() - starts_.back().pos >= run_bytes_ && starts_.size() + 1 < starts_.capacity() &&
          !hand_on({r.pos(), next, counts}))
        return false;
      flag16_ ok = false_;
      if (!check_record(r, scratch, counts, next, o, ok) || !unknown.take(is_set_(ok))) return false;
      if (steps % 1000 == 999 && reports) report();
    }
    return r.ok() && (r.pos() == starts_.back().pos || hand_on({r.pos(), next, counts}));
  }

  // Grows the tables to hold the records before `end` and hands on the run that ends there.
  bool hand_on(const run_start& end) {
    if (failed_.load(std::memory_order_relaxed)) return false;
    t_.objects.grow_unmade(size_t(end.record));
    each_kind_table(t_, [&](int32_t type, auto& table) {
      if (end.counts[size_t(type)] <= starts_.front().counts[size_t(type)]) return;
      if (table.empty()) table.resize(1);
      table.grow_unmade(size_t(end.counts[size_t(type)]) + 1);
    });
    starts_.push_back(end);
    ready_.store(int32_t(starts_.size() - 1) << 1, std::memory_order_release);
    ready_.notify_all();
    return true;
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
      byte_reader_ rr(data_.substr(0, to.pos));
      rr.skip(from.pos);
      for (; record < to.record && !failed_.load(std::memory_order_relaxed); ++record) {
        object_rec_& o = *new (t.objects.unmade(size_t(record))) object_rec_{};
        object_made = record;
        flag16_ ok = false_;
        // After the check only a disagreement with its step over a record on the record's size
        // fails here: the read is then refused before a record is taken from the wrong bytes.
        int32_t type = 0;
        const size_t at = rr.pos(), stepped = stepped_size(rr, type);
        if (!read_record(rr, t, counts, record, o, room, ok)) break;
        o.selected = false_;
        if (stepped != 0 && rr.pos() - at != stepped) break;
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

}  // namespace

bool zaz_class_::read_object_record_(byte_reader_& r, int32_t record, flag16_& ok) {
  ok = false_;
  if (record < 1) return false;
  // Records arrive one by one and their number is not known in advance: the tables grow with
  // the containers' own doubling, so a small file allocates little and a large one is read
  // in amortised linear time. Adds that follow grow them by the usual step.
  auto grow = [this](int32_t type, int32_t n) {
    store.live.visit(type, [&](auto& table) {
      if (table.size() <= size_t(n)) table.resize(size_t(n) + 1);
    });
    return n;
  };
  grow(0, record);
  return read_record(r, store.live, store.counts, record, store.live.objects[size_t(record)], grow, ok);
}

bool zaz_class_::read_object_records_(std::string_view data, byte_reader_& r, int32_t& next,
                                      const std::function<void()>& report) {
  int32_t threads = r.remaining() < kSideBySideBytes ? 1 : file.open_threads;
  if (threads == 0) {
    // The checking pass is a third of a one-thread open: two threads gain little even when both
    // cores are free, and lose when another program shares one of them.
    threads = band_threads_();
    if (threads < kFewestThreads) threads = 1;
  }
  if (threads <= 1) {
    unknown_records unknown;
    for (int64_t steps = 1; !r.at_end(); ++steps, ++next) {
      flag16_ ok = false_;
      if (!read_object_record_(r, next, ok) || !unknown.take(is_set_(ok))) return false;
      store.live.objects[size_t(next)].selected = false_;  // a selection is not kept in the file
      if (steps % 1000 == 0) report();
    }
    return r.ok();
  }

  // The check on the calling thread, the runs laid down behind it on the others.
  side_by_side_read read(data, store.live, {r.pos(), next, store.counts}, threads);
  try {
    run_bands_(
        threads,
        [&](int32_t band) {
          if (band == 0) read.check(r, next, report);
          read.lay();
        },
        threads);
  } catch (...) {
    read.keep_thrown();  // the threads could not be had: nothing was given room
  }
  return read.finish(store.counts);
}
