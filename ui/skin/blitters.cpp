// The sprite blitters and the plain primitives.
#include "ui/skin/blitters.h"

#include <algorithm>
#include <cstring>

#include "platform/core/codepage.h"
#include "platform/services/screen.h"
#include "ui/skin/skin_atlas.h"

// Draws skin sprites in fixed layouts, and plain rectangles, text and fonts. The sprite functions
// return at once without a loaded picture, derive their rows and columns from the sizes of a few
// parts, and send the pieces to part_, which skips those without area and picks a keyed or an
// opaque copy; blit_sprite9_gdip_ draws from the alpha atlas instead. The rectangle, text and font
// helpers need no skin. In glyph_state_ being disabled outranks the mouse, and held counts only
// while the mouse is over the control.
glyph_state_code_ glyph_state_(bool enabled, bool mouse_over, bool held, bool checked) {
  if (!enabled) return 5;
  if (mouse_over) return held ? 4 : checked ? 3 : 1;
  return checked ? 2 : 0;
}

namespace {

int32_t iround_(double v) { return cint32_(v); }

// One part: its atlas rectangle (source width sw when given) to the destination.
void part_(dc_& dc, const sprite_rect_rec_& s, int32_t x, int32_t y, int32_t w, int32_t h, bool transparent,
           int32_t sw = -1) {
  // A caller passes a smaller source width to cut the part on its right side instead of squeezing
  // it.
  if (sw < 0) sw = s.width;
  // This check lets the layouts pass sizes below 1: a box 6 wide with ends of 4 and 4 has a middle
  // of -2, which is simply not drawn.
  if (w < 1 || h < 1 || sw < 1 || s.height < 1) return;
  if (transparent)
    dc.transparent_blit_(x, y, w, h, skin_.picture, s.x, s.y, sw, s.height, skin_key_colour_);
  else
    dc.stretch_blit_(x, y, w, h, &skin_.picture, s.x, s.y, sw, s.height, blit_op_::copy_);
}

struct nine_geometry_ {
  int32_t L, R, T, B;
};
nine_geometry_ nine_(const sprite9_set_rec_& s) {
  // The top-left part sets the left and top thickness, the bottom-right part the right and bottom
  // one. The other edge parts are stretched to these, so parts 3 and 7 keep their own size only
  // where they agree with them.
  return {s.part[1].width, s.part[9].width, s.part[1].height, s.part[9].height};
}

}  // namespace

void blit_sprite_rect_(const sprite_rect_rec_& part, dc_& dc, int32_t x, int32_t y, int32_t width, int32_t height,
                       bool transparent) {
  if (!skin_picture_loaded_()) return;
  part_(dc, part, x, y, width, height, transparent);
}

void blit_sprite9_(const sprite9_set_rec_& set, dc_& dc, int32_t x, int32_t y, int32_t W, int32_t H, flag16_ parts_off,
                   flag16_ glyph_off) {
  if (!skin_picture_loaded_()) return;
  const auto [L, R, T, B] = nine_(set);
  const sprite_rect_rec_* p = set.part;
  if (parts_off != true_) {
    // Parts run row by row, 1-3 on top and 7-9 at the bottom. With W 100, L 4 and R 6 the columns
    // start at 0, 4 and 94 and are 4, 90 and 6 wide.
    part_(dc, p[1], x, y, L, T, true);
    part_(dc, p[2], x + L, y, W - L - R, T, true);
    part_(dc, p[3], x + W - R, y, R, T, true);
    part_(dc, p[4], x, y + T, L, H - T - B, true);
    part_(dc, p[5], x + L, y + T, W - L - R, H - T - B, true);
    part_(dc, p[6], x + W - R, y + T, R, H - T - B, true);
    part_(dc, p[7], x, y + H - B, L, B, true);
    part_(dc, p[8], x + L, y + H - B, W - L - R, B, true);
    part_(dc, p[9], x + W - R, y + H - B, R, B, true);
  }
  if (glyph_off != true_) {
    const int32_t w0 = p[0].width, h0 = p[0].height;
    // Drawn after the nine parts so that it lies over them. A glyph larger than the box gets a
    // negative offset and reaches past the edges evenly.
    part_(dc, p[0], iround_(x + W * 0.5 - w0 * 0.5), iround_(y + H * 0.5 - h0 * 0.5), w0, h0, true);
  }
}

