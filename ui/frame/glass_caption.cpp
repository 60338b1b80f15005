// Glass caption painters. The band starts fully transparent; only the caption text image, the
// quick-access buttons and the black side and bottom borders cover the glass.
#include "ui/frame/glass_caption.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/gdi/dc.h"
#include "ui/frame/frame_paint.h"
#include "ui/frame/frame_skin.h"
#include "ui/frame/quick_buttons.h"

namespace {

// Paints the caption and borders of framed windows under composition. paint_glass_frame_ fills the
// side and bottom borders on the window's surface, then hands that surface to
// paint_glass_caption_, which builds a transparent band from the record's stored text image and
// the quick-access buttons and copies it over the top. The text image comes from draw_glow_text_,
// which measures the title and lets glow_image draw it. Copies replace pixels with their alpha
// instead of blending, so a later copy wins completely, even where it is transparent.
inline constexpr int32_t glow_size = 10;
// Marks the unpainted pixels of a button image. A face or icon must not use this exact red,
// because such pixels become transparent as well.
inline constexpr uint32_t key_red = 0xFFFF0000u;  // pure red, opaque

// Copies src into dst at (x, y) as it stands, alpha included (a plain source copy).
void copy_pixels(surface_& dst, int32_t x, int32_t y, const surface_& src) {
  for (int32_t sy = 0; sy < src.height_(); ++sy) {
    const int32_t dy = y + sy;
    if (dy < 0 || dy >= dst.height_()) continue;
    for (int32_t sx = 0; sx < src.width_(); ++sx) {
      const int32_t dx = x + sx;
      if (dx >= 0 && dx < dst.width_()) dst.row_(dy)[dx] = src.row_(sy)[sx];
    }
  }
}

void fill_black(surface_& dc, int32_t x, int32_t y, int32_t w, int32_t h) {
  dc_ g(dc);
  g.fill_rectangle_({x, y, x + w, y + h}, 0);
}

// Black text over a white glow that fades out over glow_size pixels, premultiplied.
surface_ glow_image(const std::string& text, const font_& f, int32_t width, int32_t height) {
  // The text is drawn on an opaque white mask first, and each pixel that is no longer white counts
  // as ink, softened edges included. The search below costs all pixels times all ink pixels, so
  // the result is better stored than remade at each paint.
  surface_ mask(width, height);
  mask.fill_colour_(0xFFFFFF);
  {
    dc_ g(mask);
    g.select_font_(f);
    g.set_bk_mode_(bk_mode_::transparent_);
    g.set_text_colour_(0);
    pixel_rect_ r{glow_size, glow_size, width, height};
    g.draw_text_(text, r, text_single_line_ | text_no_prefix_ | text_no_clip_);
  }
  std::vector<pixel_point_> ink;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      if (mask.colour_(x, y) != 0xFFFFFF) ink.push_back({x, y});
  surface_ out(width, height, surface_kind_::alpha_);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      if (mask.colour_(x, y) != 0xFFFFFF) {
        out.set_argb_(x, y, 0xFF000000u);
        continue;
      }
      // Starts at 101, one above the squared radius, so a pixel far from ink, or any pixel of an
      // empty text, gets a distance just over 10 and is skipped.
      int64_t best = int64_t(glow_size) * glow_size + 1;
      for (const pixel_point_& p : ink) {
        const int64_t dx = p.x - x, dy = p.y - y;
        best = std::min(best, dx * dx + dy * dy);
      }
      const double d = std::sqrt(static_cast<double>(best));
      if (d >= glow_size) continue;
      // The glow falls off linearly from 200: distance 1 gives 180, distance 5 gives 100. White
      // premultiplied by its alpha has every channel equal to that alpha, hence the same byte four
      // times.
      const uint32_t a = static_cast<uint32_t>(cint32_(200.0 * (1.0 - d / glow_size)));
      out.set_argb_(x, y, (a << 24) | (a << 16) | (a << 8) | a);
    }
  }
  return out;
}

}  // namespace

