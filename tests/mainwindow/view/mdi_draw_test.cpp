// The real main window as the drawing tools' host: its text, attributes and block reach the
// objects the tools add, and the tools' messages go through the scripted message box.
#include "../probe_fixture.h"
#include "platform/window/inject.h"
#include "shell/program_dir.h"

using mdi_draw = probe_fixture;

TEST_F(mdi_draw, tools_take_the_main_windows_fields) {
  open("0");
  zaz_class_& e = *engine;
  e.view_snap2grid_(false_);
  e.view_snap2points_(false_);
  e.view_setting_(0, 0, 1, e.page_active_());
  mdi->ref_(false_, false_);
  window_& v = mdi->client();
  const auto click = [&](float x, float y) {
    const pixel_point_ p = zaz_class_::map_px_(e.view_transform_(v.client_width_(), v.client_height_()), x, y);
    inject_mouse_at_(v, mouse_type_::move, p.x, p.y);
    inject_mouse_at_(v, mouse_type_::down, p.x, p.y, button_left_);
    inject_mouse_at_(v, mouse_type_::up, p.x, p.y, button_left_);
  };
  mdi->state_().ddraw_text_ = "Hi";
  mdi->state_().attr_dcolor_ = 255;
  mdi->state_().ds_.tool_name_ = "TEXT";
  mdi->state_().ds_.tool_step_ = 0;
  click(10, 10);
  ASSERT_EQ(e.records_(), 1);
  EXPECT_EQ(e.object_(1).type, ot_text_);
  EXPECT_EQ(e.object_(1).draw_color, 255);
  EXPECT_EQ(e.store.live.texts[size_t(e.object_(1).index)].text, "Hi");
  EXPECT_EQ(e.state_name_(1), lang_text_("change.draw.text"));

  mdi->state_().ds_.tool_name_ = "DIM.C";
  click(10, 10);  // a text: no centre to mark
  const std::vector<dialog_request_> asked = take_dialog_requests_();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, lang_text_("message.invalidobject"));
  EXPECT_EQ(asked[0].title, program_title_);
  EXPECT_EQ(asked[0].style, box_ok_ + box_icon_info_);

  mdi->state_().ds_.tool_name_ = "BLOCK";
  mdi->state_().block_to_insert_ = 0;
  click(40, 40);
  EXPECT_EQ(e.records_(), 1);
}

// Mirrored objects take their selection frame along: what the view shows after the second click
// is what a full repaint of the drawing shows.
TEST_F(mdi_draw, the_selection_frame_follows_a_mirror) {
  open("1");
  zaz_class_& e = *engine;
  e.view_snap2grid_(false_);
  e.view_snap2points_(false_);
  e.view_setting_(0, 0, 1, e.page_active_());
  window_& v = mdi->client();
  // The user comes to the point in a few steps, then clicks.
  const auto click = [&](float x, float y) {
    for (float f : {0.6f, 0.8f, 1.0f}) {
      const pixel_point_ p =
          zaz_class_::map_px_(e.view_transform_(v.client_width_(), v.client_height_()), x * f, y * f + 3 * (1 - f));
      inject_mouse_at_(v, mouse_type_::move, p.x, p.y);
      do_events_();
    }
    const pixel_point_ p = zaz_class_::map_px_(e.view_transform_(v.client_width_(), v.client_height_()), x, y);
    inject_mouse_at_(v, mouse_type_::down, p.x, p.y, button_left_);
    inject_mouse_at_(v, mouse_type_::up, p.x, p.y, button_left_);
    do_events_();
  };
  const int32_t a = e.add_line_(20, 10, 60, 30);
  mdi->ref_(false_, false_);
  mdi->gocmd_("select");
  click(40, 20);
  ASSERT_EQ(e.object_(a).selected, true_);
  surface_ before;
  ASSERT_TRUE(v.grab_(before));
  mdi->gocmd_("mirror");
  ASSERT_EQ(mdi->state_().ds_.tool_name_, "MIRROR");
  click(0, -50);
  click(0, 50);                                                       // the vertical axis through the origin
  ASSERT_LT(e.store.live.lines[size_t(e.object_(a).index)].x1, -15);  // mirrored to the left
  ASSERT_EQ(e.object_(a).selected, true_);
  do_events_();
  surface_ shown;
  ASSERT_TRUE(v.grab_(shown));
  mdi->ref_(false_, true_);
  do_events_();
  surface_ fresh;
  ASSERT_TRUE(v.grab_(fresh));
  ASSERT_EQ(shown.width_(), fresh.width_());
  ASSERT_EQ(shown.height_(), fresh.height_());
  int32_t differ = 0;
  for (int32_t y = 0; y < shown.height_(); ++y)
    for (int32_t x = 0; x < shown.width_(); ++x)
      differ += (shown.colour_(x, y) & 0xFFFFFFu) != (fresh.colour_(x, y) & 0xFFFFFFu);
  EXPECT_EQ(differ, 0);
  int32_t moved = 0;
  for (int32_t y = 0; y < shown.height_(); ++y)
    for (int32_t x = 0; x < shown.width_(); ++x)
      moved += (shown.colour_(x, y) & 0xFFFFFFu) != (before.colour_(x, y) & 0xFFFFFFu);
  EXPECT_GT(moved, 100);
}
