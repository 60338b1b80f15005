// The docking toolbars' event handlers over the recording host: the words a button sends through
// the host, whoever takes them, and a menu row with no toolbars to act on.
#include <string>
#include <vector>

#include "mainwindow/classic_events/dock_events.h"
#include "mainwindow/commands/command_host_fixture.h"
#include "shell/focus_state.h"

using calls_ = std::vector<std::string>;

class classic_handlers : public command_host_fixture {
 protected:
  calls_ press(const std::string& key2) {
    host->calls.clear();
    dock_button_click_(*host, key2);
    return host->calls;
  }
};

TEST_F(classic_handlers, a_button_sends_its_word_through_the_host_and_ends_the_typing_in_a_toolbar_box) {
  const struct {
    const char* key2;
    calls_ calls;
  } cases[] = {{"NEW", {"word new"}}, {"NOSUCH", {}}, {"", {}}};
  for (bool taken : {true, false}) {
    host->take_words = taken;
    for (const auto& c : cases) {
      focus_state_code_ = focus_toolbar_box_;
      EXPECT_EQ(press(c.key2), c.calls) << c.key2;
      EXPECT_EQ(focus_state_code_, 0) << c.key2;
    }
  }
  host->take_words = true;
}

TEST_F(classic_handlers, without_docking_toolbars_menu_rows_and_the_command_box_do_nothing) {
  const main_state_rec_ before = host->state;
  host->calls.clear();
  dock_menu_item_click_(*host, 1, "COLOR1.RED", 50);
  dock_menu_item_click_(*host, 1, "STATUSBAR", 50);
  dock_press_enter_(*host, 1, 1, "CMD");
  EXPECT_EQ(host->calls, calls_{});
  EXPECT_EQ(host->state.attr_dcolor_, before.attr_dcolor_);
}
