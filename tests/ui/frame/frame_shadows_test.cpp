// Frame shadows: where the four windows stand, their alpha ramps and premultiplied pixels, and
// how they follow their window.
#include "frames_fixture.h"

#include "support/wait_for.h"
#include "ui/skin/skin.h"
#include "ui/skin/skin_palette.h"

namespace {

using frame_shadows_test = frames_fixture;

uint8_t alpha_of(uint32_t argb) { return static_cast<uint8_t>(argb >> 24); }

// The window is 200 x 150 and the shadow size 4. The left and right strips reach 4 pixels past the
// window at both ends, 150 + 8 = 158, and so own the corners. The top and bottom strips keep the
// window's width and are one pixel thicker than the size.
TEST(frame_shadow_geometry, four_sides_of_a_window_rectangle) {
  const pixel_rect_ w{50, 60, 250, 210};
  struct {
    int32_t side;
    pixel_rect_ r;
  } rows[] = {
      {1, {46, 56, 50, 214}},  // 4 x 158
      {2, {250, 56, 254, 214}},
      {3, {50, 55, 250, 60}},  // 200 x 5
      {4, {50, 210, 250, 215}},
  };
  for (const auto& row : rows) EXPECT_EQ(frame_shadow_rect_(w, 4, row.side), row.r) << "side " << row.side;
}

TEST_F(frame_shadows_test, pixels_are_premultiplied_by_their_alpha) {
  const int32_t n = framed(10, 10, 300, 200);
  frame_table_[n].shadow_color = static_cast<int32_t>(rgb_(200, 100, 50));
  // Alpha 102 is two fifths of 255, so red 200, green 100 and blue 50 become 80, 40 and 20.
  const uint32_t p = shadow_pixel_(n, 102);
  // Read in memory order, which on a little-endian machine is blue, green, red, alpha.
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&p);
  EXPECT_EQ(bytes[0], 20);
  EXPECT_EQ(bytes[1], 40);
  EXPECT_EQ(bytes[2], 80);
  EXPECT_EQ(bytes[3], 102);
  // An index with no frame behind it gives a fully clear pixel.
  EXPECT_EQ(shadow_pixel_(n + 1, 102), 0u);
  // At full alpha the colour comes through unchanged.
  EXPECT_EQ(shadow_pixel_(n, 255), 0xFF000000u | (200u << 16) | (100u << 8) | 50u);
}

TEST_F(frame_shadows_test, side_ramps_fade_away_from_the_window_and_towards_the_ends) {
  const int32_t n = framed(10, 10, 300, 200);
  frame_table_[n].shadow_size = 4;
  frame_table_[n].shadow_color = 0xFFFFFF;
  // The middle row is far from both ends, so only the fade across the strip acts there.
  const int32_t h = 158, mid = h / 2;
  const surface_ right = frame_shadow_picture_(n, 4, h, 2);
  const surface_ left = frame_shadow_picture_(n, 4, h, 1);
  // Each column loses a quarter of 255, rounded down: 255, 191, 127, 63.
  const uint8_t across[] = {255, 191, 127, 63};  // from the column touching the window
  for (int32_t c = 0; c < 4; ++c) {
    EXPECT_EQ(alpha_of(right.argb_(c, mid)), across[c]) << c;
    // The left strip is the mirror image: its last column, 3, touches the window.
    EXPECT_EQ(alpha_of(left.argb_(3 - c, mid)), across[c]) << c;
  }
  // Rows counted from the bottom: row 0 clear, the top row a quarter of full strength.
  EXPECT_EQ(alpha_of(right.argb_(0, h - 1)), 0);
  // Column 0 has full strength across, so the value is the end fade alone: the second row above
  // the clear one has 2/4 of 255, which is 127.
  EXPECT_EQ(alpha_of(right.argb_(0, h - 3)), 127);
  EXPECT_EQ(alpha_of(right.argb_(0, 0)), 63);
  // Five rows in steps of a fifth: 255 * 4 / 5 = 204 beside the window, down to 0 at the outer
  // row. Unlike the side strips, these do not start at full strength.
  const uint8_t down[] = {204, 153, 102, 51, 0};
  const surface_ top = frame_shadow_picture_(n, 200, 5, 3);
  const surface_ bottom = frame_shadow_picture_(n, 200, 5, 4);
  for (int32_t d = 0; d < 5; ++d) {
    EXPECT_EQ(alpha_of(bottom.argb_(17, d)), down[d]) << d;
    // The top picture is the bottom one upside down; its row 4 touches the window.
    EXPECT_EQ(alpha_of(top.argb_(17, 4 - d)), down[d]) << d;
  }
}

TEST_F(frame_shadows_test, a_skin_without_either_shadow_colour_gives_no_shadows) {
  shadow_support_ = true_;
  skin_.palette.color_bshadow1 = 0x102030;
  // -1 stands for a colour the skin does not give. One missing colour is enough to drop the
  // shadows, even though the other is set and support is on.
  skin_.palette.color_bshadow2 = -1;
  const int32_t n = framed(50, 60, 200, 150);
  EXPECT_EQ(frame_table_[n].shadow_size, 0);
  // No shadow window is made either; the handle stays 0.
  EXPECT_EQ(frame_table_[n].shadow_left, 0);
  skin_.palette.color_bshadow2 = 0x405060;
  // Now both colours are present and support is off, which alone must also keep the size at 0.
  shadow_support_ = 0;
  EXPECT_EQ(frame_table_[framed(50, 60, 200, 150)].shadow_size, 0);
}

