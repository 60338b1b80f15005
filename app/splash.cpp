// The splash shown while the program starts.
#include "app/splash.h"

#include <cmath>

#include "platform/core/file_io.h"
#include "platform/core/types.h"
#include "platform/gdi/dc.h"
#include "platform/services/picture_cache.h"
#include "platform/services/picture_file.h"
#include "platform/services/screen.h"
#include "platform/window/event_loop.h"
#include "shell/colors.h"
#include "shell/program_pictures.h"
#include "shell/settings.h"
#include "ui/skin/skin.h"
#include "ui/skin/skin_palette.h"

namespace {
// 41 x 11 grey levels, two hexadecimal digits a pixel, row by row.
const char* const badge_rows[badge_height_] = {
    "FFFFFFFFFFFFFFFFFFFFFF7C7CFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
    "FFFFFFFFFFFFFFFF00000000007DFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
    "FFFFFFFFFFFFFF00FFFFFF7C7CFFFFFFFFFFFFFFFFFFCF59F1FFFC8FB1FC5F040404B1CF17040447F1",
    "FFFFFFFFFFFF00FEFFFFFFFFFFFFFFFFFFFFFFFFFFFFCF59F1FFFC8FB1B15FFCFFFFFCCF59F1FC5FB1",
    "7C007CFFFF00FFFFFFFFFFFFFFFFFFFF7C7CFFFFFFFFCF59F1FFFC8FB1B147F1FCFFFFCF59F1FC71CF",
    "0000000000000000000000000000000000007CFFFFFFCF59F1FFFC8FB1FF8F040447F1CF17040447F1",
    "7C007DFFFFFFFF00FFFFFFFFFFFFFFFF7C7CFFFFFFFFCF59F1FFFC5FB1FFFFFFFC8F5FCF59F1FCB15F",
    "FFFFFFFFFFFFFFFF00FFFFFFFFFFFFFFFFFFFFFFFFFFE437CFFFE437CFFFFFFFFF8F8FCF59F1FC8F5F",
    "FFFFFFFFFFFFFFFFFF00FFFF7C7CFFFFFFFFFFFFFFFFFCB1040404B1FC8F04040447F1CF17040424E4",
    "FFFFFFFFFFFFFFFFFFFF000000007CFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
    "FFFFFFFFFFFFFFFFFFFFFFFF7C7CFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
};

// Takes the digits 0-9 and capital A-F only, which is all that badge_rows holds; 'C' gives 12.
int hex(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }

// Owns the one splash window; null before splash_load_ and again after splash_unload_.
std::unique_ptr<start_> splash;

// The splash picture is part of the program's own file: its decoded pixels are kept in the
// picture cache under that file, so that a start after the first copies them instead of
// decoding the picture again.
bool splash_picture(picture_image_rec_& pic) {
  picture_cache_key_ key;
  // Without a key the picture is still decoded, but the cache is neither read nor written.
  const bool keyed = picture_cache_key_of_(program_file_(), "splash", key);
  // The callback sizes pic for the cached picture and hands back its pixel buffer to be filled.
  // Index 0 is the only picture expected, so any other gets null.
  if (keyed && read_picture_cache_(key, [&](size_t i, int32_t w, int32_t h) -> uint32_t* {
        if (i != 0) return nullptr;
        pic.width = w;
        pic.height = h;
        pic.argb.resize(size_t(w) * size_t(h));
        return pic.argb.data();
      }))
    return true;
  // A cache read that gave up may already have set the size and buffer, so decoding starts from an
  // empty picture.
  pic = {};
  if (!decode_picture_bytes_(splash_picture_png_(), pic, 4096)) return false;
  if (keyed) write_picture_cache_(key, {{pic.width, pic.height, pic.argb.data()}});
  return true;
}
}  // namespace

std::string program_version_text_() { return "v.6.0.0"; }

pixel_point_ splash_position_(int32_t screen_width, int32_t screen_height) {
  // Half to even matters on odd sizes: a width of 1367 gives 683.5 - 250 = 433.5, hence 434, while
  // 1365 gives 432.5, hence 432. A screen smaller than the window gives a negative corner.
  return {int32_t(round_even_(screen_width * 0.5 - splash_width_ / 2)),
          int32_t(round_even_(screen_height * 0.5 - splash_height_ / 2))};
}

