// Printed stroke texts and block inserts.
#include <cmath>

#include "engine/fonts/glyph_codes.h"
#include "engine/geometry/smooth.h"
#include "printing/print_util.h"

// Stroke texts are laid out glyph by glyph in font units, then scaled, turned about the insertion
// point and mapped to paper. Block inserts read their members from the live store, settle each
// member's codes against the insert and its layer, and draw the figures through the insert's
// placement. A text inside a block comes back through print_stroke_text_ with its anchor placed
// and the rotations added. The insert's layer is found through printing.page, so that must name
// the page being printed.
void zaz_class_::print_stroke_text_(graphics_& g, const gp_pen_& pen, uint32_t brush, float x0, float y0, float k,
                                    int32_t font_id, const std::string& text, float x, float y, float height,
                                    float width_factor, float rotation) {
  const font_rec_* font = font_at_(fonts, font_id);
  std::string scratch;
  const std::string_view bytes = text_glyph_codes_(text, scratch);
  // The height is a divisor below. NaN passes the test against zero, which is why finiteness is
  // tested as well.
  if (!font || bytes.empty() || !(font->height != 0) || !std::isfinite(font->height)) return;
  const double c = std::cos(-double(rotation)), s = std::sin(-double(rotation));
  // Font units to drawing units: a font 20 high printed at height 5 gives 0.25.
  const double kf = double(height) / font->height;
  const double wf = width_factor;
  // Glyph 88 supplies the box by which line feeds and spaces are measured.
  const glyph_rec_& measure = font->glyphs[88];
  const print_map_ map{x0, y0, k};
  glyph_lookup_ glyphs(*font);
  double px = 0, py = 0;
  std::vector<gp_point_> pts;
  for (unsigned char b : bytes) {
    if (b == 13 || b == 10) {
      px = 0;
      py -= 1.5 * measure.box_height;
      continue;
    }
    if (b == 32) {
      // A space draws nothing and takes three quarters of the box width, stretched by the width
      // factor.
      px += wf * 0.75 * measure.box_width;
      continue;
    }
    const glyph_rec_& glyph = glyphs[b];
    const bool filled = glyph.fill_flag == 1;
    // One path for each glyph: contours sharing a path cancel where they overlap, which opens the
    // holes in a letter but would also cut into overlapping neighbours.
    gp_path_ path;
    for (const glyph_contour_rec_& contour : glyph.contours) {
      pts.clear();
      for (const glyph_point_rec_& gpnt : contour.points) {
        // The width factor stretches x only. px already includes it, so only the glyph's own x is
        // multiplied.
        const double u = (px + wf * gpnt.x) * kf, v = (py + gpnt.y) * kf;
        // The negated angle together with these signs turns anticlockwise: at a quarter turn c is
        // 0 and s is -1, so (1, 0) goes to (0, 1).
        const double ur = u * c + v * s, vr = v * c - u * s;
        pts.push_back(map(f32_(ur + x), f32_(vr + y)));
      }
      // Filled contours are only gathered here and painted together after the loop; unfilled ones
      // are drawn at once and need two points to make a line.
      if (pts.empty()) continue;
      if (filled)
        path.add_polygon_(pts.data(), pts.size());
      else if (pts.size() >= 2)
        g.draw_lines_(pen, pts.data(), pts.size());
    }
    if (filled) g.fill_path_(brush, path, fill_mode_::alternate_);
    px += wf * glyph.advance_x;
  }
}

namespace {

template <class Rec>
const Rec* entry_text_insert(const chunk_table_<Rec>& table, int32_t index) {
  return index >= 1 && size_t(index) < table.size() ? &table[size_t(index)] : nullptr;
}

}  // namespace

