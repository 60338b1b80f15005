// Rectangular and circular arrays built cell by cell from copies of the selection.
//
// A cell costs what its sources cost, whatever the drawing's size: each source is copied and its
// copy moved (and turned) by record number, never by a walk over the selection. The one walk
// over the page is the final rebuild of the selection. An array the store cannot hold, or one
// the host stops, leaves the drawing as it found it.
#include <chrono>
#include <cmath>

#include "engine/file/undo_bracket.h"
#include "engine/geometry/edit_util.h"
#include "engine/geometry/rotation.h"

namespace {

// Puts the drawing back from the before copy (refused for want of memory, the user is told),
// and the tracking points, which are the view's and no part of it.
void take_back(zaz_class_& e, const decltype(view_rec_::hot_points)& hot_points) {
  if (e.store.memory_short)
    e.state_refuse_();
  else
    e.state_cancel_();
  e.active_view_().hot_points = hot_points;
}

// The tracking points of the active page whose record number lies beyond the store: they follow
// the copy that comes to bear their number, as the selection-wide transforms move them.
std::vector<int32_t> waiting_hot_points(zaz_class_& e) {
  std::vector<int32_t> out;
  const view_rec_& v = e.active_view_();
  const int32_t n = std::clamp(v.hot_count, 0, hot_points_max_);
  for (int32_t i = 1; i <= n; ++i)
    if (v.hot_points[i].record > e.store.counts[0]) out.push_back(i);
  return out;
}

// Runs the common frame; `place(first, last, m, l, map_hot)` moves (and turns) the copies first..last
// of cell (m, l) and hands its point mapping to map_hot for the tracking points among them.
template <class Place>
void run_array(zaz_class_& e, int32_t cols, int32_t rows, Place place) {
  e.edit.rows_done = 0;
  e.work_begin_();
  if (e.select_info_() < 1) return;
  const int32_t page = e.pages.active;
  auto& objs = e.store.live.objects;
  const int32_t n = static_cast<int32_t>(std::min<int64_t>(e.store.counts[0], static_cast<int64_t>(objs.size()) - 1));
  before_copy_ before(e);
  if (!before.hold()) {
    e.host.work_end = work_refused_;
    return;
  }
  const auto hot_points = e.active_view_().hot_points;
  const bool whole = before.run([&] {
    std::vector<int32_t> sources;
    for (int32_t r = 1; r <= n; ++r) {
      object_rec_& o = objs[r];
      if (o.page != page || o.selected != true_) continue;
      if (o.deleted != false_) {
        o.selected = false_;  // deleted objects are never copied back to life
        continue;
      }
      sources.push_back(r);
    }
    const int32_t c = e.store.counts[0];
    const int64_t cells = cols >= 1 && rows >= 1 ? int64_t{cols} * rows - 1 : 0;
    // Refused before the first copy when the store could never number them all.
    const int64_t per_cell = static_cast<int64_t>(sources.size());
    if (per_cell > 0 && cells > (int64_t{INT32_MAX} - c) / per_cell) {
      take_back(e, hot_points);
      e.host.work_end = work_refused_;
      return;
    }
    const std::vector<int32_t> waiting = waiting_hot_points(e);
    // Tracking points whose record is one of the copies first..last get the cell's mapping.
    auto map_hot = [&](int32_t first, int32_t last, auto&& map) {
      view_rec_& v = e.active_view_();
      for (int32_t i : waiting)
        if (v.hot_points[i].record >= first && v.hot_points[i].record <= last)
          map(v.hot_points[i].x, v.hot_points[i].y);
    };
    const auto start = std::chrono::steady_clock::now();
    int64_t done = 0;
    int32_t shown = -2;
    for (int32_t l = 1; cols >= 1 && l <= rows; ++l) {
      for (int32_t m = 1; m <= cols; ++m) {
        if (m == 1 && l == 1) continue;
        const int32_t first = e.store.counts[0] + 1;
        for (int32_t s : sources) {
          if (e.transform_copy_(s) != 0) continue;
          // The store cannot grow: a part-copied array would be worth nothing to the user.
          take_back(e, hot_points);
          e.host.work_end = work_refused_;
          e.progress_refresh_(-1);
          return;
        }
        place(first, e.store.counts[0], m, l, map_hot);
        ++done;
        if (e.work_poll_()) {
          take_back(e, hot_points);
          e.progress_refresh_(-1);
          return;
        }
        // Between the hundred-row reports, an array that runs for a while shows its share of cells.
        const int32_t percent = static_cast<int32_t>(done * 100 / cells);
        e.work_percent_(percent);
        if (percent != shown && e.host.next_poll - start > std::chrono::milliseconds(300))
          e.progress_refresh_(shown = percent);
      }
      ++e.edit.rows_done;
      if (e.edit.rows_done % 100 == 0) {
        e.edit.row = l;
        e.edit.rows = rows;
        e.edit.percent = f32_(static_cast<double>(l) / rows * 100.0);
        e.progress_refresh_(cint32_(e.edit.percent));
      }
    }
    const int32_t last =
        static_cast<int32_t>(std::min<int64_t>(e.store.counts[0], static_cast<int64_t>(objs.size()) - 1));
    for (int32_t r = 1; r <= last; ++r)
      if (objs[r].page == page) objs[r].selected = to_flag_(r > c);
    e.progress_refresh_(-1);
  });
  if (whole) return;
  // Memory ran out in the middle: the drawing is back as it was, the user told.
  e.active_view_().hot_points = hot_points;
  e.host.work_end = work_refused_;
  e.progress_refresh_(-1);
}

// A shift as the move of the selection makes it: a sum that no longer fits a float leaves the
// coordinate as it was.
struct shift_by {
  float mx, my;
  void operator()(float& x, float& y) const {
    const double nx = static_cast<double>(x) + mx, ny = static_cast<double>(y) + my;
    if (fits_f32_(nx)) x = f32_(nx);
    if (fits_f32_(ny)) y = f32_(ny);
  }
};

}  // namespace

