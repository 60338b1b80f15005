// What the user reads on the screen, photographed: the status bar's coordinates after a huge
// typed point stay inside their field, the square between the pan bars takes a skin chosen in
// the options, and the options window writes its background-colour button on one line. Each
// photograph is written as a PNG beside the test program. Needs an X server (xvfb-run).
#include <algorithm>
#include <cstdlib>

#include "../command_box_steps.h"
#include "../modal_steps.h"
#include "dialogs/options/xopt.h"
#include "platform/gdi/font.h"
#include "platform/services/picture_file.h"
#include "platform/services/screen.h"
#include "shell/colors.h"
#include "shell/language.h"
#include "shell/program_dir.h"
#include "shell/settings.h"
#include "shell/ui_metrics.h"
#include "support/screen_photo.h"
#include "ui/controls/button/button.h"
#include "ui/controls/combo/combo.h"
#include "ui/controls/scrollbox/scrollbox.h"
#include "ui/controls/statusbar/statusbar.h"
#include "ui/controls/tabstrip/tabstrip.h"
#include "ui/skin/blitters.h"
#include "ui/skin/skin.h"

namespace {

const char* const skin_names[] = {"blue", "silver", "black"};

// Kept beside the program, where a person looks at them.
void save_photo(const surface_& s, const std::string& name) { save_png_at_(s, program_dir_() + name); }

// A window's client area as the screen shows it, once it shows what the window painted.
bool photograph_client(window_& w, surface_& out) { return photograph_shown_(w, out); }

// Whether a pixel stands out from the colour beside the text in the same row: ink.
bool ink(uint32_t pixel, uint32_t back) {
  int32_t most = 0;
  for (int s = 0; s < 24; s += 8)
    most = std::max(most, std::abs(int32_t(pixel >> s & 0xFF) - int32_t(back >> s & 0xFF)));
  return most > 60;
}

void store_look(int32_t skin, const char* lang) {
  save_setting_("kalvinor.common", "GUI", "Skin", std::to_string(skin));
  save_setting_("kalvinor.common", "GUI", "Lang", lang);
}

class status_field_screen : public command_box_steps {
 protected:
  void SetUp() override {
    command_box_steps::SetUp();
    if (platform_name_() != "xcb") GTEST_SKIP() << "photographs need an X server (run under xvfb-run)";
  }
};

TEST_F(status_field_screen, a_huge_typed_point_keeps_the_coordinates_inside_their_field) {
  for (int32_t skin = 0; skin < 3; ++skin) {
    SCOPED_TRACE(skin_names[skin]);
    store_look(skin, "EN");
    start("0");
    mdi->form().move_(0, 0, 900, 640);
    settle();
    // An ordinary point keeps its six decimals.
    type_in_box("12.5 -3");
    EXPECT_EQ(mdi->statusbar().text_(), "X=12.500000, Y=-3.000000");
    type_in_box("1e30 1e30");
    const std::string shown = mdi->statusbar().text_();
    EXPECT_EQ(shown.rfind("X=", 0), 0u) << shown;
    window_* bar = find_window_(mdi->statusbar().hwnd());
    ASSERT_NE(bar, nullptr);
    surface_ shot;
    ASSERT_TRUE(photograph_client(*bar, shot));
    save_photo(shot, std::string("status_huge_point_") + skin_names[skin] + ".png");
    // The field ends where the first toggle's separator begins.
    int32_t field_right = bar->client_width_();
    for (const status_button_rec_& b : mdi->statusbar().state_().buttons)
      field_right = std::min(field_right, b.left - 4);
    ASSERT_GT(field_right, 100);
    // The whole text fits in the field as measured ...
    const int32_t text_w = text_measurer_in_use_().width_(ui_fixed_font_(), shown);
    EXPECT_LE(2 + text_w, field_right) << shown;
    // ... and on the screen the text ends inside it, clear of its end.
    int32_t right_ink = -1;
    for (int32_t y = 3; y < shot.height_() - 3; ++y) {
      const uint32_t back = shot.colour_(1, y);
      for (int32_t x = 2; x < field_right; ++x)
        if (ink(shot.colour_(x, y), back)) right_ink = std::max(right_ink, x);
    }
    EXPECT_GT(right_ink, 20) << "no text seen";
    EXPECT_LT(right_ink, field_right - 3) << shown;
    quit();
  }
}

class skin_change_screen : public modal_steps {
 protected:
  void SetUp() override {
    modal_steps::SetUp();
    if (platform_name_() != "xcb") GTEST_SKIP() << "photographs need an X server (run under xvfb-run)";
  }
  // The options, tab "T2", the interface options, a skin picked from its list, then saved; the
  // options closed with cancel.
  void choose_skin_in_options(int32_t skin) {
    bool outer_seen = false, inner_seen = false;
    when_modal_over(
        nullptr,
        [&](window_& outer) {
          click_tab(outer, "T2");
          when_modal_over(
              &outer,
              [&](window_& inner) {
                std::vector<xccombobox_*> lists = controls_in<xccombobox_>(inner);
                ASSERT_GE(lists.size(), 2u);
                xccombobox_& skins = *lists[1];
                click(*skins.win_(), 20, 10);
                ASSERT_TRUE(wait_until([&] { return skins.list_window_() && skins.list_window_()->visible_(); }));
                window_& list = *skins.list_window_();
                const int32_t y =
                    2 + (skin - skins.state_().top_row) * ui_metrics_.list_row_h_ + ui_metrics_.list_row_h_ / 2;
                click(list, 30, y);
                EXPECT_EQ(skins.ListIndex(), skin);
                EXPECT_TRUE(click_button(inner, lang_text_("guiopt.btn.ok")));
              },
              inner_seen);
          ASSERT_TRUE(click_button(outer, lang_text_("window.xopt.gui")));
          EXPECT_TRUE(wait_until([&] { return active_window_() == &outer; }));
          EXPECT_TRUE(click_button(outer, lang_text_("window.xopt.cancel")));
          wait_until([&] { return !outer.visible_(); });
        },
        outer_seen);
    command("options");
    EXPECT_TRUE(outer_seen);
    EXPECT_TRUE(inner_seen);
  }
  // The pixels of the square right of the horizontal pan bar and below the vertical one that do
  // not show the skin's window colour.
  int32_t corner_pixels_off_skin(const char* photo) {
    window_& form = mdi->form();
    surface_ shot;
    if (!photograph_client(form, shot)) {
      ADD_FAILURE() << "no photograph";
      return -1;
    }
    save_photo(shot, photo);
    window_* h = mdi->hscroll().win_();
    window_* v = mdi->vscroll().win_();
    if (!h || !v) {
      ADD_FAILURE() << "no pan bars";
      return -1;
    }
    const pixel_point_ o = form.client_to_screen_({0, 0});
    const pixel_rect_ hr = h->window_rect_(), vr = v->window_rect_();
    const pixel_rect_ corner{vr.left - o.x, hr.top - o.y, vr.right - o.x, hr.bottom - o.y};
    EXPECT_EQ(corner.right - corner.left, 17);
    EXPECT_EQ(corner.bottom - corner.top, 17);
    const uint32_t want = uint32_t(skin_color_(sc_window_back_)) & 0xFFFFFFu;
    int32_t wrong = 0;
    for (int32_t y = corner.top; y < corner.bottom; ++y)
      for (int32_t x = corner.left; x < corner.right; ++x) wrong += (shot.colour_(x, y) & 0xFFFFFFu) != want;
    return wrong;
  }
};

TEST_F(skin_change_screen, the_square_between_the_pan_bars_takes_the_chosen_skin) {
  store_look(1, "EN");  // silver
  start("0");
  mdi->form().move_(0, 0, 900, 640);
  settle();
  mdi->dialogs_.real_in_scripts_ = true;
  choose_skin_in_options(2);  // black
  ASSERT_EQ(int32_t(value_number_(get_setting_(setting_gui_skin_), 0)), 2);
  EXPECT_EQ(corner_pixels_off_skin("skin_changed_to_black.png"), 0);
}

// Started in a skin at the size a first start has, the square shows that skin too.
TEST_F(skin_change_screen, the_square_between_the_pan_bars_shows_the_skin_the_program_starts_in) {
  for (int32_t skin = 0; skin < 3; ++skin) {
    SCOPED_TRACE(skin_names[skin]);
    store_look(skin, "EN");
    start("0");
    settle();
    EXPECT_EQ(corner_pixels_off_skin((std::string("started_in_") + skin_names[skin] + ".png").c_str()), 0);
    quit();
  }
}

class options_screen : public modal_steps {
 protected:
  void SetUp() override {
    modal_steps::SetUp();
    if (platform_name_() != "xcb") GTEST_SKIP() << "photographs need an X server (run under xvfb-run)";
  }
};

TEST_F(options_screen, the_background_colour_button_is_written_on_one_line_in_every_skin_and_language) {
  for (const char* lang : {"EN", "PL"})
    for (int32_t skin = 0; skin < 3; ++skin) {
      const std::string name = std::string(skin_names[skin]) + "_" + lang;
      SCOPED_TRACE(name);
      store_look(skin, lang);
      start("0");
      mdi->dialogs_.real_in_scripts_ = true;
      bool seen = false;
      when_modal_over(
          nullptr,
          [&](window_& dialog) {
            surface_ whole;
            if (photograph_client(dialog, whole)) save_photo(whole, "options_" + name + ".png");
            xcbutton_* b = nullptr;
            for (xcbutton_* c : controls_in<xcbutton_>(dialog))
              if (c->BtnDraw) b = c;
            ASSERT_NE(b, nullptr);
            // Its own caption is empty: the line it draws is all it shows.
            EXPECT_EQ(b->Caption(), "");
            window_& w = *b->win_();
            surface_ shot;
            ASSERT_TRUE(photograph_client(w, shot));
            const int32_t W = w.client_width_(), H = w.client_height_(), s = H - 10, left = s + 13;
            // The text measured in the interface font fits the button after the swatch.
            const std::string text = lang_text_("window.xopt.bgsetcol");
            EXPECT_LE(left + text_measurer_in_use_().width_(ui_font_(0), text), W - 2) << text;
            // On the screen: the ink after the swatch lies in one line's height.
            int32_t top = H, bottom = -1, right = -1;
            for (int32_t y = 2; y < H - 2; ++y) {
              const uint32_t back = shot.colour_(W - 3, y);
              for (int32_t x = left; x < W - 3; ++x)
                if (ink(shot.colour_(x, y), back)) {
                  top = std::min(top, y), bottom = std::max(bottom, y), right = std::max(right, x);
                }
            }
            const int32_t line = text_measurer_in_use_().metrics_(ui_font_(0)).height;
            ASSERT_GE(bottom, top) << "no text seen";
            EXPECT_LE(bottom - top + 1, line) << "the text takes more than one line";
            EXPECT_LT(right, W - 4) << "the text reaches the button's edge";
            click_button(dialog, lang_text_("window.xopt.cancel"));
            seen = true;
          },
          seen);
      command("options");
      EXPECT_TRUE(seen);
      quit();
    }
}

// The chosen template, on the program tab, reads as the other fields do in every skin: its text
// stands out from the box it lies on.
TEST_F(options_screen, the_chosen_template_is_readable_in_every_skin) {
  for (int32_t skin = 0; skin < 3; ++skin) {
    SCOPED_TRACE(skin_names[skin]);
    store_look(skin, "EN");
    start("0");
    mdi->dialogs_.real_in_scripts_ = true;
    bool seen = false;
    when_modal_over(
        nullptr,
        [&](window_& dialog) {
          click_tab(dialog, "T2");
          std::vector<xccombobox_*> combos = controls_in<xccombobox_>(dialog);
          ASSERT_EQ(combos.size(), 1u);
          window_& w = *combos[0]->win_();
          ASSERT_TRUE(w.visible_());
          surface_ shot;
          ASSERT_TRUE(photograph_client(w, shot));
          save_photo(shot, std::string("options_template_") + skin_names[skin] + ".png");
          // The box's own colour beside the text; the text's bounding box is what differs from it.
          const int32_t W = w.client_width_(), H = w.client_height_();
          const uint32_t back = shot.colour_(W - 40, H / 2);
          const auto differs = [&](uint32_t p) {
            int32_t most = 0;
            for (int sh = 0; sh < 24; sh += 8)
              most = std::max(most, std::abs(int32_t(p >> sh & 0xFF) - int32_t(back >> sh & 0xFF)));
            return most;
          };
          int32_t l = W, t = H, r = -1, b = -1, contrast = 0;
          for (int32_t y = 3; y < H - 3; ++y)
            for (int32_t x = 4; x < W / 2; ++x)
              if (differs(shot.colour_(x, y)) > 40)
                l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
          ASSERT_GE(r, l) << "no text seen";
          // Between its letters the box shows: most of the text's box is the box's colour, and
          // the letters stand out from it.
          int32_t same = 0;
          for (int32_t y = t; y <= b; ++y)
            for (int32_t x = l; x <= r; ++x) {
              const int32_t d = differs(shot.colour_(x, y));
              same += d <= 40;
              contrast = std::max(contrast, d);
            }
          EXPECT_GT(same * 2, (r - l + 1) * (b - t + 1)) << "a band of another colour lies behind the text";
          EXPECT_GE(contrast, 128) << "the text barely differs from its box";
          click_button(dialog, lang_text_("window.xopt.cancel"));
          seen = true;
        },
        seen);
    command("options");
    EXPECT_TRUE(seen);
    quit();
  }
}

}  // namespace