void blit_sprite9_border_(const sprite9_set_rec_& set, dc_& dc, int32_t x, int32_t y, int32_t W, int32_t H) {
  if (!skin_picture_loaded_()) return;
  const auto [L, R, T, B] = nine_(set);
  const sprite_rect_rec_* p = set.part;
  part_(dc, p[1], x, y, L, T, true);
  part_(dc, p[2], x + L, y, W - L - R, T, true);
  part_(dc, p[3], x + W - R, y, R, T, true);
  part_(dc, p[4], x, y + T, p[4].width, H - T - B, true);
  // Placed from its own width, not from R, so that it still ends at x + W when it is wider or
  // narrower than the corners.
  part_(dc, p[6], x + W - p[6].width, y + T, p[6].width, H - T - B, true);
  part_(dc, p[7], x, y + H - B, L, B, true);
  part_(dc, p[8], x + L, y + H - B, W - L - R, B, true);
  part_(dc, p[9], x + W - R, y + H - B, R, B, true);
}

void blit_sprite9_gdip_(const sprite9_set_rec_& set, graphics_& g, int32_t x, int32_t y, int32_t W, int32_t H) {
  if (!skin_picture_loaded_() || skin_.atlas.empty_()) return;
  const auto [L, R, T, B] = nine_(set);
  const int32_t xs[3] = {x, x + L, x + W - R}, ws[3] = {L, W - L - R, R};
  const int32_t ys[3] = {y, y + T, y + H - B}, hs[3] = {T, H - T - B, B};
  // Smoothing would mix in pixels from neighbouring atlas parts along the edges. The setting stays
  // off in the caller's graphics object.
  g.set_smooth_images_(false);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const sprite_rect_rec_& s = set.part[1 + row * 3 + col];
      if (ws[col] < 1 || hs[row] < 1 || s.width < 1 || s.height < 1) continue;
      g.draw_image_rect_(skin_.atlas, float(xs[col]), float(ys[row]), float(ws[col]), float(hs[row]), s.x, s.y, s.width,
                         s.height);
    }
}

void blit_sprite9_fill_(const sprite9_set_rec_& set, dc_& dc, int32_t x, int32_t y, int32_t W, int32_t H,
                        int32_t fill) {
  if (!skin_picture_loaded_()) return;
  // The inner maximum keeps the clamp's upper bound from falling below its lower one when W is
  // negative.
  fill = std::clamp(fill, 0, std::max(W, 0));
  if (fill < 1) return;
  const auto [L, R, T, B] = nine_(set);
  const sprite_rect_rec_* p = set.part;
  part_(dc, p[1], x, y, L, T, true);
  part_(dc, p[4], x, y + T, L, H - T - B, true);
  part_(dc, p[7], x, y + H - B, L, B, true);
  // The middle is cut to the fill; it never reads past its own part.
  const int32_t mid = fill - L - R;
  // With a part 60 wide, a mid of 42 copies 42 source columns one to one; beyond 60 the whole part
  // is stretched over mid. A mid below 1 is skipped by part_.
  part_(dc, p[2], x + L, y, mid, T, true, std::min<int32_t>(mid, p[2].width));
  part_(dc, p[5], x + L, y + T, mid, H - T - B, true, std::min<int32_t>(mid, p[5].width));
  part_(dc, p[8], x + L, y + H - B, mid, B, true, std::min<int32_t>(mid, p[8].width));
  if (fill == W) {
    part_(dc, p[3], x + W - R, y, R, T, true);
    part_(dc, p[6], x + W - R, y + T, R, H - T - B, true);
    part_(dc, p[9], x + W - R, y + H - B, R, B, true);
  }
}

void blit_sprite_centered_(const sprite9_set_rec_& set, dc_& dc, int32_t x, int32_t y, int32_t W, int32_t H) {
  if (!skin_picture_loaded_()) return;
  const sprite_rect_rec_& s = set.part[5];
  part_(dc, s, iround_(x + W * 0.5 - s.width * 0.5), iround_(y + H * 0.5 - s.height * 0.5), s.width, s.height, true);
}

