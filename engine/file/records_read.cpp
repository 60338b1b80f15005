// Reading the object records that run to the end of a drawing file. A large drawing's records
// are checked on this thread in one pass that keeps no record, then laid down in the tables in
// runs side by side on the painting threads: laying down the tables' memory, not reading the
// fields, is most of an open.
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

// Where the side-by-side read starts a run: the file position, the record and the counters there.
struct run_start {
  size_t pos = 0;
  int32_t record = 0;
  record_counts_rec_ counts{};
};

constexpr int32_t kRecordsPerMark = 1024;
// Below this many bytes of records one thread reads them all: waking others costs more.
constexpr size_t kSideBySideBytes = size_t(1) << 20;
constexpr int32_t kFewestThreads = 3;

template <class F>
void each_kind_table(object_tables_& t, F&& f) {
  for (int32_t type = 1; type <= object_kinds_; ++type) t.visit(type, [&](auto& table) { f(type, table); });
}

// Makes the entries from `from` on that grow_unmade left unmade, and counts them made.
template <class Table>
void make_unmade(Table& table, size_t from) {
  for (size_t i = from; i < table.size(); ++i) new (table.unmade(i)) typename Table::value_type{};
  table.finish_unmade();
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

  // The checking pass: every record read, as one thread reads it, into one scratch entry per
  // kind, or stepped over where its type and count give its size, marking where each run of
  // records starts. A damaged file fails here, before the tables have grown.
  std::vector<run_start> starts;
  {
    object_tables_ scratch;
    object_rec_ o;
    each_kind_table(scratch, [](int32_t, auto& table) { table.resize(2); });
    record_counts_rec_ counts = store.counts;
    unknown_records unknown;
    for (int32_t steps = 0; !r.at_end(); ++steps, ++next) {
      if (steps % kRecordsPerMark == 0) starts.push_back({r.pos(), next, counts});
      flag16_ ok = false_;
      if (!check_record(r, scratch, counts, next, o, ok) || !unknown.take(is_set_(ok))) return false;
      if (steps % 1000 == 999) report();
    }
    if (!r.ok()) return false;
    starts.push_back({r.pos(), next, counts});
  }
  const int32_t marks = int32_t(starts.size()) - 1;
  if (marks == 0) return true;
  const record_counts_rec_ final_counts = starts.back().counts;

  // Room for every record, made by the thread that reads it into its place. Should memory run
  // out on the way, the entries given room so far are made here, so the tables can be let go.
  object_tables_& t = store.live;
  std::array<size_t, object_kinds_ + 1> was{};  // each table's entries made before
  was[0] = t.objects.size();
  each_kind_table(t, [&](int32_t type, auto& table) { was[size_t(type)] = table.size(); });
  try {
    if (t.objects.empty()) t.objects.resize(1), was[0] = 1;
    t.objects.grow_unmade(size_t(next));
    each_kind_table(t, [&](int32_t type, auto& table) {
      if (final_counts[size_t(type)] <= store.counts[size_t(type)]) return;
      if (table.empty()) table.resize(1), was[size_t(type)] = 1;
      table.grow_unmade(size_t(final_counts[size_t(type)]) + 1);
    });
  } catch (...) {
    make_unmade(t.objects, was[0]);
    each_kind_table(t, [&](int32_t type, auto& table) { make_unmade(table, was[size_t(type)]); });
    throw;
  }

  // Runs of whole marks, a few per thread, so that a thread slowed by another program does not
  // hold the rest.
  const int32_t runs = std::min(marks, threads * 4);
  std::atomic<bool> failed{false};
  std::mutex thrown_mutex;
  std::exception_ptr thrown;
  run_bands_(
      runs,
      [&](int32_t run) {
        const run_start& from = starts[size_t(int64_t(marks) * run / runs)];
        const run_start& to = starts[size_t(int64_t(marks) * (run + 1) / runs)];
        record_counts_rec_ counts = from.counts;
        record_counts_rec_ made = from.counts;  // entries of each kind made so far
        int32_t record = from.record, object_made = from.record - 1;
        auto room = [&](int32_t type, int32_t index) {
          t.visit(type, [&](auto& table) { new (table.unmade(size_t(index))) std::decay_t<decltype(table[0])>{}; });
          made[size_t(type)] = index;
          return index;
        };
        try {
          byte_reader_ rr(data.substr(0, to.pos));
          rr.skip(from.pos);
          for (; record < to.record; ++record) {
            object_rec_& o = *new (t.objects.unmade(size_t(record))) object_rec_{};
            object_made = record;
            flag16_ ok = false_;
            // After the check only a disagreement with its step over a record on the record's
            // size fails here: the open is then refused before a record is taken from the wrong
            // bytes.
            int32_t type = 0;
            const size_t at = rr.pos(), stepped = stepped_size(rr, type);
            if (!read_record(rr, t, counts, record, o, room, ok)) break;
            o.selected = false_;
            if (stepped != 0 && rr.pos() - at != stepped) break;
          }
        } catch (...) {
          std::lock_guard lock(thrown_mutex);
          if (!thrown) thrown = std::current_exception();
        }
        if (record == to.record) return;
        // Every entry of the run is made, so the tables can be let go whole.
        failed.store(true);
        for (int32_t i = object_made + 1; i < to.record; ++i) new (t.objects.unmade(size_t(i))) object_rec_{};
        each_kind_table(t, [&](int32_t type, auto& table) {
          for (int32_t i = made[size_t(type)] + 1; i <= to.counts[size_t(type)]; ++i)
            new (table.unmade(size_t(i))) std::decay_t<decltype(table[0])>{};
        });
      },
      threads);
  t.objects.finish_unmade();
  each_kind_table(t, [](int32_t, auto& table) { table.finish_unmade(); });
  if (thrown) std::rethrow_exception(thrown);
  if (failed.load()) return false;
  store.counts = final_counts;
  return true;
}
