// The owner-drawn buttons and rows of the classic interface, painted over the recording host on
// image-backed contexts and compared pixel for pixel with the icons, swatches and texts where
// they belong.
#include "classic_host_fixture.h"
#include "mainwindow/classic_events/dock_draw.h"
#include "shell/icons.h"
#include "shell/language.h"
#include "shell/program_dir.h"
#include "ui/skin/blitters.h"
#include "ui/skin/icon_painter.h"
#include "ui/skin/paint_util.h"
#include "ui/skin/skin.h"
#include "ui/skin/skin_palette.h"

namespace {

// Paints each button or row twice, on two canvases of equal size: once through the handler under
// test, once by hand with the icon, swatch and text placed where they are expected. The two must
// then agree in every pixel, so a shift by one pixel fails. What the handler paints comes from
// host->state and the engine, which a test sets first; the text colour on both sides comes from
// the shared skin palette. Checks on icon numbers and on single pixels guard against two canvases
// that agree because both lack the same thing.
constexpr uint32_t back = 0xF0F0F0;

// An image filled with the background colour and a context that paints on it. The surface is
// declared first because members are built in that order and the context needs it.
struct canvas {
  surface_ s;
  dc_ dc;
  canvas(int32_t w, int32_t h) : s(w, h), dc(s) { s.fill_colour_(back); }
  void icon(int32_t x, int32_t y, int32_t id, bool centred) {
    draw_table_icon_(dc, float(x), float(y), 16, id, to_flag_(centred), to_flag_(centred), true_, -1, false_);
  }
  // A line centred across the item in the skin's button text colour, turned in a side dock.
  void text(int32_t x, int32_t y, int32_t w, int32_t h, const std::string& t, bool vertical = false) {
    paint::ui_font_scope font(dc, vertical);
    dc.set_bk_mode_(bk_mode_::transparent_);
    dc.set_text_colour_(uint32_t(skin_.palette.color_btn_text_act));
    // Height of a text line, used to centre it. Turned text hangs to the left of its x, so half
    // the height is added there: in an item 24 wide with a 14-pixel line, x is 12 + 7 = 19. Level
    // text subtracts the half from the middle in y instead.
    const int32_t L = dc.text_extent_("X").cy;
    if (vertical)
      dc.text_out_(paint::rnd(x + w / 2.0 + L / 2.0), y, t);
    else
      dc.text_out_(x, paint::rnd(y + h / 2.0 - L / 2.0), t);
  }
};

// The first pixel where two renderings differ, or "" when they are the same.
std::string first_difference(const surface_& a, const surface_& b) {
  // Goes row by row over the size of a, so b must be at least as large. The result is "x,y", which
  // the failed comparison then prints.
  for (int32_t y = 0; y < a.height_(); ++y)
    for (int32_t x = 0; x < a.width_(); ++x)
      if (a.colour_(x, y) != b.colour_(x, y)) return std::to_string(x) + "," + std::to_string(y);
  return {};
}

}  // namespace

// Adds to the recording host the icons its state lacks without a main window, and short forms of
// the two paint handlers. Both pass 25 as the size of the icon part, from which the expected
// positions in the tests follow.
class classic_owner_draw : public classic_host_fixture {
 protected:
  void SetUp() override {
    classic_host_fixture::SetUp();
    // The shared icons the main window loads at start.
    shared_icons_rec_& ic = host->state.icons_;
    const std::string folder = icon_folder_();
    auto icon = [&](const char* file) { return add_icon_(folder, file, file, 16, 16); };
    ic.page_icon_ = icon("zaz.std.04.0.ico");
    ic.layer_visible_icon_ = icon("zaz.lrs.01.0.ico");
    ic.layer_hidden_icon_ = icon("zaz.lrs.02.0.ico");
    ic.layer_editable_icon_ = icon("zaz.lrs.03.0.ico");
    ic.layer_locked_icon_ = icon("zaz.lrs.04.0.ico");
    ic.icon_none_ = icon("zaz.attr.05.0.ico");
    ic.icon_bylayer_ = icon("zaz.attr.01.0.ico");
    ic.icon_byblock_ = icon("zaz.attr.02.0.ico");
    ic.icon_auto_ = icon("zaz.attr.03.0.ico");
  }
  void button(canvas& c, const char* key, int32_t x, int32_t y, int32_t w, int32_t h, bool vertical = false) {
    dock_user_draw_(*host, key, &c.dc, x, y, w, h, 25, to_flag_(vertical));
  }
  void item(canvas& c, const char* key, const char* row, int32_t value, int32_t x, int32_t y, int32_t w, int32_t h) {
    dock_item_draw_(*host, key, row, value, &c.dc, x, y, w, h, 25);
  }
  // The icon expected for a flag, taken from the same state the handler reads.
  int32_t layer_visible(flag16_ on) {
    return on ? host->state.icons_.layer_visible_icon_ : host->state.icons_.layer_hidden_icon_;
  }
  int32_t layer_enabled(flag16_ on) {
    return on ? host->state.icons_.layer_editable_icon_ : host->state.icons_.layer_locked_icon_;
  }
};

