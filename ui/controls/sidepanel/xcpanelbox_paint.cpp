// Painting also lays the panel out: every painting gives the groups their content tops and
// the painted items their rectangles, which the mouse handling and the drop list read, and it
// decides the hot item. Nothing is painted while any drop-down of the program is open.
#include <algorithm>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/services/screen.h"
#include "shell/colors.h"
#include "shell/focus_state.h"
#include "shell/shell_text.h"
#include "ui/controls/sidepanel/panel_layout.h"
#include "ui/controls/sidepanel/xcpanelbox.h"
#include "ui/frame/frame_state.h"
#include "ui/skin/blitters.h"
#include "ui/skin/paint_controls.h"
#include "ui/skin/paint_items.h"
#include "ui/skin/paint_ribbon.h"
#include "ui/skin/paint_text.h"
#include "ui/skin/skin.h"
#include "ui/skin/skin_palette.h"

namespace {

// Draws the panel and records where everything landed. paint_panel_ stacks the group bands from
// the top, storing each content top, then hands the chosen items to paint_item_, which works out
// each box from its group's content top. The painted and field rectangles are written back to the
// item, and the item under the mouse may become hot_item. Text fields go on to paint_text_field_,
// which reads the field rectangle just stored and the shared focus state. panelheight_ repeats the
// layout without drawing.
constexpr int32_t white = 0xFFFFFF;

// A one-pixel outline whose right and bottom edges are x + w - 1 and y + h - 1.
void outline_(dc_& dc, int32_t x, int32_t y, int32_t w, int32_t h, int32_t colour) {
  if (w < 1 || h < 1) return;
  frame_rect_(dc, x, y, x + w - 1, y + h - 1, uint32_t(colour));
}

// Relies on the font and transparent background already selected in dc, and leaves its own text
// colour set.
void text_at_(dc_& dc, int32_t x, int32_t y, const std::string& text, int32_t colour) {
  dc.set_text_colour_(uint32_t(colour));
  dc.text_out_(x, y, text);
}

}  // namespace

// Group 0 with item 0 paints everything, a group number with item 0 paints that group, and group
// -1 with an id paints one item.
void xcpanelbox_::paint_panel_(int32_t group, int32_t item) {
  if (popup_open_ == true_ || !win) return;
  dc_ dc(win->client_surface_());
  const int32_t W = win->client_width_(), H = win->client_height_();
  // Only a full painting clears the surface; the partial ones draw over what is there.
  if (group == 0 && item == 0) fill_rect_(dc, 0, 0, W, H, skin_.palette.color_bgpanel, skin_.palette.color_bgpanel);
  const font_ old_font = dc.select_font_(ui_font_());
  dc.set_bk_mode_(bk_mode_::transparent_);

  const int32_t title_colour = blend_colors_(skin_.palette.color_menu_text_std, skin_color_(sc_window_back_), 0.5f);
  int32_t top = 0;
  // Every band is laid out even when one group or item is painted, because each top depends on the
  // groups above it and the items need their content_top.
  for (int32_t g = 1; g <= group_count; ++g) {
    const panel_band_rec_ band = panel_group_band_(groups[size_t(g)], top);
    groups[size_t(g)].content_top = band.content_top;
    if (group == 0 || group == g) {
      text_at_(dc, 4, top + 4, groups[size_t(g)].title, title_colour);
      const int32_t line = top + band.height;
      dc.fill_rectangle_({0, line, W, line + 1}, uint32_t(skin_.palette.color_s1panel));
    }
    top = panel_next_band_top_(band);
  }

  for (int32_t id = 1; id <= item_count; ++id) {
    const panel_item_rec_& it = items[size_t(id)];
    if (group >= 1 && it.group_id != group) continue;
    if (item != 0 && item != id) continue;
    // paint_item_ indexes groups by this number without checking it.
    if (!valid_group_(it.group_id)) continue;
    paint_item_(dc, id, item != 0);
  }

  // Drawn after the items on every painting, so that one reaching the right edge does not cover
  // it.
  if (right_border == true_) dc.fill_rectangle_({W - 1, 0, W, H}, uint32_t(skin_.palette.color_s2panel));
  dc.select_font_(old_font);
  win->invalidate_();
}

