// Saving and opening a drawing of 1,000,000 mixed objects against a plain sequential write and
// read of as many bytes; one small undo step on that drawing; one edit step (state_begin_, one
// line moved, state_save_) on 1,000, 100,000 and 1,000,000 lines against the same edit on 1,000;
// the heap an undo step needs per line against the bare records.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <numeric>
#include <random>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "bench_drawings.h"
#include "engine/file/records_read.h"
#include "engine/zaz_class.h"
#include "platform/core/file_io.h"
#include "platform/core/memory.h"
#include "platform/core/worker_pool.h"

namespace {

constexpr int kObjects = 1000000;

std::string bench_path(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string("arvex-bench-") + name)).string();
}

// Lines, circles, points, polylines of four points and arcs, in turn or, with `drawn_kinds`, in
// an order drawn by a fixed seed: a reader that steps by the kind it finds runs ahead on a
// drawing whose kinds come in turn, as the processor then guesses every next kind.
std::unique_ptr<zaz_class_> mixed_drawing(int objects, bool drawn_kinds = false) {
  auto d = std::make_unique<zaz_class_>();
  d->file_new_(true_, "");
  std::mt19937 draw(20261217);
  for (int i = 0; i < objects; ++i) {
    float x = float(i % 1000), y = float(i / 1000);
    switch (drawn_kinds ? int(draw() % 5) : i % 5) {
      case 0: d->add_line_(x, y, x + 1, y + 1); break;
      case 1: d->add_circle_(x, y, 0.5f); break;
      case 2: d->add_point_(x, y); break;
      case 3:
        d->vertex_clear_();
        for (int k = 0; k < 4; ++k) d->vertex_add_(x + float(k), y + float(k % 2));
        d->add_polyline_();
        break;
      default: d->add_arc_(x, y, 1, 1, 0, 0, 90); break;
    }
  }
  return d;
}

zaz_class_& big_drawing() {
  static std::unique_ptr<zaz_class_> e = mixed_drawing(kObjects);
  return *e;
}

// The program's heap (app/main.cpp): memory freed by one drawing is kept for the next rather
// than given back and faulted in again, so an open or save here meets warm memory as in the
// program. Without it every open of a large drawing pays for clearing fresh pages.
const bool program_heap = [] {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  keep_freed_heap_(size_t(256) << 20);
  mallopt(M_TOP_PAD, 64 << 20);
  return true;
}();

// Two timed jobs in turns around a plain read between them: a then b at even turns, b then a
// at odd ones, so that neither always meets the disk or the caches as the other leaves them.
template <class A, class B, class Between>
void in_turns(int64_t& turn, A&& a, B&& b, Between&& between) {
  const bool a_first = turn++ % 2 == 0;
  a_first ? a() : b();
  between();
  a_first ? b() : a();
}

// Argument: objects of the mixed drawing. Each iteration saves the drawing and writes the same
// bytes plainly through the same atomic save, then opens the file and reads it plainly into an
// uncleared buffer; `save_x_write` and `open_x_read` are the ratios of wall time over the
// iterations, `save_cpu_x_write` and `open_cpu_x_read` of processor time. The time shown is the
// open's.
void BM_SaveOpenVsPlain(benchmark::State& state) {
  using clock_ = std::chrono::steady_clock;
  const auto d = mixed_drawing(int(state.range(0)));
  const std::string p = bench_path("ratio.zaz"), plain = bench_path("ratio.bin");
  const std::string bytes = d->drawing_file_bytes_();
  zaz_class_ e, one;
  one.file.open_threads = 1;  // the open as one thread makes it, for comparison
  auto seconds = [](clock_::time_point t0) { return std::chrono::duration<double>(clock_::now() - t0).count(); };
  auto cpu = [] {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
  };
  double save_s = 0, write_s = 0, open_s = 0, read_s = 0, one_s = 0;
  double save_c = 0, write_c = 0, open_c = 0, read_c = 0;
  d->file_save_(p, 1, false_);  // the first of each outside the time: files and heap warm
  e.file_open_(p);
  one.file_open_(p);
  int64_t turn = 0;
  // The drawing an open replaced is let go behind it; that ends before anything else is timed.
  auto settle = [&] {
    e.file.letting_go.wait();
    one.file.letting_go.wait();
  };
  for (auto _ : state) {
    settle();
    auto t0 = clock_::now();
    double c0 = cpu();
    benchmark::DoNotOptimize(d->file_save_(p, 1, false_));
    save_s += seconds(t0), save_c += cpu() - c0;
    t0 = clock_::now(), c0 = cpu();
    benchmark::DoNotOptimize(save_file_atomic_(plain, bytes));
    write_s += seconds(t0), write_c += cpu() - c0;
    // The two opens take turns right after the write (the disk busiest then) and after the read.
    auto open_as_picked = [&] {
      settle();
      auto t = clock_::now();
      const double c = cpu();
      benchmark::DoNotOptimize(e.file_open_(p));
      const double open = seconds(t);
      open_s += open, open_c += cpu() - c;
      state.SetIterationTime(open);
    };
    auto open_on_one_thread = [&] {
      settle();
      auto t = clock_::now();
      benchmark::DoNotOptimize(one.file_open_(p));
      one_s += seconds(t);
    };
    in_turns(turn, open_as_picked, open_on_one_thread, [&] {
      settle();
      t0 = clock_::now(), c0 = cpu();
      benchmark::DoNotOptimize(read_file_buffer_(p));
      read_s += seconds(t0), read_c += cpu() - c0;
    });
  }
  state.counters["save_x_write"] = save_s / write_s;
  state.counters["open_x_read"] = open_s / read_s;
  state.counters["open_one_thread_x_read"] = one_s / read_s;
  // The same in processor time, which a loaded machine disturbs less.
  state.counters["save_cpu_x_write"] = save_c / write_c;
  state.counters["open_cpu_x_read"] = open_c / read_c;
  // The times themselves, per save and per plain write, to see where a ratio comes from.
  const double n = double(state.iterations());
  state.counters["save_ms"] = save_s * 1e3 / n;
  state.counters["write_ms"] = write_s * 1e3 / n;
  state.counters["bytes"] = double(bytes.size());
  std::remove(p.c_str());
  std::remove(plain.c_str());
}
BENCHMARK(BM_SaveOpenVsPlain)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// A record's type and the part every record has, as the file holds them.
#pragma pack(push, 1)
struct file_record_head {
  int32_t type;
  float x1, y1, x2, y2;
  int16_t page;
  uint8_t layer;
  int32_t draw_color, fill_color;
  int16_t line_style, line_width, selected;
  int32_t group;
};
#pragma pack(pop)
static_assert(sizeof(file_record_head) == 41);

