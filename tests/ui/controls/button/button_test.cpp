// The push button driven as a user drives it: injected presses, moves, releases and keys.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gdi/text_watch.h"
#include "platform/input/key_codes.h"
#include "support/test_skin.h"
#include "ui/controls/button/button.h"
#include "ui/controls/xc_fixture.h"
#include "ui/skin/skin.h"
#include "ui/skin/skin_palette.h"

namespace {

// Gives each test a fresh host window with one 100 x 23 button and records its clicks, the
// rectangles it asks BtnDraw to paint and the sequence of its faces.
struct button_fixture : ::testing::Test {
  void SetUp() override {
    // The skin comes first, because a button without one paints a placeholder and does not call
    // BtnDraw.
    ASSERT_TRUE(load_window_test_skin_());
    host = make_host_();
    button = std::make_unique<xcbutton_>(*host, 20, 20, 100, 23, "&Save");
    button->Click = [this] { ++clicks; };
    button->BtnDraw = [this](dc_&, int32_t px, int32_t py, int32_t sx, int32_t sy) {
      draws.push_back({px, py, sx, sy});
      const int32_t f = button->state_().face;
      // Repaints with an unchanged face are folded together, so the tests compare changes of face
      // and not the number of paintings.
      if (faces.empty() || faces.back() != f) faces.push_back(f);
    };
  }
  window_& win() { return *button->win_(); }

  // Declared before the button so that it is destroyed after it.
  std::unique_ptr<window_> host;
  std::unique_ptr<xcbutton_> button;
  int clicks = 0;
  std::vector<int32_t> faces;
  std::vector<std::array<int32_t, 4>> draws;
};

TEST_F(button_fixture, drag_out_and_back_in_clicks_once) {
  faces.clear();
  press_at_(win(), 10, 10);
  // Positions are relative to the button's own window, so x = 150 is outside its width of 100.
  move_at_(win(), 150, 10);
  move_at_(win(), 10, 10);
  // Faces in order: 4 pressed, 2 outside, 4 back inside, 2 on release, then the click's own 4 and
  // finally 1 at rest.
  release_at_(win(), 10, 10);
  // Press, outside, inside, release; then the click shows pressed and springs back.
  EXPECT_EQ(faces, (std::vector<int32_t>{4, 2, 4, 2, 4, 1}));
  EXPECT_EQ(clicks, 1);
  // Painting is in the button's own coordinates, so the rectangle starts at 0, 0 and not at its
  // place 20, 20 in the host.
  for (const auto& d : draws) EXPECT_EQ(d, (std::array<int32_t, 4>{0, 0, 100, 23}));
}

TEST_F(button_fixture, release_outside_gives_no_click) {
  faces.clear();
  press_at_(win(), 10, 10);
  move_at_(win(), 150, 10);
  release_at_(win(), 150, 10);
  // No second 4 follows the 2: the click's pressed phase is missing.
  EXPECT_EQ(faces, (std::vector<int32_t>{4, 2, 1}));
  EXPECT_EQ(clicks, 0);
  // A capture left behind would keep sending the mouse to this button.
  EXPECT_FALSE(win().has_capture_());
}

TEST_F(button_fixture, mouse_down_only_springs_back_and_only_keys_click) {
  // In this mode a mouse press reports MouseDown and no Click, while the space key still clicks.
  button->mdo_(true_);
  int downs = 0;
  button->MouseDown = [&](int16_t b, int16_t, float x, float y) {
    ++downs;
    EXPECT_EQ(b, button_left_);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(y, 5.0f);
  };
  click_at_(win(), 10, 5);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button->state_().face, 1);
  // In place before the key goes down, since the click's 25 ms are read from it.
  stepped_clock_ clock;
  inject_key_(key_type_::down, key_space_);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(clock.now_ms(), 25);  // the pressed face shows 25 ms
}

TEST_F(button_fixture, right_button_neither_presses_nor_clicks) {
  int downs = 0;
  button->MouseDown = [&](int16_t, int16_t, float, float) { ++downs; };
  click_at_(win(), 10, 10, button_right_);
  EXPECT_EQ(downs, 0);
  EXPECT_EQ(clicks, 0);
}

TEST_F(button_fixture, disabled_button_keeps_focus_and_ignores_space_and_access_key) {
  stepped_clock_ clock;
  win().set_focus_();
  do_events_();
  // Disabled only after it has taken the focus, so the space key below really reaches a disabled
  // button.
  button->Enabled(false_);
  inject_key_(key_type_::down, key_space_);
  key_event_ alt_s;
  alt_s.key_code = key_a_ + ('S' - 'A');
  alt_s.shift = mod_alt_;
  dispatch_access_key_(*host, alt_s);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(win().has_focus_());
  // The same key event now clicks, which shows that the disabled state alone had held it back.
  button->Enabled(true_);
  EXPECT_TRUE(dispatch_access_key_(*host, alt_s));
  EXPECT_EQ(clicks, 1);
  alt_s.shift = 0;  // without Alt the letter is no access key
  EXPECT_FALSE(dispatch_access_key_(*host, alt_s));
}