// Measured on the layout, not taken from the last painting: that may have been one row's alone
// (a hover, an edited field), whose bottom would cut the rows below it from a panel sized by it.
int32_t xcpanelbox_::panelheight_() const {
  // The tops are kept in a local table, so measuring changes nothing in the groups and does not
  // depend on an earlier painting. Slot 0 is unused, as in groups.
  std::vector<int32_t> content_top(size_t(group_count) + 1, 0);
  int32_t top = 0;
  for (int32_t g = 1; g <= group_count; ++g) {
    const panel_band_rec_ band = panel_group_band_(groups[size_t(g)], top);
    content_top[size_t(g)] = band.content_top;
    top = panel_next_band_top_(band);
  }
  int32_t bottom = 0;
  for (int32_t id = 1; id <= item_count; ++id) {
    const panel_item_rec_& it = items[size_t(id)];
    if (!valid_group_(it.group_id)) continue;
    const panel_box_rec_ box = panel_item_box_(it, content_top[size_t(it.group_id)]);
    // A box at y 100 with height 24 asks for 129. Groups without items add nothing themselves, and
    // a panel without items measures 0.
    bottom = std::max(bottom, box.y + box.h + 5);  // a row added to an upper group comes later
  }
  return bottom;
}

// Lays out and draws one item by its kind. It sets hot_item when the item's look is hot but does
// not clear it otherwise.
void xcpanelbox_::paint_item_(dc_& dc, int32_t id, bool alone) {
  panel_item_rec_& it = items[size_t(id)];
  const panel_box_rec_ box = panel_item_box_(it, groups[size_t(it.group_id)].content_top);
  // Stored before drawing; show_combolist_ places and sizes the drop list from these values.
  it.painted_x = box.x;
  it.painted_y = box.y;
  it.painted_w = box.w;
  it.painted_h = box.h;
  const bool inside = box.contains_(mouse_x, mouse_y);
  const bool enabled = it.enabled != 0;
  // The two differ so that, while one item is held down, the look of the others can take that into
  // account.
  const bool is_pressed = pressed_item == id, other_pressed = pressed_item > 0 && pressed_item != id;
  const int32_t m = it.margin, x = box.x, y = box.y, w = box.w, h = box.h;
  const int32_t th = ui_text_size_(dc, "X", true_);
  const int32_t text_colour = skin_.palette.color_btn_text_std;

  // clang-format off
  switch (it.kind) {
    case panel_label_:
      text_at_(dc, x + m + 1, y + m, it.title, text_colour);
      break;
    case panel_checked_field_:
    case panel_text_field_: {
      // A lone repaint does not clear the background, so the title is left out there instead of
      // being drawn over itself.
      if (!alone) text_at_(dc, x + m, y + m, trim_blanks_(it.title), text_colour);
      // Must be stored before paint_text_field_ runs, which takes its rectangle from the item.
      const panel_box_rec_ f = panel_field_box_(it, box, th);
      it.field_l = f.x;
      it.field_t = f.y;
      it.field_w = f.w;
      it.field_h = f.h;
      paint_text_field_(dc, it, id);
      if (it.kind == panel_checked_field_) {
        // focus_item_ tells the parts of a checked field apart, 1 being its text. While it is not
        // 0 the glyph is passed on as a disabled one would be.
        const panel_look_rec_ look = panel_glyph_look_(!enabled || focus_item_ != 0, it.checked == true_, is_pressed,
                                                       other_pressed, inside, focus_toolbar_ == id);
        if (look.hot) hot_item = id;
        draw_check_glyph_(dc, x + m, f.y, look.state, look.focus_frame ? true_ : false_);
      }
      break;
    }
    case panel_button_:
    case panel_combo_: {
      const panel_look_rec_ look = panel_button_look_(enabled, is_pressed, other_pressed, inside);
      if (look.hot) hot_item = id;
      item_button_args_ a;
      // The face is inset by the margin on all sides: a box of 100 by 26 with margin 2 gives 96 by
      // 22.
      a.x = x + m;
      a.y = y + m;
      a.w = w - 2 * m;
      a.h = h - 2 * m;
      a.item_type = it.kind == panel_button_ ? 1 : 4;
      a.state = int16_t(look.state);
      a.enabled = it.enabled;
      a.mouse_x = mouse_x;
      a.mouse_y = mouse_y;
      if (it.kind == panel_button_) {
        a.caption = it.title;
        a.icon = it.icon;
        a.checked = it.checked;
        draw_item_button_(0, dc, a);
        break;
      }
      // A combo is a button face first, with the edit box showing the chosen row laid over it.
      draw_item_button_(0, dc, a);
      std::string text;
      int32_t colour = -1, icon = -1;
      // combo_value may be 0 or point past the rows, for example after a restore. The box then
      // stays empty, with -1 for colour and icon.
      if (it.combo_value >= 1 && it.combo_value <= combo_count) {
        const panel_list_item_rec_& row = list_items[size_t(it.combo_value)];
        text = row.text;
        colour = row.colour;
        icon = row.icon;
      }
      // Without its frame the box lies on the button face: its text takes the face's colour.
      draw_edit_box_(win.get(), dc, a.x, a.y, a.w, a.h, text, it.enabled, 18, colour, icon, 0, false_, 0, true_,
                     text_colour);
      break;
    }
    case panel_check_box_: {
      const panel_look_rec_ look =
          panel_glyph_look_(!enabled, it.checked == true_, is_pressed, other_pressed, inside, focus_toolbar_ == id);
      if (look.hot) hot_item = id;
      draw_check_glyph_(dc, x + m, y + m + 5, look.state, look.focus_frame ? true_ : false_);
      text_at_(dc, x + m + 17, y + m + 5, it.title, text_colour);
      break;
    }
    case panel_header_band_: {
      // The band sprite fills the box; its corners keep what lay below.
      const uint32_t corners[4] = {dc.get_pixel_(x, y), dc.get_pixel_(x + w - 1, y), dc.get_pixel_(x, y + h - 1),
                                   dc.get_pixel_(x + w - 1, y + h - 1)};
      draw_header_band_(dc, x, y, w, h, false_);
      dc.set_pixel_(x, y, corners[0]);
      dc.set_pixel_(x + w - 1, y, corners[1]);
      dc.set_pixel_(x, y + h - 1, corners[2]);
      dc.set_pixel_(x + w - 1, y + h - 1, corners[3]);
      break;
    }
    default:
      break;
  }
  // clang-format on
  dc.set_bk_mode_(bk_mode_::transparent_);
}