// The whole size of the mixed drawing's record at p, whose head is h; 0 for a kind it has not.
size_t mixed_record_size(const char* p, const file_record_head& h) {
  switch (h.type) {
    case ot_point_: return sizeof h + 10;
    case ot_line_: return sizeof h + 16;
    case ot_arc_:
    case ot_circle_: return sizeof h + 29;
    case ot_polyline_: {
      int32_t n = 0;
      std::memcpy(&n, p + sizeof h, 4);
      return n < 1 ? 0 : sizeof h + 4 + 8 * size_t(n);
    }
    default: return 0;
  }
}

// The main record of the record whose head is h, made at `at` as the open makes it.
void make_main_record(object_rec_* at, const file_record_head& h, int32_t index) {
  object_rec_& o = *new (at) object_rec_{};
  o.x1 = h.x1, o.y1 = h.y1, o.x2 = h.x2, o.y2 = h.y2, o.type = h.type, o.group = h.group, o.index = index;
  o.page = h.page, o.layer = h.layer, o.draw_color = h.draw_color, o.fill_color = h.fill_color;
  o.line_style = h.line_style, o.line_width = h.line_width;
}

// A record's floats read one after another from q on.
struct floats_at {
  const char* q;
  float operator()() {
    float v;
    std::memcpy(&v, q, 4);
    q += 4;
    return v;
  }
};

// What of the open's own reading of a record a floor takes instead of its own: none, the open's
// step over a record (by the kinds' table of sizes, every bound checked) in the check, or that
// step and the open's laying of a record (by its kind's fields) both.
enum class own_reading { none, step, step_and_lay };

// The floor of an open of the mixed drawing: the file read plainly into a buffer, its records
// checked in one pass that steps over them by their sizes, the same tables grown to their sizes
// at once, and the records laid down into them in as many equal runs as threads, with no reader,
// progress or care for kinds the mixed drawing has not (unless it takes the open's own reading).
class open_floor {
  using clock_ = std::chrono::steady_clock;

 public:
  explicit open_floor(size_t records_at) : records_at_(records_at) {}

  bool run(const std::string& path, int32_t threads, own_reading own = own_reading::none) {
    own_ = own;
    auto t0 = clock_::now();
    const auto file = read_file_buffer_(path);
    if (!file) return false;
    const std::string_view data = file->view();
    auto t1 = clock_::now();
    if (!check(data, threads)) return false;
    grow();
    auto t2 = clock_::now();
    parallel_for_(
        threads, [&](int32_t band) { lay(data, runs_[size_t(band)], runs_[size_t(band) + 1]); }, threads);
    t_.objects.finish_unmade();
    for (int32_t type = 1; type <= object_kinds_; ++type) t_.visit(type, [](auto& table) { table.finish_unmade(); });
    const auto t3 = clock_::now();
    for (auto [from, to, best] : {std::tuple{t0, t1, &read_min}, {t1, t2, &check_min}, {t2, t3, &lay_min}})
      *best = std::min(*best, std::chrono::duration<double>(to - from).count());
    return true;
  }
  // The floor of an open that lays the records down while the file is read: on one thread the
  // file is read into a buffer made before (its pages in) while the others lay down the records
  // of the same file read and checked before, outside the time, in runs any thread takes; the
  // reading thread joins them once done. The tables are grown first. It leaves out the check,
  // the buffer's making, and that a record can only be laid down once read: no open that reads
  // and lays down on as many threads is faster.
  bool run_overlapped(const std::string& path, int32_t threads) {
    if (!keep(path, threads)) return false;
    const auto t0 = clock_::now();
    runs_ = kept_runs_;
    grow();
    std::atomic<size_t> next{0};
    bool read = true;
    parallel_for_(
        threads,
        [&](int32_t band) {
          if (band == 0) {
            regular_file_reader_ in(path);
            read = in.size() == into_.size() && in.read_into(into_.data(), into_.size()) == into_.size();
          }
          for (size_t k = next.fetch_add(1); k + 1 < runs_.size(); k = next.fetch_add(1))
            lay(kept_, runs_[k], runs_[k + 1]);
        },
        threads);
    t_.objects.finish_unmade();
    for (int32_t type = 1; type <= object_kinds_; ++type) t_.visit(type, [](auto& table) { table.finish_unmade(); });
    overlapped_min = std::min(overlapped_min, std::chrono::duration<double>(clock_::now() - t0).count());
    return read;
  }

