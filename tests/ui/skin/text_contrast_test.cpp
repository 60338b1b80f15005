// Every text the painters write stays readable in each of the program's skins: each colour pair
// a painter uses (its text colour on the background it writes on, a skin colour or the middle of
// the skin's own sprite) keeps a contrast of at least 3:1 by relative luminance.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/window/event_loop.h"
#include "shell/colors.h"
#include "support/test_skin.h"
#include "ui/controls/button/button.h"
#include "ui/skin/paint_controls.h"
#include "ui/skin/paint_ribbon.h"
#include "ui/skin/paint_text.h"
#include "ui/skin/skin.h"
#include "ui/skin/skin_file.h"

namespace {

// 0x00BBGGRR to relative luminance.
double luminance_of(int32_t colour) {
  auto channel = [](int32_t v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour & 0xFF) + 0.7152 * channel(colour >> 8 & 0xFF) + 0.0722 * channel(colour >> 16 & 0xFF);
}

double contrast_of(int32_t a, int32_t b) {
  const double la = luminance_of(a), lb = luminance_of(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour in the middle of a sprite part, as a blitter copies it.
int32_t middle_of(const sprite_rect_rec_& r) {
  return int32_t(skin_.picture.colour_(r.x + r.width / 2, r.y + r.height / 2) & 0xFFFFFFu);
}

struct text_pair_ {
  const char* where;
  std::function<int32_t()> text, back;
};

const skin_palette_rec_& pal() { return skin_.palette; }

// The painters asked: each leaves the text colour it wrote in in the device context.
int32_t menu_row_text(bool enabled) {
  surface_ s(200, 40);
  dc_ dc(s);
  draw_menu_item_(dc, 0, 0, 200, 20, "Row", 0, 0, false_, false_, to_flag_(enabled), "", false_, false_, false_,
                  false_);
  return int32_t(dc.text_colour_());
}
int32_t edit_box_text(bool enabled) {
  surface_ s(200, 40);
  dc_ dc(s);
  draw_edit_box_(nullptr, dc, 0, 0, 200, 22, "Box", to_flag_(enabled), 0, -1, 0, 1, false_, 0, false_);
  return int32_t(dc.text_colour_());
}
// The options window's colour button writes its line in the push button's colour.
int32_t colour_button_text() {
  surface_ s(200, 40);
  dc_ dc(s);
  draw_text_line_(dc, 0, 0, 200, 26, "Line", false_, button_text_colour_(true), 0, 0, false_);
  return int32_t(dc.text_colour_());
}
// The inside of the ribbon's application menu, between its rows.
int32_t app_menu_back() {
  surface_ s(300, 300);
  dc_ dc(s);
  app_menu_insets_rec_ in;
  draw_main_menu_frame_(0, &dc, 0, 0, 300, 300, in, "A", "B", 0, 0);
  return int32_t(s.colour_(150, 120) & 0xFFFFFFu);
}

// clang-format off
const text_pair_ text_pairs[] = {
    // Menu and list rows (ribbon drop-downs, the application menu, combo and icon lists, popup
    // and docking-toolbar menus, the page, layer and selection lists) on the menu colour and
    // under the hover box.
    {"menu row", [] { return menu_row_text(true); }, [] { return pal().color_popup_menu; }},
    {"disabled menu row", [] { return menu_row_text(false); }, [] { return pal().color_popup_menu; }},
    {"docking-toolbar menu row", [] { return menu_row_text(true); }, [] { return pal().color_main_menu; }},
    {"application menu row", [] { return menu_row_text(true); }, [] { return app_menu_back(); }},
    {"disabled application menu row", [] { return menu_row_text(false); }, [] { return app_menu_back(); }},
    {"hovered menu row", [] { return menu_row_text(true); }, [] { return middle_of(skin_.sprites.menu_row[1].part[5]); }},
    {"application menu button", [] { return menu_row_text(true); },
     [] { return middle_of(skin_.sprites.app_menu_button[1].part[5]); }},
    {"hovered application menu button", [] { return menu_row_text(true); },
     [] { return middle_of(skin_.sprites.app_menu_button[2].part[5]); }},
    // Edit and drop-down boxes on their frame, enabled and not.
    {"edit box", [] { return edit_box_text(true); }, [] { return middle_of(skin_.sprites.edit_box[1].part[5]); }},
    {"focused edit box", [] { return edit_box_text(true); }, [] { return middle_of(skin_.sprites.edit_box[3].part[5]); }},
    {"open edit box", [] { return edit_box_text(true); }, [] { return middle_of(skin_.sprites.edit_box[4].part[5]); }},
    {"disabled edit box", [] { return edit_box_text(false); }, [] { return middle_of(skin_.sprites.edit_box[1].part[5]); }},
    {"options colour button", [] { return colour_button_text(); },
     [] { return middle_of(skin_.sprites.button_face[1].part[5]); }},
    // Push buttons, also as the options window's colour button.
    {"push button", [] { return button_text_colour_(true); }, [] { return middle_of(skin_.sprites.button_face[1].part[5]); }},
    {"hovered push button", [] { return button_text_colour_(true); },
     [] { return middle_of(skin_.sprites.button_face[2].part[5]); }},
    {"pressed push button", [] { return button_text_colour_(true); },
     [] { return middle_of(skin_.sprites.button_face[3].part[5]); }},
    {"disabled push button", [] { return button_text_colour_(false); },
     [] { return middle_of(skin_.sprites.button_face[1].part[5]); }},
    // The ribbon: application button, tabs, group captions.
    {"application button", [] { return pal().color_start_menu; }, [] { return middle_of(skin_.sprites.app_button[1].part[5]); }},
    {"hovered application button", [] { return pal().color_start_menu; },
     [] { return middle_of(skin_.sprites.app_button[2].part[5]); }},
    {"ribbon tab", [] { return pal().color_tab_text_std; }, [] { return middle_of(skin_.sprites.ribbon_body[1].part[1]); }},
    {"active ribbon tab", [] { return pal().color_tab_text_act; },
     [] { return middle_of(skin_.sprites.ribbon_tab[2].part[5]); }},
    {"ribbon group caption", [] { return pal().color_toolbar_text; },
     [] { return middle_of(skin_.sprites.ribbon_body[1].part[7]); }},
    {"ribbon item", [] { return pal().color_btn_text_act; }, [] { return middle_of(skin_.sprites.ribbon_body[1].part[7]); }},
    // Status bar message and toggles.
    {"status bar", [] { return pal().color_stbar_text_std; }, [] { return middle_of(skin_.sprites.status_bar[2]); }},
    {"pressed status toggle", [] { return pal().color_stbar_txppress; }, [] { return pal().color_stbar_bgpress; }},
    {"hovered status toggle", [] { return pal().color_stbar_txpover; }, [] { return pal().color_stbar_bgover; }},
    // Dialogs: form text on the form, check boxes and option buttons alike.
    {"dialog text", [] { return skin_color_(sc_form_text_); }, [] { return skin_color_(sc_form_back_); }},
    // Docking toolbars: their text boxes and buttons, the floating frame's title.
    {"toolbar text box", [] { return pal().color_btn_text_act; }, [] { return pal().color_main_menu; }},
    {"toolbar button", [] { return pal().color_tbtxtctrl; }, [] { return pal().color_dockbg_act; }},
    {"floating toolbar title", [] { return pal().color_tbtxtitle; }, [] { return pal().color_tbbgtitle; }},
    // Caption texts.
    {"caption", [] { return pal().color_caption_text_enabled; },
     [] { return middle_of(skin_.sprites.caption_bar[1].part[7]); }},
    {"inactive caption", [] { return pal().color_caption_text_disabled; },
     [] { return middle_of(skin_.sprites.caption_bar[2].part[7]); }},
    // Property editor and side panel.
    {"property row", [] { return pal().color_prop_txt; }, [] { return pal().color_prop_r0; }},
    {"second property row", [] { return pal().color_prop_txt; }, [] { return pal().color_prop_r1; }},
    {"property group", [] { return pal().color_prop_gtxt; }, [] { return pal().color_prop_gbg; }},
    {"side panel item", [] { return pal().color_btn_text_std; }, [] { return pal().color_bgpanel; }},
    {"side panel title", [] { return blend_colors_(pal().color_menu_text_std, skin_color_(sc_window_back_), 0.5f); },
     [] { return pal().color_bgpanel; }},
    {"layer list", [] { return skin_color_(0); }, [] { return pal().color_popup_menu; }},
};
// clang-format on

class text_contrast : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() { ensure_application_(); }
};

TEST_P(text_contrast, every_text_reads_on_its_own_background) {
  load_skin_file_(real_skin_path_(GetParam()));
  ASSERT_EQ(skin_.loaded, true_) << GetParam();
  for (const text_pair_& p : text_pairs) {
    const int32_t text = p.text() & 0xFFFFFF, back = p.back() & 0xFFFFFF;
    EXPECT_GE(contrast_of(text, back), 3.0)
        << GetParam() << ": " << p.where << std::hex << ", text " << text << " on " << back;
  }
}

INSTANTIATE_TEST_SUITE_P(skins, text_contrast, ::testing::Values("silver.skin", "black.skin", "blue.skin"));

// The measure itself: black on white is 21:1, a colour on itself 1:1.
TEST(text_contrast_measure, black_on_white_and_a_colour_on_itself) {
  EXPECT_NEAR(contrast_of(0x000000, 0xFFFFFF), 21.0, 1e-9);
  EXPECT_NEAR(contrast_of(0x336699, 0x336699), 1.0, 1e-9);
}

}  // namespace