void paint_glass_frame_(int32_t n) {
  window_* win = frame_window_(n);
  if (!win) return;
  const frame_window_rec_& r = frame_table_[n];
  if (r.custom_caption != true_ || r.has_border != true_) return;
  const pixel_rect_ wr = win->window_rect_();
  const int32_t W = static_cast<int32_t>(wr.width_()), H = static_cast<int32_t>(wr.height_());
  const int32_t bw = frame_border_width_(r.hwnd), bh = frame_border_height_(r.hwnd), ch = frame_caption_height_(r.hwnd);
  surface_& dc = win->window_surface_();
  // The side strips start under the caption band and run to the lower edge: with H 600, bh 4 and
  // ch 26, from y 30 for 570 pixels. The bottom strip then covers the corners again.
  fill_black(dc, 0, bh + ch, bw, H - bh - ch);
  fill_black(dc, W - bw, bh + ch, bw, H - bh - ch);
  fill_black(dc, 0, H - bh, W, bh);
  paint_glass_caption_(r.hwnd, dc, n);
}

void paint_glass_caption_(window_handle_ hwnd, surface_& dc, int32_t n) {
  const window_* w = find_window_(hwnd);
  if (!w || n < 1 || n > frame_count_) return;
  const int32_t W = static_cast<int32_t>(w->window_rect_().width_());
  const int32_t bw = frame_border_width_(hwnd), bh = frame_border_height_(hwnd);
  const int32_t band = bh + frame_caption_height_(hwnd);
  surface_ image(W, band, surface_kind_::alpha_);
  if (image.empty_()) return;
  const frame_window_rec_& r = frame_table_[n];
  const caption_image_rec_& ci = r.caption_image;
  // May be negative: a band of 30 and an image 34 high give -2, and copy_pixels cuts off the rows
  // outside the band.
  const int32_t y = cint32_(band * 0.5 - ci.height * 0.5);
  if (r.large_enough == true_) {
    const int32_t x = cint32_(W * 0.5 - ci.width * 0.5);
    copy_pixels(image, x, y + (w->state_() == show_state_::maximized ? bh : 0), ci.image);
    draw_caption_quick_buttons_(n, &image, r.active, 0);
  } else {
    // The 10 must match glow_size: with bw 4 the image starts at -6, so its text starts at 4, just
    // inside the border. A small window gets no buttons.
    copy_pixels(image, bw - 10, y, ci.image);
  }
  copy_pixels(dc, 0, 0, image);
}

caption_image_rec_ draw_glow_text_(window_handle_ hwnd, int32_t n) {
  if (n < 1 || !is_set_(composition_active_)) return {};
  const window_* w = find_window_(hwnd);
  std::string text = w ? w->title_() : std::string();
  if (text.size() > 254) text.resize(254);
  // For a blank or empty title the search finds nothing and returns npos; the minimum turns that
  // into the full length, so everything is erased.
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  font_ f;
  f.face = "Tahoma";
  f.height = 14;
  // One pixel is enough, since this surface only carries the font for measuring.
  surface_ probe(1, 1);
  dc_ g(probe);
  g.select_font_(f);
  const pixel_size_ ext = g.text_extent_(text);
  caption_image_rec_ out;
  out.width = ext.cx + 2 * glow_size;
  out.height = ext.cy + 2 * glow_size;
  out.image = glow_image(text, f, out.width, out.height);
  return out;
}

void draw_caption_quick_button_(surface_& dc, int32_t x, int32_t y, int32_t w, int32_t h, int32_t icon, int32_t look) {
  if (w <= 0 || h <= 0) return;
  if (!is_set_(composition_active_)) {
    if (look >= 1 && look <= 3) paint_quick_button_face_(dc, look, x, y, w, h);
    paint_frame_icon_(dc, icon, static_cast<float>(x + w * 0.5), static_cast<float>(y + h * 0.5));
    return;
  }
  surface_ img(w, h);
  img.fill_argb_(key_red);
  if (look >= 1 && look <= 3) paint_quick_button_face_(img, look, 0, 0, w, h);
  paint_frame_icon_(img, icon, static_cast<float>(w * 0.5), static_cast<float>(h * 0.5));
  // What neither face nor icon covers keeps the key colour and lets the glass through.
  for (int32_t py = 0; py < h; ++py)
    for (uint32_t& p : std::span<uint32_t>(img.row_(py), static_cast<size_t>(w)))
      p = (p & 0x00FFFFFFu) == 0x00FF0000u ? 0u : (p | 0xFF000000u);
  // The kind changes only after the loop has made each pixel either zero or fully opaque, so
  // copy_pixels passes finished alpha values to the band.
  img.set_kind_(surface_kind_::alpha_);
  copy_pixels(dc, x, y, img);
}
