// The program's small dialogs opened by their command words: each opens over the main window
// (its stored place, else the main window's corner + (150, 165) pixels), never at the screen's
// corner, and its frame has no minimize or maximize box to crowd its title.
#include "modal_steps.h"
#include "support/x_desktop.h"
#include "ui/frame/frame_table.h"

namespace {
struct modal_seen_ {
  bool seen = false;
  pixel_rect_ placed{};
  frame_window_rec_ frame;
};

class dialog_place_session : public modal_steps {};

TEST_F(dialog_place_session, small_dialogs_open_over_the_main_window_without_size_boxes) {
  for (const char* type : {"1", "0"}) {
    for (const char* word : {"printlw", "printp"}) {
      SCOPED_TRACE(std::string(word) + " type " + type);
      start(type);
      mdi->dialogs_.real_in_scripts_ = true;
      mdi->form().move_(130, 90, 900, 620);
      // The window system shows the main window so before a dialog opens over it: a manager
      // that keeps a modal dialog on its owner would move the dialog with a late resize.
      ASSERT_TRUE(wait_for_([&] {
        int32_t width = 0, height = 0;
        return !x_window_of_(mdi->form()) ||
               (x_window_size_(x_window_of_(mdi->form()), width, height) && width == 900 && height == 620);
      }));
      wait_placed(mdi->form());
      settle();
      const pixel_rect_ owner = mdi->form().window_rect_();
      modal_seen_ seen;
      // Reads the dialog once it is up and active; the steps close it afterwards.
      when_modal_over(
          nullptr,
          [&seen](window_& w) {
            seen.placed = w.window_rect_();
            seen.frame = get_frame_record_(find_frame_index_(w.handle_()));
          },
          seen.seen);
      type_command(word);
      ASSERT_TRUE(seen.seen);
      EXPECT_EQ(seen.placed.left, owner.left + 150);
      EXPECT_EQ(seen.placed.top, owner.top + 165);
      EXPECT_NE(seen.frame.hwnd, window_handle_{});
      EXPECT_EQ(seen.frame.has_min_box, false_);
      EXPECT_EQ(seen.frame.has_max_box, false_);
      EXPECT_EQ(seen.frame.has_caption, true_);
      quit();
    }
  }
}
}  // namespace
