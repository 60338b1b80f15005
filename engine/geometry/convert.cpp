// Conversions of the selection: curves to polylines, polygons or lines, and chains of
// lines and polylines to one polygon.
#include "engine/geometry/edit_util.h"

namespace {

// Replaces selected objects by objects of another kind, flagging the sources deleted only after a
// replacement was added. One conversion samples each arc, circle or ellipse into points and adds
// lines, a polyline or a polygon; the other links lines and polylines end to end into one polygon.
// Both polygon paths go through the shared vertex list, which is cleared before points are added.
// The last record is taken once at the start, so objects added during a conversion are not visited
// by its loop.
int32_t last_record_convert(const zaz_class_& e) {
  return static_cast<int32_t>(
      std::min<int64_t>(e.store.counts[0], static_cast<int64_t>(e.store.live.objects.size()) - 1));
}

struct pt_ {
  float x, y;
};

// Ends of a line or polyline in stored order; false for anything else.
bool ends_of(zaz_class_& e, const object_rec_& o, pt_& first, pt_& last) {
  if (o.type == ot_line_) {
    const line_rec_* l = edit_::entry_(e.store.live.lines, o.index);
    if (!l) return false;
    first = {l->x1, l->y1};
    last = {l->x2, l->y2};
    return true;
  }
  if (o.type == ot_polyline_) {
    const polyline_rec_* p = edit_::entry_(e.store.live.polylines, o.index);
    if (!p) return false;
    // Points are stored from index 1, and the count is cut to what both arrays hold, so p->x[n]
    // stays in range.
    const int32_t n = edit_::list_count_(p->count, p->x, p->y);
    if (n < 1) return false;
    first = {p->x[1], p->y[1]};
    last = {p->x[n], p->y[n]};
    return true;
  }
  return false;
}

}  // namespace

int16_t zaz_class_::conv2pl_(flag16_ c2lines_) {
  auto& objs = store.live.objects;
  const int32_t n = last_record_convert(*this);
  for (int32_t r = 1; r <= n; ++r) {
    if (objs[r].deleted != false_ || objs[r].selected != true_) continue;
    // Only the active page is edited; a selection kept on another page stays as it is.
    if (objs[r].page != pages.active) continue;
    const int32_t type = objs[r].type;
    if (type != ot_arc_ && type != ot_circle_ && type != ot_ellipse_) {
      // Selected objects of other kinds lose their selection, so what stays selected on the page
      // afterwards is what was made here.
      objs[r].selected = false_;
      continue;
    }
    auto& table = type == ot_arc_ ? store.live.arcs : (type == ot_circle_ ? store.live.circles : store.live.ellipses);
    const arc_rec_* ap = edit_::entry_(table, objs[r].index);
    if (!ap) {
      objs[r].selected = false_;
      continue;
    }
    // Both records are copied because the adds below may move the tables they live in.
    const arc_rec_ a = *ap;
    const object_rec_ src = objs[r];
    std::vector<pt_> pts;
    auto sample = [&](float t) {
      float x = 0, y = 0;
      calc_rotate_00_deg_(a.rotation, f32_(std::cos(static_cast<double>(t)) * a.rx),
                          f32_(std::sin(static_cast<double>(t)) * a.ry), x, y);
      pts.push_back({f32_(static_cast<double>(x) + a.cx), f32_(static_cast<double>(y) + a.cy)});
    };
    // Two turns bound the sweep, so a corrupt angle cannot ask for millions of points.
    const double end = std::min(static_cast<double>(a.a2), static_cast<double>(a.a1) + 2.0 * edit_::two_pi_f);
    for (float t = a.a1; t <= end;) {
      sample(t);
      const float next = f32_(static_cast<double>(t) + 0.025f);
      // Far from zero the step is lost in float rounding: at t = 1000000 neighbouring floats are
      // 0.0625 apart, so adding 0.025 gives t again and the loop would never end.
      if (!(next > t)) break;
      t = next;
    }
    // The walk rarely lands on the end angle, so it is added on its own: a sweep from 0 to 0.06
    // gives samples at 0, 0.025, 0.05 and 0.06. With a2 before a1 this is the only point.
    sample(a.a2);
    std::vector<int32_t> made;
    if (c2lines_ == true_) {
      // Each neighbouring pair makes a line, so four points give three lines and a single point
      // gives none, which leaves the source in place.
      for (size_t i = 1; i < pts.size(); ++i) {
        const int32_t id = add_line_(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, src.draw_color, src.line_style,
                                     src.line_width, src.layer, 0);
        if (id >= 1) made.push_back(id);
      }
    } else {
      vertex_clear_(false_);
      for (const pt_& p : pts) vertex_add_(p.x, p.y, 0, false_);
      // An arc stays open as a polyline; a circle or ellipse becomes a polygon without fill.
      const int32_t id = type == ot_arc_
                             ? add_polyline_(src.draw_color, src.line_style, src.line_width, src.layer, 0)
                             : add_polygon_(src.draw_color, color_none_, src.line_style, src.line_width, src.layer, 0);
      if (id >= 1) made.push_back(id);
    }
    objs[r].selected = false_;
    // The source goes only once something has replaced it.
    if (made.empty()) continue;
    objs[r].deleted = true_;
    for (int32_t id : made) objs[id].selected = true_;
  }
  return 0;
}

