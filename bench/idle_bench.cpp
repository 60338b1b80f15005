// What the program costs while the user does nothing: the processor time of five seconds of an
// idle main window (ribbon and classic interfaces) and of an open options dialog, against a bare
// event loop over the same five seconds. Each figure is the share of one core the whole process
// used (all threads), so an idle program reads the same as the baseline.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/program_env.h"
#include "dialogs/options/xopt.h"
#include "engine/zaz_class.h"
#include "fixtures/main_window_probe.h"
#include "platform/services/dialogs.h"
#include "platform/services/settings_backend.h"
#include "platform/window/event_loop.h"
#include "platform/window/window.h"
#include "shell/language.h"
#include "shell/settings.h"

namespace {

constexpr int32_t idle_ms = 5000;

program_env& env() {
  static program_env e("idlebench");
  return e;
}

double process_cpu_seconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs `idle` (which returns after about idle_ms of waiting for events) once per iteration and
// reports the process's processor time as a percentage of one core over the wall time.
template <class idle_fn>
void measure(benchmark::State& state, idle_fn idle) {
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    const double c0 = process_cpu_seconds();
    const auto t0 = std::chrono::steady_clock::now();
    idle();
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    cpu += process_cpu_seconds() - c0;
  }
  state.counters["cpu_percent"] = wall > 0 ? 100.0 * cpu / wall : 0;
}

// The event loop for idle_ms, ended by a one-shot timer.
void run_loop_for_idle_time() {
  timer_ stop;
  stop.on_timer = [&stop] {
    stop.stop_();
    quit_event_loop_(0);
  };
  stop.start_(idle_ms);
  run_event_loop_();
}

void BM_idle_bare_event_loop(benchmark::State& state) {
  env();
  measure(state, run_loop_for_idle_time);
}

// A main window shown on a new drawing and settled, in the interface given by the setting.
struct shown_main_window {
  explicit shown_main_window(const char* gui_type) {
    env();
    save_setting_("kalvinor.common", "GUI", "Type", gui_type);
    engine = std::make_unique<zaz_class_>();
    mdi = main_window_probe_::make_(*engine);
    mdi->new_drawing_();
    mdi->form().show_();
    for (int i = 0; i < 20; ++i) wait_events_(10);
  }
  std::unique_ptr<zaz_class_> engine;
  std::unique_ptr<main_window_probe_> mdi;
};

void BM_idle_main_window(benchmark::State& state) {
  shown_main_window w(state.range(0) == 0 ? "0" : "1");
  measure(state, run_loop_for_idle_time);
}

// The options dialog open over the main window; its modal loop is the one that waits.
void BM_idle_open_dialog(benchmark::State& state) {
  shown_main_window w("0");
  measure(state, [&] {
    timer_ close;
    close.on_timer = [&close] {
      close.stop_();
      if (window_* d = modal_window_()) d->hide_();
    };
    close.start_(idle_ms);
    show_options_dialog_(*w.engine, &w.mdi->form());
  });
}

}  // namespace

BENCHMARK(BM_idle_bare_event_loop)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_idle_main_window)->Arg(0)->Arg(1)->ArgNames({"classic"})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_idle_open_dialog)->Iterations(1)->Unit(benchmark::kMillisecond);