TEST(button_layout, small_icon_block_is_centred_with_its_caption) {
  // 30-pixel caption, small icon, 100-pixel button: block of 52 from 24, caption 46..76.
  const button_content_rec_ c = button_content_(100, 23, true_, false_, false, 30);
  // The block is 16 of icon, 6 of gap and 30 of caption, 52 in all; (100 - 52) / 2 = 24, and the
  // caption starts at 24 + 16 + 6 = 46.
  EXPECT_EQ(c.icon_size, 16);
  EXPECT_EQ(c.icon_x, 24);
  // (23 - 16) / 2 is 3 in whole numbers.
  EXPECT_EQ(c.icon_y, 3);
  EXPECT_EQ(c.text.left, 46);
  EXPECT_EQ(c.text.right, 76);
  EXPECT_FALSE(c.text_centred);
  // Alone, the icons centre; the big icon beside a caption shows nothing.
  const button_content_rec_ small = button_content_(100, 23, true_, false_, true, 0);
  EXPECT_EQ(small.icon_x, 42);
  EXPECT_TRUE(small.text.empty_());
  const button_content_rec_ big = button_content_(100, 40, true_, true_, true, 0);
  EXPECT_EQ(big.icon_size, 32);
  // (100 - 32) / 2 = 34 across and (40 - 32) / 2 = 4 down.
  EXPECT_EQ(big.icon_x, 34);
  EXPECT_EQ(big.icon_y, 4);
  EXPECT_EQ(button_content_(100, 40, true_, true_, false, 30).icon_size, 0);
}

TEST(button_layout, access_keys) {
  // The key is given as a capital whatever the caption's case; a doubled ampersand is plain text,
  // and one at the end marks nothing.
  EXPECT_EQ(access_key_of_("&Save"), U'S');
  EXPECT_EQ(access_key_of_("Sa&ve"), U'V');
  EXPECT_EQ(access_key_of_("A && B"), 0u);
  EXPECT_EQ(access_key_of_("A && &B"), U'B');
  EXPECT_EQ(access_key_of_("Save&"), 0u);
  // What shows, and so what is measured for the icon block.
  EXPECT_EQ(caption_shown_("&Save"), "Save");
  EXPECT_EQ(caption_shown_("A && B"), "A & B");
  EXPECT_EQ(caption_shown_("Save&"), "Save&");
}

TEST(button_paint, placeholder_without_a_skin_and_no_btndraw) {
  auto host = make_host_();
  // skin_ is global and stays unloaded after this test, so tests that paint with a skin load it
  // themselves.
  skin_.loaded = false_;
  int draws = 0;
  xcbutton_ b(*host, 10, 10, 100, 23);
  b.BtnDraw = [&](dc_&, int32_t, int32_t, int32_t, int32_t) { ++draws; };
  b.refresh_();
  EXPECT_EQ(b.Caption(), "...");
  const surface_& s = b.win_()->client_surface_();
  EXPECT_EQ(s.colour_(0, 0), uint32_t(placeholder_outline_()));
  EXPECT_EQ(s.colour_(99, 22), uint32_t(placeholder_outline_()));
  EXPECT_EQ(s.colour_(1, 1), uint32_t(placeholder_face_()));
  // The type name is written in the middle.
  int ink = 0;
  // Counts pixels inside the one-pixel outline that differ from the face colour; a low threshold
  // proves there is writing without depending on the font's exact shapes.
  for (int32_t x = 1; x < 99; ++x)
    for (int32_t y = 1; y < 22; ++y) ink += s.colour_(x, y) != uint32_t(placeholder_face_());
  EXPECT_GT(ink, 20);
  EXPECT_EQ(draws, 0);
}

TEST(button_focus, gaining_focus_clears_the_frame_of_the_one_that_lost_it) {
  ASSERT_TRUE(load_window_test_skin_());
  auto host = make_host_();
  xcbutton_ a(*host, 10, 10, 80, 23, "a"), b(*host, 10, 40, 80, 23, "b");
  click_at_(*a.win_(), 5, 5);
  do_events_();
  EXPECT_EQ(a.state_().focused, true_);
  click_at_(*b.win_(), 5, 5);
  do_events_();
  EXPECT_EQ(b.state_().focused, true_);
  EXPECT_EQ(a.state_().focused, false_);
  // The frame: the left edge in the first focus colour on the focused button only.
  EXPECT_EQ(b.win_()->client_surface_().colour_(0, 10), uint32_t(skin_.palette.color_foc1_border));
  // The button that lost the focus must also have been repainted, not just have its flag cleared.
  EXPECT_NE(a.win_()->client_surface_().colour_(0, 10), uint32_t(skin_.palette.color_foc1_border));
}

