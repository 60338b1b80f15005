// DXF import of generated drawings (lines, arcs, polylines, texts, inserts: 100,000 objects, and
// 50 MB) and of the largest sample drawing, each against reading the same file line by line; and
// the second import of a process against its first.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/zaz_class.h"
#include "platform/core/file_io.h"
#include "platform/core/program_heap.h"

namespace {

constexpr size_t big_bytes_ = 50u << 20;
std::map<size_t, std::string> generated_;  // objects (0: the 50 MB file) -> path

void pair(std::string& s, int code, const std::string& value) {
  s += std::to_string(code);
  s += "\r\n";
  s += value;
  s += "\r\n";
}

std::string num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.6f", v);
  return b;
}

// Written once per run into the temporary folder: `objects` entities, or 50 MB of them when 0.
const std::string& drawing_path(size_t objects) {
  auto found = generated_.find(objects);
  if (found != generated_.end()) return found->second;
  const std::string p = "/tmp/arvex_dxf_bench_" + std::to_string(getpid()) + "_" + std::to_string(objects) + ".dxf";
  std::string s;
  s.reserve(objects ? objects * 120 : big_bytes_ + (1 << 20));
  pair(s, 0, "SECTION"), pair(s, 2, "TABLES");
  pair(s, 0, "LAYER"), pair(s, 2, "WALLS"), pair(s, 62, "1");
  pair(s, 0, "ENDSEC");
  pair(s, 0, "SECTION"), pair(s, 2, "BLOCKS");
  pair(s, 0, "BLOCK"), pair(s, 2, "MARK"), pair(s, 10, "0"), pair(s, 20, "0");
  pair(s, 0, "CIRCLE"), pair(s, 8, "0"), pair(s, 10, "0"), pair(s, 20, "0"), pair(s, 40, "1");
  pair(s, 0, "ENDBLK");
  pair(s, 0, "ENDSEC");
  pair(s, 0, "SECTION"), pair(s, 2, "ENTITIES");
  for (size_t i = 0; objects ? i < objects : s.size() < big_bytes_; ++i) {
    const double x = double(i % 1000), y = double(i / 1000);
    switch (i % 5) {
      case 0:
        pair(s, 0, "LINE"), pair(s, 8, "WALLS"), pair(s, 10, num(x)), pair(s, 20, num(y));
        pair(s, 11, num(x + 1)), pair(s, 21, num(y + 1));
        break;
      case 1:
        pair(s, 0, "ARC"), pair(s, 8, "WALLS"), pair(s, 10, num(x)), pair(s, 20, num(y));
        pair(s, 40, "0.5"), pair(s, 50, "10"), pair(s, 51, "200");
        break;
      case 2:
        pair(s, 0, "LWPOLYLINE"), pair(s, 8, "0"), pair(s, 90, "4"), pair(s, 70, "1");
        for (int k = 0; k < 4; ++k) pair(s, 10, num(x + (k & 1))), pair(s, 20, num(y + (k >> 1)));
        break;
      case 3:
        pair(s, 0, "TEXT"), pair(s, 8, "0"), pair(s, 10, num(x)), pair(s, 20, num(y));
        pair(s, 40, "0.25"), pair(s, 1, "Room " + std::to_string(i));
        break;
      default: pair(s, 0, "INSERT"), pair(s, 2, "MARK"), pair(s, 10, num(x)), pair(s, 20, num(y)); break;
    }
  }
  pair(s, 0, "ENDSEC"), pair(s, 0, "EOF");
  std::ofstream(p, std::ios::binary) << s;
  return generated_[objects] = p;
}

// The largest drawing among the samples (ARVEX_DXF_SAMPLES, else the shared samples folder
// beside the checkout).
const std::string& largest_sample() {
  static const std::string path = [] {
    const char* env = std::getenv("ARVEX_DXF_SAMPLES");
    const std::filesystem::path dir =
        env && *env ? std::filesystem::path(env) : std::filesystem::path(ARVEX_SOURCE_DIR) / "../shared/dxf-samples";
    std::string best;
    uintmax_t best_size = 0;
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(dir, ec))
      if (f.path().extension() == ".dxf" && f.file_size() > best_size)
        best_size = f.file_size(), best = f.path().string();
    return best;
  }();
  return path;
}

