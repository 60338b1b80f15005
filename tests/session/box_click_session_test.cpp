// Message boxes opened from a dialog, and from a dialog opened from a dialog, take the mouse: a
// click on their buttons where the screen shows them answers them.
#include <functional>

#include "modal_steps.h"
#include "platform_dialog_steps.h"
#include "shell/language.h"
#include "shell/settings.h"
#include "shell/ui_metrics.h"
#include "ui/controls/combo/combo.h"
#include "ui/controls/tabstrip/tabstrip.h"

namespace {

class box_click_session : public modal_steps {
 protected:
  void SetUp() override {
    modal_steps::SetUp();
    // The platform's boxes label their buttons in the interface language.
    save_setting_("kalvinor.common", "GUI", "Lang", "EN");
    start("0");
    mdi->dialogs_.real_in_scripts_ = true;
  }
  void TearDown() override {
    set_dialog_scripting_(true);
    modal_steps::TearDown();
  }
  // The options window's second tab chosen by a click on it.
  void program_tab(window_& options) { click_tab(options, "T2"); }
  // A click on a button of a dialog that shows the platform's boxes, which are not scripted now.
  void click_to_boxes(window_& dialog, const std::string& caption) {
    set_dialog_scripting_(false);
    EXPECT_TRUE(click_button(dialog, caption));
    set_dialog_scripting_(true);
  }
};

TEST_F(box_click_session, boxes_from_dialogs_at_every_depth_take_clicks) {
  struct case_ {
    const char* name;
    std::vector<const char*> texts;              // the language keys of the boxes, in order
    std::vector<const char*> answers;            // the button clicked in each
    std::function<void(window_& options)> open;  // opens the boxes from the options window
    std::function<bool()> done;
  };
  const int32_t type_before = int32_t(value_number_(get_setting_(setting_gui_type_), 1));
  bool options_closed = false;
  const case_ cases[] = {
      {"the options window",
       {"message.guiresetask", "message.guireset"},
       {"Yes", "OK"},
       [&](window_& options) {
         click_to_boxes(options, lang_text_("window.xopt.reset"));
         options_closed = wait_until([&] { return !options.visible_(); });
       },
       [&] { return options_closed; }},
      {"the interface options opened from it",
       {"message.chguitype"},
       {"OK"},
       [&](window_& options) {
         bool inner_seen = false;
         when_modal_over(
             &options,
             [&](window_& inner) {
               // The interface type changed in its list, then saved.
               std::vector<xccombobox_*> lists = controls_in<xccombobox_>(inner);
               ASSERT_GE(lists.size(), 1u);
               xccombobox_& types = *lists[0];
               const int32_t want = types.ListIndex() == 1 ? 0 : 1;
               wait_placed(inner);  // a manager may still be placing the window just opened
               click(*types.win_(), 20, 10);
               ASSERT_TRUE(wait_until([&] { return types.list_window_() && types.list_window_()->visible_(); }));
               const int32_t y =
                   2 + (want - types.state_().top_row) * ui_metrics_.list_row_h_ + ui_metrics_.list_row_h_ / 2;
               click(*types.list_window_(), 30, y);
               ASSERT_EQ(types.ListIndex(), want);
               click_to_boxes(inner, lang_text_("guiopt.btn.ok"));
             },
             inner_seen);
         ASSERT_TRUE(click_button(options, lang_text_("window.xopt.gui")));
         EXPECT_TRUE(inner_seen);
         EXPECT_TRUE(wait_until([&] { return active_window_() == &options; }));
         EXPECT_TRUE(click_button(options, lang_text_("window.xopt.cancel")));
         options_closed = wait_until([&] { return !options.visible_(); });
       },
       [&] { return options_closed && int32_t(value_number_(get_setting_(setting_gui_type_), 1)) != type_before; }},
  };
  for (const case_& c : cases) {
    SCOPED_TRACE(c.name);
    options_closed = false;
    size_t next = 0;
    platform_dialog_watch boxes([&](const shown_dialog_rec_& d) {
      if (next < c.answers.size()) {
        EXPECT_TRUE(platform_dialog_watch::click_button(d, c.answers[next]));
      }
      ++next;
    });
    bool seen = false;
    when_modal_over(
        nullptr,
        [&](window_& options) {
          program_tab(options);
          c.open(options);
        },
        seen);
    command("options");
    EXPECT_TRUE(seen);
    std::vector<std::string> want;
    for (const char* k : c.texts) want.push_back(lang_text_(k));
    EXPECT_EQ(boxes.texts, want);
    // Each box went at the click on its button.
    EXPECT_EQ(boxes.closed_by_user, int(c.texts.size()));
    EXPECT_TRUE(c.done());
    EXPECT_TRUE(wait_until([&] { return active_window_() == &mdi->form(); }));
  }
}

}  // namespace
