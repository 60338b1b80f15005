// The printer page renderer: one sheet of a page's grid, in paper millimetres.
#include <algorithm>
#include <cmath>

#include "engine/geometry/smooth.h"
#include "platform/gdiplus/image.h"
#include "printing/print_util.h"

// One sheet is drawn by walking the live records in index order, so later objects paint over
// earlier ones. An object on this page whose layer is not hidden has its colours, style and width
// settled against the layer, then goes to the printer for its type with the sheet's origin and
// scale. The graphics works in millimetres with y up; hatches switch it to device pixels, so the
// transform and clip are set again after each. Block inserts look up their layer through
// printing.page, which must be set before the walk. Progress and the stop flag are handled between
// records.
bool print_finite_(const gp_point_& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

namespace {

constexpr uint32_t no_fill_brush = 0x80000000u;

// Holds layer codes as stored, special negative ones included; resolve_for_paper turns them into
// printable values.
struct layer_attr {
  int32_t draw = -1, fill = -1, style = 0, width = 1;
};

struct object_attr {
  int32_t draw = 0, fill = color_none_, style = 0, width = 1;
};

// Colours, style and width of a page object on paper; automatic and by-block print black.
object_attr resolve_for_paper(const object_rec_& o, const layer_attr& L, flag16_ colour_on, flag16_ style_on,
                              flag16_ width_on) {
  object_attr a;
  if (colour_on == true_) {
    // The layer is looked up before the sign test, because the layer's own colour may itself be a
    // special code that has to end up black.
    int32_t d = o.draw_color == color_by_layer_ ? L.draw : o.draw_color;
    a.draw = d < 0 ? 0 : d;
    int32_t f = o.fill_color == color_by_layer_ ? L.fill : o.fill_color;
    // None has to survive as none: turning it into 0 would paint hollow shapes solid black.
    a.fill = f == color_none_ ? color_none_ : (f < 0 ? 0 : f);
  } else {
    a.draw = 0;
    const int32_t f = o.fill_color == color_by_layer_ ? L.fill : o.fill_color;
    // With colours off, a fill prints black but a hollow object stays hollow.
    a.fill = f == color_none_ ? color_none_ : 0;
  }
  if (style_on == true_) {
    const int32_t s = o.line_style == color_by_layer_ ? L.style : o.line_style;
    // Styles outside 0 to 4 fall back to 0, the range print_dash_ accepts.
    a.style = s < 0 || s > 4 ? 0 : s;
  } else {
    a.style = 0;
  }
  if (width_on == true_) {
    const int32_t w = o.line_width == color_by_layer_ ? L.width : o.line_width;
    a.width = w < 0 ? 0 : w;
  } else {
    a.width = 1;
  }
  if (o.type == ot_point_) a.style = 0, a.width = 1;
  if (o.type == ot_text_) {
    // Letters are filled with the line colour, whatever the object's own fill code says, so filled
    // glyphs get a brush even where the fill is none.
    a.fill = a.draw;
    if (a.width >= 2) a.style = 0;
  }
  return a;
}

// Style properties 4, 11, 25 and 24 of a dimension-like record, resolved for paper.
void dimension_colours(const dimstyle_rec_& s, int32_t own, int32_t layer_draw, int32_t out[4]) {
  // By-block takes the object's own colour, which the caller has already resolved to a plain one,
  // as it has the layer's.
  auto line_like = [&](int32_t c) {
    if (c == color_by_layer_) return layer_draw;
    if (c == color_by_block_) return own;
    if (c == color_none_ || c == color_auto_) return int32_t(0);
    return c;
  };
  out[0] = line_like(s.dimline_color);
  out[1] = line_like(s.extline_color);
  out[2] = line_like(s.text_color);
  const int32_t b = s.text_back_color;
  // The text background differs from the lines: none and automatic become white here, not black.
  out[3] = b == -5 || b == color_none_ || b == color_auto_ ? 0xFFFFFF
           : b == color_by_layer_                          ? layer_draw
           : b == color_by_block_                          ? own
                                                           : b;
}

template <class Rec>
const Rec* entry_page_renderer(const chunk_table_<Rec>& table, int32_t index) {
  // Entry 0 is not used, so index 0 means no record. Callers draw nothing on a null result.
  return index >= 1 && size_t(index) < table.size() ? &table[size_t(index)] : nullptr;
}

// Page unit millimetres, y up from the sheet's lower-left corner.
void paper_transform(graphics_& g, float sheet_height) {
  // The reset comes first because the later calls add to the transform in force. Paper y 0 then
  // lands at the bottom edge and y equal to sheet_height at the top.
  g.reset_transform_();
  g.set_page_unit_(gp_unit_::millimetre_);
  g.translate_world_(0, sheet_height);
  g.scale_world_(1, -1);
}

}  // namespace

int32_t zaz_class_::print_width_id_(int32_t width, int32_t layer_width) const {
  // Whatever is still negative after the layer lookup becomes width id 0.
  const int32_t w = width == color_by_layer_ ? layer_width : width;
  return w < 0 ? 0 : w;
}

void zaz_class_::print_page_renderer_(graphics_& g, int32_t dpi, int32_t page, int32_t column, int32_t row) {
  printing.processed = 0;
  const page_rec_* pg = page_ptr_(page);
  if (!pg || !g.valid_()) {
    progress_refresh_(-1);
    return;
  }
  printing.page = page;
  float factor = unit_scale_factor_(pg->unit, pg->scale);
  // Written as a negated comparison so that NaN is raised to the floor too; the division below
  // then stays finite.
  if (!(factor >= 1e-9f)) factor = 1e-9f;
  const float k = f32_(1.0 / factor);
  print_map_ map;
  map.k = k;
  // Steps whole sheets in drawing units. With posx 0, width 210 and k 0.5, column 2 starts at 210
  // / 0.5 = 420. Row 1 is the lowest, since y runs up.
  map.x0 = f32_(double(pg->posx) + double(pg->width) * (column - 1) / k);
  map.y0 = f32_(double(pg->posy) + double(pg->height) * (row - 1) / k);
  // Device dots per millimetre: 600 dpi gives about 23.62. The lower bound of 1 keeps the scale
  // above zero.
  const float dev = f32_(double(std::max(dpi, 1)) / 25.4);
  const float sheet_h = page_height_(int16_t(page));

  g.set_smooth_images_(true);
  g.set_smoothing_(false);
  paper_transform(g, sheet_h);
  // The clip is in device dots, unlike the drawing: a sheet 210 mm wide at 600 dpi is about 4961
  // dots.
  const pixel_rect_ clip{0, 0, cint32_(double(pg->width) * dev), cint32_(double(pg->height) * dev)};
  g.set_clip_rect_(clip);
  // Takes paper millimetres to dots and turns y over, for hatches drawn without the paper
  // transform. On a sheet 297 high, y 297 gives 0, the top, and y 0 gives 297 * dev, the bottom.
  print_device_map_rec_ dmap{0, -sheet_h, dev, -dev};

  layer_attr L;
  const int32_t top_layer = std::max<int32_t>(0, int32_t(pg->layers.size()) - 1);
  // Records are numbered from 1, so the last usable one is the table size less one; the smaller
  // count keeps the index in range.
  const int32_t n = std::min<int32_t>(records_(), int32_t(store.live.objects.size()) - 1);
  const auto& live = store.live;
  for (int32_t rec = 1; rec <= n; ++rec) {
    const object_rec_& o = live.objects[size_t(rec)];
    bool print = o.deleted != true_ && o.page == page;
    if (print && o.layer >= 1 && o.layer <= top_layer) {
      const layer_rec_& l = pg->layers[o.layer];
      if (l.visible != true_)
        print = false;
      else
        L = {l.draw_color, l.fill_color, l.line_style, l.line_width};
    }
    if (print) {
      const object_attr a =
          resolve_for_paper(o, L, selection.attrib_color, selection.attrib_style, selection.attrib_width);
      const gp_pen_ pen{print_opaque_(a.draw), print_width_mm_(*this, a.width), print_dash_(a.style), gp_join_::bevel_};
      const bool filled = a.fill >= 0;
      const uint32_t brush = filled ? print_opaque_(a.fill) : no_fill_brush;
      const int32_t layer_draw = L.draw < 0 ? 0 : L.draw;
      // clang-format off
      switch (o.type) {
        case ot_point_: case ot_line_: case ot_curve_: case ot_polyline_: case ot_polygon_:
        case ot_arc_: case ot_circle_: case ot_ellipse_:
          print_figure_(g, o, pen, brush, filled, map);
          break;
        case ot_hatch_:
          if (const hatch_rec_* h = entry_page_renderer(live.hatches, o.index)) {
            const int32_t d = o.draw_color == color_by_layer_ ? L.draw : o.draw_color;
            print_hatch_(g, map.x0, map.y0, map.k, dev, dmap, *h, d < 0 ? 0 : d, a.width);
            paper_transform(g, sheet_h);
            g.set_clip_rect_(clip);
          }
          break;
        case ot_text_:
          if (const text_rec_* t = entry_page_renderer(live.texts, o.index))
            print_stroke_text_(g, pen, brush, map.x0, map.y0, map.k, t->font, t->text, t->x, t->y, t->height,
                               t->width_factor, t->rotation);
          break;
        case ot_image_:
          if (const image_rec_* im = entry_page_renderer(live.images, o.index)) {
            image_ picture;
            if (picture.load_(im->path)) {
              // Three mapped corners fix a parallelogram, so a turned or slanted picture keeps its
              // shape on paper.
              const gp_point_ three[3] = {map(im->p0x, im->p0y), map(im->p1x, im->p1y), map(im->p2x, im->p2y)};
              g.draw_image_points_(picture, three);
            }
          }
          break;
        case ot_dimension_:
        case ot_angular_dim_:
        case ot_reference_: {
          // Resolved here to a plain colour, since by-block parts of the dimension style copy it
          // unchanged.
          const int32_t own = o.draw_color == color_by_layer_ ? layer_draw : (o.draw_color < 0 ? 0 : o.draw_color);
          int32_t c[4];
          // By-layer and by-block widths print as other objects' do.
          const int32_t w = print_width_id_(o.line_width, L.width);
          if (o.type == ot_dimension_) {
            if (const dimension_rec_* r = entry_page_renderer(live.dimensions, o.index); r && r->kind >= 0 && r->kind <= 2) {
              dimension_colours(r->style, own, layer_draw, c);
              print_dimension_(g, map.x0, map.y0, map.k, *r, c[0], c[1], c[2], c[3], w);
            }
          } else if (o.type == ot_angular_dim_) {
            if (const angular_dim_rec_* r = entry_page_renderer(live.angular_dims, o.index)) {
              dimension_colours(r->style, own, layer_draw, c);
              print_angular_dim_(g, map.x0, map.y0, map.k, *r, c[0], c[1], c[2], c[3], w);
            }
          } else if (const reference_rec_* r = entry_page_renderer(live.references, o.index)) {
            dimension_colours(r->style, own, layer_draw, c);
            print_reference_(g, map.x0, map.y0, map.k, *r, c[0], c[1], c[2], c[3], w);
          }
          break;
        }
        case ot_block_insert_:
          if (const block_insert_rec_* b = entry_page_renderer(live.block_inserts, o.index))
            print_block_insert_(g, map.x0, map.y0, map.k, b->block, o.layer, b->x, b->y, b->sx, b->sy, b->rotation,
                                o.draw_color, o.fill_color, o.line_style, o.line_width);
          break;
        default:
          break;
      }
      // clang-format on
    }
    // Skipped records count as well, so progress moves on across pages with few objects of their
    // own.
    ++printing.processed;
    // A hatch may draw very many lines, so progress and the stop flag are looked at after each one
    // as well as every thousand records.
    if (printing.processed % 1000 == 0 || o.type == ot_hatch_) {
      printing.current = rec;
      printing.total = n;
      // Record 1000 of 4000 gives 25. Inside the loop n is at least 1.
      printing.percent = f32_(double(rec) / n * 100.0);
      progress_refresh_(cint32_(printing.percent));
      break_call_();
      if (host.stop_flag == true_) break;  // the job that called us is being stopped
    }
  }
  progress_refresh_(-1);
}