TEST_F(frame_shadows_test, shadows_follow_the_window_and_hide_while_it_is_maximized) {
  shadow_support_ = true_;
  skin_.palette.color_bshadow1 = 0x102030;
  skin_.palette.color_bshadow2 = 0x405060;
  window_& w = make(50, 60, 200, 150);
  const int32_t n = attach_frame_(w, 0, 0);
  // A reference to the live record, so the later checks see what placing the shadows writes into
  // it.
  const frame_window_rec_& r = frame_table_[n];
  EXPECT_EQ(r.shadow_size, 4);
  EXPECT_EQ(r.shadow_alpha, 64);
  EXPECT_EQ(r.shadow_color, 0x102030);
  w.show_();
  w.activate_();
  settle();
  w.move_to_(50, 60);
  settle();
  // Copied out, because the handles are still needed after the detach to check that their windows
  // are gone. The order matches the side numbers 1 to 4, so side s is at index s - 1.
  const window_handle_ sides[] = {r.shadow_left, r.shadow_right, r.shadow_top, r.shadow_bottom};
  // The expected places are worked out from where the window really is, not from the coordinates
  // asked for.
  const pixel_rect_ wr = w.window_rect_();
  for (int32_t side = 1; side <= 4; ++side) {
    window_* s = find_window_(sides[side - 1]);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->visible_());
    EXPECT_TRUE(s->click_through_());
    EXPECT_EQ(s->window_rect_(), frame_shadow_rect_(wr, 4, side)) << side;
  }
  // An inactive window's shadows take the second colour.
  frame_table_[n].active = 0;
  // The flag was changed by hand, without any activation message, so the shadows have to be placed
  // again for the new colour to be picked up.
  place_frame_shadows_(n);
  EXPECT_EQ(r.shadow_color, 0x405060);

  w.maximize_();
  settle();
  ASSERT_EQ(w.state_(), show_state_::maximized);
  // The shadows are hidden, not destroyed: the same four handles become visible again after the
  // restore.
  for (window_handle_ h : sides) EXPECT_FALSE(find_window_(h)->visible_());
  w.restore_();
  settle();
  for (window_handle_ h : sides) EXPECT_TRUE(find_window_(h)->visible_());

  detach_frame_(w.handle_());
  // Detaching destroys the four windows, so their handles no longer lead anywhere.
  for (window_handle_ h : sides) EXPECT_EQ(find_window_(h), nullptr);
}

// The shadows stand above every window of the desktop: a window with a modal window over it (a
// dialog opened from it, a question) shows none, or its edge would run across that window. They
// come back once it has gone.
TEST_F(frame_shadows_test, a_window_under_a_modal_window_shows_no_shadows_until_it_goes) {
  shadow_support_ = true_;
  skin_.palette.color_bshadow1 = 0x102030;
  skin_.palette.color_bshadow2 = 0x405060;
  window_& lower = make(50, 60, 300, 200, "lower");
  const int32_t n = attach_frame_(lower, 0, 0);
  lower.show_();
  lower.activate_();
  settle();
  lower.move_to_(50, 60);
  settle();
  const frame_window_rec_& r = frame_table_[n];
  const window_handle_ sides[] = {r.shadow_left, r.shadow_right, r.shadow_top, r.shadow_bottom};
  // True when all four shadows have the wanted visibility. A shadow window that no longer exists
  // fails either way, so being destroyed does not pass for being hidden.
  auto shown = [&](bool want) {
    for (window_handle_ h : sides)
      if (!find_window_(h) || find_window_(h)->visible_() != want) return false;
    return true;
  };
  ASSERT_TRUE(shown(true));
  // A dialog over its edge, modal, with shadows of its own.
  window_& upper = make(200, 40, 300, 200, "upper");
  // This window starts at column 200, while the lower one ends at 350, so the lower one's right
  // shadow would run across it.
  const int32_t m = attach_frame_(upper, 0, 0);
  ASSERT_GE(m, 1);
  // Filled in by the task and checked once the modal call is over.
  bool hidden_under = false, upper_shows = false;
  // Posted before the modal call, which returns only once the upper window has been hidden; the
  // task runs inside that call, while the upper window is still up.
  post_task_([&] {
    hidden_under = wait_for_([&] { return shown(false); });
    upper.move_to_(200, 40);
    settle();
    const window_* s = find_window_(frame_table_[m].shadow_left);
    upper_shows = s && s->visible_();
    // Ends the modal call; without it the test would hang there.
    upper.hide_();
  });
  upper.show_modal_(&lower);
  EXPECT_TRUE(hidden_under) << "the lower window's shadows run across the modal window over it";
  EXPECT_TRUE(upper_shows);
  lower.activate_();
  EXPECT_TRUE(wait_for_([&] { return shown(true); })) << "the shadows did not come back";
}

}  // namespace
