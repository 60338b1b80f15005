// Paint state of one engine: where it paints, the mapping of the last repaint, the mapping
// the block-insert painters read, and the snap points collected by the last repaint.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/fonts/text_paint.h"
#include "engine/fonts/view_transform.h"
#include "platform/core/worker_pool.h"
#include "platform/gdi/dc.h"
#include "platform/gdiplus/graphics.h"

// Snap candidates of the visible objects. They belong to the page and mapping they were
// collected for: a reader with another page or view finds the cache stale and ignores it.
struct snap_point_rec_ {
  std::vector<float> x{0.f}, y{0.f};  // 1..count (slot 0 unused)
  int32_t count = 0;
  int32_t capacity = 0;
  int32_t page = 0;  // 0: never built
  view_transform_rec_ view{};
  int32_t width = 0, height = 0;
};

// Visible area of a mapping, in drawing units.
struct view_area_rec_ {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// What a painter writes besides the surface: the points a figure is mapped into and the
// glyph buffers of its texts. Each band of a banded repaint has its own.
struct paint_scratch_ {
  std::vector<pixel_point_> points;
  glyph_buffers_ glyphs;
};

// An object of a banded run with what its painter needs: its kind and entry in that kind's
// table (so no band reads the object record again), its resolved attributes and the pixel
// rows it can touch (rows top..bottom-1; bands outside them never see it).
struct band_entry_ {
  int32_t type = 0, index = 0;
  int32_t draw = 0, fill = 0, style = 0, width = 1;
  int32_t top = 0, bottom = 0;
};

// One band's painter, kept between repaints so that its buffers stay grown.
struct paint_band_ {
  std::unique_ptr<dc_> dc;
  paint_scratch_ scratch;
};

// A layer's colours, style and width as the page painter applies them; an object without a
// layer of its page takes those of the last object before it that had one.
struct layer_look_ {
  int32_t draw = -1, fill = -1, style = 0, width = 1;
  bool operator==(const layer_look_&) const = default;
};

// An object the walk met that paints on the calling thread between runs: its record, its
// layer's draw colour and resolved attributes, and where its slice's run stood then (the
// band lists' ends are the stop's row of walk_slice_::stop_ends).
struct walk_stop_ {
  int32_t record = 0, layer_draw = 0;
  int32_t draw = 0, fill = 0, style = 0, width = 1;
  uint32_t run_end = 0;
};

// What the walk over one slice of the records leaves for the painting: the drawable entries in
// table order, the same sorted into each band their rows reach, the objects that paint between
// runs, and what the slice adds to the selection's frame. Slices are walked side by side and
// painted in their order; a band reads its lists straight through, never an object record.
// Each slice has cache lines of its own: the threads write their slices' counts side by side.
struct alignas(64) walk_slice_ {
  std::vector<band_entry_> run;
  std::vector<std::vector<band_entry_>> bands;
  std::vector<walk_stop_> stops;
  std::vector<uint32_t> stop_ends;  // bands' list sizes at each stop, one row of bands per stop
  std::vector<int32_t> deselect;    // selected records on layers that are hidden or locked
  int32_t selected = 0;
  float sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;
  layer_look_ look;             // the layer look in force at the slice's end
  bool look_set = false;        // some object of the slice set it
  bool look_inherited = false;  // an object painted with the look from before the slice
  // How far the painting has taken each list.
  uint32_t run_at = 0;
  std::vector<uint32_t> band_at;
  std::vector<uint32_t> row_work;  // the slice's banded objects by the bucket of their middle row
};

struct paint_state_ {
  dc_* dc = nullptr;           // the host's device context; nullptr: no window
  graphics_* gfx = nullptr;    // antialiased graphics, only while a repaint runs
  view_transform_rec_ view{};  // mapping of the last repaint
  view_area_rec_ area{};       // its visible area
  // The mapping and client rectangle the block-insert painters read; every caller sets
  // both right before the call.
  view_transform_rec_ insert_view{};
  pixel_rect_ insert_view_rect{};
  snap_point_rec_ snap;
  // Point buffers reused between figures; they grow to the largest figure seen.
  std::vector<pixel_point_> points;
  std::vector<gp_point_> float_points;
  // Banded repaints: runs of objects that paint through the device context alone are painted
  // in horizontal bands on several threads when the run is long enough to pay for them.
  int32_t band_count = 0;           // 0: from the threads free to paint; 1: never banded
  int32_t band_threads = 0;         // painting threads; 0: paint_threads_() at each repaint
  int32_t band_min_objects = 8192;  // shorter runs are painted on the calling thread
  int32_t walk_piece = 2048;        // records one thread walks and then paints at a time
  // Paints as the repaint did before its quicker line walk, kept pens and read-ahead on one
  // thread: the same pixels, which benchmarks measure and tests check the quicker path against.
  bool exact_paint = false;
  std::vector<walk_slice_> slices;
  std::vector<std::unique_ptr<paint_band_>> bands;
  std::vector<uint16_t> row_band;   // band of each pixel row of the current repaint
  std::vector<int32_t> band_edges;  // its bands' first rows, and the height last
  // What the last banded repaint found, to cut the next one's bands: its banded objects by the
  // bucket of their middle row (of the view band_work_view; none yet: empty), and each painting
  // thread's objects per millisecond (0: not measured), with what this repaint's threads have done.
  view_transform_rec_ band_work_view{};
  std::vector<uint32_t> band_work, band_work_carried;
  double band_speed[max_pool_threads_] = {};
  double band_done_ms[max_pool_threads_] = {};
  uint32_t band_done_objects[max_pool_threads_] = {};
};
