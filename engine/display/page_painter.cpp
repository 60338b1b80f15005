// The page painter: grid, objects in table order, markers, sheets, axes, selection, snap points.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "engine/display/band_split.h"
#include "engine/display/figure_paint.h"
#include "platform/core/worker_pool.h"
#include "platform/gdi/paint_threads.h"

namespace {

// The object's own codes resolved by the switches and the layer values, as the page shows them.
figure_attr_ resolve(const zaz_class_& e, const object_rec_& o, const layer_look_& l, int32_t a) {
  figure_attr_ r;
  if (e.selection.attrib_color == true_) {
    int32_t d = o.draw_color == color_by_layer_ ? l.draw : o.draw_color;
    if (d == color_by_block_ || d < 0) d = a;
    r.draw = d;
    int32_t f = o.fill_color == color_by_layer_ ? l.fill : o.fill_color;
    if (f == color_by_block_ || f == color_auto_) f = a;
    if (f < 0 && f != color_none_) f = a;
    r.fill = f;
  } else {
    r.draw = a;
    const int32_t f = o.fill_color == color_by_layer_ ? l.fill : o.fill_color;
    r.fill = f == color_none_ ? color_none_ : a;
  }
  if (e.selection.attrib_style == true_) {
    const int32_t s = o.line_style == color_by_layer_ ? l.style : o.line_style;
    r.style = s < 0 || s > 4 ? 0 : s;
  }
  if (e.selection.attrib_width == true_) {
    const int32_t w = o.line_width == color_by_layer_ ? l.width : o.line_width;
    r.width = w < 0 ? 0 : w;
  }
  if (o.type == ot_point_) r.style = 0, r.width = 1;
  if (o.type == ot_text_) {
    r.fill = r.draw;
    if (r.width > 1) r.style = 0;
  }
  return r;
}

bool box_outside_page_painter(const object_rec_& o, const view_area_rec_& v) {
  return (o.x1 < v.x1 && o.x2 < v.x1) || (o.x1 > v.x2 && o.x2 > v.x2) || (o.y1 < v.y1 && o.y2 < v.y1) ||
         (o.y1 > v.y2 && o.y2 > v.y2);
}

// Pixel rows an object can touch: its box mapped, widened by its pen, its marker and the
// rounding of its points. Curves smooth between their points and may leave their box.
void band_rows(const zaz_class_& e, const object_rec_& o, const figure_attr_& a, const view_transform_rec_& v,
               band_entry_& out) {
  out.top = INT32_MIN, out.bottom = INT32_MAX;
  if (o.type == ot_curve_) return;
  float y1 = std::min(o.y1, o.y2), y2 = std::max(o.y1, o.y2);
  int32_t margin = 3 + std::clamp(a.width, 1, 1 << 20);
  const object_tables_& t = e.store.live;
  if (o.type == ot_point_ && o.index >= 1 && size_t(o.index) < t.points.size()) {
    margin += std::max<int32_t>(5, t.points[o.index].p_size);
  } else if (o.type == ot_arc_ && a.fill != color_none_ && o.index >= 1 && size_t(o.index) < t.arcs.size()) {
    const float cy = t.arcs[o.index].cy;  // a filled arc reaches its centre
    y1 = std::min(y1, cy), y2 = std::max(y2, cy);
  }
  const double p1 = double(y1) * v.scale_y - v.offset_y, p2 = double(y2) * v.scale_y - v.offset_y;
  if (!std::isfinite(p1) || !std::isfinite(p2)) return;
  const double lo = std::floor(std::min(p1, p2)) - margin, hi = std::ceil(std::max(p1, p2)) + margin + 1;
  out.top = int32_t(std::clamp(lo, double(INT32_MIN), double(INT32_MAX)));
  out.bottom = int32_t(std::clamp(hi, double(INT32_MIN), double(INT32_MAX)));
}

void paint_entry(zaz_class_& e, const figure_call_& call, const band_entry_& en) {
  paint_figure_kind_(e, call, {en.type, en.index}, figure_attr_{en.draw, en.fill, en.style, en.width});
}

bool is_conic(int32_t type) { return type == ot_arc_ || type == ot_circle_ || type == ot_ellipse_; }

// Bands per painting thread. Every object crossing a band edge is mapped and stroked by each
// band it reaches: two bands per thread, which let a thread done early take another band,
// cost more processor time than the balance gained (1.37x one thread's against 1.08x, 1M
// objects on 8 threads).
constexpr int32_t bands_per_thread = 1;

// How one repaint bands its runs, decided before the walk so that the walk can sort every
// entry into the bands its rows reach. A banded repaint also walks its records in one slice
// per painting thread.
struct band_plan {
  int32_t bands = 1;  // 1: every run on the calling thread
  int32_t threads = 1;
  int32_t slices = 1;
};

// The weight of each band by the speed its thread showed last time, when every band has a
// thread of its own that was measured; none otherwise. One thread is never thought more
// than four times another's speed: a band that met few objects says little.
std::vector<double> band_weights(const paint_state_& s, const band_plan& p) {
  std::vector<double> w;
  if (p.bands != p.threads || p.bands > max_pool_threads_) return w;
  const double fastest = *std::max_element(s.band_speed, s.band_speed + p.bands);
  for (int32_t t = 0; t < p.bands; ++t) {
    if (!(s.band_speed[t] > 0)) return {};
    w.push_back(std::max(s.band_speed[t], fastest / 4));
  }
  return w;
}

// Rows a band spans at the least, on average, where the objects lie: an object crossing a
// band's edge is mapped and stroked by both bands, so thin bands cost more processor time than
// their threads give back on a loaded machine.
constexpr int32_t min_band_rows = 64;

// Rows of the view where the last repaint found objects (all of them when it found none).
int32_t occupied_rows(const std::vector<uint32_t>& work, int32_t h) {
  int32_t rows = 0;
  for (const uint32_t w : work) rows += w > 0 ? band_bucket_rows_ : 0;
  return rows > 0 ? std::min(rows, h) : h;
}

band_plan plan_bands(paint_state_& s, int32_t records, int32_t h, const view_transform_rec_& v) {
  band_plan p;
  if (s.band_count == 1 || h < 2 || int64_t(records) < int64_t(s.band_min_objects)) return p;
  p.threads = s.band_threads > 0 ? s.band_threads : paint_threads_(records);
  p.bands = s.band_count > 0 ? s.band_count : p.threads > 1 ? bands_per_thread * p.threads : 1;
  p.bands = std::min({p.bands, h, int32_t(UINT16_MAX)});
  if (p.bands <= 1) return p;
  p.slices = std::clamp(p.threads, 1, records);
  carry_band_work_(s.band_work, s.band_work_view.scale_y, s.band_work_view.offset_y, v.scale_y, v.offset_y, h,
                   s.band_work_carried);
  if (s.band_count == 0)
    p.bands = std::min(p.bands, std::max(2, occupied_rows(s.band_work_carried, h) / min_band_rows));
  while (s.bands.size() < size_t(p.bands)) s.bands.push_back(std::make_unique<paint_band_>());
  band_edges_(s.band_work_carried, h, band_weights(s, p), p.bands, s.band_edges);
  s.row_band.resize(size_t(h));
  for (int32_t b = 0; b < p.bands; ++b)
    std::fill(s.row_band.begin() + s.band_edges[size_t(b)], s.row_band.begin() + s.band_edges[size_t(b) + 1],
              uint16_t(b));
  std::fill(std::begin(s.band_done_ms), std::end(s.band_done_ms), 0.0);
  std::fill(std::begin(s.band_done_objects), std::end(s.band_done_objects), 0u);
  return p;
}

// What this repaint's threads did, as the speeds the next one cuts its bands by (half the
// last estimate, half this one: one disturbed repaint does not swing them).
void learn_band_speeds(paint_state_& s) {
  for (int32_t t = 0; t < max_pool_threads_; ++t) {
    if (s.band_done_objects[t] == 0 || !(s.band_done_ms[t] > 0)) continue;
    const double rate = double(s.band_done_objects[t]) / s.band_done_ms[t];
    s.band_speed[t] = s.band_speed[t] > 0 ? 0.5 * s.band_speed[t] + 0.5 * rate : rate;
  }
}

// The bands entry en reaches: first..last (none when last < first).
std::pair<int32_t, int32_t> bands_of(const paint_state_& s, const band_entry_& en, int32_t h) {
  if (en.bottom <= 0 || en.top >= h || en.bottom <= en.top) return {0, -1};
  return {s.row_band[size_t(std::max(en.top, 0))], s.row_band[size_t(std::min(en.bottom, h) - 1)]};
}

// What every slice's walk reads.
struct walk_view {
  zaz_class_& e;
  const page_rec_& page;
  int32_t layer_count, automatic, h;
  view_transform_rec_ v;
  view_area_rec_ area;
  band_plan plan;
};

void clear_slice(walk_slice_& s, int32_t bands) {
  s.run.clear(), s.stops.clear(), s.stop_ends.clear(), s.deselect.clear();
  if (bands <= 1) bands = 0;
  if (s.bands.size() < size_t(bands)) s.bands.resize(size_t(bands));
  for (int32_t b = 0; b < bands; ++b) s.bands[size_t(b)].clear();
  s.selected = 0;
  s.look_set = s.look_inherited = false;
  s.run_at = 0;
  s.band_at.assign(size_t(bands), 0);
  s.row_work.clear();
}

// Walks records from..to-1, `look` being the layer look in force before them. It reads the
// records only (through the tables' const side, which never copies a chunk an undo step
// shares), so slices can be walked side by side; what it would change is noted in the slice.
void walk_records(const walk_view& w, walk_slice_& s, int32_t from, int32_t to, layer_look_ look) {
  clear_slice(s, w.plan.bands);
  if (w.plan.bands > 1) s.row_work.assign(size_t((w.h + band_bucket_rows_ - 1) / band_bucket_rows_), 0);
  const auto& objects = std::as_const(w.e.store.live.objects);
  const int32_t active = w.e.pages.active;
  const bool banded = w.plan.bands > 1;
  for (int32_t i = from; i < to; ++i) {
    const object_rec_& o = objects[size_t(i)];
    if (o.deleted != 0 || o.page != active) continue;
    const bool has_layer = o.layer >= 1 && o.layer <= w.layer_count;
    bool selected = o.selected == true_;
    if (has_layer) {
      const layer_rec_& L = w.page.layers[size_t(o.layer)];
      if (selected && (L.visible != true_ || L.editable != true_)) s.deselect.push_back(i), selected = false;
      if (L.visible != true_) continue;
    }
    if (selected) {
      if (s.selected++ == 0) s.sx1 = o.x1, s.sy1 = o.y1, s.sx2 = o.x2, s.sy2 = o.y2;
      s.sx1 = std::min(s.sx1, o.x1), s.sy1 = std::min(s.sy1, o.y1);
      s.sx2 = std::max(s.sx2, o.x2), s.sy2 = std::max(s.sy2, o.y2);
    }
    if (box_outside_page_painter(o, w.area)) continue;
    if (has_layer) {
      const layer_rec_& L = w.page.layers[size_t(o.layer)];
      look = {L.draw_color, L.fill_color, L.line_style, L.line_width};
      s.look_set = true;
    } else if (!s.look_set) {
      s.look_inherited = true;
    }
    const figure_attr_ a = resolve(w.e, o, look, w.automatic);
    if (figure_band_safe_(w.e, o, a)) {
      band_entry_& en = s.run.emplace_back(band_entry_{o.type, o.index, a.draw, a.fill, a.style, a.width});
      if (banded || w.e.paint.exact_paint) band_rows(w.e, o, a, w.v, en);  // only bands read them
      const auto [first, last] = banded ? bands_of(w.e.paint, en, w.h) : std::pair{0, -1};
      for (int32_t b = first; b <= last; ++b) s.bands[size_t(b)].push_back(en);
      if (first <= last && en.top > INT32_MIN) {
        const int32_t middle = int32_t((int64_t(std::max(en.top, 0)) + std::min(en.bottom, w.h) - 1) / 2);
        ++s.row_work[size_t(middle / band_bucket_rows_)];
      }
      continue;
    }
    const int32_t layer_draw = look.draw < 0 ? w.automatic : look.draw;
    s.stops.push_back({i, layer_draw, a.draw, a.fill, a.style, a.width, uint32_t(s.run.size())});
    for (int32_t b = 0; banded && b < w.plan.bands; ++b) s.stop_ends.push_back(uint32_t(s.bands[size_t(b)].size()));
  }
  s.look = look;
}

// Takes the selection from the objects a walked slice found on hidden or locked layers, and
// adds its selected objects to the count and frame so far.
void take_selection(const walk_view& w, const walk_slice_& s, int32_t& selected, float frame[4]) {
  for (const int32_t i : s.deselect) w.e.store.live.objects[size_t(i)].selected = false_;
  if (s.selected == 0) return;
  if (selected == 0) frame[0] = s.sx1, frame[1] = s.sy1, frame[2] = s.sx2, frame[3] = s.sy2;
  frame[0] = std::min(frame[0], s.sx1), frame[1] = std::min(frame[1], s.sy1);
  frame[2] = std::max(frame[2], s.sx2), frame[3] = std::max(frame[3], s.sy2);
  selected += s.selected;
}

// Walks the page's records 1..n in the plan's slices, side by side, and leaves each slice as
// one walk over all of them would: a slice that painted with the look from before it, which
// its walk could not know, is walked again once the slices before it are done. Returns the
// number of selected objects and their frame.
int32_t walk_slices(const walk_view& w, int32_t n, float frame[4]) {
  std::vector<walk_slice_>& slices = w.e.paint.slices;
  const int32_t count = w.plan.slices;
  if (slices.size() < size_t(count)) slices.resize(size_t(count));
  auto from = [&](int32_t k) { return 1 + int32_t(int64_t(n) * k / count); };
  parallel_for_(
      count, [&](int32_t k) { walk_records(w, slices[size_t(k)], from(k), from(k + 1), {}); }, w.plan.threads);
  layer_look_ look;
  int32_t selected = 0;
  for (int32_t k = 0; k < count; ++k) {
    walk_slice_& s = slices[size_t(k)];
    if (s.look_inherited && !(look == layer_look_{})) walk_records(w, s, from(k), from(k + 1), look);
    if (s.look_set) look = s.look;
    take_selection(w, s, selected, frame);
  }
  if (w.plan.bands > 1) {
    std::vector<uint32_t>& work = w.e.paint.band_work;
    work.assign(slices[0].row_work.size(), 0);
    for (int32_t k = 0; k < count; ++k)
      for (size_t i = 0; i < work.size() && i < slices[size_t(k)].row_work.size(); ++i)
        work[i] += slices[size_t(k)].row_work[i];
    w.e.paint.band_work_view = w.v;
  }
  return selected;
}

// Paints entries first..first+count-1 of a band's list, asking for the record of the entry
// some places on, and for the points of the one half as far, while the current one paints:
// the entries of one band lie scattered over the kinds' tables, where no run of reads shows
// the processor the way.
void paint_band_entries(zaz_class_& e, const figure_call_& call, const band_entry_* list, size_t n) {
  constexpr size_t ahead = 16, points_ahead = 8;
  auto kind = [&](size_t k) { return figure_kind_{list[k].type, list[k].index}; };
  for (size_t k = 0; k < std::min(n, ahead); ++k) prefetch_figure_(e, kind(k));
  for (size_t k = 0; k < n; ++k) {
    if (k + ahead < n) prefetch_figure_(e, kind(k + ahead));
    if (k + points_ahead < n) prefetch_figure_points_(e, kind(k + points_ahead));
    paint_entry(e, call, list[k]);
  }
}

// Paints the run of entries from where the painting stands in slice `first` up to `stop` in
// slice `last` (nullptr: to the end of that slice), and moves the slices' places on. A short
// run paints on the calling thread; a long one in bands, each band on one thread with its own
// context and buffers, its objects in table order. The run's last entry is painted on the
// calling thread afterwards, so that the host's context and the engine's last turn are left
// as one thread would leave them.
void paint_run(zaz_class_& e, const figure_call_& call, const band_plan& plan, int32_t first, int32_t last,
               const walk_stop_* stop) {
  std::vector<walk_slice_>& slices = e.paint.slices;
  const walk_slice_& ls = slices[size_t(last)];
  const uint32_t* stop_ends =
      stop ? ls.stop_ends.data() + size_t(stop - ls.stops.data()) * size_t(plan.bands) : nullptr;
  auto run_end = [&](int32_t k) { return k == last && stop ? stop->run_end : uint32_t(slices[size_t(k)].run.size()); };
  auto band_end = [&](int32_t k, int32_t b) {
    return k == last && stop ? stop_ends[b] : uint32_t(slices[size_t(k)].bands[size_t(b)].size());
  };
  auto move_on = [&] {
    for (int32_t k = first; k <= last; ++k) {
      walk_slice_& s = slices[size_t(k)];
      s.run_at = run_end(k);
      for (int32_t b = 0; b < plan.bands && plan.bands > 1; ++b) s.band_at[size_t(b)] = band_end(k, b);
    }
  };
  size_t count = 0;
  for (int32_t k = first; k <= last; ++k) count += run_end(k) - slices[size_t(k)].run_at;
  if (count == 0) return move_on();
  if (plan.bands <= 1 || count < size_t(e.paint.band_min_objects)) {
    for (int32_t k = first; k <= last; ++k) {
      const walk_slice_& s = slices[size_t(k)];
      if (!e.paint.exact_paint) {
        paint_band_entries(e, call, s.run.data() + s.run_at, run_end(k) - s.run_at);
        continue;
      }
      for (uint32_t p = s.run_at; p < run_end(k); ++p) paint_entry(e, call, s.run[p]);
    }
    return move_on();
  }
  int32_t tail = last;  // the slice of the run's last entry
  while (run_end(tail) == slices[size_t(tail)].run_at) --tail;
  const band_entry_& final_entry = slices[size_t(tail)].run[run_end(tail) - 1];
  dc_& host = *call.dc;
  const int32_t h = host.target_().height_();
  const std::pair<int32_t, int32_t> final_bands = bands_of(e.paint, final_entry, h);
  parallel_for_(
      plan.bands,
      [&](int32_t b) {
        const auto started = std::chrono::steady_clock::now();
        paint_band_& p = *e.paint.bands[size_t(b)];
        const int32_t top = e.paint.band_edges[size_t(b)], bottom = e.paint.band_edges[size_t(b) + 1];
        if (!p.dc) p.dc = std::make_unique<dc_>(host.target_());
        p.dc->start_band_(host, top, bottom);
        figure_call_ c = call;
        c.dc = p.dc.get();
        c.scratch = &p.scratch;
        uint32_t objects = 0;
        for (int32_t k = first; k <= last; ++k) {
          const walk_slice_& s = slices[size_t(k)];
          const uint32_t at = s.band_at[size_t(b)];
          const uint32_t end =
              band_end(k, b) - (k == tail && b >= final_bands.first && b <= final_bands.second ? 1 : 0);
          paint_band_entries(e, c, s.bands[size_t(b)].data() + at, end - at);
          objects += end - at;
        }
        // Each thread writes only its own slot.
        const int32_t slot = pool_slot_();
        e.paint.band_done_ms[slot] +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        e.paint.band_done_objects[slot] += objects;
      },
      plan.threads);
  // The engine's last turn is that of the last conic before the final entry.
  bool turned = false;
  for (int32_t k = tail; k >= first && !turned; --k) {
    const walk_slice_& s = slices[size_t(k)];
    for (uint32_t p = run_end(k) - (k == tail ? 1 : 0); p-- > s.run_at;) {
      if (!is_conic(s.run[p].type)) continue;
      leave_conic_turn_(e, {s.run[p].type, s.run[p].index});
      turned = true;
      break;
    }
  }
  paint_entry(e, call, final_entry);
  move_on();
}

}  // namespace

