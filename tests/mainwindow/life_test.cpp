// The main window's life: placement from and to the settings, and the save question on closing.
#include "mdi_fixture.h"
#include "platform/services/screen.h"

TEST_F(mdi_fixture, stored_placement_opens_there_and_a_normal_close_writes_five_keys) {
  // The settings hold twips while the window works in pixels. At 15 twips per pixel, for example,
  // a width of 1000 pixels is stored as 15000.
  const int32_t tx = twips_per_pixel_x_(), ty = twips_per_pixel_y_();
  // The four keys must be there before open(), which reads the placement.
  save_setting_("kalvinor.zaz", "windows\\MDI", "width", std::to_string(1000 * tx));
  save_setting_("kalvinor.zaz", "windows\\MDI", "height", std::to_string(700 * ty));
  save_setting_("kalvinor.zaz", "windows\\MDI", "left", std::to_string(50 * tx));
  save_setting_("kalvinor.zaz", "windows\\MDI", "top", std::to_string(40 * ty));
  open();
  const pixel_rect_ r = mdi->form().window_rect_();
  EXPECT_EQ(r.left, 50);
  EXPECT_EQ(r.top, 40);
  EXPECT_EQ(r.right - r.left, 1000);
  EXPECT_EQ(r.bottom - r.top, 700);
  // All four values differ from the stored ones, so keys left over from the start of the test
  // cannot pass for newly written ones.
  mdi->form().move_(60, 70, 900, 650);
  mdi->form().close_();
  EXPECT_EQ(setting("WinState"), "0");
  EXPECT_EQ(setting("width"), std::to_string(900 * tx));
  EXPECT_EQ(setting("height"), std::to_string(650 * ty));
  EXPECT_EQ(setting("left"), std::to_string(60 * tx));
  EXPECT_EQ(setting("top"), std::to_string(70 * ty));
}

TEST_F(mdi_fixture, absent_keys_give_a_centred_850_by_600_window_and_a_minimised_close_writes_only_the_state) {
  open();
  const pixel_rect_ r = mdi->form().window_rect_();
  EXPECT_EQ(r.right - r.left, 850);
  EXPECT_EQ(r.bottom - r.top, 600);
  // Half the screen less half the window: on a screen of 1920 x 1080 that is 960 - 425 = 535 from
  // the left and 540 - 300 = 240 from the top.
  EXPECT_EQ(r.left, screen_width_px_() / 2 - 425);
  EXPECT_EQ(r.top, screen_height_px_() / 2 - 300);
  mdi->form().minimize_();
  // Lets the minimising take effect before the close looks at the window's state.
  do_events_();
  mdi->form().close_();
  EXPECT_EQ(setting("WinState"), "1");
  // A minimised window's rectangle is no use as a placement, so none of the four keys may appear.
  for (const char* key : {"width", "height", "left", "top"}) EXPECT_EQ(setting(key), "absent") << key;
}

// Closing with unsaved changes: Cancel, or Yes with the save dialog cancelled or a file that
// cannot be written, keeps window and drawing; No closes; Yes with a good file saves and closes.
TEST_F(mdi_fixture, closing_with_changes_closes_only_when_the_answer_allows_and_the_save_completed) {
  struct close_case {
    const char* name;
    int32_t answer;
    bool dialog;  // a save dialog follows
    bool cancel_dialog;
    const char* file;  // relative to the test folder
    bool closes;
  } cases[] = {
      {"cancel", answer_cancel_, false, false, "", false},
      {"no", answer_no_, false, false, "", true},
      {"yes, dialog cancelled", answer_yes_, true, true, "", false},
      {"yes, unwritable path", answer_yes_, true, false, "missing/dir/a.zaz", false},
      {"yes, saved", answer_yes_, true, false, "a.zaz", true},
  };
  for (const close_case& c : cases) {
    SCOPED_TRACE(c.name);
    open();
    // One complete undo step. It marks the drawing as changed, without which closing would ask
    // nothing and the replies queued below would stay unused.
    engine->state_begin_();
    engine->add_line_(0, 0, 10, 10);
    engine->state_save_("line");
    ASSERT_TRUE(engine->file_change_());
    bool unloaded = false;
    // The hook holds a reference to a variable of this pass of the loop, so it must not be called
    // after the pass ends.
    mdi->on_unload = [&] { unloaded = true; };
    dialog_reply_ box;
    box.kind = dialog_kind_::message_box;
    box.answer = c.answer;
    // Replies are queued before the close, in the order the dialogs come: the save question first,
    // then the save dialog if the answer leads to one.
    push_dialog_reply_(box);
    if (c.dialog) {
      dialog_reply_ d;
      d.kind = dialog_kind_::save_file;
      d.cancel = c.cancel_dialog;
      d.text = dir + c.file;
      d.filter_index = 1;
      push_dialog_reply_(d);
    }
    mdi->form().close_();
    do_events_();
    EXPECT_EQ(unloaded, c.closes);
    EXPECT_EQ(mdi->form().visible_(), !c.closes);
    // The engine still holds the line whether or not the window closed.
    EXPECT_EQ(engine->records_() > 0, true);
    if (std::string(c.file) == "a.zaz") {
      EXPECT_TRUE(std::filesystem::exists(dir + "a.zaz"));
    }
    // Nothing left in the queue means that each expected dialog was really shown.
    EXPECT_EQ(pending_dialog_replies_(), 0u);
    close();
  }
}

TEST_F(mdi_fixture, an_unchanged_drawing_closes_without_a_question) {
  open();
  mdi->form().close_();
  EXPECT_TRUE(take_dialog_requests_().empty());
  EXPECT_FALSE(mdi->form().visible_());
}
