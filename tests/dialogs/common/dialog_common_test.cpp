// What the dialogs share: the opening position from the settings and the locale's numbers.
#include "dialogs/common/dialog_common.h"
#include "dialogs/common/dialog_form.h"
#include "dialogs/common/dialog_window.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/services/screen.h"
#include "platform/services/settings_backend.h"
#include "platform/window/event_loop.h"
#include "shell/settings.h"

namespace {

// Gives each test a settings folder of its own under the temporary folder, so stored positions
// neither come from the user's settings nor pass from one test to the next.
class dialog_position_test : public ::testing::Test {
 protected:
  void SetUp() override {
    ensure_application_();
    std::string tmpl = (std::filesystem::temp_directory_path() / "arvex-dlgpos-XXXXXX").string();
    // mkdtemp replaces the six X in place, so tmpl holds the real folder name only after this
    // call.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    set_user_settings_folder_(dir + "/user");
    // The store is closed on both sides of a test, so that no file opened under one folder stays
    // in use after the folder changes.
    close_settings_file_();
    portable_mode_ = false_;
  }
  void TearDown() override {
    close_settings_file_();
    set_user_settings_folder_("");
    // With an error code a failed removal is ignored instead of throwing out of the tear-down.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // A hidden dialog window of 200 x 100 client pixels, without an owner.
  std::unique_ptr<window_> window() {
    dialog_window_rec_ r;
    r.client_w = 200;
    r.client_h = 100;
    return make_dialog_window_(r);
  }
  std::string dir;
};

TEST_F(dialog_position_test, a_stored_value_that_is_no_number_gives_the_default) {
  // The stored values are twips and the expected ones pixels; the numbers below hold only at 15
  // twips to the pixel, where 3000 is 200.
  ASSERT_EQ(twips_per_pixel_x_(), 15);
  ASSERT_EQ(twips_per_pixel_y_(), 15);
  const auto w = window();
  const dialog_position_rec_ layers{.section = "windows\\exlayers"};
  const pixel_point_ def = read_dialog_position_(*w, layers);
  EXPECT_EQ(def.x, 150);
  EXPECT_EQ(def.y, 165);
  struct {
    const char* left;
    const char* top;
    int32_t x, y;
  } cases[] = {{"3000", "1500", 200, 100},
               {"abc", "1500", 150, 100},
               {"3000", "", 200, 165},
               {"12px", "  450 ", 150, 30},
               {"nan", "inf", 150, 165}};
  // Left and top fall back separately: "abc" with "1500" gives the default 150 across but 100
  // down. Blanks around a number are accepted, letters after it are not, and "nan" and "inf" count
  // as no number.
  for (auto c : cases) {
    ASSERT_TRUE(save_setting_("kalvinor.zaz", "windows\\exlayers", "left", c.left));
    ASSERT_TRUE(save_setting_("kalvinor.zaz", "windows\\exlayers", "top", c.top));
    const pixel_point_ p = read_dialog_position_(*w, layers);
    EXPECT_EQ(p.x, c.x) << c.left;
    EXPECT_EQ(p.y, c.y) << c.top;
  }
}

// The layer-style, text-style and options-style dialogs read one way: a value that is no number
// or lies far beyond any screen opens the dialog where it opens without a stored position.
TEST_F(dialog_position_test, every_kind_of_dialog_reads_its_stored_position_alike) {
  ASSERT_EQ(twips_per_pixel_x_(), 15);
  const auto w = window();
  const pixel_rect_ r = w->window_rect_();
  // The expected default for the kind that centres without an owner, which applies because this
  // window has none. It is taken from the outer width, not the 200 client pixels.
  const int32_t centre_x = screen_width_px_() / 2 - (r.right - r.left) / 2;
  struct kind {
    dialog_position_rec_ rec;
    int32_t def_x;
  };
  // clang-format off
  const kind kinds[] = {
      {{.section = "windows\\exlayers"}, 150},
      {{.section = "windows\\extext", .centre_without_owner = true}, centre_x},
      {{.section = "windows\\exprinter", .top_vertical = false}, 150}};
  // clang-format on
  struct {
    const char* stored;
    int32_t x;
  } cases[] = {{"1500", 100}, {"abc", -1}, {"", -1}, {"1e30", -1}, {"-1e30", -1}, {" 300 ", 20}, {"1e8", 6666667}};
  // An x of -1 in a case stands for the default of the kind being read. 1e8 is still accepted and
  // rounded, 100000000 / 15 giving 6666667, while 1e30 of either sign falls back.
  for (const kind& k : kinds)
    for (auto c : cases) {
      ASSERT_TRUE(save_setting_("kalvinor.zaz", k.rec.section, "left", c.stored));
      EXPECT_EQ(read_dialog_position_(*w, k.rec).x, c.x < 0 ? k.def_x : c.x) << k.rec.section << " " << c.stored;
    }
  // The text dialogs go where the reader says.
  ASSERT_TRUE(save_setting_("kalvinor.zaz", "windows\\extext", "left", "1e30"));
  ASSERT_TRUE(save_setting_("kalvinor.zaz", "windows\\extext", "top", "1500"));
  dialog_form_ text("window.options", 200, 100);
  // Measured before placing, since the centred position depends on the dialog's own outer width.
  const pixel_rect_ tr = text.win().window_rect_();
  text.place_stored_({.section = "windows\\extext", .centre_without_owner = true});
  // The left value 1e30 is rejected and the dialog centred, while the valid top of 1500 is still
  // used and gives 100.
  EXPECT_EQ(text.win().window_rect_().left, screen_width_px_() / 2 - (tr.right - tr.left) / 2);
  EXPECT_EQ(text.win().window_rect_().top, 100);
}

// What a dialog writes it reads back, in the same place.
TEST_F(dialog_position_test, a_written_position_reads_back) {
  const auto w = window();
  w->move_to_(321, 123);
  for (const dialog_position_rec_& rec :
       {dialog_position_rec_{.section = "windows\\exxlib"},
        dialog_position_rec_{.section = "windows\\exprinting", .top_vertical = false}}) {
    write_dialog_position_(*w, rec);
    // Checks the stored unit as well as the round trip: 321 pixels are written as 4815 twips. Had
    // both sides used pixels, reading back alone would not show it.
    EXPECT_EQ(value_number_(get_setting_("kalvinor.zaz", rec.section, "left", value_::empty())), 321 * 15);
    const pixel_point_ p = read_dialog_position_(*w, rec);
    EXPECT_EQ(p.x, 321);
    EXPECT_EQ(p.y, 123);
  }
}

// A modal run ends by writing the position where the options keep it, and nowhere without one.
TEST_F(dialog_position_test, a_modal_run_writes_the_position_only_where_the_options_keep_it) {
  struct {
    const char* section;
    bool kept;
  } cases[] = {{"windows\\exkept", true}, {"windows\\exnotkept", false}};
  for (const auto& c : cases) {
    // A marker no whole pixel position can produce at 15 twips to the pixel, so finding 7
    // afterwards means nothing was written over it.
    ASSERT_TRUE(save_setting_("kalvinor.zaz", c.section, "left", "7"));
    dialog_form_options_ o;
    if (c.kept) o.saved_position = dialog_position_rec_{.section = c.section};
    dialog_form_ form("window.options", 200, 100, std::move(o));
    // The checks inside the callback would pass unnoticed if it were never called, hence the flag.
    bool ran = false;
    form.run_modal_(nullptr, [&] {
      ran = true;
      EXPECT_TRUE(form.win().is_modal_());
      form.win().move_to_(321, 123);
      // Ends the modal run from inside; the move before it is what the written position must show,
      // 4815 at 15 twips to the pixel.
      form.unload_();
    });
    EXPECT_TRUE(ran);
    const double left = value_number_(get_setting_("kalvinor.zaz", c.section, "left", value_::empty()));
    EXPECT_EQ(left, c.kept ? 321.0 * twips_per_pixel_x_() : 7.0) << c.section;
  }
}

// Cases are built with the locale's own separator, so they hold under a decimal comma too. Text
// left over after the number fails the whole parse, as does 1e400, which is too large for a
// double, and the hexadecimal form.
TEST(locale_numbers, parse_takes_only_whole_numbers_of_text) {
  const std::string sep = decimal_separator_();
  struct {
    std::string text;
    bool ok;
    double v;
  } cases[] = {{"297", true, 297}, {" 4" + sep + "5 ", true, 4.5}, {"-1", true, -1},    {"abc", false, 0},
               {"", false, 0},     {"1" + sep + "5x", false, 0},   {"1e400", false, 0}, {"0x10", false, 0}};
  for (const auto& c : cases) {
    double v = 0;
    EXPECT_EQ(parse_locale_number_(c.text, v), c.ok) << c.text;
    // The value is compared only after a successful parse; what a failed one leaves in v is not
    // laid down here.
    if (c.ok) {
      EXPECT_EQ(v, c.v) << c.text;
    }
  }
  EXPECT_EQ(format_locale_(297, 2), "297" + sep + "00");
  // A negative number that rounds to zero loses its sign, so no "-0.00" appears.
  EXPECT_EQ(format_locale_(-0.001, 2), "0" + sep + "00");
  EXPECT_EQ(format_locale_(3, 0), "3");
}

}  // namespace