void blit_header_box_(const sprite12_set_rec_& set, dc_& dc, int32_t x, int32_t y, int32_t W, int32_t H, int32_t G) {
  if (!skin_picture_loaded_()) return;
  const sprite_rect_rec_* p = set.part;
  const int32_t C = p[0].width, T3 = p[3].height, B9 = p[9].height;
  part_(dc, p[0], x, y, W, G, false);
  const int32_t xs[3] = {x, x + C, x + W - C}, ws[3] = {C, W - 2 * C, C};
  // The body starts under the header and its middle row takes what is left: with H 80, G 20 and
  // edge rows of 5, the rows start at 20, 25 and 75 and are 5, 50 and 5 high.
  const int32_t ys[3] = {y + G, y + G + T3, y + H - B9}, hs[3] = {T3, H - G - T3 - B9, B9};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) part_(dc, p[3 + row * 3 + col], xs[col], ys[row], ws[col], hs[row], false);
}

void blit_caption_box_(const sprite12_set_rec_& set, dc_& dc, int32_t x, int32_t y, int32_t W, int32_t H, int32_t K,
                       flag16_ narrow_right) {
  if (!skin_picture_loaded_()) return;
  const sprite_rect_rec_* p = set.part;
  if (K < 1) K = p[6].height;
  const int32_t Lc = p[0].width, Tc = p[0].height, Bc = p[9].height;
  const bool narrow = narrow_right == true_;
  // The right column loses a pixel both here and in its source width below, so its last pixel
  // column is cut off and the rest keeps its scale.
  const int32_t Rc = narrow ? p[2].width - 1 : p[2].width;
  const int32_t xs[3] = {x, x + Lc, x + W - Rc}, ws[3] = {Lc, W - Lc - Rc, Rc};
  // The second row takes the remaining height: with H 100, K 20 and edge rows of 5, the rows start
  // at 0, 5, 75 and 95 and are 5, 70, 20 and 5 high.
  const int32_t ys[4] = {y, y + Tc, y + H - K - Bc, y + H - Bc}, hs[4] = {Tc, H - Tc - K - Bc, K, Bc};
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 4; ++row) {
      const sprite_rect_rec_& s = p[row * 3 + col];
      part_(dc, s, xs[col], ys[row], ws[col], hs[row], true, col == 2 && narrow ? s.width - 1 : -1);
    }
}

void blit_bar5x3_(const sprite15_set_rec_& set, dc_& dc, int32_t x, int32_t y, int32_t W, int32_t H, int32_t P,
                  int32_t Q, flag16_ middle_only) {
  if (!skin_picture_loaded_()) return;
  const sprite_rect_rec_* p = set.part;
  const int32_t ys[3] = {y, y + p[0].height, y + H - p[10].height};
  const int32_t hs[3] = {p[0].height, H - p[0].height - p[10].height, p[10].height};
  // Draws one column of the set from top to bottom: column c uses parts c, c + 5 and c + 10.
  auto column = [&](int c, int32_t cx, int32_t cw) {
    for (int row = 0; row < 3; ++row) part_(dc, p[row * 5 + c], cx, ys[row], cw, hs[row], false);
  };
  if (middle_only == true_) {
    column(2, x, W);
    return;
  }
  // The order matters because the copies are opaque: columns 0 and 4 lie over the outer ends of
  // columns 1 and 3 and must come last. With W 200, P 60 and Q 40 the middle column spans 60 to
  // 160.
  column(1, x, P);
  column(3, x + W - Q, Q);
  column(2, x + P, W - P - Q);
  column(0, x, p[0].width);
  column(4, x + W - p[4].width, p[4].width);
}

