// Drawings and heap readings the engine benchmarks share.
#pragma once
#include <malloc.h>

#include <cstdint>
#include <memory>

#include "engine/zaz_class.h"

// A new drawing of n lines on a grid of 1000 columns.
inline std::unique_ptr<zaz_class_> lines_drawing(int64_t n) {
  auto d = std::make_unique<zaz_class_>();
  d->file_new_(true_, "");
  for (int64_t i = 0; i < n; ++i) {
    const float x = float(i % 1000), y = float(i / 1000);
    d->add_line_(x, y, x + 1, y + 1);
  }
  return d;
}

inline size_t heap_in_use() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}