int16_t zaz_class_::conv2pg_() {
  // Entry 0 is a placeholder, so a size of 1 means that nothing has been joined yet.
  edit.chain.assign(1, chain_entry_rec_{});
  float tol = 0;
  // Ends meet within the zoom value, held to 0 to 0.1: a zoom of 0.04 allows 0.04, one of 2.5
  // allows 0.1. Without a window the coordinates must be equal.
  if (views.window_width >= 1) tol = std::clamp(active_view_().zoom, 0.f, 0.1f);
  auto& objs = store.live.objects;
  const int32_t n = last_record_convert(*this);
  std::vector<char> taken(static_cast<size_t>(n) + 1, 0);
  auto candidate = [&](int32_t r) {
    const object_rec_& o = objs[r];
    return !taken[r] && o.deleted == false_ && o.selected == true_ && o.page == pages.active &&
           (o.type == ot_line_ || o.type == ot_polyline_);
  };
  auto same = [&](pt_ a, pt_ b) {
    return f32_(std::fabs(static_cast<double>(a.x) - b.x)) <= tol &&
           f32_(std::fabs(static_cast<double>(a.y) - b.y)) <= tol;
  };
  int32_t s0 = 0;
  pt_ first{}, end{};
  // The lowest usable record starts the chain and keeps its stored direction; the chain then grows
  // only from that record's last point.
  for (int32_t r = 1; r <= n && !s0; ++r)
    if (candidate(r) && ends_of(*this, objs[r], first, end)) s0 = r;
  if (!s0) return 0;
  taken[s0] = 1;
  // Each round scans from record 1 again and joins the first match. A joined record is marked
  // taken, so the rounds must run out.
  for (;;) {
    bool found = false;
    for (int32_t m = 1; m <= n && !found; ++m) {
      pt_ a{}, b{};
      if (!candidate(m) || !ends_of(*this, objs[m], a, b)) continue;
      flag16_ rev;
      if (same(a, end))
        rev = false_;
      else if (same(b, end))
        rev = true_;
      else
        continue;
      if (edit.chain.size() == 1) edit.chain.push_back({s0, false_});
      edit.chain.push_back({m, rev});
      taken[m] = 1;
      // The open end moves to the far side of the joined segment: with the end at (5,0), a line
      // from (9,0) to (5,0) is walked in reverse and the end becomes (9,0).
      end = rev == true_ ? a : b;
      found = true;
    }
    if (!found) break;
  }
  if (edit.chain.size() == 1) return 0;  // a single segment makes no polygon
  vertex_clear_(false_);
  for (size_t k = 1; k < edit.chain.size(); ++k) {
    const object_rec_& o = objs[edit.chain[k].record];
    std::vector<pt_> pts;
    if (o.type == ot_line_) {
      // The entry needs no check here, since ends_of already found it before the record joined the
      // chain.
      const line_rec_& l = store.live.lines[o.index];
      pts = {{l.x1, l.y1}, {l.x2, l.y2}};
    } else {
      const polyline_rec_& p = store.live.polylines[o.index];
      const int32_t c = edit_::list_count_(p.count, p.x, p.y);
      for (int32_t i = 1; i <= c; ++i) pts.push_back({p.x[i], p.y[i]});
    }
    if (edit.chain[k].reversed == true_) std::reverse(pts.begin(), pts.end());
    // Later segments skip their first point because the previous one already supplied the joint:
    // (0,0)-(5,0) and (5,0)-(5,4) give three vertices, not four.
    for (size_t i = (k == 1 ? 0 : 1); i < pts.size(); ++i) vertex_add_(pts[i].x, pts[i].y, 0, false_);
  }
  if (vertex_count_(false_) < 3) return 0;
  // The last segment in the chain sets the polygon's look, its draw colour serving as the fill
  // too.
  const object_rec_ last = objs[edit.chain.back().record];
  const int32_t id = add_polygon_(last.draw_color, last.draw_color, last.line_style, last.line_width, last.layer, 0);
  // The segments go only once the polygon that replaces them exists.
  if (id < 1) return 0;
  for (size_t k = 1; k < edit.chain.size(); ++k) {
    object_rec_& o = objs[edit.chain[k].record];
    o.deleted = true_;
    o.selected = false_;
  }
  return 0;
}