void fill_rect_(dc_& dc, int32_t left, int32_t top, int32_t width, int32_t height, int32_t fill_colour,
                int32_t border_colour) {
  if (border_colour < 0) border_colour = fill_colour;
  const pen_ old_pen = dc.select_pen_(pen_{pen_style_::solid_, 1, uint32_t(border_colour) & 0xFFFFFFu});
  const brush_ old_brush = dc.select_brush_(brush_{brush_style_::solid_, uint32_t(fill_colour) & 0xFFFFFFu});
  const rop_ old_rop = dc.set_rop_(rop_::copy_pen_);
  // Adding in double keeps the sum itself from overflowing 32 bits.
  dc.rectangle_(left, top, cint32_(double(left) + width), cint32_(double(top) + height));
  // Raster mode, brush and pen are put back, so the caller's later drawing does not pick up the
  // ones used here.
  dc.set_rop_(old_rop);
  dc.select_brush_(old_brush);
  dc.select_pen_(old_pen);
}

void draw_text_color_(dc_& dc, std::string_view text, int32_t left, int32_t top, int32_t width, int32_t height,
                      int32_t colour, uint32_t format) {
  dc.set_text_colour_(uint32_t(colour) & 0xFFFFFFu);
  pixel_rect_ r{left, top, cint32_(double(left) + width), cint32_(double(top) + height)};
  dc.draw_text_(text, r, format);
}

void reset_text_dc_(dc_& dc) { dc.set_text_colour_(0); }

void set_logfont_face_(std::string_view face, char (&field)[32]) {
  const std::string bytes = utf8_to_cp1250_(face);
  // The 32nd byte is left for the closing zero. The cut is made after the conversion to a
  // single-byte code page, so it cannot split a character.
  const size_t n = std::min<size_t>(bytes.size(), 31);
  // Clearing the whole field first removes the tail of a longer name written earlier.
  std::fill(field, field + 32, '\0');
  std::copy(bytes.begin(), bytes.begin() + ptrdiff_t(n), field);
}

font_ font_of_logfont_(const log_font_rec_& lf) {
  font_ f;
  // The length search is bounded by the field, so a name that fills all 32 bytes without a zero is
  // not read past its end. Width, orientation and character set are not carried over to the font.
  f.face = cp1250_to_utf8_(std::string_view(lf.face_name, strnlen(lf.face_name, sizeof lf.face_name)));
  f.height = lf.height;
  f.weight = lf.weight;
  f.italic = lf.italic != 0;
  f.underline = lf.underline != 0;
  f.strike_out = lf.strike_out != 0;
  f.escapement = lf.escapement;
  return f;
}

log_font_rec_ ui_logfont_(float twips_per_pixel_y, int32_t escapement) {
  log_font_rec_ lf;
  // At 15 twips per pixel the height is 13, at 7.5 it is 26. Zero or less falls back to 13 and
  // avoids the division.
  lf.height = twips_per_pixel_y > 0 ? cint32_(15.0 / twips_per_pixel_y * 13.0) : 13;
  lf.escapement = escapement;
  // Kept equal to the escapement so that the letters turn together with the line of text.
  lf.orientation = escapement;
  lf.char_set = 1;
  set_logfont_face_("Tahoma", lf.face_name);
  return lf;
}

font_ ui_font_(int32_t escapement) { return font_of_logfont_(ui_logfont_(float(twips_per_pixel_y_()), escapement)); }

font_ ui_fixed_font_(int32_t height) {
  font_ f;
  f.face = "Tahoma";
  f.height = height;
  return f;
}

void frame_rect_(dc_& dc, int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour) {
  // The filled rectangle leaves out its right and bottom edges, hence the + 1: corners (0, 0) and
  // (9, 9) give a top line of 10 pixels.
  dc.fill_rectangle_({left, top, right + 1, top + 1}, colour);
  dc.fill_rectangle_({left, bottom, right + 1, bottom + 1}, colour);
  dc.fill_rectangle_({left, top, left + 1, bottom + 1}, colour);
  dc.fill_rectangle_({right, top, right + 1, bottom + 1}, colour);
}

void focus_frame_(dc_& dc, int32_t w, int32_t h, uint32_t top_left, uint32_t bottom_right) {
  // Unlike in frame_rect_, w and h are sizes, so for a 10 x 10 client the last row and column are
  // number 9.
  dc.fill_rectangle_({0, h - 1, w, h}, bottom_right);
  dc.fill_rectangle_({w - 1, 0, w, h}, bottom_right);
  dc.fill_rectangle_({0, 0, w, 1}, top_left);
  dc.fill_rectangle_({0, 0, 1, h}, top_left);
}
