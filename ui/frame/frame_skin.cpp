// The frame's view of the skin: its switches and colours from the palette, its pieces from the
// sprite families through the skin's blitters.
#include "ui/frame/frame_skin.h"

#include "platform/gdi/dc.h"
#include "platform/gdiplus/graphics.h"
#include "shell/ui_metrics.h"
#include "ui/skin/blitters.h"
#include "ui/skin/icon_painter.h"
#include "ui/skin/skin_atlas.h"
#include "ui/skin/skin_palette.h"
#include "ui/skin/sprites.h"

namespace {

// Index 0 and count itself are refused, so callers pass one more than the last member they accept:
// 13 lets 1 to 12 through. Painters test this before opening a drawing context, so a bad member
// leaves the surface untouched.
bool member_ok(int32_t m, int32_t count) { return m >= 1 && m < count; }

}  // namespace

// composition_enabled_ compares this with true_, so another nonzero value counts as off there.
flag16_ frame_skin_aero_enabled_() { return skin_.palette.aero_enabled; }
flag16_ frame_skin_round_corners_() { return skin_.palette.round_corners; }
// attach_frame_ asks for both colours and creates shadows only when neither is negative, so -1 in
// one of them is enough to leave a window without any.
int32_t frame_skin_shadow_colour_(bool active) {
  return active ? skin_.palette.color_bshadow1 : skin_.palette.color_bshadow2;
}
int32_t frame_skin_caption_text_colour_(bool active) {
  return active ? skin_.palette.color_caption_text_enabled : skin_.palette.color_caption_text_disabled;
}
int32_t quick_button_height_() { return ui_metrics_.quick_button_h_; }
bool frame_skin_loaded_() { return skin_picture_loaded_(); }

void paint_frame_edge_(surface_& s, int32_t m, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (!member_ok(m, 13)) return;
  dc_ dc(s);
  blit_sprite_rect_(skin_.sprites.frame_edge[m], dc, x, y, w, h, false);
}

// A refused member gives an empty size, the same bounds as paint_frame_edge_, so what measures as
// nothing also paints nothing.
pixel_size_ frame_edge_size_(int32_t m) {
  if (!member_ok(m, 13)) return {};
  return {skin_.sprites.frame_edge[m].width, skin_.sprites.frame_edge[m].height};
}

void paint_caption_bar_sprite_(surface_& s, int32_t m, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (!member_ok(m, 3)) return;
  dc_ dc(s);
  blit_bar5x3_(skin_.sprites.caption_bar[m], dc, x, y, w, h, 100, 100, 0);
}

void paint_caption_button_face_(surface_& s, int32_t m, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (!member_ok(m, 6)) return;
  dc_ dc(s);
  blit_sprite9_(skin_.sprites.caption_button[m], dc, x, y, w, h, 0, 0);
}

void paint_caption_glyph_(surface_& s, int32_t m, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (!member_ok(m, 6)) return;
  dc_ dc(s);
  blit_sprite_centered_(skin_.sprites.caption_glyph[m], dc, x, y, w, h);
}

// Look 0 fails the member test, so a button at rest can be passed through here and gets no face.
void paint_quick_button_face_(surface_& s, int32_t look, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (!member_ok(look, 4)) return;
  dc_ dc(s);
  blit_sprite9_(skin_.sprites.quick_button[look], dc, x, y, w, h, 0, 0);
}

// Drawn through graphics_ instead of dc_, which can fail to attach to the surface; the separator
// is then skipped.
void paint_quick_button_separator_(surface_& s, int32_t x, int32_t y, int32_t w, int32_t h) {
  graphics_ g(s);
  if (!g.valid_()) return;
  blit_sprite9_gdip_(skin_.sprites.menu_bar_separator, g, x, y, w, h);
}

// Unlike the painters above, this takes a centre point and no extent: the icon size is fixed at
// 16.
void paint_frame_icon_(surface_& s, int32_t icon, float cx, float cy) {
  dc_ dc(s);
  draw_table_icon_(dc, cx, cy, 16, icon, true_, true_, true_, -1, 0);
}
