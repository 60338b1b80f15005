// The platform's file dialogs driven as a user drives them, in either interface: Esc leaves the
// open dialog after keys the drawing view would take ("-" zooms out, Left pans), and the window
// leaves the screen; a drawing made from typed points is exported as DXF through the save dialog,
// its file type picked from the list, and the file is written.
#include <xcb/xcb.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "command_box_steps.h"
#include "interface_fixture.h"
#include "platform/window/x11.h"
#include "platform_dialog_steps.h"

namespace {

class file_dialog_session : public command_box_steps, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    command_box_steps::SetUp();
    // The dialogs label their buttons in the interface language.
    save_setting_("kalvinor.common", "GUI", "Lang", "EN");
    start(GetParam());
  }
  void TearDown() override {
    set_dialog_scripting_(true);
    command_box_steps::TearDown();
  }
  static void press(int32_t code, uint32_t ch = 0, int32_t shift = 0) {
    inject_key_(key_type_::down, code, shift, ch);
    inject_key_(key_type_::up, code, shift);
  }
  // Whether the window system shows the window no more: unmapped, or gone.
  static bool off_screen(uint64_t native) {
    xcb_connection_t* c = x_connection_();
    if (!c || !native) return true;
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)> a(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, xcb_window_t(native)), nullptr), &free);
    return !a || a->map_state != XCB_MAP_STATE_VIEWABLE;
  }
};

TEST_P(file_dialog_session, esc_leaves_the_open_dialog_after_keys_the_view_would_take) {
  bool active = false;
  uint64_t native = 0;
  set_dialog_scripting_(false);
  platform_dialog_watch dialogs([&](const shown_dialog_rec_& d) {
    active = d.active;
    native = d.native;
    press(key_oem_minus_, '-');
    press(key_left_);
    press(key_escape_, 27);
  });
  const float zoom = engine().active_view_().zoom;
  type_in_box("open");
  set_dialog_scripting_(true);
  EXPECT_EQ(dialogs.seen, 1);
  EXPECT_TRUE(active) << "the dialog never held the keyboard";
  EXPECT_EQ(dialogs.closed_by_user, dialogs.seen) << "Esc left the dialog standing";
  EXPECT_NE(native, 0u);
  EXPECT_TRUE(wait_for_([&] { return off_screen(native); })) << "the window system still shows the dialog";
  EXPECT_EQ(engine().active_view_().zoom, zoom);
}

TEST_P(file_dialog_session, typed_points_are_exported_as_dxf_through_the_save_dialog) {
  for (const char* word : {"line", "10 190", "@40 0"}) type_in_box(word);
  ASSERT_EQ(records().size(), 1u);
  const std::string path = dir + "points.dxf";
  bool picked = false;
  set_dialog_scripting_(false);
  platform_dialog_watch dialogs([&](const shown_dialog_rec_& d) {
    // The name, over whatever the field holds.
    inject_key_(key_type_::down, 'A', mod_ctrl_);
    inject_key_(key_type_::up, 'A', mod_ctrl_);
    type_text(path);
    // The file type: the list opened with a click, the next entry chosen with the keyboard.
    // The list of types is the one that offers DXF (the other holds the folders above).
    const auto offers_dxf = [](const shown_dialog_rec_::list_& l) {
      return l.items.size() == 2 && l.items[1].find("DXF") != std::string::npos;
    };
    const auto types_of = [&](const shown_dialog_rec_& r) {
      return std::find_if(r.lists.begin(), r.lists.end(), offers_dxf);
    };
    ASSERT_NE(types_of(d), d.lists.end());
    const shown_dialog_rec_::list_ types = *types_of(d);
    const int32_t x = (types.rect.left + types.rect.right) / 2, y = (types.rect.top + types.rect.bottom) / 2;
    inject_mouse_(mouse_type_::move, x, y);
    inject_mouse_(mouse_type_::down, x, y, button_left_);
    inject_mouse_(mouse_type_::up, x, y, button_left_);
    shown_dialog_rec_ now;
    ASSERT_TRUE(wait_for_([&] { return shown_dialog_(now) && !(now.rect == d.rect); })) << "the list did not open";
    press(key_down_);
    press(key_return_, '\r');
    ASSERT_TRUE(wait_for_([&] {
      return shown_dialog_(now) && now.rect == d.rect && types_of(now) != now.lists.end() &&
             types_of(now)->current == 1;
    })) << "the DXF type was not taken";
    picked = true;
    EXPECT_TRUE(platform_dialog_watch::click_button(now, "Save"));
  });
  type_in_box("saveas");
  set_dialog_scripting_(true);
  EXPECT_EQ(dialogs.seen, 1);
  EXPECT_EQ(dialogs.closed_by_user, dialogs.seen);
  EXPECT_TRUE(picked);
  ASSERT_TRUE(std::filesystem::exists(path)) << "the export wrote no file";
  const std::string text = read_bytes(path);
  EXPECT_NE(text.find("LINE"), std::string::npos);
  EXPECT_NE(text.find("EOF"), std::string::npos);
  answer_box(answer_no_);
}

INSTANTIATE_BOTH_INTERFACES(file_dialog_session);

}  // namespace
