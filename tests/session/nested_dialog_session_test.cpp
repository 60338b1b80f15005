// Dialogs opened from other dialogs, driven as a user does: the inner window is the active one
// and takes clicks and typing, and once it closes the outer one takes them again.
#include <functional>
#include <memory>

#include "modal_steps.h"
#include "shell/language.h"
#include "shell/settings.h"
#include "shell/ui_metrics.h"
#include "ui/controls/combo/combo.h"
#include "ui/controls/tabstrip/tabstrip.h"
#include "ui/controls/textbox/textbox.h"
#include "ui/skin/skin_file.h"

namespace {

class nested_dialog_session : public modal_steps {
 protected:
  void SetUp() override {
    modal_steps::SetUp();
    start("0");
    mdi->dialogs_.real_in_scripts_ = true;
  }
};

TEST_F(nested_dialog_session, a_dialog_opened_from_a_dialog_takes_input_and_hands_it_back) {
  struct case_ {
    const char* command;                   // opens the outer dialog
    const char* tab;                       // the outer dialog's tab that holds the button, or ""
    const char* opens;                     // the outer dialog's button that opens the inner one
    std::function<void(window_&)> inside;  // what the user does in the inner dialog
    const char* closes;                    // the outer dialog's button the user clicks afterwards
    std::function<bool()> done;            // what the inner dialog's work left behind
  };
  int32_t skin_chosen = -1;
  const case_ cases[] = {
      {"options", "T2", "window.xopt.gui",
       [&](window_& inner) {
         // The second list holds the skins: opened by a click, a row picked by a click.
         std::vector<xccombobox_*> lists = controls_in<xccombobox_>(inner);
         ASSERT_GE(lists.size(), 2u);
         xccombobox_& skins = *lists[1];
         skin_chosen = skins.ListIndex() == 2 ? 1 : 2;
         click(*skins.win_(), 20, 10);
         ASSERT_TRUE(wait_until([&] { return skins.list_window_() && skins.list_window_()->visible_(); }));
         window_& list = *skins.list_window_();
         const int32_t y =
             2 + (skin_chosen - skins.state_().top_row) * ui_metrics_.list_row_h_ + ui_metrics_.list_row_h_ / 2;
         click(list, 30, y);
         EXPECT_EQ(skins.ListIndex(), skin_chosen);
         EXPECT_TRUE(click_button(inner, lang_text_("guiopt.btn.ok")));
       },
       "window.xopt.cancel", [&] { return int32_t(value_number_(get_setting_(setting_gui_skin_), 0)) == skin_chosen; }},
      {"printp", "", "window.printing.setlw",
       [&](window_& inner) {
         std::vector<xctextbox_*> fields = controls_in<xctextbox_>(inner);
         ASSERT_EQ(fields.size(), 10u);
         click(*fields[0]->win_(), 10, 10);
         // The whole width selected from the keyboard, then typed over.
         for (const auto& [code, shift] : {std::pair{key_home_, 0}, std::pair{key_end_, mod_shift_}}) {
           inject_key_(key_type_::down, code, shift);
           inject_key_(key_type_::up, code, shift);
         }
         type_text("2.5");
         EXPECT_TRUE(click_button(inner, lang_text_("common.close")));
       },
       "common.close", [&] { return engine().line_width_(1) == 2.5f; }},
  };
  for (const case_& c : cases) {
    SCOPED_TRACE(c.command);
    bool outer_seen = false, inner_seen = false, outer_closed = false;
    window_* outer_win = nullptr;
    when_modal_over(
        nullptr,
        [&](window_& outer) {
          outer_win = &outer;
          if (*c.tab) {
            std::vector<xctoolbar_*> tabs = controls_in<xctoolbar_>(outer);
            ASSERT_EQ(tabs.size(), 1u);
            const tab_strip_state_& s = tabs[0]->state_();
            const int32_t id = tab_index_(s, c.tab);
            ASSERT_GE(id, 1);
            const tab_item_rec_& item = s.items[size_t(id - 1)];
            click(*tabs[0]->win_(), (item.left + item.right) / 2, 12);
          }
          when_modal_over(&outer, c.inside, inner_seen);
          ASSERT_TRUE(click_button(outer, lang_text_(c.opens)));
          // Back from the inner dialog: the outer one is the modal, active window again and
          // its button works.
          EXPECT_EQ(modal_window_(), &outer);
          EXPECT_TRUE(wait_until([&] { return active_window_() == &outer; }));
          EXPECT_TRUE(click_button(outer, lang_text_(c.closes)));
          outer_closed = wait_until([&] { return !outer.visible_(); });
        },
        outer_seen);
    command(c.command);
    EXPECT_TRUE(outer_seen);
    EXPECT_TRUE(inner_seen);
    EXPECT_TRUE(outer_closed);
    EXPECT_TRUE(c.done());
    EXPECT_EQ(modal_window_(), nullptr);
    EXPECT_TRUE(wait_until([&] { return active_window_() == &mdi->form(); }));
  }
}

}  // namespace
