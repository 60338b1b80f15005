// Undo and redo of a step that moved one line, on 10,000, 100,000 and 1,000,000 lines: the
// undo as the engine makes it (only the records the step holds images of) against the same
// undo read and applied whole, and against a plain read of the step's file; the edit after an
// undo and a redo against the edit after an edit; the heap at the highest point of an edit, its
// undo and its redo against the bare records.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench_drawings.h"
#include "engine/zaz_class.h"
#include "platform/core/file_io.h"
#include "platform/core/memory.h"
#include "shell/files.h"

namespace {

using clock_ = std::chrono::steady_clock;

double seconds_since(clock_::time_point t0) { return std::chrono::duration<double>(clock_::now() - t0).count(); }

// As the program's heap (app/main.cpp): freed memory is kept for the next use.
const bool program_heap = [] {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  keep_freed_heap_(size_t(256) << 20);
  mallopt(M_TOP_PAD, 64 << 20);
  return true;
}();

void move_step(zaz_class_& e, float d) {
  e.state_begin_();
  e.transform_move_(d, 0, int32_t(e.store.counts[0] / 2));
  e.state_save_("move");
}

// Each total of seconds as milliseconds per iteration.
void counters_ms(benchmark::State& state, std::initializer_list<std::pair<const char*, double>> totals) {
  for (const auto& [name, total] : totals) state.counters[name] = total * 1e3 / double(state.iterations());
}

// 10k, 100k and 1M lines, timed by hand over 20 iterations.
void sizes(benchmark::internal::Benchmark* b) {
  b->Arg(10000)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
}

// A drawing of n lines whose undo list holds one step that moved one line.
zaz_class_& drawing_with_step(int64_t n) {
  static std::map<int64_t, std::unique_ptr<zaz_class_>> drawings;
  auto& e = drawings[n];
  if (!e) {
    e = lines_drawing(n);
    move_step(*e, 1);
  }
  return *e;
}

// Argument: lines. Each iteration undoes and redoes the step as the engine does, then the same
// through the whole-state path, then reads the step's file plainly; `x_whole_state` and
// `x_plain_read` are the ratios of the summed wall times. The time shown is the engine's undo
// and redo.
void BM_UndoRedo(benchmark::State& state) {
  zaz_class_& e = drawing_with_step(state.range(0));
  const std::string path = e.file.states[0].file;
  double fast = 0, whole = 0, read = 0;
  auto undo_redo = [&](bool whole_state) {
    e.file.undo_whole_state = whole_state;
    auto t0 = clock_::now();
    e.state_undo_(1);
    e.state_undo_(2);
    const double s = seconds_since(t0);
    e.file.undo_whole_state = false;
    return s;
  };
  undo_redo(false);  // files and heap warm
  for (auto _ : state) {
    const double s = undo_redo(false);
    fast += s;
    state.SetIterationTime(s);
    whole += undo_redo(true);
    auto t0 = clock_::now();
    benchmark::DoNotOptimize(read_file_bytes_(path));
    benchmark::DoNotOptimize(read_file_bytes_(path));
    read += seconds_since(t0);
  }
  state.counters["x_whole_state"] = fast / whole;
  state.counters["x_plain_read"] = fast / read;
  counters_ms(state, {{"undo_redo_ms", fast}, {"whole_state_ms", whole}, {"plain_read_ms", read}});
}
BENCHMARK(BM_UndoRedo)->Apply(sizes);

// Argument: lines. Each iteration times the edit that follows an undo and a redo, and the edit
// that follows an edit; `x_after_edit` is the ratio of the two. Then three steps are undone and
// the next edit, timed as `dropping_three_ms`, drops them with their files. What the iteration
// added is undone and dropped untimed, so the list and the temporary folder stay as they were.
void BM_EditAfterUndoRedo(benchmark::State& state) {
  zaz_class_& e = drawing_with_step(state.range(0));
  double after_undo = 0, after_edit = 0, dropping = 0;
  auto timed_edit = [&](float d) {
    auto t0 = clock_::now();
    move_step(e, d);
    return seconds_since(t0);
  };
  for (auto _ : state) {
    e.state_undo_(1);
    e.state_undo_(2);
    const double s = timed_edit(1);
    after_undo += s;
    state.SetIterationTime(s);
    move_step(e, -1);
    after_edit += timed_edit(1);
    for (int k = 0; k < 3; ++k) e.state_undo_(1);
    dropping += timed_edit(-1);
    e.state_undo_(1);
    e.states_drop_(1);
  }
  state.counters["x_after_edit"] = after_undo / after_edit;
  counters_ms(state,
              {{"after_undo_redo_ms", after_undo}, {"after_edit_ms", after_edit}, {"dropping_three_ms", dropping}});
}
BENCHMARK(BM_EditAfterUndoRedo)->Apply(sizes);

// Heap per line of 1,000,000 lines: of the drawing alone, and at the highest point of one edit,
// its undo and its redo. The baseline is the bare main record and line record of every line.
void BM_UndoRedoBytes(benchmark::State& state) {
  constexpr int64_t n = 1000000;
  for (auto _ : state) {
    const size_t start = heap_in_use();
    auto e = lines_drawing(n);
    const size_t drawing = heap_in_use() - start;
    size_t peak = drawing;
    const std::function<void()> steps[] = {
        [&] { e->state_begin_(); }, [&] { e->transform_move_(1, 0, int32_t(n / 2)); }, [&] { e->state_save_("move"); },
        [&] { e->state_undo_(1); }, [&] { e->state_undo_(2); }};
    for (const auto& step : steps) {
      step();
      peak = std::max(peak, heap_in_use() - start);
    }
    state.counters["drawing_bytes_per_line"] = double(drawing) / double(n);
    state.counters["peak_bytes_per_line"] = double(peak) / double(n);
    state.counters["bare_records_per_line"] = double(sizeof(object_rec_) + sizeof(line_rec_));
  }
}
BENCHMARK(BM_UndoRedoBytes)->Unit(benchmark::kMillisecond)->Iterations(1);

// The plain floor of a step file: reserved as the engine reserves it, written with plain calls,
// closed; and the removal of such files.
std::vector<std::string> plain_files(size_t count, size_t bytes) {
  std::vector<std::string> names;
  const std::string data(bytes, 'q');
  for (size_t i = 0; i < count; ++i) {
    names.push_back(temp_file_name_());
    const int fd = ::open(names.back().c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0 || ::write(fd, data.data(), data.size()) != ssize_t(data.size())) std::abort();
    ::close(fd);
  }
  return names;
}
double plain_removal(const std::vector<std::string>& names) {
  auto t0 = clock_::now();
  for (const std::string& n : names) std::remove(n.c_str());
  return seconds_since(t0);
}

// A session of 3,000 steps on a drawing of 1,000 lines, each step moving one line. Timed: the
// save that empties the list's last 1,000 steps (the 2,000 before went with an earlier save) and
// the step that follows 40 undos, which drops their 40 files. The baselines remove as many plain
// files of a step file's size (`plain_1000_ms`, `plain_40_ms`); `x_save` and `x_after_undos`
// are the ratios. The time shown is the save.
void BM_StepFilesSession(benchmark::State& state) {
  auto e = lines_drawing(1000);
  const std::string folder = std::filesystem::temp_directory_path() / ("arvex-steps-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/session.zaz";
  double save = 0, after_undos = 0, plain_1000 = 0, plain_40 = 0;
  float d = 1;
  for (auto _ : state) {
    for (int i = 0; i < 2000; ++i) move_step(*e, d = -d);
    if (e->file_save_(path, 1, false_) != true_) return state.SkipWithError("the save failed");
    for (int i = 0; i < 1000; ++i) move_step(*e, d = -d);
    auto t0 = clock_::now();
    if (e->file_save_(path, 1, false_) != true_) return state.SkipWithError("the save failed");
    const double s = seconds_since(t0);
    save += s;
    state.SetIterationTime(s);
    for (int i = 0; i < 40; ++i) move_step(*e, d = -d);
    for (int i = 0; i < 40; ++i) e->state_undo_(1);
    t0 = clock_::now();
    move_step(*e, d = -d);
    after_undos += seconds_since(t0);
    const size_t bytes = size_t(std::filesystem::file_size(e->file.temp_files.back()));  // a step's file
    e->file_save_(path, 1, false_);
    plain_1000 += plain_removal(plain_files(1000, bytes));
    plain_40 += plain_removal(plain_files(40, bytes));
  }
  std::filesystem::remove_all(folder);
  state.counters["x_save"] = save / plain_1000;
  state.counters["x_after_undos"] = after_undos / plain_40;
  counters_ms(
      state,
      {{"save_ms", save}, {"after_undos_ms", after_undos}, {"plain_1000_ms", plain_1000}, {"plain_40_ms", plain_40}});
}
BENCHMARK(BM_StepFilesSession)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