  // The floor of an open that lays down each record once it is read: the file is read in
  // pieces, as the open reads it, into a buffer made before (its pages in), by any thread with
  // no run to lay, and each run is laid down from those bytes as soon as they are in. The
  // tables are grown first. It leaves out the check (the runs come from the file checked
  // before, outside the time) and the buffer's making: no open that lays the records from the
  // bytes it has read, on as many threads, is faster.
  bool run_arriving(const std::string& path, int32_t threads, size_t piece_bytes) {
    if (!keep(path, threads)) return false;
    const auto t0 = clock_::now();
    runs_ = kept_runs_;
    grow();
    regular_file_reader_ in(path);
    const size_t size = into_.size(), pieces = (size + piece_bytes - 1) / piece_bytes;
    if (!in.is_open() || in.size() != size) return false;
    std::vector<char> done(pieces, 0);
    std::mutex mutex;
    size_t in_row = 0;  // under mutex: the pieces read in a row from the start
    std::atomic<size_t> taken{0}, ready{0}, next_run{0};
    std::atomic<bool> short_read{false};
    auto take_piece = [&] {
      const size_t k = taken.fetch_add(1);
      if (k >= pieces) return false;
      const size_t at = k * piece_bytes, end = std::min(size, at + piece_bytes);
      if (in.read_at(into_.data(), at, end) != end) short_read.store(true);
      std::lock_guard lock(mutex);
      done[k] = 1;
      while (in_row < pieces && done[in_row]) ++in_row;
      ready.store(std::min(size, in_row * piece_bytes), std::memory_order_release);
      ready.notify_all();
      return true;
    };
    parallel_for_(
        threads,
        [&](int32_t) {
          for (size_t k = next_run.load(); k + 1 < runs_.size() && !short_read.load(); k = next_run.load()) {
            const size_t r = ready.load(std::memory_order_acquire);
            if (runs_[k + 1].pos <= r) {
              if (next_run.compare_exchange_strong(k, k + 1)) lay(into_, runs_[k], runs_[k + 1]);
            } else if (!take_piece()) {
              ready.wait(r, std::memory_order_acquire);
            }
          }
        },
        threads);
    t_.objects.finish_unmade();
    for (int32_t type = 1; type <= object_kinds_; ++type) t_.visit(type, [](auto& table) { table.finish_unmade(); });
    arriving_min = std::min(arriving_min, std::chrono::duration<double>(clock_::now() - t0).count());
    return !short_read.load();
  }

  // The fastest of each part over the runs, in seconds: the read, the check with the tables
  // grown, the laying; and the overlapped and arriving floors.
  double read_min = 1e9, check_min = 1e9, lay_min = 1e9, overlapped_min = 1e9, arriving_min = 1e9;
  // The tables laid down, let go outside the time.
  void let_go() { t_ = object_tables_{}; }
  // The tables laid down kept while the next run lays its own, as an open keeps the drawing it
  // replaces until the new one is read; the ones kept before are let go (outside the time).
  void hold() { held_ = std::move(t_), t_ = object_tables_{}; }
  int32_t records() const { return runs_.back().record; }

 private:
  struct run_start {
    size_t pos = 0;
    int32_t record = 1;
    std::array<int32_t, object_kinds_ + 1> counts{};
  };

  static size_t size_of(const char* p, const file_record_head& h) { return mixed_record_size(p, h); }

  // The size of the record at pos by the open's own step, its type in `type`; 0 where it fails.
  static size_t open_step(std::string_view data, size_t pos, int32_t& type) {
    return records_read_::step_size(data.data(), pos, data.size(), type);
  }

  static constexpr int32_t kOverlappedRunsPerThread = 16;

  // The file read and checked once, outside the time, and a buffer to read it into.
  bool keep(const std::string& path, int32_t threads) {
    if (!kept_.empty()) return true;
    const auto file = read_file_buffer_(path);
    if (!file || !check(file->view(), threads * kOverlappedRunsPerThread)) return false;
    kept_.assign(file->view());
    kept_runs_ = runs_;
    into_.assign(kept_.size(), '\1');
    return true;
  }