const std::string& path_of(int64_t which) { return which < 0 ? largest_sample() : drawing_path(size_t(which)); }

size_t getline_pass(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  size_t lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  return lines;
}

// Argument: objects of a generated drawing (0: 50 MB of them; 1 shows the fixed cost of an
// import; 32,500 make a file of 2.7 MB), or -1 for the largest sample. Each iteration also
// reads the file with the `getline` loop outside the time, and `x_getline` gives the import's
// time as a multiple of that loop's over the same iterations.
void BM_dxf_import(benchmark::State& state) {
  using clock_ = std::chrono::steady_clock;
  const std::string& path = path_of(state.range(0));
  if (path.empty()) return state.SkipWithError("no sample drawings");
  double import_s = 0, getline_s = 0;
  for (auto _ : state) {
    // Every import goes into a fresh engine, as into a program just started; making and
    // releasing the engine is not part of the import and stays out of the time.
    state.PauseTiming();
    auto e = std::make_unique<zaz_class_>();
    state.ResumeTiming();
    const auto t0 = clock_::now();
    benchmark::DoNotOptimize(e->file_import_acdxf_(path));
    const auto t1 = clock_::now();
    state.PauseTiming();
    state.counters["objects"] = e->store.counts[0];
    e.reset();
    const auto t2 = clock_::now();
    benchmark::DoNotOptimize(getline_pass(path));
    getline_s += std::chrono::duration<double>(clock_::now() - t2).count();
    import_s += std::chrono::duration<double>(t1 - t0).count();
    state.ResumeTiming();
  }
  if (getline_s > 0) state.counters["x_getline"] = import_s / getline_s;
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(path)));
}

// The middle of the values (the upper of the two middle ones for an even count).
double median_of(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// What f returns (plain data) when run in a forked child, which then ends; nothing where the
// child could not be made or failed.
template <class T, class F>
std::optional<T> in_child(F&& f) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    const T result = f();
    _exit(write(fds[1], &result, sizeof result) == ssize_t(sizeof result) ? 0 : 1);
  }
  close(fds[1]);
  T result{};
  const bool got = child > 0 && read(fds[0], &result, sizeof result) == ssize_t(sizeof result);
  close(fds[0]);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return result;
}

// The wall time, the minor page faults and the processor time of one import.
struct import_cost {
  double seconds = 0;
  double faults = 0;
  double processor = 0;  // seconds of all the process's threads
};

import_cost timed_import(zaz_class_& e, const std::string& path) {
  using clock_ = std::chrono::steady_clock;
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  const auto t0 = clock_::now();
  benchmark::DoNotOptimize(e.file_import_acdxf_(path));
  const double s = std::chrono::duration<double>(clock_::now() - t0).count();
  getrusage(RUSAGE_SELF, &after);
  auto cpu = [](const rusage& u) {
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
  };
  return {s, double(after.ru_minflt - before.ru_minflt), cpu(after) - cpu(before)};
}

