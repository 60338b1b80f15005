// Reading the object records that run to the end of a drawing file. A large drawing's records
// are checked first in a pass that keeps no record, split among the painting threads, and then
// laid down in the tables in runs side by side: laying down the tables' memory, not reading the
// fields, is most of an open. Where the split check cannot stand for the check in the file's
// order (a record of an unknown type), one thread checks and the others lay each run down as
// soon as the check has passed it. On one thread alone a large drawing is read the same way:
// tables made at their size once take a third less time than tables grown record by record.
// A file still arriving in pieces is checked in the file's order as they come, the other
// threads reading the pieces and laying each run down behind the check.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "engine/file/object_io.h"
#include "engine/zaz_class.h"
#include "platform/core/arriving_bytes.h"
#include "platform/core/worker_pool.h"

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

// The bytes after a record's type: the part every record has, and the payload of the kinds
// whose payload has one size (0 for the others). Sizes of the fields as read_record and
// get_object_payload_ read them.
constexpr size_t kCommonBytes = object_fields_bytes_();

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

// stepped_size of the record at `at` read from the bytes data[0, in) where they lie, as most
// of a large open's records are; 0 also where the record runs on past them.
size_t quick_step(const char* data, size_t at, size_t in, int32_t& type) {
  constexpr size_t head = sizeof(int32_t) + kCommonBytes;
  if (in - at < head) return 0;
  type = field_at<int32_t>(data + at);
  if (type < 1 || type > object_kinds_) return 0;
  size_t size = fixed_payload_bytes(type);
  if (size != 0) {
    size += head;
  } else {
    const bool text = type == ot_text_;
    if (!text && type != ot_curve_ && type != ot_polyline_ && type != ot_polygon_) return 0;
    const size_t count_at = text ? head + kTextFieldBytes : head;
    if (in - at < count_at + sizeof(int32_t)) return 0;
    const int32_t count = field_at<int32_t>(data + at + count_at);
    if (text) {
      size = count_at + sizeof(int32_t) + size_t(std::max(count, 0));
    } else {
      int64_t n = type == ot_curve_ ? std::llabs(int64_t(count)) : int64_t(count);
      if (n < 1 || n > INT32_MAX) n = 0;
      size = count_at + sizeof(int32_t) + size_t(n) * 2 * sizeof(float);
    }
  }
  return size <= in - at ? size : 0;
}

// The main record of the record whose common part (after its type) is at p, into o (made
// empty), as read_record reads it: fields straight from their places, not one by one through a
// reader, since laying down the records is most of a large open. Written in place: a record
// made on the stack and copied costs the copy's reads of what was just written.
void main_record_at(const char* p, int32_t type, int32_t index, object_rec_& o) {
  for_each_object_field_([&](auto member, size_t at, object_field_role_ role) {
    if (role != object_field_role_::selection) field_at(p + at, o.*member.value);
  });
  o.type = type;
  o.index = index;
}

// The kinds lay_payload_at lays down: those whose size the check knows from their type and
// count, but texts.
bool laid_at_once(int32_t type) {
  return fixed_payload_bytes(type) != 0 || type == ot_curve_ || type == ot_polyline_ || type == ot_polygon_;
}

