// The key dispatcher, fed through the real key hook with injected keys, against a fake main
// window that logs what reaches it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/input/key_codes.h"
#include "platform/input/keyboard.h"
#include "platform/window/event_loop.h"
#include "platform/window/inject.h"
#include "platform/window/window.h"
#include "shell/focus_state.h"
#include "shell/key_dispatch.h"
#include "shell/shell_host.h"

namespace {

// Takes the place of the program behind the dispatcher, so a test can see where a key ended up.
// Calls that ask for an action are written to the log as a name and their numbers, in call order.
// State such as the view position, zoom and tool step lives in plain fields, which a test sets
// before a key and reads after it. An injected key runs through the hook to the dispatcher and
// from there into these methods.
struct fake_host : shell_host_ {
  window_handle_ main = 0;
  // The tests use 1 for the classic interface and 0 for the ribbon.
  int32_t gui = 1;
  int32_t cmd_tb = 2, cmd_btn = 5;  // 0: no "CMD" box
  flag16_ altstate = 0;
  int32_t steps = 0;
  float posx = 100, posy = 50, zoom = 10, width = 400, height = 300;
  std::vector<std::string> log;

  void note(const std::string& s) { log.push_back(s); }
  window_handle_ main_window_handle_() override { return main; }
  int32_t gui_type_val_() override { return gui; }
  // Knows just the "CMD" box. When it is not found, both outputs are set to 0 as well, so a caller
  // never reads old numbers.
  int32_t dock_getfocus_(const std::string& key, int32_t& tbid, int32_t& btn) override {
    const bool found = key == "CMD" && cmd_tb != 0;
    tbid = found ? cmd_tb : 0;
    btn = found ? cmd_btn : 0;
    return found ? 3 : 0;
  }
  // Key, shift code and character, in that order. They come by reference, but the fake leaves them
  // unchanged, so the dispatcher goes on with its own values.
  void dock_key_event_(int16_t& k, int16_t& s, int16_t& c) override {
    note("dock_key " + std::to_string(k) + " " + std::to_string(s) + " " + std::to_string(c));
  }
  void dock_shortcut_(int16_t k, int16_t s) override {
    note("dock_shortcut " + std::to_string(k) + " " + std::to_string(s));
  }
  void dock_refresh_(int32_t tbid) override { note("dock_refresh " + std::to_string(tbid)); }
  void dock_hide_menu_() override { note("dock_hide_menu"); }
  // Going back is logged as -1, going forward as 0.
  void panel_next_(flag16_ all, flag16_ back) override {
    note("panel_next " + std::to_string(all) + " " + std::to_string(back));
  }
  void panel_key_event_(int16_t& k, int16_t& s, int16_t& c) override {
    note("panel_key " + std::to_string(k) + " " + std::to_string(s) + " " + std::to_string(c));
  }
  void panel_refresh_() override { note("panel_refresh"); }
  void ribbon_hide_winex_() override { note("ribbon_hide"); }
  flag16_ ribbon_altstate_() override { return altstate; }
  void common_keydown_(int16_t k, int16_t s) override { note("common " + std::to_string(k) + " " + std::to_string(s)); }
  void auto_pointer_() override { note("auto_pointer"); }
  int32_t ds_tn_() override { return steps; }
  void set_ds_tn_(int32_t s) override { steps = s; }
  void ref_(flag16_ f, flag16_ r) override { note("ref " + std::to_string(f) + " " + std::to_string(r)); }
  void gocmd_(const std::string& c) override { note("gocmd " + c); }
  float view_posx_() override { return posx; }
  void set_view_posx_(float x) override { posx = x; }
  float view_posy_() override { return posy; }
  void set_view_posy_(float y) override { posy = y; }
  float view_zoom_() override { return zoom; }
  void set_view_zoom_(float z) override { zoom = z; }
  float view_width_() override { return width; }
  float view_height_() override { return height; }
};

class key_dispatch_test : public ::testing::Test {
 public:
  static void SetUpTestSuite() { ensure_application_(); }
  void SetUp() override {
    window_options_ o;
    o.title = "main";
    o.x = 20;
    o.y = 20;
    o.width = 300;
    o.height = 200;
    main = create_window_(o);
    // Counts only key presses that get through to the window itself, to show that the dispatcher
    // does not swallow them.
    main->on_key = [this](const key_event_& k) {
      if (k.type == key_type_::down) ++window_keys;
    };
    main->show_();
    main->activate_();
    // Lets the activation finish; the dispatcher ignores keys while another window is active.
    for (int i = 0; i < 5; ++i) do_events_();
    host.main = main->handle_();
    set_shell_host_(&host);
    // Installed after the host is set, so no key can be dispatched without one. TearDown goes the
    // other way round.
    install_keyboard_hook_();
    // The focus state is global to the process, so it is cleared before and after each test.
    focus_state_code_ = focus_toolbar_ = focus_item_ = 0;
  }
  void TearDown() override {
    remove_keyboard_hook_();
    set_shell_host_(nullptr);
    focus_state_code_ = focus_toolbar_ = focus_item_ = 0;
  }
  // One full keystroke; the character goes with the press alone. With ch left at 0 the plain keys
  // still bring their own: key_a_ arrives with 97 and Tab with 9.
  void press(int32_t key, int32_t shift = 0, uint32_t ch = 0) {
    inject_key_(key_type_::down, key, shift, ch);
    inject_key_(key_type_::up, key, shift);
  }

