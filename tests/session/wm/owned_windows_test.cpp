// The program's windows as the window manager keeps them, under whichever manager runs: the
// floating tool panel, docked-off toolbars and dialogs belong to the main window (transient for
// it, over it, no taskbar entry of their own) while the user draws with the window maximised; and
// a maximised window minimised by its caption box and brought back from the taskbar comes back maximised, in both
// interfaces. Everything is read from the X server as a taskbar reads it. Needs an X server with
// a window manager (scripts/with-wm).
#include <unistd.h>

#include <string>
#include <vector>

#include "../modal_steps.h"
#include "platform/services/screen.h"
#include "support/wait_for.h"
#include "support/x_desktop.h"
#include "ui/frame/frame_proc.h"
#include "ui/frame/frame_table.h"

namespace {

class owned_windows_session : public modal_steps {
 protected:
  void SetUp() override {
    modal_steps::SetUp();
    if (platform_name_() != "xcb" || x_manager_name_().empty())
      GTEST_SKIP() << "read from a window manager (run under scripts/with-wm)";
  }
  // Starts as after a session that ended in this window state (0 normal, 2 maximised).
  void start_in(const char* gui, int32_t state) {
    save_setting_("kalvinor.zaz", "windows\\MDI", "WinState", std::to_string(state));
    start(gui);
    const show_state_ want = state == 2 ? show_state_::maximized : show_state_::normal;
    ASSERT_TRUE(wait_for_([&] { return mdi->form().state_() == want; }));
    wait_placed(mdi->form());
    engine().view_snap2grid_(false_);
    engine().view_snap2points_(false_);
  }
  static window_* top_of(window_* w) {
    while (w && w->kind_() == window_kind_::child && w->parent_()) w = w->parent_();
    return w;
  }
  uint32_t main_x() { return x_window_of_(mdi->form()); }
  // What is wrong with one of our windows other than the main window, as the manager sees it;
  // empty when it belongs to the main window, takes no taskbar entry and stands over it.
  std::string misplaced(uint32_t w) {
    std::string out;
    if (x_transient_for_(w) != main_x()) out += " not transient for the main window;";
    if (!x_has_atom_(w, "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR")) out += " has a taskbar entry;";
    const std::vector<std::string> type = x_atom_names_(w, "_NET_WM_WINDOW_TYPE");
    if (type.empty() || (type[0] != "_NET_WM_WINDOW_TYPE_UTILITY" && type[0] != "_NET_WM_WINDOW_TYPE_DIALOG"))
      out += " neither a utility window nor a dialog;";
    if (x_stack_index_(w) <= x_stack_index_(main_x())) out += " below the main window;";
    return out;
  }
  // Our managed windows besides the main window, as the manager lists them.
  std::vector<uint32_t> our_other_windows() {
    std::vector<uint32_t> out;
    for (uint32_t w : x_stacking_())
      if (w != main_x() && x_pid_of_(w) == static_cast<uint32_t>(::getpid())) out.push_back(w);
    return out;
  }
  // Every one of them in its place, once the manager has acted; the faults found otherwise.
  std::string all_in_place() {
    std::string faults;
    wait_for_([&] {
      faults.clear();
      for (uint32_t w : our_other_windows())
        if (const std::string m = misplaced(w); !m.empty()) faults += "window " + std::to_string(w) + ":" + m + "\n";
      return faults.empty();
    });
    return faults;
  }
  // A click into the drawing as it comes under a window manager, which raises the window the user
  // clicks into before the click reaches it.
  void click_raised(float x, float y) {
    mdi->form().raise_();
    // The click goes in once the manager has restacked the windows and the drawing lies under it.
    wait_steady_([] { return x_stacking_(); });
    const pixel_point_ p = view_pixel(x, y);
    wait_until_under(mdi->client(), p);
    click_at(x, y);
  }
};

TEST_F(owned_windows_session, tool_windows_and_dialogs_stay_over_the_maximised_main_window_without_taskbar_entries) {
  start_in("1", 2);
  ASSERT_NE(main_x(), 0u);
  // The user presses the button once, when the manager has stacked the windows and reports the
  // main window active: the press chooses the tool, or it was lost.
  wait_steady_([] { return x_stacking_(); });
  ASSERT_TRUE(bring_forward(mdi->form()));
  ASSERT_TRUE(wait_for_([&] { return x_active_window_() == main_x(); })) << "the manager never activated the window";
  ASSERT_TRUE(click_dock_button("LINE"));
  ASSERT_TRUE(wait_for_([&] { return mdi->tool_name_() == "LINE"; })) << "the press on the LINE button was lost";
  ASSERT_TRUE(wait_for_([&] { return mdi->panel_window() && mdi->panel_window()->visible_(); }));
  window_* panel = top_of(mdi->panel_window());
  ASSERT_NE(panel, &mdi->form()) << "the tool panel floats in the classic interface";
  const uint32_t panel_x = x_window_of_(*panel);
  ASSERT_NE(panel_x, 0u);
  EXPECT_FALSE(our_other_windows().empty());
  EXPECT_EQ(all_in_place(), "") << "after the tool was chosen";
  EXPECT_FALSE(x_has_atom_(main_x(), "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"));
  click_raised(10, 10);
  click_raised(60, 35);
  EXPECT_EQ(live_of_type(ot_line_), 1);
  EXPECT_EQ(all_in_place(), "") << "after a line was drawn";
  EXPECT_GT(x_stack_index_(panel_x), x_stack_index_(main_x()));

  // A dialog comes over the main window and its tool windows, and is the main window's as well.
  mdi->dialogs_.real_in_scripts_ = true;
  bool seen = false;
  std::string dialog_faults = "never checked";
  int32_t dialog_index = -1, panel_index = -1;
  when_modal_over(
      nullptr,
      [&](window_& dialog) {
        const uint32_t d = x_window_of_(dialog);
        wait_for_([&] { return (dialog_faults = misplaced(d)).empty(); });
        dialog_index = x_stack_index_(d);
        panel_index = x_stack_index_(panel_x);
      },
      seen);
  mdi->gocmd_("options");
  settle();
  ASSERT_TRUE(seen);
  EXPECT_EQ(dialog_faults, "");
  EXPECT_GT(dialog_index, panel_index);
  quit();
}

class minimise_session : public owned_windows_session {};

TEST_F(minimise_session, a_maximised_window_minimised_and_brought_back_from_the_taskbar_is_maximised_again) {
  for (const char* gui : {"0", "1"}) {
    SCOPED_TRACE(*gui == '0' ? "ribbon" : "classic");
    start_in(gui, 2);
    const uint32_t w = main_x();
    ASSERT_NE(w, 0u);
    int32_t max_w = 0, max_h = 0;
    ASSERT_TRUE(x_window_size_(w, max_w, max_h));
    ASSERT_NO_FATAL_FAILURE(click_caption_box(1));
    EXPECT_TRUE(wait_for_([&] { return x_iconic_(w); }))
        << "minimised; the program has it " << int(mdi->form().state_()) << ", states "
        << testing::PrintToString(x_atom_names_(w, "_NET_WM_STATE")) << " at " << mdi->form().window_rect_().left << ","
        << mdi->form().window_rect_().top << " " << mdi->form().window_rect_().width_() << "x"
        << mdi->form().window_rect_().height_() << " shown " << max_w << "x" << max_h;
    x_activate_from_taskbar_(w);
    EXPECT_TRUE(wait_for_([&] { return !x_iconic_(w) && mdi->form().state_() == show_state_::maximized; }))
        << "brought back maximised";
    EXPECT_TRUE(wait_for_([&] { return x_has_atom_(w, "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT"); }));
    int32_t now_w = 0, now_h = 0;
    EXPECT_TRUE(wait_for_([&] { return x_window_size_(w, now_w, now_h) && now_w == max_w && now_h == max_h; }))
        << now_w << " x " << now_h << " against " << max_w << " x " << max_h;
    // The program paints at the size the window shows.
    EXPECT_TRUE(wait_for_([&] {
      const pixel_rect_ r = mdi->form().window_rect_();
      return r.width_() == now_w && r.height_() == now_h;
    }));
    quit();
  }
}

}  // namespace