// Makes entry `index` of `type`'s table (laid_at_once) from the payload at p, as
// get_object_payload_ reads it; the bytes are there. The entry is made before anything that
// can throw.
void lay_payload_at(const char* p, int32_t type, int32_t index, object_tables_& t) {
  const size_t i = size_t(index);
  switch (type) {
    case ot_point_: {
      point_rec_& e = *new (t.points.unmade(i)) point_rec_{};
      e.x = field_at<float>(p), e.y = field_at<float>(p + 4);
      e.p_size = field_at<uint8_t>(p + 8), e.p_type = field_at<uint8_t>(p + 9);
      return;
    }
    case ot_line_: {
      line_rec_& e = *new (t.lines.unmade(i)) line_rec_{};
      e.x1 = field_at<float>(p), e.y1 = field_at<float>(p + 4);
      e.x2 = field_at<float>(p + 8), e.y2 = field_at<float>(p + 12);
      return;
    }
    case ot_arc_:
    case ot_circle_:
    case ot_ellipse_: {
      auto& table = type == ot_arc_ ? t.arcs : type == ot_circle_ ? t.circles : t.ellipses;
      arc_rec_& e = *new (table.unmade(i)) arc_rec_{};
      e.cx = field_at<float>(p), e.cy = field_at<float>(p + 4), e.rx = field_at<float>(p + 8);
      e.ry = field_at<float>(p + 12), e.rotation = field_at<float>(p + 16);
      e.a1 = field_at<float>(p + 20), e.a2 = field_at<float>(p + 24);
      e.flag = field_at<uint8_t>(p + 28);
      return;
    }
    case ot_block_insert_: {
      block_insert_rec_& e = *new (t.block_inserts.unmade(i)) block_insert_rec_{};
      e.x = field_at<float>(p), e.y = field_at<float>(p + 4), e.sx = field_at<float>(p + 8);
      e.sy = field_at<float>(p + 12), e.rotation = field_at<float>(p + 16);
      e.block = field_at<int32_t>(p + 20);
      return;
    }
    case ot_curve_:
    case ot_polyline_:
    case ot_polygon_: {
      auto& table = type == ot_curve_ ? t.curves : type == ot_polyline_ ? t.polylines : t.polygons;
      // Made without clearing the lists' own room first: only what a list holds is ever read.
      polyline_rec_& e = *new (table.unmade(i)) polyline_rec_;
      const int32_t count = field_at<int32_t>(p);
      int64_t n = type == ot_curve_ ? std::llabs(int64_t(count)) : int64_t(count);
      if (n < 1 || n > INT32_MAX) return;  // no points: count 0, lists empty
      e.count = count;
      e.x.reserve(size_t(n) + 1);
      e.y.reserve(size_t(n) + 1);
      e.x.push_back(0.0f);
      e.y.push_back(0.0f);
      for (const char* q = p + 4; q < p + 4 + 8 * n; q += 8) {
        e.x.push_back(field_at<float>(q));
        e.y.push_back(field_at<float>(q + 4));
      }
      return;
    }
    default: return;
  }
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

// A check of the records from one record's start until it stands at or past a place. It keeps
// where each run starts and the counters there, counted from the walk's own start.
struct check_walk {
  enum class end { going, failed, unknown };
  size_t pos = 0;
  int32_t records = 0;
  record_counts_rec_ counts{};  // records of each kind passed; [0] unused
  std::vector<run_start> runs;
  end how = end::going;
  std::unique_ptr<object_tables_> scratch;  // for the records it cannot step over
  object_rec_ o;
};

// Checks the record at w.pos as check_record does; false where the walk must end there.
bool check_step(byte_reader_& r, check_walk& w) {
  int32_t type = 0;
  if (const size_t size = stepped_size(r, type)) {
    if (!r.skip(size)) return w.how = check_walk::end::failed, false;
  } else {
    if (!w.scratch) {
      w.scratch = std::make_unique<object_tables_>();
      each_kind_table(*w.scratch, [](int32_t, auto& table) { table.resize(2); });
    }
    record_counts_rec_ ignored{};
    flag16_ ok = false_;
    if (!read_record(
            r, *w.scratch, ignored, 0, w.o, [](int32_t, int32_t) { return 1; }, ok))
      return w.how = check_walk::end::failed, false;
    if (!is_set_(ok)) return w.how = check_walk::end::unknown, false;
    type = w.o.type;
  }
  ++w.counts[size_t(type)];
  ++w.records;
  w.pos = r.pos();
  return true;
}

// Walks on until w stands at or past `until` (at most the data's end), a run starting at every
// run_bytes; false where a record ended it.
bool walk_to(std::string_view data, check_walk& w, size_t until, size_t run_bytes) {
  byte_reader_ r(data);
  r.skip(w.pos);
  while (w.pos < until) {
    if (w.runs.empty() || w.pos - w.runs.back().pos >= run_bytes) w.runs.push_back({w.pos, w.records, w.counts});
    if (!check_step(r, w)) return false;
  }
  return true;
}

// Whether a record could start at p: a kind the tables hold, a box with its corners in order,
// a page in range. A thread that begins its part of the check inside a record finds the next
// record's start by this; the joining of the parts then only keeps a start the walk before it
// reached exactly, so a place that merely looks like a record costs time, never a wrong record.
bool looks_like_record(std::string_view data, size_t p) {
  byte_reader_ r(data);
  r.skip(p);
  int32_t type = 0;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int16_t page = -1;
  r.read(type);
  for (float* v : {&x1, &y1, &x2, &y2}) r.read(*v);
  r.read(page);
  return r.ok() && type >= 1 && type <= object_kinds_ && x1 <= x2 && y1 <= y2 && page >= 0 && page <= pages_max_;
}

// Records in a row that must look like records and check from a place before a part of the
// check takes it for a record's start.
constexpr int32_t kStartRecords = 8;
// How far a part looks for a start. Records are mostly tens of bytes long; a part that begins
// inside a larger one (an image, a long text) leaves it to the walk before it, which steps over
// it at once, rather than trying every byte of it.
constexpr size_t kStartSearchBytes = 16 << 10;

// The first place in [from, until), at most kStartSearchBytes on, from which kStartRecords
// records in a row look like records and check, or such a row reaches the data's end; npos
// where there is none. w is left fresh.
size_t find_start(std::string_view data, size_t from, size_t until, check_walk& w) {
  size_t found = std::string_view::npos;
  until = std::min(until, from + kStartSearchBytes);
  for (size_t p = from; p < until && found == std::string_view::npos; ++p) {
    if (!looks_like_record(data, p)) continue;
    byte_reader_ r(data);
    r.skip(p);
    w.pos = p;
    int32_t n = 0;
    while (n < kStartRecords && w.pos < data.size() && looks_like_record(data, w.pos) && check_step(r, w)) ++n;
    if (n == kStartRecords || (n > 0 && w.pos == data.size())) found = p;
  }
  w.pos = 0, w.records = 0, w.counts = {}, w.how = check_walk::end::going;
  return found;
}

// A run start counted from a walk's start, counted from `base` instead.
run_start moved(const run_start& base, const run_start& local) {
  run_start s{local.pos, base.record + local.record, base.counts};
  for (size_t type = 1; type < s.counts.size(); ++type) s.counts[type] += local.counts[type];
  if (local.record > 0) s.counts[0] = s.record - 1;
  return s;
}

enum class split_outcome { checked, refused, in_order };

// The check split among the threads: each part of the bytes is checked from the first record
// start found in it, and the parts are joined in the file's order by the thread that checked
// the last one, each kept only where the walk before it ended exactly at its start; a part not
// kept is checked again there. The joined check stands for the check in the file's order, run
// starts included (in `starts`, the last one the end). A record of an unknown type leaves the
// check to that order. The threads take the parts in the round that lays the records down
// after them: waking them once more for the laying cost as much as a tenth of the open.
class split_check {
 public:
  split_check(std::string_view data, const run_start& first, int32_t threads, size_t run_bytes)
      : data_(data),
        first_(first),
        parts_(size_t(threads) * kRunsPerThread),
        part_bytes_((data.size() - first.pos) / parts_),
        run_bytes_(run_bytes),
        walks_(parts_),
        begins_(parts_, none) {}

  // Checks parts no thread has taken until none is left; true on the thread that finished the
  // last. Progress is shown from the calling thread, as parts are done. What a part throws is
  // kept for the caller, and the part counted done, so that no thread waits for it.
  bool check_parts(byte_reader_& r, const std::function<void()>& report) {
    for (size_t k = taken_.fetch_add(1); k < parts_; k = taken_.fetch_add(1)) {
      try {
        check_part(k);
      } catch (...) {
        std::lock_guard lock(thrown_mutex_);
        if (!thrown_) thrown_ = std::current_exception();
      }
      const size_t done = done_.fetch_add(1) + 1;
      if (pool_slot_() == 0 && r.pos() < first_.pos + done * part_bytes_) {
        r.skip(first_.pos + done * part_bytes_ - r.pos());
        report();
      }
      if (done == parts_) return true;
    }
    return false;
  }

  // On the thread that finished the last part: the parts joined.
  split_outcome join(int32_t& next, std::vector<run_start>& starts) {
    if (thrown_) return split_outcome::refused;
    run_start at = first_;
    auto take = [&](const check_walk& w) {
      for (const run_start& s : w.runs) starts.push_back(moved(at, s));
      at = moved(at, {w.pos, w.records, w.counts});
    };
    auto check_here = [&](size_t until) {
      check_walk w;
      w.pos = at.pos;
      walk_to(data_, w, until, run_bytes_);
      take(w);
      return w.how;
    };
    auto ended = [](check_walk::end how) {
      return how == check_walk::end::unknown ? split_outcome::in_order : split_outcome::refused;
    };
    for (size_t k = 0; k < parts_; ++k) {
      if (begins_[k] != none && begins_[k] > at.pos)
        if (const auto how = check_here(begins_[k]); how != check_walk::end::going) return ended(how);
      if (begins_[k] == at.pos) {
        if (walks_[k].how != check_walk::end::going) return ended(walks_[k].how);
        take(walks_[k]);
      } else if (const auto how = check_here(part_end(k)); how != check_walk::end::going) {
        return ended(how);
      }
    }
    starts.push_back(at);
    next = at.record;
    return split_outcome::checked;
  }

  // What a part threw, thrown again on the caller.
  void rethrow() const {
    if (thrown_) std::rethrow_exception(thrown_);
  }

 private:
  static constexpr size_t none = std::string_view::npos;

  size_t part_end(size_t k) const { return k + 1 == parts_ ? data_.size() : first_.pos + (k + 1) * part_bytes_; }

  void check_part(size_t k) {
    check_walk& w = walks_[k];
    const size_t from = k == 0 ? first_.pos : find_start(data_, first_.pos + k * part_bytes_, part_end(k), w);
    if (from == none) return;
    begins_[k] = w.pos = from;
    walk_to(data_, w, part_end(k), run_bytes_);
  }

  std::string_view data_;
  run_start first_;
  size_t parts_, part_bytes_, run_bytes_;
  std::vector<check_walk> walks_;
  std::vector<size_t> begins_;
  std::atomic<size_t> taken_{0}, done_{0};
  std::mutex thrown_mutex_;
  std::exception_ptr thrown_;
};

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
      if (const size_t size = quick_step(data_.data(), r.pos(), in, type)) {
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
      while (!check_record(rr, scratch, counts, next, o, ok)) {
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
      byte_reader_ rr(data_.substr(0, to.pos));
      rr.skip(from.pos);
      for (; record < to.record && !failed_.load(std::memory_order_relaxed); ++record) {
        object_rec_& o = *new (t.objects.unmade(size_t(record))) object_rec_{};
        object_made = record;
        flag16_ ok = false_;
        // After the check only a disagreement with its step over a record on the record's size
        // fails here: the read is then refused before a record is taken from the wrong bytes.
        int32_t type = 0;
        const size_t at = rr.pos();
        if (record + kFetchRecordsAhead < to.record)
          __builtin_prefetch(t.objects.unmade(size_t(record + kFetchRecordsAhead)), 1);
        size_t stepped = quick_step(data_.data(), at, to.pos, type);
        if (stepped == 0) stepped = stepped_size(rr, type);
        if (stepped != 0 && stepped <= to.pos - at && laid_at_once(type)) {
          const char* p = data_.data() + at + sizeof(int32_t);
          const int32_t index = counts[size_t(type)] + 1;
          main_record_at(p, type, index, o);
          made[size_t(type)] = counts[size_t(type)] = index;
          lay_payload_at(p + kCommonBytes, type, index, t);
          rr.skip(stepped);
          continue;
        }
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

// Waits until another thread has given an outcome of the check (its join, or the tables grown
// after it): a while watching it, as both are short and a sleeping thread is slow to wake, then
// asleep.
void wait_for_outcome(std::atomic<int32_t>& outcome) {
  for (int32_t spins = 0; spins < 4000 && outcome.load(std::memory_order_acquire) < 0; ++spins) {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }
  for (int32_t seen = outcome.load(); seen < 0; seen = outcome.load()) outcome.wait(seen);
}

// Runs per thread where the file still arrives: the laying follows the check run by run, and the
// last run, laid once the check is done, should be short.
constexpr int32_t kArrivingRunsPerThread = 16;

// A large drawing's records read while the file arrives: the calling thread checks them in the
// file's order as they come, handing each run on to be laid down, and the threads with no run
// to lay read the file on meanwhile.
bool read_arriving(std::string_view data, object_tables_& t, record_counts_rec_& counts, byte_reader_& r, int32_t& next,
                   const std::function<void()>& report, arriving_bytes_& a, int32_t threads) {
  side_by_side_read read(data, t, {r.pos(), next, counts}, threads, kArrivingRunsPerThread);
  try {
    parallel_for_(
        threads,
        [&](int32_t band) {
          if (band == 0) read.check(r, next, report, &a);
          read.lay(&a);
        },
        threads);
  } catch (...) {
    read.keep_thrown();  // the threads could not be had: nothing was given room
  }
  return read.finish(counts);
}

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
  arriving_bytes_* const a = file.arriving;
  if (r.remaining() < file.checked_first_bytes) {
    if (a && !a->read_all()) return false;
    unknown_records unknown;
    for (int64_t steps = 1; !r.at_end(); ++steps, ++next) {
      flag16_ ok = false_;
      if (!read_object_record_(r, next, ok) || !unknown.take(is_set_(ok))) return false;
      store.live.objects[size_t(next)].selected = false_;  // a selection is not kept in the file
      if (steps % 1000 == 0) report();
    }
    return r.ok();
  }

  const int32_t threads = file.open_threads > 0 ? file.open_threads : pool_threads_();
  if (a && !a->ended() && threads > 1)
    return read_arriving(data, store.live, store.counts, r, next, report, *a, threads);
  if (a && !a->read_all()) return false;
  side_by_side_read read(data, store.live, {r.pos(), next, store.counts}, threads);
  const byte_reader_ records = r;  // the progress shown moves r
  split_check check(data, {r.pos(), next, store.counts}, threads, read.run_bytes());
  // The joined check, given by the thread that joins its parts, and the outcome, given once
  // part 0 has grown the tables; -1 until then. That part is the calling thread's own, taken before
  // any worker can end its part (each waits for the outcome): the tables' memory then comes
  // from the caller's heap, which keeps what the drawing before let go. Grown on a worker, they
  // took fresh pages from that worker's heap at every open: most of the open's page faults.
  std::atomic<int32_t> joined{-1}, outcome{-1};
  std::vector<run_start> starts;
  std::exception_ptr not_run, not_joined;
  try {
    parallel_for_(
        threads,
        [&](int32_t part) {
          if (check.check_parts(r, report)) {
            split_outcome how = split_outcome::refused;
            try {
              how = check.join(next, starts);
            } catch (...) {
              not_joined = std::current_exception();  // no entry was given room
              how = split_outcome::refused;
            }
            joined.store(int32_t(how));
            joined.notify_all();
          }
          if (part == 0) {
            wait_for_outcome(joined);
            if (joined.load() == int32_t(split_outcome::checked)) read.hand_on_all(std::move(starts));
            outcome.store(joined.load());
            outcome.notify_all();
          }
          wait_for_outcome(outcome);
          if (outcome.load() == int32_t(split_outcome::checked)) read.lay();
        },
        threads);
  } catch (...) {
    not_run = std::current_exception();
  }
  const int32_t how = outcome.load();
  if (how == int32_t(split_outcome::checked)) {
    if (not_run) read.keep_thrown(not_run);
    r.skip(r.remaining());
    report();  // the workers may have checked every part before this thread took one
    return read.finish(store.counts);
  }
  check.rethrow();
  for (const std::exception_ptr& e : {not_joined, not_run})
    if (e) std::rethrow_exception(e);
  if (how != int32_t(split_outcome::in_order)) return false;
  r = records;
  // The check on the calling thread, the runs laid down behind it on the others.
  try {
    parallel_for_(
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