// A 16 x 16 picture of one colour as a 24-bit BMP file.
void write_bmp(const std::string& path, uint8_t r, uint8_t g, uint8_t b) {
  // The header is 14 + 40 = 54 bytes, with numbers written low byte first, as BMP requires.
  std::string f = "BM";
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) f += char((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [&](uint16_t v) {
    f += char(v & 0xFF);
    f += char(v >> 8);
  };
  u32(54 + 16 * 16 * 3);
  u32(0);
  u32(54);
  u32(40);
  u32(16);
  u32(16);
  u16(1);
  u16(24);
  // Six zero fields: no compression, image size left out, two resolutions and two palette counts.
  for (int i = 0; i < 6; ++i) u32(0);
  // Pixels are stored blue, green, red. A row is 16 * 3 = 48 bytes, a multiple of 4, so it needs
  // no padding.
  for (int i = 0; i < 256; ++i) f += {char(b), char(g), char(r)};
  std::FILE* out = std::fopen(path.c_str(), "wb");
  // A failure here leaves only this helper; the calling test goes on.
  ASSERT_NE(out, nullptr);
  std::fwrite(f.data(), 1, f.size(), out);
  std::fclose(out);
}

TEST(button_icon, seticon_finds_the_file_without_a_trailing_separator) {
  ASSERT_TRUE(load_window_test_skin_());
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("arvex_button_icon_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  write_bmp((dir / "ok.bmp").string(), 10, 200, 30);
  auto host = make_host_();
  xcbutton_ b(*host, 10, 10, 100, 23);
  // Without a caption argument the button shows "...", which would move the icon off centre.
  b.Caption("");
  // The folder is given with spaces around it and no separator at its end; both must be tolerated.
  EXPECT_EQ(b.seticon_(" " + dir.string() + " ", "ok.bmp"), true_);
  // Alone, the 16-pixel icon is centred: its corner at (42, 3).
  const surface_& s = b.win_()->client_surface_();
  EXPECT_EQ(s.colour_(42, 3), rgb_(10, 200, 30));
  // The icon's last pixel: 42 + 15 = 57 and 3 + 15 = 18.
  EXPECT_EQ(s.colour_(57, 18), rgb_(10, 200, 30));
  EXPECT_NE(s.colour_(41, 3), rgb_(10, 200, 30));
  EXPECT_EQ(b.seticon_(dir.string(), "missing.bmp"), false_);
  // A failed load also takes the earlier icon off the button.
  EXPECT_NE(s.colour_(42, 3), rgb_(10, 200, 30));
  std::filesystem::remove_all(dir);
}

// A caption beside an icon is drawn into a box as wide as the text measures; the glyphs may
// paint past that width (the last one's overhang), and what they paint must show whole. The
// library window's buttons, at their size.
TEST(button_caption, a_caption_beside_an_icon_shows_every_painted_pixel_of_its_glyphs) {
  ASSERT_TRUE(load_window_test_skin_());
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("arvex_button_caption_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  write_bmp((dir / "icon.bmp").string(), 10, 200, 30);
  auto host = make_host_();
  for (const char* caption : {"New", "Open", "Save", "Close", "Nowy", "Otwórz", "Zapisz", "Zamknij"}) {
    SCOPED_TRACE(caption);
    xcbutton_ b(*host, 10, 10, 97, 25);
    std::vector<text_drawn_> drawn;
    // The observer sees texts from other surfaces too, so it filters by this button's surface and
    // caption.
    set_text_drawn_observer_([&](const text_drawn_& t) {
      if (t.surface == &b.win_()->client_surface_() && t.text == caption) drawn.push_back(t);
    });
    b.Caption(caption);
    b.seticon_(dir.string(), "icon.bmp");
    // Removed before b and drawn, which it holds by reference, go out of scope.
    set_text_drawn_observer_(nullptr);
    ASSERT_FALSE(drawn.empty());
    // The last drawing counts: the caption was first drawn before the icon was there.
    const text_drawn_& t = drawn.back();
    // An empty ink box could pass the comparisons below without proving anything.
    ASSERT_FALSE(t.ink.empty_());
    EXPECT_GE(t.ink.left, t.clip.left);
    EXPECT_LE(t.ink.right, t.clip.right);
    EXPECT_GE(t.ink.top, t.clip.top);
    EXPECT_LE(t.ink.bottom, t.clip.bottom);
  }
  std::filesystem::remove_all(dir);
}

TEST(button_shape, corners_are_cut_only_with_round_corners) {
  ASSERT_TRUE(load_window_test_skin_());
  auto host = make_host_();
  // Set before the button is made, as each button here is checked with the setting it was created
  // under.
  skin_.palette.round_corners = true_;
  xcbutton_ round(*host, 10, 10, 100, 23);
  EXPECT_FALSE(round.win_()->region_contains_(0, 0));
  EXPECT_FALSE(round.win_()->region_contains_(99, 22));
  // Only the corner pixel itself is cut; its neighbour stays.
  EXPECT_TRUE(round.win_()->region_contains_(1, 0));
  skin_.palette.round_corners = false_;
  xcbutton_ square(*host, 10, 40, 100, 23);
  EXPECT_TRUE(square.win_()->region_contains_(0, 0));
  EXPECT_TRUE(square.win_()->region_contains_(99, 22));
  // The palette is shared, so later tests get round corners back.
  skin_.palette.round_corners = true_;
}

}  // namespace
