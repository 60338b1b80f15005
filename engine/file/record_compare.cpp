// Field-by-field comparison of records for undo and for matching pasted blocks.
#include "engine/file/record_compare.h"

#include <cstdlib>

#include "engine/file/dimstyle_io.h"
#include "engine/model/store_state.h"

// The caller compares the counts first, so one n serves both records. Values must match exactly,
// with no tolerance, and a NaN differs even from itself. With n below one the lists are not looked
// at.
bool point_lists_differ_(const float_list_& ax, const float_list_& ay, const float_list_& bx, const float_list_& by,
                         int64_t n) {
  for (int64_t i = 1; i <= n; ++i) {
    size_t k = size_t(i);
    // A point missing from any of the four lists counts as a difference, even when both records
    // lack it: n = 3 needs lists of size 4, since slot 0 is not used.
    if (k >= ax.size() || k >= ay.size() || k >= bx.size() || k >= by.size()) return true;
    if (ax[k] != bx[k] || ay[k] != by[k]) return true;
  }
  return false;
}

// The text and place of a part count even when both parts are hidden, so an edit to a hidden part
// is still seen.
bool text_parts_differ_(const dim_text_part_rec_& a, const dim_text_part_rec_& b) {
  return a.visible != b.visible || a.text != b.text || a.height != b.height || a.x != b.x || a.y != b.y;
}

namespace {

// Compares what the three dimension-like kinds share. The style is compared by id and by the
// record's own copy, so two records with the same id differ once one copy has been changed.
template <class Rec>
bool tails_differ(const Rec& a, const Rec& b) {
  if (a.style_id != b.style_id || dimstyle_differs_(a.style, b.style)) return true;
  // The bound comes from a alone, here and for text_box, so b must hold at least as many.
  for (size_t i = 0; i < a.parts.size(); ++i)
    if (text_parts_differ_(a.parts[i], b.parts[i])) return true;
  for (size_t i = 0; i < a.text_box.size(); ++i)
    if (a.text_box[i].x != b.text_box[i].x || a.text_box[i].y != b.text_box[i].y) return true;
  return a.text_height != b.text_height || a.text_angle != b.text_angle;
}

}  // namespace

// The plain numbers are tested first, so the style and text parts are compared only when those
// agree. arrows_outside is tested here and not in tails_differ, because references_differ_ uses
// that too and compares no such field.
bool dimensions_differ_(const dimension_rec_& a, const dimension_rec_& b) {
  return a.kind != b.kind || a.x1 != b.x1 || a.y1 != b.y1 || a.x2 != b.x2 || a.y2 != b.y2 || a.x3 != b.x3 ||
         a.y3 != b.y3 || a.x4 != b.x4 || a.y4 != b.y4 || a.length != b.length || a.arrows_outside != b.arrows_outside ||
         tails_differ(a, b);
}

bool angular_dims_differ_(const angular_dim_rec_& a, const angular_dim_rec_& b) {
  return a.cx != b.cx || a.cy != b.cy || a.rx != b.rx || a.ry != b.ry || a.rotation != b.rotation || a.a1 != b.a1 ||
         a.a2 != b.a2 || a.arrows_outside != b.arrows_outside || tails_differ(a, b);
}

// Counts are compared as stored: 0 and -1 differ although neither leads any points. Only equal
// counts reach the point lists, so a.count holds for both.
bool references_differ_(const reference_rec_& a, const reference_rec_& b) {
  return a.count != b.count || point_lists_differ_(a.x, a.y, b.x, b.y, a.count) || tails_differ(a, b);
}