  // Checks the records, split into `runs` runs of about equal bytes.
  bool check(std::string_view data, int32_t runs) {
    runs_.assign(1, run_start{records_at_});
    const size_t part = (data.size() - records_at_) / size_t(runs) + 1;
    run_start at = runs_[0];
    while (at.pos < data.size()) {
      if (at.pos - runs_.back().pos >= part) runs_.push_back(at);
      if (own_ != own_reading::none) {
        int32_t type = 0;
        const size_t size = open_step(data, at.pos, type);
        if (size == 0) return false;
        at.pos += size;
        ++at.record;
        ++at.counts[size_t(type)];
        continue;
      }
      file_record_head h;
      if (data.size() - at.pos < sizeof h) return false;
      std::memcpy(&h, data.data() + at.pos, sizeof h);
      const size_t size = size_of(data.data() + at.pos, h);
      if (size == 0 || size > data.size() - at.pos) return false;
      at.pos += size;
      ++at.record;
      ++at.counts[size_t(h.type)];
    }
    while (runs_.size() < size_t(runs)) runs_.push_back(at);
    runs_.push_back(at);
    return true;
  }

  void grow() {
    const run_start& end = runs_.back();
    t_.objects.resize(1);
    t_.objects.grow_unmade(size_t(end.record));
    for (int32_t type = 1; type <= object_kinds_; ++type)
      t_.visit(type, [&](auto& table) {
        table.resize(1);
        table.grow_unmade(size_t(end.counts[size_t(type)]) + 1);
      });
  }

  void lay(std::string_view data, const run_start& from, const run_start& to) {
    if (own_ == own_reading::step_and_lay) return lay_as_open(data, from, to);
    run_start at = from;
    for (; at.record < to.record; ++at.record) {
      const char* p = data.data() + at.pos;
      file_record_head h;
      std::memcpy(&h, p, sizeof h);
      const int32_t index = ++at.counts[size_t(h.type)];
      make_main_record(t_.objects.unmade(size_t(at.record)), h, index);
      floats_at f{p + sizeof h};
      const char*& q = f.q;
      switch (h.type) {
        case ot_point_: {
          point_rec_& e = *new (t_.points.unmade(size_t(index))) point_rec_{};
          e.x = f(), e.y = f(), e.p_size = uint8_t(q[0]), e.p_type = uint8_t(q[1]);
          break;
        }
        case ot_line_: *new (t_.lines.unmade(size_t(index))) line_rec_{} = {f(), f(), f(), f()}; break;
        case ot_arc_:
        case ot_circle_: {
          auto& table = h.type == ot_arc_ ? t_.arcs : t_.circles;
          arc_rec_& e = *new (table.unmade(size_t(index))) arc_rec_{};
          e.cx = f(), e.cy = f(), e.rx = f(), e.ry = f(), e.rotation = f(), e.a1 = f(), e.a2 = f();
          e.flag = uint8_t(*q);
          break;
        }
        default: {
          polyline_rec_& e = *new (t_.polylines.unmade(size_t(index))) polyline_rec_;
          std::memcpy(&e.count, q, 4);
          q += 4;
          e.x.reserve(size_t(e.count) + 1);
          e.y.reserve(size_t(e.count) + 1);
          e.x.push_back(0), e.y.push_back(0);
          for (int32_t k = 1; k <= e.count; ++k) e.x.push_back(f()), e.y.push_back(f());
        }
      }
      at.pos += size_of(p, h);
    }
  }

  // The records laid down by the open's own step and laying of a record, in a plain loop.
  void lay_as_open(std::string_view data, const run_start& from, const run_start& to) {
    record_counts_rec_ counts{}, made{};
    std::copy(from.counts.begin(), from.counts.end(), counts.begin());
    size_t pos = from.pos;
    for (int32_t record = from.record; record < to.record; ++record) {
      object_rec_& o = *new (t_.objects.unmade(size_t(record))) object_rec_{};
      int32_t type = 0;
      const size_t size = open_step(data, pos, type);
      const int32_t index = ++counts[size_t(type)];
      if (!records_read_::lay_record_at(data.data() + pos + sizeof(int32_t), type, index, t_, o, made)) {
        // a kind the open does not lay at once: the mixed drawing has none
        std::fputs("open_floor: a record the open does not lay at once\n", stderr);
        std::abort();
      }
      pos += size;
    }
  }

  size_t records_at_;
  own_reading own_ = own_reading::none;
  std::vector<run_start> runs_, kept_runs_;
  std::string kept_, into_;  // the file as read before, and a buffer to read it into, for the overlapped floor
  object_tables_ t_, held_;
};