void zaz_class_::transform_array_rect_(int32_t max_ix_, int32_t max_iy_, float mx_, float my_) {
  run_array(*this, max_ix_, max_iy_, [&](int32_t first, int32_t last, int32_t m, int32_t l, auto&& map_hot) {
    const float dx = f32_(static_cast<double>(mx_) * (m - 1)), dy = f32_(static_cast<double>(my_) * (l - 1));
    map_hot(first, last, shift_by{dx, dy});
    for (int32_t r = first; r <= last; ++r) transform_move_(dx, dy, r);
  });
}

void zaz_class_::transform_array_circ_(float ox_, float oy_, int32_t max_ix_, int32_t max_iy_, float mx_, float rot_) {
  run_array(*this, max_ix_, max_iy_, [&](int32_t first, int32_t last, int32_t m, int32_t l, auto&& map_hot) {
    const float dx = f32_(static_cast<double>(mx_) * (m - 1));
    const float angle = f32_(static_cast<double>(rot_) * (l - 1));
    map_hot(first, last, shift_by{dx, 0});
    for (int32_t r = first; r <= last; ++r) transform_move_(dx, 0, r);
    // The turn of the tracking points, with the sine and cosine the rotation of the selection uses.
    const float w = f32_(-static_cast<double>(f32_(static_cast<double>(angle) / (180.0 / edit_::pi_f))));
    const float s = f32_(std::sin(static_cast<double>(w))), co = f32_(std::cos(static_cast<double>(w)));
    if (std::isfinite(s) && std::isfinite(co))
      map_hot(first, last, [&](float& x, float& y) { rotate_about_by_sc_(x, y, ox_, oy_, s, co, x, y); });
    for (int32_t r = first; r <= last; ++r) transform_rotate_(angle, ox_, oy_, r);
  });
}