uint8_t badge_level_(int32_t column, int32_t row) {
  if (column < 1 || column > badge_width_ || row < 1 || row > badge_height_) return 255;
  // Columns and rows count from 1 and a pixel takes two characters: column 3 of row 5 reads "7C"
  // at offset 4, which is 7 * 16 + 12 = 124.
  const char* p = badge_rows[row - 1] + (column - 1) * 2;
  return uint8_t(hex(p[0]) * 16 + hex(p[1]));
}

void draw_version_box_(dc_& target, const std::string& version, int32_t x, int32_t y, bool portable) {
  // The box is composed on a surface of its own and copied to the target in one blit at the end,
  // so everything here uses box coordinates.
  surface_ box(100, 50);
  dc_ dc(box);
  dc.fill_rectangle_({0, 0, 100, 50}, 0x0099562A);  // RGB(42, 86, 153)
  font_ f;
  f.face = "Tahoma";
  f.height = 13;
  dc.select_font_(f);
  dc.set_bk_mode_(bk_mode_::transparent_);
  dc.set_text_colour_(0xFFFFFF);
  pixel_rect_ r{0, 0, 100, 50};
  dc.draw_text_(version, r, 0);
  if (portable)
    for (int32_t row = 1; row <= badge_height_; ++row)
      for (int32_t col = 1; col <= badge_width_; ++col) {
        // The level is repeated in all three colour bytes, 0x7C becoming 0x7C7C7C, so the byte
        // order makes no difference to a grey.
        const uint32_t l = badge_level_(col, row);
        dc.set_pixel_(col, row + 20, l | l << 8 | l << 16);
      }
  target.blit_(x, y, 100, 50, &box, 0, 0, blit_op_::copy_);
}

start_::start_() {
  window_options_ o;
  o.kind = window_kind_::popup;
  o.title = "Arvex";
  o.width = splash_width_;
  o.height = splash_height_;
  o.takes_focus = false;
  o.in_taskbar = false;
  o.background = 0;
  win_ = create_window_(o);
  // Both calls work on win_, so they come after the window is created.
  set_start_();
  paint_();
}

start_::~start_() = default;

void start_::set_start_() {
  do_events_();
  const pixel_point_ p = splash_position_(screen_width_px_(), screen_height_px_());
  win_->move_(p.x, p.y, splash_width_, splash_height_);
}

// The plain look: the picture as it is, the version box at (14, 7) and the badge again over it in
// the two skin colours.
void start_::paint_() {
  surface_& s = win_->client_surface_();
  dc_ dc(s);
  picture_image_rec_ pic;
  // If the picture cannot be had, the version box is still drawn on the bare surface.
  if (splash_picture(pic))
    for (int32_t y = 0; y < pic.height && y < s.height_(); ++y) {
      uint32_t* row = s.row_(y);
      // Both loops stop at the smaller of picture and surface, and the alpha byte is forced to
      // opaque.
      for (int32_t x = 0; x < pic.width && x < s.width_(); ++x) row[x] = 0xFF000000u | pic.pixel_(x, y);
    }
  const bool portable = portable_mode_ == true_;
  draw_version_box_(dc, program_version_text_(), 14, 7, portable);
  // Offsets 14 and 27 are the box's corner (14, 7) plus the 20 rows the badge is lowered inside
  // it, so these pixels land exactly on the grey ones. The level divided by 255 becomes a blend
  // share from 0 to 1.
  if (portable)
    for (int32_t row = 1; row <= badge_height_; ++row)
      for (int32_t col = 1; col <= badge_width_; ++col)
        dc.set_pixel_(col + 14, row + 27,
                      uint32_t(blend_colors_(skin_.palette.color_ssico1, skin_.palette.color_ssico0,
                                             badge_level_(col, row) / 255.0f)));
  win_->invalidate_();
}

void splash_load_() { splash = std::make_unique<start_>(); }

void splash_show_() {
  // Nothing happens unless splash_load_ has run and the splash is still loaded.
  if (!splash) return;
  splash->win().show_no_activate_();
  splash->win().update_();
}

void splash_unload_() {
  // The window is destroyed while its owner still exists, then the owner is released. A repeated
  // call finds null and does nothing, which the start relies on: a dialog may have unloaded the
  // splash before the start does so itself.
  if (splash) splash->win().destroy_();
  splash.reset();
}

// The pointer stays owned here and is null when no splash is loaded; it must not be kept past
// splash_unload_.
start_* splash_in_use_() { return splash.get(); }