// Arguments: objects of the mixed drawing, threads. Each iteration reads the file plainly,
// opens it on that many threads and makes the floor of its open on as many (open_floor), in
// turns; `open_x_read`, `open_x_floor` and `floor_x_read` are the ratios of their wall times
// over the iterations, the `best_` ones of their fastest iterations. The floor that lays down
// while the file is read (run_overlapped) is made as often after them, against plain reads of
// its own: `best_overlapped_floor_x_read`. The time shown is the open's.
void BM_OpenVsFloor(benchmark::State& state) {
  using clock_ = std::chrono::steady_clock;
  const auto d = mixed_drawing(int(state.range(0)));
  const int32_t threads = int32_t(state.range(1));
  const std::string p = bench_path("floor.zaz");
  d->file_save_(p, 1, false_);
  open_floor floor(mixed_drawing(0)->drawing_file_bytes_().size());
  zaz_class_ e;
  e.file.open_threads = threads;
  auto seconds = [](clock_::time_point t0) { return std::chrono::duration<double>(clock_::now() - t0).count(); };
  double open_s = 0, read_s = 0, floor_s = 0;
  // The fastest of each too: other programs on the machine lengthen some iterations, never
  // shorten one.
  double open_min = 1e9, read_min = 1e9, floor_min = 1e9;
  if (!is_set_(e.file_open_(p)) || !floor.run(p, threads) || floor.records() != e.records_() + 1) {
    state.SkipWithError("the floor does not read the drawing the open reads");
    return;
  }
  floor.let_go();
  int64_t turn = 0;
  for (auto _ : state) {
    auto open = [&] {
      e.file.letting_go.wait();
      const auto t = clock_::now();
      benchmark::DoNotOptimize(e.file_open_(p));
      const double s = seconds(t);
      open_s += s, open_min = std::min(open_min, s);
      state.SetIterationTime(s);
    };
    // The floor's tables are let go right after it, as the open lets go the drawing it replaced:
    // both then lay down their tables in memory let go a while before, not just now.
    auto plain = [&] {
      e.file.letting_go.wait();
      const auto t = clock_::now();
      benchmark::DoNotOptimize(floor.run(p, threads));
      const double s = seconds(t);
      floor_s += s, floor_min = std::min(floor_min, s);
      floor.let_go();
    };
    in_turns(turn, open, plain, [&] {
      e.file.letting_go.wait();
      const auto t = clock_::now();
      benchmark::DoNotOptimize(read_file_buffer_(p));
      const double s = seconds(t);
      read_s += s, read_min = std::min(read_min, s);
    });
  }
  state.counters["open_x_read"] = open_s / read_s;
  state.counters["open_x_floor"] = open_s / floor_s;
  state.counters["floor_x_read"] = floor_s / read_s;
  state.counters["best_open_x_read"] = open_min / read_min;
  state.counters["best_open_x_floor"] = open_min / floor_min;
  state.counters["best_floor_x_read"] = floor_min / read_min;
  state.counters["read_ms"] = read_s * 1e3 / double(state.iterations());
  state.counters["best_open_ms"] = open_min * 1e3;
  state.counters["best_floor_read_ms"] = floor.read_min * 1e3;
  state.counters["best_floor_check_ms"] = floor.check_min * 1e3;
  state.counters["best_floor_lay_ms"] = floor.lay_min * 1e3;
  // The overlapped floor after the open's iterations, in turns with plain reads of its own, so
  // that it leaves the open's and the plain read's iterations as they were.
  double overlapped_read_min = 1e9;
  for (int64_t i = 0; i < state.iterations(); ++i) {
    e.file.letting_go.wait();
    benchmark::DoNotOptimize(floor.run_overlapped(p, threads));
    floor.let_go();
    const auto t = clock_::now();
    benchmark::DoNotOptimize(read_file_buffer_(p));
    overlapped_read_min = std::min(overlapped_read_min, seconds(t));
  }
  // The arriving floor likewise, in pieces of the open's size.
  double arriving_read_min = 1e9;
  for (int64_t i = 0; i < state.iterations(); ++i) {
    e.file.letting_go.wait();
    benchmark::DoNotOptimize(floor.run_arriving(p, threads, e.file.piece_bytes));
    floor.let_go();
    const auto t = clock_::now();
    benchmark::DoNotOptimize(read_file_buffer_(p));
    arriving_read_min = std::min(arriving_read_min, seconds(t));
  }
  state.counters["best_arriving_floor_x_read"] = floor.arriving_min / arriving_read_min;
  state.counters["best_open_x_arriving_floor"] = open_min / floor.arriving_min;
  state.counters["best_arriving_floor_ms"] = floor.arriving_min * 1e3;
  state.counters["best_overlapped_floor_x_read"] = floor.overlapped_min / overlapped_read_min;
  state.counters["best_open_x_overlapped_floor"] = open_min / floor.overlapped_min;
  state.counters["best_overlapped_floor_ms"] = floor.overlapped_min * 1e3;
  std::remove(p.c_str());
}
BENCHMARK(BM_OpenVsFloor)
    ->Args({100000, 1})
    ->Args({100000, 4})
    ->Args({1000000, 1})
    ->Args({1000000, 4})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Storage for a table of n entries, each made once by placement new before it is read; made
// entries are destroyed with it.
template <class T>
class flat_table {
 public:
  explicit flat_table(size_t n) : items_(static_cast<T*>(std::malloc(std::max<size_t>(n, 1) * sizeof(T)))) {
    if (!items_) throw std::bad_alloc();
  }
  flat_table(const flat_table&) = delete;
  flat_table& operator=(const flat_table&) = delete;
  ~flat_table() {
    std::destroy_n(items_, made_);
    std::free(items_);
  }
  T* next() { return items_ + made_++; }
  size_t size() const { return made_; }

 private:
  T* items_;
  size_t made_ = 0;
};

// A point and a list of points as flat tables hold them: the list's points in one pair of
// tables for the whole drawing.
struct flat_point {
  float x, y;
  uint8_t p_size, p_type;
};
struct flat_list {
  size_t first;
  int32_t count;
};

// How many records of each kind the mixed drawing holds, and points its lists.
struct mixed_counts {
  size_t records = 0, points = 0, lines = 0, arcs = 0, circles = 0, lists = 0, list_points = 0;
};