void zaz_class_::paint_page_(flag16_ fast) {
  page_rec_* page = page_ptr_(pages.active);
  if (!page || !paint.dc) return;
  dc_& dc = *paint.dc;
  const view_rec_& vr = active_view_();
  const bool rebuild_snap = !is_set_(fast) && vr.snap_points == true_;
  const int32_t back = selection.backcolor;
  const int32_t automatic = contrast_color_(-1);
  const int32_t w = dc.target_().width_(), h = dc.target_().height_();
  const view_transform_rec_ v = view_transform_(w, h);
  const view_area_rec_ area = view_area_(w, h);
  paint.view = v;
  paint.area = area;
  const pixel_rect_ client{0, 0, w, h};
  const int32_t layer_count = static_cast<int32_t>(page->layers.size()) - 1;
  // The host's context walks lines as this repaint asks; its bands take that from it.
  const bool exact_walk = dc.set_exact_walk_(paint.exact_paint);

  if (vr.grid_visible == true_)
    draw_grid_(engine_blend_color_(back, automatic, 0.15f), engine_blend_color_(back, automatic, 0.05f), v, w, h,
               area.x1, area.y1, area.x2, area.y2);

  figure_call_ call;
  call.dc = &dc;
  call.view = v;
  call.client = client;
  call.fast = fast;
  call.automatic = automatic;
  call.background = back;
  const int32_t n = std::min<int32_t>(records_(), int32_t(store.live.objects.size()) - 1);
  // Objects that paint through the device context alone gather into runs, sorted as they
  // come into the bands they reach; anything else paints on this thread after the run before
  // it, so every pixel sees the objects in table order.
  const band_plan plan = plan_bands(paint, n, h, v);
  const walk_view walk{*this, *page, layer_count, automatic, h, v, area, plan};
  // One thread walks and paints the records a piece at a time, so that the piece's entries are
  // painted while they are still in the cache rather than written out and read back.
  const bool pieces = plan.bands <= 1 && !paint.exact_paint;
  float frame[4] = {};
  int32_t selected = pieces ? 0 : walk_slices(walk, n, frame);
  auto paint_stop = [&](const walk_stop_& st) {
    const object_rec_& o = std::as_const(store.live.objects)[size_t(st.record)];
    call.layer_draw = st.layer_draw;
    if (o.type == ot_block_insert_) {
      const auto& t = store.live.block_inserts;
      if (o.index < 1 || size_t(o.index) >= t.size()) return;
      const block_insert_rec_& b = t[o.index];
      paint.insert_view = v;
      paint.insert_view_rect = client;
      draw_block_insert_(dc, b.block, o.layer, b.x, b.y, b.sx, b.sy, b.rotation, o.draw_color, o.fill_color,
                         o.line_style, o.line_width, -1, false_, fast);
    } else if (o.type == ot_block_group_) {
      const auto& t = store.live.block_groups;
      if (o.index < 1 || size_t(o.index) >= t.size()) return;
      const block_group_rec_& g = t[o.index];
      pixel_point_ q[5] = {
          map_px_(v, g.x1, g.y1), map_px_(v, g.x2, g.y1), map_px_(v, g.x2, g.y2), map_px_(v, g.x1, g.y2), {}};
      q[4] = q[0];
      dc.select_pen_(pen_{pen_style_::dot_, 1, rgb_(255, 150, 0)});
      dc.polyline_(q, 5);
      dc.set_text_colour_(uint32_t(automatic));
      dc.text_out_(std::min(q[0].x, q[2].x) + 2, std::min(q[0].y, q[2].y) - 15, g.title);
    } else {
      paint_figure_(*this, call, st.record, figure_attr_{st.draw, st.fill, st.style, st.width}, placement_{});
    }
  };
  if (pieces) {
    const int64_t piece = std::max(1, paint.walk_piece);
    if (paint.slices.empty()) paint.slices.resize(1);
    walk_slice_& s = paint.slices[0];
    layer_look_ look;
    for (int64_t from = 1; from <= n; from += piece) {
      walk_records(walk, s, int32_t(from), int32_t(std::min<int64_t>(n + 1, from + piece)), look);
      look = s.look;
      take_selection(walk, s, selected, frame);
      for (const walk_stop_& st : s.stops) {
        paint_run(*this, call, plan, 0, 0, &st);
        paint_stop(st);
      }
      paint_run(*this, call, plan, 0, 0, nullptr);
    }
  }
  int32_t run_start = 0;  // the slice the next run starts in
  for (int32_t k = 0; k < plan.slices && !pieces; ++k) {
    for (const walk_stop_& st : paint.slices[size_t(k)].stops) {
      paint_run(*this, call, plan, run_start, k, &st);
      paint_stop(st);
      run_start = k;
    }
  }
  if (!pieces) paint_run(*this, call, plan, run_start, plan.slices - 1, nullptr);
  if (plan.bands > 1) learn_band_speeds(paint);
  const float sx1 = frame[0], sy1 = frame[1], sx2 = frame[2], sy2 = frame[3];

  if (points_on_() == true_) draw_nodes_();

  if (page->show_border == true_) {
    const double f = unit_scale_factor_(page->unit, page->scale);
    float sw = f32_(page->width * f), sh = f32_(page->height * f);
    const int32_t edge = engine_blend_color_(back, rgb_(0, 150, 255), 0.99f);
    const int32_t label = engine_blend_color_(back, rgb_(0, 150, 255), 0.55f);
    const gp_pen_ pens[2] = {{gp_colour_(uint32_t(edge), 32), 7.f}, {gp_colour_(uint32_t(edge), 64), 1.f}};
    // Only sheets that reach the view are drawn (the wide pen's half width and the label's
    // height around them): a grid of up to 999 x 999 sheets stays as quick as what it shows.
    auto in_view = [&](pixel_point_ p0, pixel_point_ p1) {
      constexpr int32_t margin = 24;
      return std::max(p0.x, p1.x) >= -margin && std::min(p0.x, p1.x) <= w + margin && std::max(p0.y, p1.y) >= -margin &&
             std::min(p0.y, p1.y) <= h + margin;
    };
    int32_t columns = std::clamp(page->cx, 1, 999), rows = std::clamp(page->cy, 1, 999);
    // Sheets under two pixels would only fill the view with edges: show the grid's outline.
    const pixel_point_ s0 = map_px_(v, page->posx, page->posy),
                       s1 = map_px_(v, f32_(page->posx + double(sw)), f32_(page->posy + double(sh)));
    if ((columns > 1 || rows > 1) && (std::abs(int64_t(s1.x) - s0.x) < 2 || std::abs(int64_t(s1.y) - s0.y) < 2)) {
      sw = f32_(double(sw) * columns), sh = f32_(double(sh) * rows);
      columns = rows = 1;
    }
    for (int32_t j = 1; j <= rows; ++j) {
      for (int32_t i = 1; i <= columns; ++i) {
        const float x0 = f32_(page->posx + double(sw) * (i - 1)), y0 = f32_(page->posy + double(sh) * (j - 1));
        const pixel_point_ p0 = map_px_(v, x0, y0);
        const pixel_point_ p1 = map_px_(v, f32_(double(x0) + sw), f32_(double(y0) + sh));
        if (!in_view(p0, p1)) continue;
        for (const gp_pen_& pen : pens) {
          if (!paint.gfx) break;
          paint.gfx->draw_line_(pen, p0.x, p1.y, p1.x, p1.y);
          paint.gfx->draw_line_(pen, p1.x, p0.y, p1.x, p1.y);
          if (i == 1) paint.gfx->draw_line_(pen, p0.x, p0.y, p0.x, p1.y);
          if (j == 1) paint.gfx->draw_line_(pen, p0.x, p0.y, p1.x, p0.y);
        }
        if (i == 1 && j == 1) {
          char text[96];
          std::snprintf(text, sizeof text, "%.2fmm x %.2fmm", double(page->width), double(page->height));
          // The whole label shows: it reaches left past a sheet narrower than it, and a sheet
          // whose right edge lies beyond the view has it at the view's right edge.
          pixel_rect_ r{p0.x, p0.y, p1.x, p0.y + 20};
          const int32_t tw = dc.text_extent_(text).cx;
          if (r.right > w - 2) r.right = std::max(w - 2, int32_t(std::min<int64_t>(int64_t(p0.x) + tw, INT32_MAX)));
          r.left = std::min(r.left, r.right - tw);
          dc.set_text_colour_(uint32_t(label));
          dc.draw_text_(text, r, text_single_line_ | text_vcenter_ | text_right_);
        }
      }
    }
  }

  // The axes reach 100 pixels from the origin: an origin farther out of view shows nothing
  // (and its pixel position may sit at the integer limit).
  const pixel_point_ o = map_px_(v, 0, 0);
  const bool axes_in_view = o.x >= -110 && o.x <= w + 110 && o.y >= -110 && o.y <= h + 110;
  if (page->show_coords == true_ && paint.gfx && axes_in_view) {
    graphics_& g = *paint.gfx;
    g.set_smoothing_(true);
    const gp_pen_ pen{gp_colour_(rgb_(0, 0, 255), 128), 1.f};
    const uint32_t brush = gp_colour_(rgb_(0, 0, 255), 32);
    g.draw_line_(pen, o.x, o.y, o.x + 70, o.y);
    g.draw_line_(pen, o.x, o.y, o.x, o.y - 70);
    const pixel_point_ tx[3] = {{o.x + 100, o.y}, {o.x + 70, o.y - 10}, {o.x + 70, o.y + 10}};
    const pixel_point_ ty[3] = {{o.x, o.y - 100}, {o.x - 10, o.y - 70}, {o.x + 10, o.y - 70}};
    for (const pixel_point_* t : {tx, ty}) {
      g.fill_polygon_(brush, t, 3);
      g.draw_polygon_(pen, t, 3);
    }
    g.set_smoothing_(false);
  }

  if (selected > 0) {
    draw_selection_frame_(sx1, sy1, sx2, sy2);
    draw_grips_();
  } else {
    selection.handles.fill(handle_rect_{});
  }
  if (rebuild_snap) build_snap_cache_(area.x1, area.y1, area.x2, area.y2);
  dc.set_exact_walk_(exact_walk);
}
