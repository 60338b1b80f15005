// Saving and opening a drawing of 1,000,000 mixed objects against a plain sequential write and
// read of as many bytes; one small undo step on that drawing; one edit step (state_begin_, one
// line moved, state_save_) on 1,000, 100,000 and 1,000,000 lines against the same edit on 1,000;
// the heap an undo step needs per line against the bare records.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <map>
#include <memory>

#include "bench_drawings.h"
#include "engine/zaz_class.h"
#include "platform/core/file_io.h"
#include "platform/core/memory.h"

namespace {

constexpr int kObjects = 1000000;

std::string bench_path(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string("arvex-bench-") + name)).string();
}

std::unique_ptr<zaz_class_> mixed_drawing(int objects) {
  auto d = std::make_unique<zaz_class_>();
  d->file_new_(true_, "");
  for (int i = 0; i < objects; ++i) {
    float x = float(i % 1000), y = float(i / 1000);
    switch (i % 5) {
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
    const bool picked_first = turn++ % 2 == 0;
    picked_first ? open_as_picked() : open_on_one_thread();
    settle();
    t0 = clock_::now(), c0 = cpu();
    benchmark::DoNotOptimize(read_file_buffer_(p));
    read_s += seconds(t0), read_c += cpu() - c0;
    picked_first ? open_on_one_thread() : open_as_picked();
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