TEST_F(classic_owner_draw, no_fill_shows_its_icon_and_name) {
  host->state.attr_fcolor_ = -2;
  // If the icon had failed to load, both sides could paint nothing and still agree.
  ASSERT_GT(host->state.icons_.icon_none_, 0);
  // The canvas is 40 pixels wider than the button, so stray paint to the right of it is compared
  // as well.
  canvas got(160, 24), want(160, 24);
  button(got, "COLOR2", 0, 0, 120, 24);
  // Centre (0 + 25/2 + 1, 0 + 24/2 + 1) = (13.5, 13) -> (14, 13); the text from x 25 + 2.
  want.icon(14, 13, host->state.icons_.icon_none_, true);
  want.text(27, 0, 120, 24, lang_text_("color.none"));
  EXPECT_EQ(first_difference(got.s, want.s), "");
}

TEST_F(classic_owner_draw, any_other_colour_shows_a_bordered_swatch_and_its_hex_digits) {
  host->state.attr_dcolor_ = 0x0080FF;  // red 255, green 128, blue 0
  canvas got(160, 24), want(160, 24);
  button(got, "COLOR1", 0, 0, 120, 24);
  // The swatch starts 7 pixels left of and above the centre (14, 13), at (7, 6), and covers x 7 to
  // 19 and y 6 to 18.
  fill_rect_(want.dc, 7, 6, 13, 13, 0x0080FF, 0x808080);
  // The number holds blue, green, red from the high byte down, while the text gives red first:
  // 0x0080FF becomes FF8000.
  want.text(27, 0, 120, 24, "FF8000");
  EXPECT_EQ(first_difference(got.s, want.s), "");
  // Fixed pixels, independent of the painting helper both sides share: two opposite corners of the
  // border, the inside, and the first column past the swatch.
  EXPECT_EQ(got.s.colour_(7, 6), 0x808080u);
  EXPECT_EQ(got.s.colour_(14, 13), 0x0080FFu);
  EXPECT_EQ(got.s.colour_(19, 18), 0x808080u);
  EXPECT_EQ(got.s.colour_(20, 13), back);
}

TEST_F(classic_owner_draw, a_vertical_dock_turns_the_text_below_the_icon_part) {
  host->state.attr_dcolor_ = -4;
  canvas got(24, 160);
  button(got, "COLOR1", 0, 0, 24, 120, true);
  // The box around all paint below the icon part. The starting values lie outside the canvas, so
  // bottom stays -1 if no text was painted.
  int32_t top = 999, bottom = -1, left = 999, right = -1;
  for (int32_t y = 0; y < 160; ++y)
    for (int32_t x = 0; x < 24; ++x)
      if (y >= 25 && got.s.colour_(x, y) != back) {
        top = std::min(top, y), bottom = std::max(bottom, y);
        left = std::min(left, x), right = std::max(right, x);
      }
  ASSERT_GE(bottom, 0);
  // The text starts 2 pixels after the icon part of 25, now counted downwards.
  EXPECT_GE(top, 27);
  EXPECT_GT(bottom - top, 2 * (right - left));  // a turned line: long down, narrow across
  canvas want(24, 160);
  want.icon(13, 14, host->state.icons_.icon_bylayer_, true);  // (0 + 24/2 + 1, 0 + 25/2 + 1) = (13, 13.5 -> 14)
  want.text(0, 27, 24, 120, lang_text_("color.bylayer"), true);
  EXPECT_EQ(first_difference(got.s, want.s), "");
}

