// A session in the interface its parameter names ("1" classic, "0" ribbon), with the snaps
// that would move a pointed point off, and a user's click at a screen point.
#pragma once
#include <string>

#include "session_steps.h"
#include "ui/controls/sidepanel/xcpanelbox.h"

class interface_fixture : public session_steps, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    session_steps::SetUp();
    start(GetParam());
    engine().view_snap2grid_(false_);
    engine().view_snap2points_(false_);
  }
  bool classic() const { return std::string(GetParam()) != "0"; }

  // A press and release at a screen point, the pointer arriving there first as a user's does.
  void click_screen(pixel_point_ p, int32_t button = button_left_) {
    inject_mouse_(mouse_type_::move, p.x - 1, p.y);
    inject_mouse_(mouse_type_::move, p.x, p.y);
    inject_mouse_(mouse_type_::down, p.x, p.y, button);
    inject_mouse_(mouse_type_::up, p.x, p.y, button);
    settle();
  }
  // The user clicks into the text field of the tool panel's item with the key, where the panel
  // is now. Returns the item's id, or 0 when the panel shows no such field.
  int32_t click_panel_field(const std::string& key) {
    xcpanelbox_& panel = mdi->panel();
    const int32_t id = panel.key2id_(key);
    if (id < 1) return 0;
    panel.refresh_();
    const panel_item_rec_& it = panel.item_(id);
    if (it.field_w <= 0) return 0;
    click_screen(wait_until_under(*panel.panel_window_(), {it.field_l + 4, it.field_t + it.field_h / 2}));
    return id;
  }
};

// Both interfaces for a suite of this fixture, named by the interface.
#define INSTANTIATE_BOTH_INTERFACES(suite)                                              \
  INSTANTIATE_TEST_SUITE_P(both, suite, ::testing::Values("1", "0"),                    \
                           [](const ::testing::TestParamInfo<const char*>& i) {         \
                             return std::string(i.param) == "0" ? "ribbon" : "classic"; \
                           })