// The records checked as open_floor checks them, in one pass that steps over them by their
// sizes; counts them, the points of the lists too. False where a record does not fit.
bool check_counts(std::string_view data, size_t at, mixed_counts& c) {
  c = {};
  while (at < data.size()) {
    file_record_head h;
    if (data.size() - at < sizeof h) return false;
    std::memcpy(&h, data.data() + at, sizeof h);
    const size_t size = mixed_record_size(data.data() + at, h);
    if (size == 0 || size > data.size() - at) return false;
    ++c.records;
    switch (h.type) {
      case ot_point_: ++c.points; break;
      case ot_line_: ++c.lines; break;
      case ot_arc_: ++c.arcs; break;
      case ot_circle_: ++c.circles; break;
      default: ++c.lists, c.list_points += (size - sizeof h - 4) / 8;
    }
    at += size;
  }
  return true;
}

// The mixed drawing's tables laid flat: the main records as the program's, the kinds' entries
// either compact (points without their kept values, lists' points in one pair of tables) or as
// the program's records.
template <bool ProgramEntries>
struct flat_tables {
  explicit flat_tables(const mixed_counts& c)
      : objects(c.records),
        points(c.points),
        lines(c.lines),
        arcs(c.arcs),
        circles(c.circles),
        lists(c.lists),
        xs(ProgramEntries ? 0 : c.list_points + c.lists),
        ys(ProgramEntries ? 0 : c.list_points + c.lists) {}
  using point_entry = std::conditional_t<ProgramEntries, point_rec_, flat_point>;
  using list_entry = std::conditional_t<ProgramEntries, polyline_rec_, flat_list>;
  flat_table<object_rec_> objects;
  flat_table<point_entry> points;
  flat_table<line_rec_> lines;
  flat_table<arc_rec_> arcs, circles;
  flat_table<list_entry> lists;
  flat_table<float> xs, ys;
};

// Lays the records from `at` on into t, each main record and entry written where it lies; false
// where a record does not fit (the one-pass floor's only check).
template <bool ProgramEntries>
bool lay_flat(std::string_view data, size_t at, flat_tables<ProgramEntries>& t) {
  std::array<int32_t, object_kinds_ + 1> counts{};
  while (at < data.size()) {
    const char* p = data.data() + at;
    file_record_head h;
    if (data.size() - at < sizeof h) return false;
    std::memcpy(&h, p, sizeof h);
    const size_t size = mixed_record_size(p, h);
    if (size == 0 || size > data.size() - at) return false;
    const int32_t index = ++counts[size_t(h.type)];
    make_main_record(t.objects.next(), h, index);
    floats_at f{p + sizeof h};
    const char*& q = f.q;
    switch (h.type) {
      case ot_point_: {
        auto& e = *new (t.points.next()) typename flat_tables<ProgramEntries>::point_entry{};
        e.x = f(), e.y = f(), e.p_size = uint8_t(q[0]), e.p_type = uint8_t(q[1]);
        break;
      }
      case ot_line_: *new (t.lines.next()) line_rec_{} = {f(), f(), f(), f()}; break;
      case ot_arc_:
      case ot_circle_: {
        arc_rec_& e = *new ((h.type == ot_arc_ ? t.arcs : t.circles).next()) arc_rec_{};
        e.cx = f(), e.cy = f(), e.rx = f(), e.ry = f(), e.rotation = f(), e.a1 = f(), e.a2 = f();
        e.flag = uint8_t(*q);
        break;
      }
      default: {
        int32_t n = 0;
        std::memcpy(&n, q, 4);
        q += 4;
        if constexpr (ProgramEntries) {
          polyline_rec_& e = *new (t.lists.next()) polyline_rec_;
          e.count = n;
          e.x.reserve(size_t(n) + 1);
          e.y.reserve(size_t(n) + 1);
          e.x.push_back(0), e.y.push_back(0);
          for (int32_t k = 1; k <= n; ++k) e.x.push_back(f()), e.y.push_back(f());
        } else {
          new (t.lists.next()) flat_list{t.xs.size(), n};
          *t.xs.next() = 0, *t.ys.next() = 0;
          for (int32_t k = 1; k <= n; ++k) *t.xs.next() = f(), *t.ys.next() = f();
        }
      }
    }
    at += size;
  }
  return true;
}

// The floors of a one-thread open of the mixed drawing, each adding one step of the open's
// work to the one before; each reads the file plainly first:
// 0 flat: the records laid down in one pass into flat tables of the sizes `known` gives (counted
//   once before, outside the time), compact entries for the kinds (a list's points in one pair
//   of tables for the drawing);
// 1 checked: a check pass first, the tables sized from its counts;
// 2 program's entries: the kinds' entries as the program's records (a point's kept values, a
//   list holding its own points);
// 3 chunked tables: the program's tables (object_tables_), as open_floor::run on one thread;
// 4 held: the same, while the tables of the run before are still held (`chunked` holds them),
//   as an open keeps the drawing it replaces until the new one is read;
// 5 open's step: the held floor checking the records by the open's own step over a record (the
//   size of any of the format's kinds from a table, every bound checked) instead of a switch on
//   the mixed drawing's five kinds;
// 6 open's laying: that, the records laid down by the open's own laying of a record too (each
//   kind's fields): the open's reading of every record, in a plain loop on one thread.
// Returns the records laid down, 0 where the file was refused.
size_t run_step_floor(int step, const std::string& path, size_t records_at, const mixed_counts& known,
                      open_floor& chunked) {
  if (step >= 3) {
    const own_reading own = step == 5 ? own_reading::step : step == 6 ? own_reading::step_and_lay : own_reading::none;
    return chunked.run(path, 1, own) ? size_t(chunked.records() - 1) : 0;
  }
  const auto file = read_file_buffer_(path);
  if (!file) return 0;
  const std::string_view data = file->view();
  mixed_counts c = known;
  if (step >= 1 && !check_counts(data, records_at, c)) return 0;
  if (step == 2) {
    flat_tables<true> t(c);
    return lay_flat(data, records_at, t) ? t.objects.size() : 0;
  }
  flat_tables<false> t(c);
  return lay_flat(data, records_at, t) ? t.objects.size() : 0;
}