// Draws the field in layers: fill and border, then the focus frame, then the text.
void xcpanelbox_::paint_text_field_(dc_& dc, const panel_item_rec_& it, int32_t id) {
  const int32_t l = it.field_l, t = it.field_t, fw = it.field_w, fh = it.field_h;
  const bool enabled = it.enabled != 0;
  const int32_t border = skin_.palette.color_text_border;
  fill_rect_(dc, l, t, fw, fh, enabled ? white : blend_colors_(white, skin_.palette.color_background, 0.35f), border);
  // The text part is number 1 in a checked field, where 0 is the glyph, but number 0 in a plain
  // field, which has no glyph.
  const bool editing = focus_toolbar_ == id && (it.kind == panel_checked_field_ ? focus_item_ == 1 : focus_item_ == 0);
  if (enabled && editing) {
    // Order matters: the pale inner line comes first, then the outer frame, and the second focus
    // colour then replaces that frame's top and left edges.
    outline_(dc, l + 1, t + 1, fw - 2, fh - 2, blend_colors_(white, skin_.palette.color_foc1_border, 0.25f));
    outline_(dc, l, t, fw, fh, skin_.palette.color_foc1_border);
    dc.fill_rectangle_({l, t, l + fw, t + 1}, uint32_t(skin_.palette.color_foc2_border));
    dc.fill_rectangle_({l, t, l + 1, t + fh}, uint32_t(skin_.palette.color_foc2_border));
  }
  // In a plain field the caret follows focus_toolbar_ alone; in a checked field the text part must
  // have the focus too.
  const bool shows_caret = focus_toolbar_ == id && (it.kind != panel_checked_field_ || focus_item_ == 1);
  // The clip keeps long text inside the field. The matching restore lifts it again, or the items
  // painted next would be cut to this rectangle.
  dc.save_();
  dc.intersect_clip_rect_({l, t, l + fw, t + fh});
  // The field is white whatever the skin: its text is the system's text colour.
  draw_text_line_(dc, l + 2, t, fw - 2, fh, it.text, false_, int32_t(system_colour_(7)), focus_sel_anchor_,
                  focus_caret_, shows_caret ? true_ : false_);
  dc.restore_();
}
