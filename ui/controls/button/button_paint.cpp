// The button's picture: the plain look without a skin, else the skinned face with its icon,
// caption and focus frame, then BtnDraw for the host. Every repaint draws the whole button.
#include "platform/services/picture_file.h"
#include "shell/colors.h"
#include "shell/icons.h"
#include "shell/shell_text.h"
#include "ui/controls/button/button.h"
#include "ui/skin/blitters.h"
#include "ui/skin/icon_painter.h"
#include "ui/skin/paint_controls.h"
#include "ui/skin/skin_file.h"
#include "ui/skin/skin_palette.h"

void xcbutton_::repaint_(int32_t face) {
  if (face != -1) st_.face = face;
  window_* w = win_();
  if (!w) return;
  xc_paint_scope_ p(*w);
  if (skin_.loaded != true_) {
    paint_placeholder_(p.dc(), p.width(), p.height(), "xcbutton_");
    return;
  }
  // Our surfaces are opaque whatever the desktop composes, so the face needs no alpha pass.
  paint_face_(p.dc(), p.width(), p.height());
}

int32_t button_text_colour_(bool enabled) {
  if (!enabled) return skin_.palette.color_btn_text_dis;
  const int32_t c = skin_.palette.color_btn_text_act;
  const int32_t r = c & 0xFF, g = c >> 8 & 0xFF, b = c >> 16 & 0xFF;
  const bool light = r * 2126 + g * 7152 + b * 722 >= 128 * 10000;
  return light ? c : blend_colors_(c, 0, 0.5f);
}

void xcbutton_::paint_face_(dc_& dc, int32_t w, int32_t h) {
  window_* win = win_();
  const font_ old_font = dc.select_font_(ui_fixed_font_(13));
  const bool enabled = st_.enabled == true_;
  dc.set_text_colour_(static_cast<uint32_t>(button_text_colour_(enabled)));
  dc.set_bk_mode_(bk_mode_::transparent_);
  draw_button_skin_(win, dc, st_.face);

  const int32_t caption_w = text_measurer_in_use_().width_(ui_fixed_font_(13), caption_shown_(st_.caption));
  const button_content_rec_ c = button_content_(w, h, st_.has_icon, st_.big_icon, st_.caption.empty(), caption_w);
  if (c.icon_size > 0)
    draw_table_icon_(dc, float(c.icon_x), float(c.icon_y), uint8_t(c.icon_size), icon_, 0, 0, to_flag_(enabled), -1, 0);
  if (!c.text.empty_()) {
    pixel_rect_ r = c.text;
    // Beside an icon the caption's box is only as wide as the text measures: a last glyph that
    // paints past its advance (the "w" of "New") would be cut by it, so that box does not clip.
    // The button's own edges still do.
    const uint32_t clip = c.text_centred ? 0 : text_no_clip_;
    dc.draw_text_(st_.caption, r,
                  text_single_line_ | text_vcenter_ | clip | (c.text_centred ? text_center_ : text_left_));
  }
  if (st_.focused == true_ && (st_.face == 1 || st_.face == 2) && enabled) {
    const uint32_t f2 = static_cast<uint32_t>(skin_.palette.color_foc2_border);
    const uint32_t f1 = static_cast<uint32_t>(skin_.palette.color_foc1_border);
    focus_frame_(dc, w, h, f1, f2);
  }
  raise_(BtnDraw, dc, 0, 0, w, h);
  dc.select_font_(old_font);
}

void xcbutton_::reshape_() {
  window_* w = win_();
  if (!w) return;
  const int32_t width = w->client_width_(), height = w->client_height_();
  region_ shape(pixel_rect_{0, 0, width, height});
  if (skin_.palette.round_corners == true_ && width > 1 && height > 1) {
    // The 2 x 2 corner ellipse takes one pixel off each corner.
    for (const pixel_rect_ corner :
         {pixel_rect_{0, 0, 1, 1}, pixel_rect_{width - 1, 0, width, 1}, pixel_rect_{0, height - 1, 1, height},
          pixel_rect_{width - 1, height - 1, width, height}})
      shape = shape.subtract_(region_(corner));
  }
  w->set_region_(shape);
  repaint_(-1);
}

flag16_ xcbutton_::seticon_(std::string_view path, std::string_view icon, flag16_ bigicon) {
  const std::string folder = with_separator_(trim_blanks_(path));
  st_.has_icon = false_;
  icon_ = 0;
  icon_entry_rec_ entry;
  if (load_picture_file_(folder + std::string(icon), entry.small_picture)) {
    icon_ = append_icon_entry_(std::move(entry));
    st_.has_icon = to_flag_(icon_ > 0);
  }
  st_.big_icon = bigicon;
  repaint_(-1);
  return st_.has_icon;
}