constexpr int kStepFloors = 7;
constexpr std::array<const char*, kStepFloors> kStepNames = {"flat", "checked",   "entries", "chunked",
                                                             "held", "open_step", "open_lay"};
constexpr int kHeldStep = 4;
// The floors after which `chunked` holds its tables for the next one.
constexpr bool holds_after(int step) { return step >= kHeldStep; }

double median_of(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Arguments: objects of the mixed drawing, and 1 where its kinds come in a drawn order (0: in
// turn). The open on one thread against the floors that add its
// work one step at a time (run_step_floor) and a plain read, all in each iteration, in an order
// drawn afresh for every iteration, so that none always follows the same one: what the job
// before let go (and the system took back) decides whether a job's tables come from pages the
// process holds or from fresh ones it faults in. Counters, from the
// medians over the iterations: `open_x_read`, `<floor>_x_read` and `open_x_flat` of wall time,
// the `cpu_` ones of the process's processor time (which other programs on the machine disturb
// less); `head_x_read`, the open of a file that holds the same drawing's head and no records (the
// file's kind, the folder's look for a killed save's temporaries, the two fonts, pages, layers and
// styles, and the drawing before let go), and `records_x_flat`, the open less that, times the flat
// floor: what the format asks of every open whatever its records, and what its records cost;
// `held_head_x_flat`, the held floor and the head's open together, times the flat floor: the
// least an open of the format's records into the program's tables takes; `records_x_held`, the
// open less its head times the held floor: the open's own check and laying of the same records;
// `own_head_x_flat`, the floor that reads every record as the open does (open_lay) and the head's
// open together, times the flat floor; `records_x_own`, the open less its head times that floor:
// what the open adds to its own reading of the records (its split check, its runs, its threads);
// `engine_ms`, the making of a fresh engine alone (the open makes one to read into). The time
// shown is the open's.
void BM_OpenSteps(benchmark::State& state) {
  using clock_ = std::chrono::steady_clock;
  const auto d = mixed_drawing(int(state.range(0)), state.range(1) != 0);
  const std::string p = bench_path("steps.zaz");
  d->file_save_(p, 1, false_);
  const std::string head_path = bench_path("steps-head.zaz");
  const auto head = mixed_drawing(0);
  head->file_save_(head_path, 1, false_);
  const size_t records_at = head->drawing_file_bytes_().size();
  open_floor chunked(records_at);
  zaz_class_ e, h;
  e.file.open_threads = h.file.open_threads = 1;
  if (!is_set_(e.file_open_(p)) || !is_set_(h.file_open_(head_path)) || h.records_() != 0)
    return state.SkipWithError("the drawing does not open");
  mixed_counts known;
  if (const auto file = read_file_buffer_(p); !file || !check_counts(file->view(), records_at, known))
    return state.SkipWithError("the floors do not read the drawing");
  for (int step = 0; step < kStepFloors; ++step)
    if (run_step_floor(step, p, records_at, known, chunked) != size_t(e.records_())) {
      state.SkipWithError("a floor does not read the drawing the open reads");
      return;
    }
  chunked.let_go();
  auto cpu = [] {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
  };
  // Jobs: 0 the plain read, 1 the open, 2.. the floors, then the head's open and the fresh engine.
  constexpr int jobs = kStepFloors + 4, head_job = jobs - 2;
  std::array<std::vector<double>, jobs> wall, processor;
  std::array<int, jobs> order{};
  std::iota(order.begin(), order.end(), 0);
  std::mt19937 shuffle_by(20261217);  // the same orders in every run
  for (auto _ : state) {
    std::shuffle(order.begin(), order.end(), shuffle_by);
    for (const int job : order) {
      e.file.letting_go.wait();
      const auto t = clock_::now();
      const double c = cpu();
      if (job == 0) {
        benchmark::DoNotOptimize(read_file_buffer_(p));
      } else if (job == 1) {
        benchmark::DoNotOptimize(e.file_open_(p));
      } else if (job < head_job) {
        benchmark::DoNotOptimize(run_step_floor(job - 2, p, records_at, known, chunked));
      } else if (job == head_job) {
        benchmark::DoNotOptimize(h.file_open_(head_path));
      } else {
        benchmark::DoNotOptimize(std::make_unique<zaz_class_>().get());
      }
      const double s = std::chrono::duration<double>(clock_::now() - t).count();
      wall[size_t(job)].push_back(s);
      processor[size_t(job)].push_back(cpu() - c);
      if (job == 1) state.SetIterationTime(s);
      const bool floor_job = job >= 2 && job < head_job;
      if (floor_job && holds_after(job - 2))
        chunked.hold();
      else
        chunked.let_go();
    }
  }
  for (auto [times, prefix] : {std::pair{&wall, ""}, std::pair{&processor, "cpu_"}}) {
    const double read = median_of((*times)[0]), open = median_of((*times)[1]);
    const std::string pre = prefix;
    state.counters[pre + "read_ms"] = read * 1e3;
    state.counters[pre + "open_x_read"] = open / read;
    for (int step = 0; step < kStepFloors; ++step)
      state.counters[pre + kStepNames[size_t(step)] + "_x_read"] = median_of((*times)[size_t(step) + 2]) / read;
    const double flat = median_of((*times)[2]), head_open = median_of((*times)[head_job]);
    state.counters[pre + "open_x_flat"] = open / flat;
    state.counters[pre + "head_x_read"] = head_open / read;
    state.counters[pre + "records_x_flat"] = (open - head_open) / flat;
    const double held = median_of((*times)[kHeldStep + 2]), own = median_of((*times)[kStepFloors + 1]);
    state.counters[pre + "held_head_x_flat"] = (held + head_open) / flat;
    state.counters[pre + "records_x_held"] = (open - head_open) / held;
    state.counters[pre + "own_head_x_flat"] = (own + head_open) / flat;
    state.counters[pre + "records_x_own"] = (open - head_open) / own;
  }
  state.counters["engine_ms"] = median_of(wall[jobs - 1]) * 1e3;
  std::remove(p.c_str());
  std::remove(head_path.c_str());
}
BENCHMARK(BM_OpenSteps)
    ->ArgsProduct({{100000, 1000000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_SaveDrawing(benchmark::State& state) {
  zaz_class_& e = big_drawing();
  const std::string p = bench_path("save.zaz");
  for (auto _ : state) benchmark::DoNotOptimize(e.file_save_(p, 1, false_));
  state.counters["bytes"] = double(std::filesystem::file_size(p));
  state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_OpenDrawing(benchmark::State& state) {
  const std::string p = bench_path("open.zaz");
  big_drawing().file_save_(p, 1, false_);
  zaz_class_ e;
  for (auto _ : state) benchmark::DoNotOptimize(e.file_open_(p));
  state.SetItemsProcessed(state.iterations() * kObjects);
}

// The baseline: the same number of bytes written and read in one sequential pass.
void BM_PlainWrite(benchmark::State& state) {
  const std::string p = bench_path("plain.bin");
  std::string bytes(size_t(big_drawing().drawing_file_bytes_().size()), 'x');
  for (auto _ : state) benchmark::DoNotOptimize(save_file_atomic_(p, bytes));
  state.counters["bytes"] = double(bytes.size());
}

void BM_PlainRead(benchmark::State& state) {
  const std::string p = bench_path("plain.bin");
  save_file_atomic_(p, std::string(big_drawing().drawing_file_bytes_().size(), 'x'));
  for (auto _ : state) benchmark::DoNotOptimize(read_file_bytes_(p));
}

void BM_SmallUndoStep(benchmark::State& state) {
  zaz_class_& e = big_drawing();
  for (auto _ : state) {
    e.state_begin_();
    e.store.live.lines[1].x1 += 1;
    benchmark::DoNotOptimize(e.state_save_("move"));
  }
}

// One edit as a tool makes it: the before copy, one line moved, the step saved.
void BM_EditStep(benchmark::State& state) {
  static std::map<int64_t, std::unique_ptr<zaz_class_>> drawings;
  auto& e = drawings[state.range(0)];
  if (!e) e = lines_drawing(state.range(0));
  const int32_t record = int32_t(state.range(0) / 2);
  float d = 1;
  for (auto _ : state) {
    e->state_begin_();
    e->transform_move_(d, 0, record);
    benchmark::DoNotOptimize(e->state_save_("move"));
    d = -d;
  }
  state.SetLabel(std::to_string(state.range(0)) + " lines");
}

// Heap per line: of the drawing alone, and at the highest point of one edit step and its undo.
// The baseline is the bare main record and line record of every line.
void BM_UndoStepBytes(benchmark::State& state) {
  for (auto _ : state) {
    const size_t start = heap_in_use();
    auto e = lines_drawing(kObjects);
    const size_t drawing = heap_in_use() - start;
    size_t peak = drawing;
    auto sample = [&] { peak = std::max(peak, heap_in_use() - start); };
    e->state_begin_();
    sample();
    e->transform_move_(1, 0, kObjects / 2);
    sample();
    e->state_save_("move");
    sample();
    e->state_undo_(1);
    sample();
    state.counters["drawing_bytes_per_line"] = double(drawing) / kObjects;
    state.counters["peak_bytes_per_line"] = double(peak) / kObjects;
    state.counters["bare_records_per_line"] = double(sizeof(object_rec_) + sizeof(line_rec_));
  }
}

BENCHMARK(BM_SaveDrawing)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenDrawing)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SmallUndoStep)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EditStep)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoStepBytes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
