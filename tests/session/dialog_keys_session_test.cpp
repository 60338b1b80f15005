// Keys typed into the platform's file dialogs and message boxes go to them alone: the drawing
// view behind does not pan or zoom, and the command box takes none of the text.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "command_box_steps.h"
#include "interface_fixture.h"
#include "platform_dialog_steps.h"
#include "shell/language.h"
#include "support/screen_photo.h"
#include "support/wait_for.h"

namespace {

class dialog_keys_session : public command_box_steps, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    command_box_steps::SetUp();
    // The platform's boxes label their buttons in the interface language.
    save_setting_("kalvinor.common", "GUI", "Lang", "EN");
    start(GetParam());
    engine().state_begin_();
    engine().add_line_(0, 0, 30, 0);
    engine().add_circle_(10, 10, 6);
    engine().state_save_("parts");
    mdi->ref_(false_, false_);
    mdi->form().move_(60, 40, 900, 640);
    wait_placed(mdi->form());
    // A manager may size the window again once it has placed it: the view is painted at the
    // size it keeps, so the photos compare like with like.
    wait_steady_([&] { return std::pair(mdi->client().client_width_(), mdi->client().client_height_()); }, 500);
    mdi->ref_(false_, false_);
    // The pointer rests on the command box from the start: left on a toolbar button, it could
    // bring up the button's tip over the view between the photos.
    park_on_box(command_box_place());
  }
  void TearDown() override {
    set_dialog_scripting_(true);
    command_box_steps::TearDown();
  }
  // Where the floating tool windows (the tool panel) lie over the view, in its client pixels: as
  // a box closes a manager may raise the main window over them for a moment, until the program
  // puts them back over it, so a photo may show either there.
  std::vector<pixel_rect_> floating_over_view() {
    std::vector<pixel_rect_> out;
    xdocktb_* tb = mdi->docktb();
    if (!tb) return out;
    const pixel_rect_ view = mdi->client().client_rect_();
    for (int32_t t = 1; t < int32_t(tb->toolbars.size()); ++t)
      if (const window_* w = tb->tool_window_(t); w && !w->parent_() && w->visible_())
        if (const pixel_rect_ r = intersect_rects_(w->window_rect_(), view); !r.empty_())
          out.push_back({r.left - view.left, r.top - view.top, r.right - view.left, r.bottom - view.top});
    return out;
  }
  // Pixels of the command box that differ from the commonest colour of their row, right of where
  // the caret of an empty box stands: the glyphs of any text in it, as the screen shows them
  // once it shows what the box painted.
  int32_t command_box_text_pixels() {
    const box_place box = command_box_place();
    surface_ s;
    if (!box.w || !photograph_shown_(*box.w, s, box.area)) return -1;
    // Left of where the box may run past the toolbar's end.
    const int32_t right = std::min<int32_t>(s.width_() - 4, 200);
    int32_t n = 0;
    for (int32_t y = 4; y < s.height_() - 4; ++y) {
      std::map<uint32_t, int32_t> count;
      for (int32_t x = 10; x < right; ++x) ++count[s.colour_(x, y) & 0xFFFFFFu];
      int32_t most = 0;
      for (const auto& [colour, k] : count) most = std::max(most, k);
      n += right - 10 - most;
    }
    return n;
  }
};

TEST_P(dialog_keys_session, keys_typed_in_file_dialogs_and_boxes_stay_there) {
  struct case_ {
    const char* command;
    // What the user types and clicks in each dialog that comes up.
    std::function<void(const shown_dialog_rec_&)> answer;
    std::function<bool()> done;
  };
  const std::string saved = dir + "plan-1.zaz";
  auto keys = [] {
    // Arrows and the main keyboard's minus, which pan and zoom the view when it has the keys.
    for (int32_t k : {key_up_, key_left_, key_oem_minus_}) {
      inject_key_(key_type_::down, k, 0, k == key_oem_minus_ ? '-' : 0);
      inject_key_(key_type_::up, k);
    }
  };
  // The name field's text selected, so the name typed next replaces what the keys left there.
  auto select_all = [] {
    inject_key_(key_type_::down, 'A', mod_ctrl_);
    inject_key_(key_type_::up, 'A', mod_ctrl_);
  };
  auto enter = [] {
    inject_key_(key_type_::down, key_return_, 0, '\r');
    inject_key_(key_type_::up, key_return_);
  };
  auto esc = [] {
    inject_key_(key_type_::down, key_escape_, 0, 27);
    inject_key_(key_type_::up, key_escape_);
  };
  const case_ cases[] = {
      // The save question of a changed drawing, answered with Cancel.
      {"new",
       [&](const shown_dialog_rec_& d) {
         keys();
         EXPECT_TRUE(platform_dialog_watch::click_button(d, "Cancel"));
       },
       [&] { return engine().file_change_() == true_; }},
      {"save",
       [&](const shown_dialog_rec_&) {
         keys();
         select_all();
         type_text(saved);
         enter();
       },
       [&] { return std::filesystem::exists(saved); }},
      {"open",
       [&](const shown_dialog_rec_&) {
         keys();
         select_all();
         type_text(dir + "no-such");
         esc();
       },
       [] { return true; }},
      {"print",
       [&](const shown_dialog_rec_&) {
         keys();
         select_all();
         type_text(dir + "sheet-1");
         esc();
       },
       [] { return true; }},
  };
  for (const case_& c : cases) {
    SCOPED_TRACE(c.command);
    surface_ before, after;
    ASSERT_TRUE(photograph_shown_(mdi->client(), before));
    std::vector<pixel_rect_> unsure = floating_over_view();
    ASSERT_EQ(command_box_text_pixels(), 0);
    set_dialog_scripting_(false);
    platform_dialog_watch dialogs(c.answer);
    type_in_box(c.command);
    set_dialog_scripting_(true);
    EXPECT_GE(dialogs.seen, 1);
    EXPECT_EQ(dialogs.closed_by_user, dialogs.seen);
    EXPECT_TRUE(c.done());
    ASSERT_TRUE(photograph_shown_(mdi->client(), after));
    for (const pixel_rect_& r : floating_over_view()) unsure.push_back(r);
    const auto under_floating = [&](int32_t x, int32_t y) {
      return std::any_of(unsure.begin(), unsure.end(), [&](const pixel_rect_& r) { return r.contains_(x, y); });
    };
    int32_t moved = 0;
    pixel_rect_ where{before.width_(), before.height_(), 0, 0};
    for (int32_t y = 0; y < before.height_(); ++y)
      for (int32_t x = 0; x < before.width_(); ++x)
        if (before.colour_(x, y) != after.colour_(x, y) && !under_floating(x, y)) {
          ++moved;
          where = {std::min(where.left, x), std::min(where.top, y), std::max(where.right, x + 1),
                   std::max(where.bottom, y + 1)};
        }
    EXPECT_EQ(moved, 0) << "between (" << where.left << ", " << where.top << ") and (" << where.right << ", "
                        << where.bottom << ")";
    // The photos of a failure, for a look.
    if (moved) save_png_(before, std::string("dialog_keys_view_") + c.command + "_before.png");
    EXPECT_EQ(command_box_text_pixels(), 0);
    save_png_(after, std::string("dialog_keys_view_") + c.command + ".png");
  }
}

INSTANTIATE_BOTH_INTERFACES(dialog_keys_session);

}  // namespace
