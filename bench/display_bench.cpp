// Full repaints of busy pages into a 1920 x 1080 surface, banded over the painting threads
// and on one thread, and the same drawing zoomed in so that most objects fall outside the
// view and are rejected by their boxes.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>

#include "bench/paired_runs.h"
#include "engine/zaz_class.h"
#include "platform/core/worker_pool.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/paint_threads.h"
#include "platform/gdi/surface.h"

namespace {

// Lines, circles, arcs, polygons, polylines and points spread evenly over a 2000 x `height`
// area (1200 fills the view of the repaints below; 300 fills a quarter of its rows).
std::unique_ptr<zaz_class_> mixed_drawing(int64_t objects, float height = 1200) {
  auto e = std::make_unique<zaz_class_>();
  e->page_add_("bench", 210, 297);
  e->layer_add_("0", true_, true_, -1, -2, 0, 1);
  e->layer_active_(1);
  e->backcolor_(0xFFFFFF);
  e->page_show_border_(1, false_);
  e->view_setting_(1000, 600, 0.95f, 1);
  uint32_t seed = 12345;
  auto next = [&seed](float span) {
    seed = seed * 1664525u + 1013904223u;
    return float(seed >> 8) / float(1u << 24) * span;
  };
  for (int64_t i = 0; i < objects; ++i) {
    const float x = next(2000), y = (1200 - height) / 2 + next(height), s = 2 + next(20);
    const int32_t colour = int32_t(seed & 0xFFFFFF);
    switch (i % 6) {
      case 0: e->add_line_(x, y, x + s, y + s * 0.5f, colour); break;
      case 1: e->add_circle_(x, y, s, colour); break;
      case 2: e->add_arc_(x, y, s, s, 0, 0, 170, colour); break;
      case 3: e->add_rect_(x, y, x + s, y + s, colour, colour ^ 0x808080); break;
      case 4:
        e->vertex_clear_();
        for (int k = 0; k < 5; ++k) e->vertex_add_(x + k * s * 0.25f, y + (k % 2) * s);
        e->add_polyline_(colour);
        break;
      default: e->add_point_(x, y, 1, 3, colour); break;
    }
  }
  return e;
}

// bands: 0 lets the engine band long runs of objects over its painting threads; 1 paints
// on the calling thread alone.
void repaint(benchmark::State& state, float zoom, int32_t bands = 0) {
  const auto e = mixed_drawing(state.range(0));
  e->view_setting_(1000, 600, zoom, 1);
  e->paint.band_count = bands;
  surface_ surface(1920, 1080);
  dc_ dc(surface);
  for (auto _ : state) {
    surface.fill_colour_(0xFFFFFF);
    e->display_(&dc, false_, false_);
    benchmark::DoNotOptimize(surface.pixels_());
  }
  state.counters["objects_per_second"] =
      benchmark::Counter(double(state.range(0)) * double(state.iterations()), benchmark::Counter::kIsRate);
}

double process_cpu_s() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Arguments: objects, painting threads (0: those the engine finds free), the height of the
// drawing (1200 fills the view; 300 leaves three quarters of the rows empty). Each iteration paints
// the page banded and then on one thread; `x_one_thread` is the banded repaint's wall time and
// `cpu_x_one_thread` its processor time (all threads of the process) over the one-thread
// repaint's in the same iterations. The time shown is the banded repaint's.
void BM_BandedVsOneThread(benchmark::State& state) {
  using clock_ = std::chrono::steady_clock;
  const auto e = mixed_drawing(state.range(0), float(state.range(2)));
  surface_ surface(1920, 1080);
  dc_ dc(surface);
  double banded_s = 0, banded_cpu = 0, one_s = 0, one_cpu = 0;
  auto timed = [&](int32_t bands, double& wall, double& cpu) {
    e->paint.band_count = bands;
    e->paint.band_threads = int32_t(state.range(1));
    surface.fill_colour_(0xFFFFFF);
    const double c0 = process_cpu_s();
    const auto t0 = clock_::now();
    e->display_(&dc, false_, false_);
    benchmark::DoNotOptimize(surface.pixels_());
    wall += std::chrono::duration<double>(clock_::now() - t0).count();
    cpu += process_cpu_s() - c0;
  };
  timed(0, banded_s, banded_cpu);  // the bands' buffers grow once, outside the time
  banded_s = banded_cpu = 0;
  for (auto _ : state) {
    const auto t0 = clock_::now();
    timed(0, banded_s, banded_cpu);
    state.SetIterationTime(std::chrono::duration<double>(clock_::now() - t0).count());
    timed(1, one_s, one_cpu);
  }
  state.counters["x_one_thread"] = banded_s / one_s;
  state.counters["cpu_x_one_thread"] = banded_cpu / one_cpu;
  state.counters["one_thread_ms"] = one_s * 1e3 / double(state.iterations());
}
BENCHMARK(BM_BandedVsOneThread)
    ->Args({10000, 0, 1200})
    ->Args({1000000, 0, 1200})
    ->Args({1000000, 8, 1200})
    ->Args({1000000, 2, 1200})
    ->Args({1000000, 0, 300})
    ->Apply(paired_runs);

// The 1M repaint on one thread, each iteration painted the quicker way and then as before the
// quicker line walk, kept pens and read-ahead (`exact_paint`), the same pixels; `x_before` is
// the first's wall time over the second's in the same iterations. The time shown is the first.
void BM_OneThreadVsBefore(benchmark::State& state) {
  using clock_ = std::chrono::steady_clock;
  const auto e = mixed_drawing(state.range(0));
  e->paint.band_count = 1;
  surface_ surface(1920, 1080);
  dc_ dc(surface);
  auto timed = [&](bool before) {
    e->paint.exact_paint = before;
    surface.fill_colour_(0xFFFFFF);
    const auto t0 = clock_::now();
    e->display_(&dc, false_, false_);
    benchmark::DoNotOptimize(surface.pixels_());
    return std::chrono::duration<double>(clock_::now() - t0).count();
  };
  timed(false);
  const auto [now_s, before_s] = paired_iterations(state, timed);
  state.counters["x_before"] = now_s / before_s;
  state.counters["before_ms"] = before_s * 1e3 / double(state.iterations());
}
BENCHMARK(BM_OneThreadVsBefore)->Arg(1000000)->Apply(paired_runs);

// What a repaint of these drawings cannot go below on one thread: one pass over the object
// records in table order that reads each one and writes the outline of its box, mapped as the
// repaint maps, in its colour. The same reads of the records and about a figure's worth of
// pixels scattered over the surface as the figures lie, without the figures' own work.
void plain_pass_of(const zaz_class_& e, const view_transform_rec_& v, surface_& surface, size_t from, size_t to) {
  const auto& objects = e.store.live.objects;
  uint32_t* const pixels = surface.pixels_();
  const int64_t w = surface.width_(), h = surface.height_();
  auto px = [](double p, int64_t hi) { return std::clamp<int64_t>(int64_t(std::lround(p)), 0, hi - 1); };
  // Plain stores that other threads' stores to the same pixel may overwrite in any order: a
  // floor needs the pixels written, not which object wins.
  auto put = [pixels](int64_t at, uint32_t c) {
    std::atomic_ref<uint32_t>(pixels[at]).store(c, std::memory_order_relaxed);
  };
  for (size_t i = std::max<size_t>(from, 1); i < to; ++i) {
    const object_rec_& o = objects[i];
    if (o.deleted != 0 || o.type == ot_none_) continue;
    const int64_t x0 = px(double(o.x1) * v.scale_x - v.offset_x, w), x1 = px(double(o.x2) * v.scale_x - v.offset_x, w);
    const int64_t ya = px(double(o.y1) * v.scale_y - v.offset_y, h), yb = px(double(o.y2) * v.scale_y - v.offset_y, h);
    const int64_t y0 = std::min(ya, yb), y1 = std::max(ya, yb);
    const uint32_t c = 0xFF000000u | uint32_t(o.draw_color & 0xFFFFFF);
    for (int64_t x = x0; x <= x1; ++x) put(y0 * w + x, c), put(y1 * w + x, c);
    for (int64_t y = y0 + 1; y < y1; ++y) put(y * w + x0, c), put(y * w + x1, c);
  }
}

void plain_pass(const zaz_class_& e, const view_transform_rec_& v, surface_& surface) {
  plain_pass_of(e, v, surface, 1, e.store.live.objects.size());
}

// The same pass on `threads` threads, each over an equal slice of the records: what a repaint on
// as many threads cannot go below (every record read once, its pixels written by one thread).
void plain_pass_threads(const zaz_class_& e, const view_transform_rec_& v, surface_& surface, int32_t threads) {
  const size_t n = e.store.live.objects.size();
  parallel_for_(
      threads,
      [&](int32_t k) {
        plain_pass_of(e, v, surface, n * size_t(k) / size_t(threads), n * size_t(k + 1) / size_t(threads));
      },
      threads);
}

// The 1M repaint banded, on one thread, the plain pass above on one thread and on the painting
// threads the banded repaint uses, in turn in each iteration: `banded_x_plain` and
// `one_thread_x_plain` are the repaints' wall times over the one-thread pass's, and
// `banded_x_plain_threads` the banded repaint's over the pass on as many threads. The time
// shown is the banded repaint's.
void BM_RepaintVsPlainPass(benchmark::State& state) {
  using clock_ = std::chrono::steady_clock;
  const auto e = mixed_drawing(state.range(0));
  surface_ surface(1920, 1080), plain(1920, 1080);
  dc_ dc(surface);
  auto timed = [&](auto&& job) {
    const auto t0 = clock_::now();
    job();
    benchmark::DoNotOptimize(surface.pixels_());
    benchmark::DoNotOptimize(plain.pixels_());
    return std::chrono::duration<double>(clock_::now() - t0).count();
  };
  auto paint = [&](int32_t bands) {
    e->paint.band_count = bands;
    surface.fill_colour_(0xFFFFFF);
    return timed([&] { e->display_(&dc, false_, false_); });
  };
  paint(0);  // the bands' buffers grow once, outside the time
  const int32_t threads = e->paint.band_threads > 0 ? e->paint.band_threads : paint_threads_(state.range(0));
  plain_pass_threads(*e, e->paint.view, plain, threads);  // the pool's threads start outside the time
  double banded_s = 0, one_s = 0, plain_s = 0, plain_threads_s = 0;
  for (auto _ : state) {
    const double b = paint(0);
    state.SetIterationTime(b);
    banded_s += b;
    one_s += paint(1);
    plain.fill_colour_(0xFFFFFF);
    plain_s += timed([&] { plain_pass(*e, e->paint.view, plain); });
    plain.fill_colour_(0xFFFFFF);
    plain_threads_s += timed([&] { plain_pass_threads(*e, e->paint.view, plain, threads); });
  }
  const double n = double(state.iterations());
  state.counters["banded_x_plain"] = banded_s / plain_s;
  state.counters["one_thread_x_plain"] = one_s / plain_s;
  state.counters["banded_x_plain_threads"] = banded_s / plain_threads_s;
  state.counters["plain_ms"] = plain_s * 1e3 / n;
  state.counters["plain_threads_ms"] = plain_threads_s * 1e3 / n;
  state.counters["one_thread_ms"] = one_s * 1e3 / n;
  state.counters["threads"] = threads;
}
BENCHMARK(BM_RepaintVsPlainPass)->Arg(1000000)->Apply(paired_runs);

void BM_FullRepaint(benchmark::State& state) { repaint(state, 0.95f); }
void BM_ZoomedInRepaint(benchmark::State& state) { repaint(state, 20.f); }
void BM_FullRepaintOneThread(benchmark::State& state) { repaint(state, 0.95f, 1); }

// The same drawing sizes and runs for every repaint.
void repaint_runs(benchmark::internal::Benchmark* b) {
  b->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
  b->Repetitions(3)->ReportAggregatesOnly(true)->Iterations(3);
}
BENCHMARK(BM_FullRepaint)->Apply(repaint_runs);
BENCHMARK(BM_FullRepaintOneThread)->Apply(repaint_runs);
BENCHMARK(BM_ZoomedInRepaint)->Apply(repaint_runs);

}  // namespace