TEST_F(classic_owner_draw, a_hidden_locked_layer_row_shows_both_states_and_its_colours) {
  // Hidden and locked, with -1 as draw colour and -2 as fill, which the row shows as the automatic
  // and the no-fill icon.
  const int32_t layer = eng().layer_add_("Walls", false_, false_, -1, -2, 0, 1);
  ASSERT_EQ(layer, 2);
  for (int32_t icon : {layer_visible(false_), layer_enabled(false_), host->state.icons_.icon_auto_}) ASSERT_GT(icon, 0);
  canvas got(300, 22), want(300, 22);
  item(got, "LAYER", "LAYER.2", 2, 0, 0, 296, 22);
  // State icons of 16 pixels stand side by side from x 4 and x 20, at y (22 - 16) / 2 = 3.
  want.icon(4, 3, layer_visible(false_), false);
  want.icon(20, 3, layer_enabled(false_), false);
  want.icon(49, 5, host->state.icons_.icon_auto_, false);
  want.icon(69, 5, host->state.icons_.icon_none_, false);
  want.text(104, 0, 296, 22, "2 - Walls");
  EXPECT_EQ(first_difference(got.s, want.s), "");
  // With one icon for both states the comparison above could not tell a hidden layer from a
  // visible one.
  EXPECT_NE(layer_visible(false_), layer_visible(true_));
}

TEST_F(classic_owner_draw, colour_rows_get_their_swatch_and_the_other_rows_nothing) {
  canvas got(160, 40), want(160, 40);
  // Centre (2 + 25/2, 10 + 22/2) = (14.5 -> 14, 21), no extra pixel for rows.
  item(got, "COLOR1", "COLOR1.RED", 0, 2, 10, 150, 22);
  // 7 pixels left of and above the centre (14, 21) gives (7, 14).
  fill_rect_(want.dc, 7, 14, 13, 13, 0x0000FF, 0x808080);
  EXPECT_EQ(first_difference(got.s, want.s), "");
  // These rows are painted over the same canvas while the expected one stays as it is, so a mark
  // from one of them would show. The sixth character of the key tells which button owns the row.
  for (const char* row : {"COLOR1.BYLAYER", "COLOR1.AUTO", "COLOR1.RGB", "COLOR2.EMPTY"})
    item(got, row[5] == '1' ? "COLOR1" : "COLOR2", row, 0, 2, 10, 150, 22);
  item(got, "LSTYLE", "LSTYLE.2", 0, 2, 10, 150, 22);
  EXPECT_EQ(first_difference(got.s, want.s), "");
}

TEST_F(classic_owner_draw, a_style_outside_the_table_leaves_the_button_empty) {
  canvas got(160, 24), blank(160, 24);
  // 7 has no entry in the style table, so neither icon nor text may appear. The canvas is still
  // blank afterwards and is used again for style 2.
  host->state.attr_style_ = 7;
  button(got, "LSTYLE", 0, 0, 150, 24);
  EXPECT_EQ(first_difference(got.s, blank.s), "");
  host->state.attr_style_ = 2;
  button(got, "LSTYLE", 0, 0, 150, 24);
  canvas want(160, 24);
  want.icon(14, 13, host->fields.style_icons_.at_(2), true);
  want.text(27, 0, 150, 24, lang_text_("style.dot"));
  EXPECT_EQ(first_difference(got.s, want.s), "");
}

TEST_F(classic_owner_draw, an_untitled_page_shows_its_number_and_the_no_name_text) {
  eng().page_title_(1, "");
  canvas got(220, 24), want(220, 24);
  button(got, "PAGE", 0, 0, 200, 24);
  want.icon(4, 3, host->state.icons_.page_icon_, false);
  // The number stays in front of the replacement text, and the text starts 4 pixels after the
  // icon: 4 + 16 + 4 = 24.
  want.text(24, 0, 200, 24, "1 - " + lang_text_("common.page.noname"));
  EXPECT_EQ(first_difference(got.s, want.s), "");
}