  fake_host host;
  std::unique_ptr<window_> main;
  int window_keys = 0;
};

using log_t = std::vector<std::string>;

TEST_F(key_dispatch_test, keys_go_on_to_their_window_and_releases_are_not_dispatched) {
  ASSERT_EQ(active_window_(), main.get());
  press(key_a_);
  EXPECT_EQ(window_keys, 1);
  // One entry for a press and a release, so the release was not dispatched.
  EXPECT_EQ(host.log, (log_t{"dock_key 65 0 97"}));
  // The last argument marks an auto-repeat: a second press with no release between.
  inject_key_(key_type_::down, key_a_, 0, 0, true);  // each auto-repeat counts
  EXPECT_EQ(host.log.size(), 2u);
}

TEST_F(key_dispatch_test, nothing_happens_while_a_dialog_is_active) {
  window_options_ o;
  o.title = "dialog";
  auto dialog = create_window_(o);
  dialog->show_();
  dialog->activate_();
  for (int i = 0; i < 5; ++i) do_events_();
  ASSERT_EQ(active_window_(), dialog.get());
  // With the main window active these three would pan, zoom and cancel, so the empty log and the
  // unchanged view show that the dialog held them all off.
  press(key_down_);
  press(key_oem_plus_);
  press(key_escape_);
  EXPECT_TRUE(host.log.empty());
  EXPECT_EQ(host.posy, 50.0f);
  EXPECT_EQ(host.zoom, 10.0f);
}

TEST_F(key_dispatch_test, shift_code_and_typed_character) {
  struct {
    int32_t bits;
    int16_t code;
  } rows[] = {{0, 0},
              {mod_shift_, 1},
              {mod_ctrl_, 2},
              {mod_shift_ | mod_ctrl_, 3},
              {mod_alt_, 0},
              {mod_ctrl_ | mod_altgr_, 0},
              {mod_shift_ | mod_ctrl_ | mod_altgr_, 1}};
  // Shift counts 1 and Ctrl 2, and Alt adds nothing. AltGr takes away the Ctrl that comes with it
  // but leaves Shift, so all three together give 1.
  for (const auto& r : rows) EXPECT_EQ(shift_code_(r.bits), r.code) << r.bits;
  EXPECT_EQ(typed_char_code_(U'a'), 97);
  // The codes are those of the Windows-1250 code page; a character it does not have gives 0.
  EXPECT_EQ(typed_char_code_(U'ą'), 0xB9);
  EXPECT_EQ(typed_char_code_(U'€'), 0x80);
  EXPECT_EQ(typed_char_code_(U'中'), 0);
  EXPECT_EQ(typed_char_code_(0), 0);
  // A Polish letter typed with AltGr is a character, never a Ctrl shortcut nor a shortcut by the
  // letter of its key.
  press(key_a_, mod_altgr_, U'ą');
  // Key and shift code are both cleared and only the character is left, 185 being 0xB9. A receiver
  // that looks at the key finds no shortcut in it.
  EXPECT_EQ(host.log, (log_t{"dock_key 0 0 185"}));
}

TEST_F(key_dispatch_test, classic_tab_moves_into_and_out_of_the_command_box) {
  // From the view, Tab asks the host for the "CMD" box and takes over the toolbar 2 and item 5 it
  // names.
  press(key_tab_);
  EXPECT_EQ(focus_state_code_, 1);
  EXPECT_EQ(focus_toolbar_, 2);
  EXPECT_EQ(focus_item_, 5);
  press(key_escape_);  // Esc inside the command box is ignored
  EXPECT_EQ(focus_state_code_, 1);
  press(key_tab_);
  EXPECT_EQ(focus_state_code_, 0);
  EXPECT_EQ(focus_toolbar_, 0);
  EXPECT_EQ(focus_item_, 0);
  // Leaving refreshes toolbar 2 as well, although the focus numbers end at 0, so the toolbar's
  // number has to be used before it is cleared. The ignored Esc added no entry.
  EXPECT_EQ(host.log, (log_t{"dock_refresh 2", "dock_refresh 2"}));

  // Without a command box Tab in the view does nothing, and in a toolbar box goes to the box.
  host.log.clear();
  // Makes the host report that there is no command box.
  host.cmd_tb = 0;
  press(key_tab_);
  EXPECT_TRUE(host.log.empty());
  // State 1 now means some other toolbar box. Tab is handed to it with its Shift code and does not
  // move the focus.
  focus_state_code_ = 1;
  press(key_tab_, 1);
  EXPECT_EQ(host.log, (log_t{"dock_key 9 1 9"}));
}

TEST_F(key_dispatch_test, panel_tab_goes_back_only_with_shift_alone) {
  // The panel behaves alike in the classic interface and the ribbon.
  for (int32_t gui : {1, 0}) {
    host.gui = gui;
    host.log.clear();
    focus_state_code_ = 3;
    focus_toolbar_ = 7;
    press(key_tab_, mod_shift_);
    // Shift with Ctrl gives code 3, and only code 1 goes back, so this moves forward.
    press(key_tab_, mod_shift_ | mod_ctrl_);
    // The key after A is B: code 66 with the character 98. It goes to the panel without a refresh
    // from the dispatcher.
    press(key_a_ + 1, 0);
    EXPECT_EQ(host.log,
              (log_t{"panel_next 0 -1", "panel_refresh", "panel_next 0 0", "panel_refresh", "panel_key 66 0 98"}))
        << gui;
    // Unlike the command box, a panel field gives up the focus on Esc.
    press(key_escape_);
    EXPECT_EQ(focus_state_code_, 0);
    EXPECT_EQ(focus_toolbar_, 0);
  }
}

// The classic command box and the panel's fields keep the keys they edit with; every other Ctrl
// shortcut goes where it goes with the view focused.
TEST_F(key_dispatch_test, fields_pass_the_programs_ctrl_shortcuts_on) {
  struct row {
    int32_t gui;
    int32_t state;
    int32_t key;
    int32_t shift;
    // The character sent with the key. Ctrl with a letter gives the letter's place in the
    // alphabet: 19 for S, 3 for C.
    uint32_t ch;
    // The one entry expected. A shortcut passed on shows as dock_shortcut in the classic interface
    // and as common in the ribbon; a key the field keeps shows as dock_key or panel_key.
    std::string log;
  };
  // clang-format off
  const row rows[] = {
      {1, 1, 'S',          mod_ctrl_,              19, "dock_shortcut 83 2"},
      {1, 1, 'O',          mod_ctrl_,              15, "dock_shortcut 79 2"},
      {1, 1, 'K',          mod_ctrl_ | mod_shift_, 11, "dock_shortcut 75 3"},
      {1, 1, key_f1_ + 1,  mod_ctrl_,              0,  "dock_shortcut 113 2"},
      {1, 1, 'C',          mod_ctrl_,              3,  "dock_key 67 2 3"},
      {1, 1, 'V',          mod_ctrl_,              22, "dock_key 86 2 22"},
      {1, 1, 'A',          mod_ctrl_,              1,  "dock_key 65 2 1"},
      {1, 1, key_left_,    mod_ctrl_,              0,  "dock_key 37 2 0"},
      {1, 1, key_back_,    mod_ctrl_,              8,  "dock_key 8 2 8"},
      {1, 1, 'S',          mod_shift_,             'S', "dock_key 83 1 83"},
      {1, 3, 'P',          mod_ctrl_,              16, "dock_shortcut 80 2"},
      {1, 3, 'X',          mod_ctrl_,              24, "panel_key 88 2 24"},
      {1, 3, key_delete_,  mod_ctrl_,              0,  "panel_key 46 2 0"},
      {0, 3, 'N',          mod_ctrl_,              14, "common 78 2"},
      {0, 3, 'A',          mod_ctrl_,              1,  "panel_key 65 2 1"},
      {0, 3, key_home_,    mod_ctrl_ | mod_shift_, 0,  "panel_key 36 3 0"},
  };
  // clang-format on
  for (const row& r : rows) {
    host.gui = r.gui;
    host.log.clear();
    focus_state_code_ = r.state;
    // Toolbar 2 and item 5 are what the fake names as its "CMD" box, so state 1 here is the
    // command box and not another toolbar box.
    focus_toolbar_ = r.state == 1 ? 2 : 7;
    focus_item_ = r.state == 1 ? 5 : 0;
    press(r.key, r.shift, r.ch);
    // The whole log is compared, so a key that reached both the field and the shortcuts would fail
    // too.
    EXPECT_EQ(host.log, log_t{r.log}) << r.gui << " " << r.state << " " << r.key << " " << r.shift;
    EXPECT_EQ(focus_state_code_, r.state);  // the field keeps the typing
  }
}

// AltGr types wherever the keys go and is never a shortcut or a key tip; the ribbon's command line
// keeps what it types and edits with, and passes the program's other shortcuts on.
TEST_F(key_dispatch_test, altgr_types_and_the_ribbons_command_line_keeps_its_keys) {
  struct row {
    int32_t gui;
    int32_t state;
    // Whether the ribbon's key tips are shown, as the host will report it.
    flag16_ alt;
    int32_t key;
    int32_t shift;
    uint32_t ch;
    // An empty list means the dispatcher told the host nothing.
    log_t log;
  };
  // It holds the Ctrl and Alt bits too, yet the rows expect the same as for AltGr alone: the
  // character, with key and shift code 0.
  constexpr int32_t ctrl_alt = mod_ctrl_ | mod_alt_ | mod_altgr_;  // as the platform reports it typing
  // clang-format off
  const row rows[] = {
      // The command line: typed letters (Q is the ribbon's pointer key), AltGr letters, Delete and
      // the clipboard keys stay the line's.
      {0, 5, 0, 'Q',          0,                      U'q', {}},
      {0, 5, 0, 'Q',          mod_altgr_,             U'@', {}},
      {0, 5, 0, 'A',          mod_altgr_,             U'ą', {}},
      {0, 5, 0, 'E',          mod_altgr_ | mod_shift_, U'Ę', {}},
      {0, 5, 0, 'Q',          ctrl_alt,               U'@', {}},
      {0, 5, 0, key_delete_,  0,                      0,    {}},
      {0, 5, 0, key_back_,    0,                      8,    {}},
      {0, 5, 0, 'V',          mod_ctrl_,              22,   {}},
      {0, 5, 0, 'C',          mod_ctrl_,              3,    {}},
      {0, 5, 0, 'X',          mod_ctrl_,              24,   {}},
      {0, 5, 0, 'A',          mod_ctrl_,              1,    {}},
      // ... the AltGr key itself and Alt under Ctrl are no key tips ...
      {0, 5, 0, key_rmenu_,   mod_altgr_,             0,    {"common 165 0"}},
      {0, 5, 0, key_menu_,    mod_ctrl_ | mod_alt_,   0,    {}},
      {0, 0, 0, key_menu_,    mod_ctrl_ | mod_alt_,   0,    {}},
      // ... while the program's shortcuts, Esc, Enter and Alt go on.
      {0, 5, 0, 'S',          mod_ctrl_,              19,   {"common 83 2"}},
      {0, 5, 0, 'Z',          mod_ctrl_,              26,   {"common 90 2"}},
      {0, 5, 0, key_f1_ + 4,  0,                      0,    {"common 116 0"}},
      {0, 5, 0, key_escape_,  0,                      27,   {"common 27 0"}},
      {0, 5, 0, key_menu_,    mod_alt_,               0,    {"common 18 0"}},
      // With key tips shown an AltGr letter chooses nothing.
      {0, 0, true_, 'A',      mod_altgr_,             U'ą', {"common 0 0"}},
      {0, 0, 0,     'A',      mod_altgr_,             U'ą', {}},
      // The classic command box and a panel field type it.
      {1, 1, 0, 'Q',          mod_altgr_,             U'@', {"dock_key 0 0 64"}},
      {1, 3, 0, 'E',          mod_altgr_,             U'ę', {"panel_key 0 0 234"}},
      {0, 3, 0, 'Q',          ctrl_alt,               U'@', {"panel_key 0 0 64"}},
  };
  // clang-format on
  for (const row& r : rows) {
    host.gui = r.gui;
    // Set anew for each row, as are the log and the focus numbers, so no row depends on the one
    // before it.
    host.altstate = r.alt;
    host.log.clear();
    focus_state_code_ = r.state;
    focus_toolbar_ = r.state == 1 ? 2 : 7;
    focus_item_ = r.state == 1 ? 5 : 0;
    press(r.key, r.shift, r.ch);
    EXPECT_EQ(host.log, r.log) << r.gui << " " << r.state << " " << r.key << " " << r.shift;
  }
}

TEST_F(key_dispatch_test, view_keys_pan_by_a_tenth_and_zoom_by_a_quarter) {
  press(key_down_, mod_ctrl_);  // shift states make no difference in the view
  // A tenth of the view's height of 300 is 30, and Down takes it off: 50 - 30 = 20.
  EXPECT_EQ(host.posy, 20.0f);
  press(key_right_);
  // A tenth of the width of 400 is 40, added for Right: 100 + 40 = 140.
  EXPECT_EQ(host.posx, 140.0f);
  press(key_oem_minus_);
  press(key_oem_minus_);
  // 10 / 1.25 = 8 and 8 / 1.25 = 6.4. The host keeps the zoom as a float between the two presses,
  // so the expected value is rounded after each division to compare exactly.
  EXPECT_EQ(host.zoom, static_cast<float>(static_cast<float>(10 / 1.25) / 1.25));
  EXPECT_NEAR(host.zoom, 10 / 1.5625, 1e-5);
  // Each of the four keys asks for one redraw.
  EXPECT_EQ(host.log, (log_t{"ref 0 0", "ref 0 0", "ref 0 0", "ref 0 0"}));
}

TEST_F(key_dispatch_test, escape_resets_the_tool_step_else_clears_the_selection) {
  // A tool is partway through its steps, so the first Esc sets the step to 0 and redraws, leaving
  // the selection alone. The second finds 0 and runs selectnone.
  host.steps = 2;
  press(key_escape_);
  EXPECT_EQ(host.steps, 0);
  press(key_escape_);
  // Menus are hidden and the pointer is reset both times, before the step is looked at.
  EXPECT_EQ(host.log, (log_t{"ribbon_hide", "dock_hide_menu", "auto_pointer", "ref 0 0", "ribbon_hide",
                             "dock_hide_menu", "auto_pointer", "gocmd selectnone"}));
}

TEST_F(key_dispatch_test, ribbon_table) {
  host.gui = 0;
  struct row {
    int32_t state;
    flag16_ alt;
    int32_t key;
    int32_t shift;
    log_t log;
  };
  // In the view the arrows pan, but with key tips shown they go to the common handler. In state 5
  // Up goes there even with Ctrl. In state 4 the keys tried here reach nobody, key tips or not.
  const row rows[] = {
      {0, 0, key_tab_, 0, {"common 9 0"}},
      {0, 0, key_escape_, mod_shift_, {"common 27 1"}},
      {0, 0, key_up_, 0, {"ref 0 0"}},
      {0, true_, key_up_, 0, {"common 38 0"}},
      {0, 0, key_menu_, 0, {"common 18 0"}},
      {5, 0, key_up_, mod_ctrl_, {"common 38 2"}},
      {4, 0, key_a_, 0, {}},
      {4, true_, key_up_, 0, {}},
  };
  for (const row& r : rows) {
    host.log.clear();
    host.altstate = r.alt;
    focus_state_code_ = r.state;
    // Set for each row, because a key such as Tab or Esc can change the focus state.
    press(r.key, r.shift);
    EXPECT_EQ(host.log, r.log) << r.state << " " << r.key;
  }
  host.log.clear();
  host.altstate = 0;
  focus_state_code_ = 0;
  // Called directly, past the hook, because key code 0 is what a typed AltGr character leaves
  // behind; it must not match any shortcut.
  route_shortcut_key_(0, 0, 0);  // key code 0 finds no receiver
  EXPECT_TRUE(host.log.empty());
}

}  // namespace