namespace {

// Entries are numbered from 1, so index 0 gives nullptr even when the table has a slot 0. A table
// of size 5 answers for 1 to 4.
template <class Rec>
const Rec* entry_at_record_compare(const chunk_table_<Rec>& t, int32_t i) {
  return i >= 1 && size_t(i) < t.size() ? &t[size_t(i)] : nullptr;
}

bool polys_differ(const polyline_rec_& a, const polyline_rec_& b, bool curve) {
  if (a.count != b.count) return true;
  // A curve's count carries a sign, so -4 means 4 points to compare; 4 against -4 has already
  // differed above. Widening before llabs matters because INT32_MIN has no positive counterpart in
  // 32 bits.
  int64_t n = curve ? std::llabs(int64_t(a.count)) : int64_t(a.count);
  return point_lists_differ_(a.x, a.y, b.x, b.y, n);
}

bool entries_differ(const point_rec_& a, const point_rec_& b) {
  return a.x != b.x || a.y != b.y || a.p_type != b.p_type || a.p_size != b.p_size;
}
// The order of the ends matters: a line from 0,0 to 5,5 differs from the same line drawn from 5,5
// to 0,0.
bool entries_differ(const line_rec_& a, const line_rec_& b) {
  return a.x1 != b.x1 || a.y1 != b.y1 || a.x2 != b.x2 || a.y2 != b.y2;
}
// Serves arcs, circles and ellipses alike. Rotation is compared as a plain number, so 0 and 360
// differ.
bool entries_differ(const arc_rec_& a, const arc_rec_& b) {
  return a.cx != b.cx || a.cy != b.cy || a.rx != b.rx || a.ry != b.ry || a.rotation != b.rotation || a.a1 != b.a1 ||
         a.a2 != b.a2 || a.flag != b.flag;
}
// Pattern, scale and rotation count: a hatch that only changed its pattern must still be
// recorded by undo and must not match a differently patterned hatch of another block.
bool entries_differ(const hatch_rec_& a, const hatch_rec_& b) {
  return a.count != b.count || point_lists_differ_(a.x, a.y, b.x, b.y, a.count) || a.pattern != b.pattern ||
         a.scale != b.scale || a.rotation != b.rotation;
}
// These are the same fields the text payload stores. This comparison does not walk the payload
// lists, so a field added there must be added here by hand.
bool entries_differ(const text_rec_& a, const text_rec_& b) {
  return a.x != b.x || a.y != b.y || a.height != b.height || a.width_factor != b.width_factor ||
         a.rotation != b.rotation || a.text != b.text || a.font != b.font || a.value1 != b.value1 ||
         a.value2 != b.value2;
}
// value1 counts although the image payload does not store it, so two images that save alike can
// still differ here. The path is compared, not the picture it leads to.
bool entries_differ(const image_rec_& a, const image_rec_& b) {
  return a.p0x != b.p0x || a.p0y != b.p0y || a.p1x != b.p1x || a.p1y != b.p1y || a.p2x != b.p2x || a.p2y != b.p2y ||
         a.value1 != b.value1 || a.path != b.path || a.value2 != b.value2;
}
// The block is compared by its stored value; what the library holds under it is not looked at.
bool entries_differ(const block_insert_rec_& a, const block_insert_rec_& b) {
  return a.x != b.x || a.y != b.y || a.sx != b.sx || a.sy != b.sy || a.rotation != b.rotation || a.block != b.block;
}
// The title counts too, so that renaming a group frame is an undoable change.
bool entries_differ(const block_group_rec_& a, const block_group_rec_& b) {
  return a.title != b.title || a.x1 != b.x1 || a.y1 != b.y1 || a.x2 != b.x2 || a.y2 != b.y2;
}
bool entries_differ(const dimension_rec_& a, const dimension_rec_& b) { return dimensions_differ_(a, b); }
bool entries_differ(const angular_dim_rec_& a, const angular_dim_rec_& b) { return angular_dims_differ_(a, b); }
bool entries_differ(const reference_rec_& a, const reference_rec_& b) { return references_differ_(a, b); }

// An entry missing on either side, or on both, counts as different. An entries_differ for a new
// record type must be declared above this template: ordinary lookup sees only earlier
// declarations, and argument-dependent lookup does not search the unnamed namespace.
template <class Rec>
bool table_entries_differ(const chunk_table_<Rec>& ta, int32_t ia, const chunk_table_<Rec>& tb, int32_t ib) {
  const Rec* a = entry_at_record_compare(ta, ia);
  const Rec* b = entry_at_record_compare(tb, ib);
  return !a || !b || entries_differ(*a, *b);
}

}  // namespace

// One type serves both entries, so the caller must know beforehand that the two objects are of the
// same kind.
bool type_entries_differ_(int32_t type, const object_tables_& a, int32_t ia, const object_tables_& b, int32_t ib) {
  // clang-format off
  switch (type) {
    case ot_point_: return table_entries_differ(a.points, ia, b.points, ib);
    case ot_line_: return table_entries_differ(a.lines, ia, b.lines, ib);
    // These three kinds share polyline_rec_, which does not tell whether it is a curve. The flag
    // for reading the count's sign must therefore come from type, which table_entries_differ does
    // not pass on.
    case ot_curve_: case ot_polyline_: case ot_polygon_: {
      const auto& ta = type == ot_curve_ ? a.curves : type == ot_polyline_ ? a.polylines : a.polygons;
      const auto& tb = type == ot_curve_ ? b.curves : type == ot_polyline_ ? b.polylines : b.polygons;
      const polyline_rec_* pa = entry_at_record_compare(ta, ia);
      const polyline_rec_* pb = entry_at_record_compare(tb, ib);
      return !pa || !pb || polys_differ(*pa, *pb, type == ot_curve_);
    }
    case ot_arc_: return table_entries_differ(a.arcs, ia, b.arcs, ib);
    case ot_circle_: return table_entries_differ(a.circles, ia, b.circles, ib);
    case ot_ellipse_: return table_entries_differ(a.ellipses, ia, b.ellipses, ib);
    case ot_hatch_: return table_entries_differ(a.hatches, ia, b.hatches, ib);
    case ot_text_: return table_entries_differ(a.texts, ia, b.texts, ib);
    case ot_image_: return table_entries_differ(a.images, ia, b.images, ib);
    case ot_dimension_: return table_entries_differ(a.dimensions, ia, b.dimensions, ib);
    case ot_angular_dim_: return table_entries_differ(a.angular_dims, ia, b.angular_dims, ib);
    case ot_reference_: return table_entries_differ(a.references, ia, b.references, ib);
    case ot_block_insert_: return table_entries_differ(a.block_inserts, ia, b.block_inserts, ib);
    case ot_block_group_: return table_entries_differ(a.block_groups, ia, b.block_groups, ib);
    // A type outside the sixteen kinds reports no difference, whatever the indices, unlike a
    // missing entry of a known kind.
    default: return false;
  }
  // clang-format on
}
