// The payloads of the object kinds, each described once as a list of fields in the file's
// order. The writer, the reader of a whole file and the reader of large files (its laying of a
// record) walk these lists, and the sizes that reader's step over a record takes are worked out
// from them at compile time, so none can store a field the others miss.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <type_traits>
#include <utility>

#include "engine/file/codec.h"
#include "engine/model/store_state.h"

namespace payload_ {

// A member stored at its own size.
template <auto Member>
struct fixed {};

// A String member: a length, then the characters.
template <auto Member>
struct text {};

// A count, then that many x/y pairs into the lists X and Y, numbered from 1 (a missing value
// writes as 0). Count gives the rule: the count a record writes, the points a stored count
// leads, and what a record keeps of the count it read.
template <class Count, auto X, auto Y>
struct points {
  static constexpr size_t item_bytes = 2 * sizeof(float);
};

// A count, then that many hatch segments (four floats each) into List, numbered from 1.
template <class Count, auto List>
struct segments {
  static constexpr size_t item_bytes = 4 * sizeof(float);
};

// The dimension kinds' style copy, text parts and text box: their sizes are not known from a
// count, so a record holding them is read field by field, never stepped over.
struct dim_tail {};

// Count rules. items() is what the stored count leads; 0 for a count that leads nothing.

// Points 1..count; a count below one leads none and is kept as 0.
template <auto Member>
struct positive_count {
  template <class Rec>
  static int32_t stored(const Rec& e) {
    return std::max(e.*Member, 0);
  }
  static int64_t items(int32_t stored) { return std::max(stored, 0); }
  template <class Rec>
  static void keep(Rec& e, int32_t stored) {
    e.*Member = items(stored) ? stored : 0;
  }
};

// A curve's: its sign marks a closed curve, its size the points (INT32_MIN has no size).
struct signed_count {
  template <class Rec>
  static int32_t stored(const Rec& e) {
    return e.count;
  }
  static int64_t items(int32_t stored) {
    const int64_t n = std::llabs(int64_t(stored));
    return n > INT32_MAX ? 0 : n;
  }
  template <class Rec>
  static void keep(Rec& e, int32_t stored) {
    e.count = items(stored) ? stored : 0;
  }
};

// A reference's leader: the count is kept as read, a count below one leading no points.
struct kept_count {
  template <class Rec>
  static int32_t stored(const Rec& e) {
    return e.count;
  }
  static int64_t items(int32_t stored) { return std::max(stored, 0); }
  template <class Rec>
  static void keep(Rec& e, int32_t stored) {
    e.count = stored;
  }
};

// A hatch's segments: as many as line_count says and the list holds.
struct segment_count {
  static int32_t stored(const hatch_rec_& h) {
    return std::min(std::max(h.line_count, 0), last_index_(h.lines.size()));
  }
  static int64_t items(int32_t stored) { return std::max(stored, 0); }
  static void keep(hatch_rec_& h, int32_t stored) { h.line_count = items(stored) ? stored : 0; }
};

// A hatch's tile origins: as many as both lists hold; no member keeps the count.
struct tile_count {
  static int32_t stored(const hatch_rec_& h) {
    return std::min(last_index_(h.tile_x.size()), last_index_(h.tile_y.size()));
  }
  static int64_t items(int32_t stored) { return std::max(stored, 0); }
  static void keep(hatch_rec_&, int32_t) {}
};

template <class... Fields>
struct list {};

// The bytes a fixed member is stored at.
template <class Rec, class T>
constexpr size_t member_bytes(T Rec::*) {
  return sizeof(T);
}

// kind<type>: the kind's table and its payload's fields.
template <int32_t Type>
struct kind;

template <auto Table, class Fields>
struct kind_of {
  static constexpr auto table = Table;
  using fields = Fields;
};

using ot = object_tables_;

template <>
struct kind<ot_point_> : kind_of<&ot::points, list<fixed<&point_rec_::x>, fixed<&point_rec_::y>,
                                                   fixed<&point_rec_::p_size>, fixed<&point_rec_::p_type>>> {};

template <>
struct kind<ot_line_>
    : kind_of<&ot::lines,
              list<fixed<&line_rec_::x1>, fixed<&line_rec_::y1>, fixed<&line_rec_::x2>, fixed<&line_rec_::y2>>> {};

template <auto Table, class Count>
using points_kind = kind_of<Table, list<points<Count, &polyline_rec_::x, &polyline_rec_::y>>>;
template <>
struct kind<ot_curve_> : points_kind<&ot::curves, signed_count> {};
template <>
struct kind<ot_polyline_> : points_kind<&ot::polylines, positive_count<&polyline_rec_::count>> {};
template <>
struct kind<ot_polygon_> : points_kind<&ot::polygons, positive_count<&polyline_rec_::count>> {};

template <auto Table>
using arc_kind =
    kind_of<Table,
            list<fixed<&arc_rec_::cx>, fixed<&arc_rec_::cy>, fixed<&arc_rec_::rx>, fixed<&arc_rec_::ry>,
                 fixed<&arc_rec_::rotation>, fixed<&arc_rec_::a1>, fixed<&arc_rec_::a2>, fixed<&arc_rec_::flag>>>;
template <>
struct kind<ot_arc_> : arc_kind<&ot::arcs> {};
template <>
struct kind<ot_circle_> : arc_kind<&ot::circles> {};
template <>
struct kind<ot_ellipse_> : arc_kind<&ot::ellipses> {};

template <>
struct kind<ot_hatch_>
    : kind_of<&ot::hatches, list<points<positive_count<&hatch_rec_::count>, &hatch_rec_::x, &hatch_rec_::y>,
                                 fixed<&hatch_rec_::pattern>, fixed<&hatch_rec_::rotation>, fixed<&hatch_rec_::scale>,
                                 segments<segment_count, &hatch_rec_::lines>,
                                 points<tile_count, &hatch_rec_::tile_x, &hatch_rec_::tile_y>>> {};

template <>
struct kind<ot_text_>
    : kind_of<&ot::texts, list<fixed<&text_rec_::x>, fixed<&text_rec_::y>, fixed<&text_rec_::height>,
                               fixed<&text_rec_::width_factor>, fixed<&text_rec_::rotation>, fixed<&text_rec_::value1>,
                               fixed<&text_rec_::value2>, fixed<&text_rec_::font>, text<&text_rec_::text>>> {};

template <>
struct kind<ot_image_>
    : kind_of<&ot::images, list<fixed<&image_rec_::p0x>, fixed<&image_rec_::p0y>, fixed<&image_rec_::p1x>,
                                fixed<&image_rec_::p1y>, fixed<&image_rec_::p2x>, fixed<&image_rec_::p2y>,
                                text<&image_rec_::path>, fixed<&image_rec_::value2>>> {};

template <>
struct kind<ot_dimension_>
    : kind_of<&ot::dimensions, list<fixed<&dimension_rec_::kind>, fixed<&dimension_rec_::x1>,
                                    fixed<&dimension_rec_::y1>, fixed<&dimension_rec_::x2>, fixed<&dimension_rec_::y2>,
                                    fixed<&dimension_rec_::x3>, fixed<&dimension_rec_::y3>, fixed<&dimension_rec_::x4>,
                                    fixed<&dimension_rec_::y4>, fixed<&dimension_rec_::length>,
                                    fixed<&dimension_rec_::style_id>, dim_tail, fixed<&dimension_rec_::arrows_outside>,
                                    fixed<&dimension_rec_::text_height>, fixed<&dimension_rec_::text_angle>>> {};

template <>
struct kind<ot_angular_dim_>
    : kind_of<&ot::angular_dims,
              list<fixed<&angular_dim_rec_::a1>, fixed<&angular_dim_rec_::a2>, fixed<&angular_dim_rec_::rotation>,
                   fixed<&angular_dim_rec_::rx>, fixed<&angular_dim_rec_::ry>, fixed<&angular_dim_rec_::cx>,
                   fixed<&angular_dim_rec_::cy>, fixed<&angular_dim_rec_::style_id>, dim_tail,
                   fixed<&angular_dim_rec_::arrows_outside>, fixed<&angular_dim_rec_::text_height>,
                   fixed<&angular_dim_rec_::text_angle>>> {};

template <>
struct kind<ot_reference_>
    : kind_of<&ot::references,
              list<points<kept_count, &reference_rec_::x, &reference_rec_::y>, fixed<&reference_rec_::style_id>,
                   dim_tail, fixed<&reference_rec_::text_height>, fixed<&reference_rec_::text_angle>>> {};

template <>
struct kind<ot_block_insert_>
    : kind_of<&ot::block_inserts, list<fixed<&block_insert_rec_::x>, fixed<&block_insert_rec_::y>,
                                       fixed<&block_insert_rec_::sx>, fixed<&block_insert_rec_::sy>,
                                       fixed<&block_insert_rec_::rotation>, fixed<&block_insert_rec_::block>>> {};

template <>
struct kind<ot_block_group_>
    : kind_of<&ot::block_groups,
              list<text<&block_group_rec_::title>, fixed<&block_group_rec_::x1>, fixed<&block_group_rec_::y1>,
                   fixed<&block_group_rec_::x2>, fixed<&block_group_rec_::y2>>> {};

template <int32_t Type>
using rec = typename std::remove_cvref_t<decltype(std::declval<object_tables_&>().*kind<Type>::table)>::value_type;

// Each field's step laid in place: an open lays a million records through these walks.
template <class F, class... Fields>
[[gnu::always_inline]] inline void walk(F& f, list<Fields...>) {
  (f(Fields{}), ...);
}

// Calls f(std::integral_constant<int32_t, type>) for a kind 1..16; false for another type.
template <class F>
bool with_kind(int32_t type, F&& f) {
  switch (type) {
#define ARVEX_PAYLOAD_KIND(k) \
  case k: f(std::integral_constant<int32_t, k>{}); return true;
    ARVEX_PAYLOAD_KIND(ot_point_)
    ARVEX_PAYLOAD_KIND(ot_line_)
    ARVEX_PAYLOAD_KIND(ot_curve_)
    ARVEX_PAYLOAD_KIND(ot_polyline_)
    ARVEX_PAYLOAD_KIND(ot_polygon_)
    ARVEX_PAYLOAD_KIND(ot_arc_)
    ARVEX_PAYLOAD_KIND(ot_circle_)
    ARVEX_PAYLOAD_KIND(ot_ellipse_)
    ARVEX_PAYLOAD_KIND(ot_hatch_)
    ARVEX_PAYLOAD_KIND(ot_text_)
    ARVEX_PAYLOAD_KIND(ot_image_)
    ARVEX_PAYLOAD_KIND(ot_dimension_)
    ARVEX_PAYLOAD_KIND(ot_angular_dim_)
    ARVEX_PAYLOAD_KIND(ot_reference_)
    ARVEX_PAYLOAD_KIND(ot_block_insert_)
    ARVEX_PAYLOAD_KIND(ot_block_group_)
#undef ARVEX_PAYLOAD_KIND
    default: return false;
  }
}

}  // namespace payload_