// Arguments: objects of a generated drawing, or -1 for the largest sample; 1 where the second
// import goes into the engine that holds the first (as a user imports twice), 0 into a fresh
// one; 1 for the program's heap (prepare_program_heap_), 0 for the system's. Each iteration forks a child
// that imports the same file twice and sends back the times and page faults of both: the first
// import of a process against the second. The parent imports nothing, so each child starts as a
// program that has not imported yet (this benchmark is registered first: run alone or before the
// others). `second_x_first` is the ratio of the medians' times; `first_faults` and
// `second_faults` the medians of the faults; the time shown is the second import's.
void BM_dxf_import_twice(benchmark::State& state) {
  const std::string& path = path_of(state.range(0));
  if (path.empty()) return state.SkipWithError("no sample drawings");
  std::vector<double> first, second, first_faults, second_faults, first_cpu, second_cpu;
  for (auto _ : state) {
    const auto costs = in_child<std::array<import_cost, 2>>([&] {
      if (state.range(2) != 0) prepare_program_heap_();
      auto e = std::make_unique<zaz_class_>();
      const import_cost one = timed_import(*e, path);
      if (state.range(1) == 0) e = std::make_unique<zaz_class_>();
      return std::array<import_cost, 2>{one, timed_import(*e, path)};
    });
    if (!costs) return state.SkipWithError("the child failed");
    first.push_back((*costs)[0].seconds), second.push_back((*costs)[1].seconds);
    first_faults.push_back((*costs)[0].faults), second_faults.push_back((*costs)[1].faults);
    first_cpu.push_back((*costs)[0].processor), second_cpu.push_back((*costs)[1].processor);
    state.SetIterationTime((*costs)[1].seconds);
  }
  state.counters["first_ms"] = median_of(first) * 1e3;
  state.counters["second_ms"] = median_of(second) * 1e3;
  state.counters["second_x_first"] = median_of(second) / median_of(first);
  state.counters["first_cpu_ms"] = median_of(first_cpu) * 1e3;
  state.counters["second_cpu_ms"] = median_of(second_cpu) * 1e3;
  state.counters["first_faults"] = median_of(first_faults);
  state.counters["second_faults"] = median_of(second_faults);
}
BENCHMARK(BM_dxf_import_twice)
    ->Args({100000, 1, 0})
    ->Args({100000, 0, 0})
    ->Args({100000, 1, 1})
    ->Args({-1, 1, 0})
    ->Args({-1, 1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The generated drawing of `objects` imported and saved as a drawing file, once per run (by a
// child, so that this process imports nothing).
const std::string& saved_drawing(size_t objects) {
  static std::map<size_t, std::string> saved;
  if (auto found = saved.find(objects); found != saved.end()) return found->second;
  const std::string p = drawing_path(objects) + ".zaz";
  in_child<bool>([&] {
    zaz_class_ e;
    return e.file_import_acdxf_(drawing_path(objects)) && is_set_(e.file_save_(p, 1, false_));
  });
  return saved[objects] = p;
}

// Arguments: objects of a generated drawing; 1 where the child first opens a smaller drawing
// file that is still large (20,000 objects: the open lets the heap keep what is freed), 0 where
// it does not. Each iteration forks a child with the system's heap that then reads the larger
// drawing's file whole twice and sends back the page faults and time of the second read:
// `faults` and `read_ms` are their medians. After the open, a block as large as the file must
// come from the heap as before it, not be mapped afresh and faulted in at every read.
void BM_read_after_open(benchmark::State& state) {
  const std::string& path = saved_drawing(size_t(state.range(0)));
  const std::string& first = saved_drawing(20000);
  std::vector<double> times, faults;
  for (auto _ : state) {
    const auto cost = in_child<import_cost>([&] {
      zaz_class_ e;
      if (state.range(1) != 0 && !is_set_(e.file_open_(first))) _exit(1);
      rusage before{}, after{};
      benchmark::DoNotOptimize(read_file_buffer_(path));
      getrusage(RUSAGE_SELF, &before);
      const auto t0 = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(read_file_buffer_(path));
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      getrusage(RUSAGE_SELF, &after);
      return import_cost{seconds, double(after.ru_minflt - before.ru_minflt), 0};
    });
    if (!cost) return state.SkipWithError("the child failed");
    times.push_back(cost->seconds), faults.push_back(cost->faults);
    state.SetIterationTime(cost->seconds);
  }
  state.counters["faults"] = median_of(faults);
  state.counters["read_ms"] = median_of(times) * 1e3;
  state.counters["bytes"] = double(std::filesystem::file_size(path));
}
BENCHMARK(BM_read_after_open)
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_read_lines(benchmark::State& state) {
  const std::string& path = path_of(state.range(0));
  if (path.empty()) return state.SkipWithError("no sample drawings");
  for (auto _ : state) {
    benchmark::DoNotOptimize(getline_pass(path));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(path)));
}

BENCHMARK(BM_read_lines)->Arg(1)->Arg(-1)->Arg(32500)->Arg(100000)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_dxf_import)->Arg(1)->Arg(-1)->Arg(32500)->Arg(100000)->Arg(0)->Unit(benchmark::kMillisecond);

// Removes the generated drawings when the program ends.
struct cleanup_ {
  ~cleanup_() {
    for (const auto& g : generated_) {
      std::remove(g.second.c_str());
      std::remove((g.second + ".zaz").c_str());
    }
  }
} cleanup_instance_;

}  // namespace
