// The block library's folder tree: one repaint of 4,000 and of 40,000 open folders (ten levels
// deep, ten blocks per hundred folders), against painting the same number of rows straight.
#include <benchmark/benchmark.h>

#include <string>

#include "dialogs/library/library_tree.h"
#include "engine/zaz_class.h"
#include "platform/gdi/dc.h"
#include "ui/skin/paint_text.h"

namespace {

constexpr int32_t width = 800, height = 600;

void make_tree(zaz_class_& lib, int32_t folders, library_tree_state_& t) {
  lib.file_new_(true_, "");
  for (int32_t i = 1; i <= folders; ++i) lib.libdir_add_("folder " + std::to_string(i), i % 10 == 1 ? 0 : i - 1);
  fit_tree_tables_(lib, t);
  for (int16_t& open : t.folder_open) open = true_;
}

void BM_library_tree_repaint(benchmark::State& state) {
  zaz_class_ lib;
  library_tree_state_ t;
  make_tree(lib, int32_t(state.range(0)), t);
  surface_ s(width, height);
  dc_ dc(s);
  for (auto _ : state) benchmark::DoNotOptimize(paint_library_tree_(dc, lib, t, 0, true));
}

// The rows alone: the same titles measured and drawn one under another.
void BM_library_tree_rows_baseline(benchmark::State& state) {
  const int32_t folders = int32_t(state.range(0));
  surface_ s(width, height);
  dc_ dc(s);
  for (auto _ : state) {
    int32_t y = 0;
    for (int32_t i = 1; i <= folders; ++i) {
      const std::string title = "folder " + std::to_string(i);
      const int32_t w = ui_text_size_(dc, title, 0) + 35;
      draw_text_line_(dc, 0, y, w, library_row_h_, title, 0, 0, 0, 0, 0);
      y += library_row_h_;
    }
    benchmark::DoNotOptimize(y);
  }
}

}  // namespace

BENCHMARK(BM_library_tree_repaint)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_library_tree_rows_baseline)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond);