void zaz_class_::print_block_insert_(graphics_& g, float x0, float y0, float k, int32_t block_id, int32_t layer,
                                     float x, float y, float sx, float sy, float rotation, int32_t draw, int32_t fill,
                                     int32_t style, int32_t width) {
  // Block ids start at 1, and an id without a definition prints nothing.
  if (block_id < 1 || block_id > library.block_count()) return;
  const block_def_rec_& def = library.blocks[size_t(block_id)];
  // The insert's layer; its automatic colours print black, a fill of none stays none.
  int32_t Ld = 0, Lf = color_none_, Ls = 0, Lw = 1;  // no layer: black lines, no fills
  if (const page_rec_* pg = page_ptr_(printing.page); pg && layer >= 1 && layer < int32_t(pg->layers.size())) {
    const layer_rec_& l = pg->layers[size_t(layer)];
    Ld = l.draw_color < 0 ? 0 : l.draw_color;
    // None is kept apart from the other negative codes, so a layer without a fill does not turn
    // black.
    Lf = l.fill_color == color_none_ ? color_none_ : (l.fill_color < 0 ? 0 : l.fill_color);
    Ls = l.line_style, Lw = l.line_width;
  }
  // The insert's own codes resolved as a page object's, so that by-block members never
  // meet a special code.
  const int32_t ins_draw = draw == color_by_layer_ ? Ld : (draw < 0 ? 0 : draw);
  const int32_t ins_fill = fill == color_by_layer_ ? Lf : (fill == color_none_ ? color_none_ : (fill < 0 ? 0 : fill));
  const int32_t ins_style = style == color_by_layer_ ? Ls : (style < 0 ? 0 : style);
  const int32_t ins_width = width == color_by_layer_ ? Lw : (width < 0 ? 0 : width);
  const print_map_ map{x0, y0, k};
  auto place = [&](float px, float py) {
    float rx = 0, ry = 0;
    // Scaled first, then turned, then moved. With sx 2 and sy 1, (3, 4) becomes (6, 4) before the
    // turn; turning first would stretch the block along the wrong axis.
    calc_rotate_00_rad_(rotation, f32_(double(px) * sx), f32_(double(py) * sy), rx, ry);
    return gp_point_{f32_(double(rx) + x), f32_(double(ry) + y)};
  };
  auto to_paper = [&](float px, float py) {
    const gp_point_ d = place(px, py);
    return map(d.x, d.y);
  };
  const auto& live = store.live;
  const int32_t records = std::min<int32_t>(records_(), int32_t(live.objects.size()) - 1);
  for (int32_t m = 1; m <= def.member_count(); ++m) {
    const int32_t rec = def.members[size_t(m)];
    // A member is a record number, and one outside the live table is passed over.
    if (rec < 1 || rec > records) continue;
    const object_rec_& o = live.objects[size_t(rec)];
    int32_t d = 0, f = 0, st = 0, w = 1;
    auto by = [](int32_t code, int32_t by_layer, int32_t by_block) {
      // By-layer means the layer of the insert, not the one stored with the member; by-block means
      // the insert's own resolved value.
      return code == color_by_layer_ ? by_layer : code == color_by_block_ ? by_block : code;
    };
    if (selection.attrib_color == true_) {
      d = by(o.draw_color, Ld, ins_draw);
      d = d < 0 ? 0 : d;
      f = by(o.fill_color, Lf, ins_fill);
      if (f < 0 && f != color_none_) f = 0;
    } else {
      d = 0;
      // The fill is still resolved with colours off, because only that tells a hollow member from
      // a filled one.
      f = by(o.fill_color, Lf, ins_fill) == color_none_ ? color_none_ : 0;
    }
    if (selection.attrib_style == true_) {
      st = by(o.line_style, Ls, ins_style);
      if (st < 0 || st > 4) st = 0;
    }
    if (selection.attrib_width == true_) {
      w = by(o.line_width, Lw, ins_width);
      if (w < 0) w = 0;
    }
    if (o.type == ot_point_) st = 0, w = 1;
    if (o.type == ot_text_) {
      f = d;
      if (w >= 2) st = 0;
    }
    const gp_pen_ pen{print_opaque_(d), print_width_mm_(*this, w), print_dash_(st), gp_join_::bevel_};
    const uint32_t brush = f >= 0 ? print_opaque_(f) : 0x80000000u;
    const bool filled = f >= 0 && o.fill_color != color_none_;
    // Types without a case are skipped, nested inserts among them, so a block cannot lead back
    // into itself.
    switch (o.type) {
      case ot_point_:
      case ot_line_:
      case ot_curve_:
      case ot_polyline_:
      case ot_polygon_:
      case ot_arc_:
      case ot_circle_:
      case ot_ellipse_: print_figure_(g, o, pen, brush, filled, to_paper); break;
      case ot_text_:
        if (const text_rec_* t = entry_text_insert(live.texts, o.index)) {
          // Placed in drawing units only, because print_stroke_text_ applies the paper mapping
          // itself; to_paper here would map the anchor twice.
          const gp_point_ at = place(t->x, t->y);
          print_stroke_text_(g, pen, brush, x0, y0, k, t->font, t->text, at.x, at.y, t->height, t->width_factor,
                             f32_(double(t->rotation) + rotation));
        }
        break;
      default: break;
    }
  }
}
