// The application menu's exit, the layer list, the corner buttons, quick buttons and the hot
// element's tooltip on the real main window: the ribbon's events reach the handlers, and what
// the handlers need of the window (the save question, the dialogs, the drop-downs) answers.
// What each handler does is tested over the recording host (handlers_test.cpp).
#include <string>

#include "mainwindow/mdi_values.h"
#include "platform/services/dialogs.h"
#include "ribbon_fixture.h"
#include "shell/language.h"
#include "ui/controls/statusbar/statusbar.h"

// Each test raises a ribbon event on the window's ribbon model, then checks what came of it in the
// engine, on the ribbon's buttons or in the status bar. Dialogs run on two channels. Message boxes
// and file dialogs take queued replies and are listed by take_dialog_requests_, while the
// program's own dialogs run a script registered by name in mdi->dialogs_ and are listed by
// take_calls_. Tests empty the list before the step they measure, so the counts that follow belong
// to that step alone.
class ribbon_menu_lists : public ribbon_fixture {};

TEST_F(ribbon_menu_lists, exit_asks_to_save_and_ends_only_when_nothing_is_lost) {
  struct case_ {
    bool changed;
    int32_t answer;    // to the save question
    bool save_chosen;  // a file name given in the save dialog
    bool ends;
    bool saved;
  };
  // clang-format off
  const case_ cases[] = {
      {true, answer_yes_, false, false, false},  // the save was cancelled: keep running
      {true, answer_yes_, true, true, true},     {true, answer_no_, false, true, false},
      {true, answer_cancel_, false, false, false}, {false, 0, false, true, false},
  };
  // clang-format on
  int n = 0;
  for (const case_& c : cases) {
    SCOPED_TRACE(n);
    close();
    open("0");
    int ends = 0;
    // Counts the request to end instead of ending the test process; set again in each round, after
    // the window is reopened.
    mdi->exit_program = [&] { ++ends; };
    if (c.changed) line(0, 0, 10, 10);
    // Guards the setup: the save question depends on the engine's change flag, which the line
    // drawn above must have set.
    ASSERT_EQ(engine->file_change_() == true_, c.changed);
    take_dialog_requests_();
    // A new file name for each case, exit0 to exit4, so a file saved by an earlier case can't
    // satisfy the exists check.
    const std::string path = dir + "exit" + std::to_string(n++) + ".zaz";
    // Replies are queued in the order the questions come: the save question first, then the file
    // dialog, which only a yes leads to.
    if (c.changed) push_dialog_reply_({.kind = dialog_kind_::message_box, .answer = c.answer});
    if (c.answer == answer_yes_)
      push_dialog_reply_({.kind = dialog_kind_::save_file, .cancel = !c.save_chosen, .text = path});
    rb().MainButtonClick(2);
    EXPECT_EQ(ends, c.ends ? 1 : 0);
    EXPECT_EQ(std::filesystem::exists(path), c.saved);
    const auto asked = take_dialog_requests_();
    // Yes gives two requests, no or cancel gives one, and an unchanged drawing gives none.
    ASSERT_EQ(asked.size(), size_t(c.changed ? (c.answer == answer_yes_ ? 2 : 1) : 0));
    if (c.changed) {
      EXPECT_EQ(asked[0].text, lang_text_("message.savefilequestion"));
    }
  }
}

TEST_F(ribbon_menu_lists, a_page_item_shows_its_page_on_the_list_button) {
  engine->page_add_("second", 210, 297);
  engine->page_add_("third", 210, 297);
  rb().ListItemClick("PAGE_EX_3", 0, 50, 5);
  EXPECT_EQ(engine->page_active_(), 3);
  EXPECT_EQ(rb().buttontext_("PAGE_SEL"), list_item_text_(3, "third", "common.page.nr"));
}

TEST_F(ribbon_menu_lists, a_layer_item_closes_the_list_when_it_activates_and_not_when_it_toggles) {
  engine->layer_add_("two", true_, true_, -1, -2, 0, 1);
  engine->layer_add_("three", true_, true_, -1, -2, 0, 1);
  // The layers were added straight to the engine, so the list is refreshed before it is opened.
  mdi->ref_layers_();
  // Activating closes the open drop-down; the toggles leave it open.
  const int32_t list = rb().btnkey2id_("LAYERS_LIST");
  // Goes from the list's control to its toolbar and on to that toolbar's tab, so the tab holding
  // the list is current when it drops down.
  rb().tab_id_(rb().toolbars[size_t(rb().controls[size_t(list)].toolbar_id)].tab_id);
  mdi->ribbon()->open_button_dropdown_(rb().controls[size_t(list)].toolbar_id, list, 0);
  do_events_();
  ASSERT_TRUE(rb().winex_visible_());
  // x = 8 falls on the first icon, which toggles; x = 50 below lies past both 16-pixel icons and
  // activates the layer.
  rb().ListItemClick("LAYER_3", 0, 8, 6);
  EXPECT_TRUE(rb().winex_visible_());
  rb().ListItemClick("LAYER_3", 0, 50, 6);
  EXPECT_FALSE(rb().winex_visible_());
  EXPECT_EQ(engine->layer_active_(), 3);
}

TEST_F(ribbon_menu_lists, corner_buttons_show_their_dialog_and_refresh_after_it) {
  struct case_ {
    const char* toolbar;
    const char* dialog;
  };
  // clang-format off
  const case_ cases[] = {{"PAGES", dlg_pages_}, {"PAGES_EX", dlg_pages_}, {"LAYERS", dlg_layers_},
                         {"DIMSTYLES", dlg_dimstyles_}, {"STATES", ""}};
  // clang-format on
  for (const case_& c : cases) {
    // The scripted dialog adds a page: the lists show it afterwards.
    if (*c.dialog)
      mdi->dialogs_.script_(c.dialog, [&](const std::string&) {
        engine->page_add_("from the dialog", 210, 297);
        // With the new page active, the list button must show the page count as its number.
        engine->page_active_(int16_t(engine->pages_count_()));
        return 1;
      });
    mdi->dialogs_.take_calls_();
    rb().ToolbarExBtnClick(c.toolbar);
    const auto calls = mdi->dialogs_.take_calls_();
    if (!*c.dialog) {
      EXPECT_TRUE(calls.empty());
      continue;
    }
    ASSERT_EQ(calls.size(), 1u) << c.toolbar;
    EXPECT_EQ(calls[0].name, c.dialog);
    if (std::string(c.dialog) == dlg_pages_) {
      EXPECT_EQ(rb().buttontext_("PAGE_SEL"),
                list_item_text_(engine->pages_count_(), "from the dialog", "common.page.nr"));
    }
  }
}

TEST_F(ribbon_menu_lists, quick_buttons_and_the_options_button) {
  line(0, 0, 10, 0);
  const int32_t active = engine->state_active_();
  rb().QuickButtonClick("UNDO");
  EXPECT_EQ(engine->state_active_(), active - 1);
  rb().QuickButtonClick("REDO");
  EXPECT_EQ(engine->state_active_(), active);
  // A key that is no history command must leave the state where the redo put it.
  rb().QuickButtonClick("+");
  EXPECT_EQ(engine->state_active_(), active);
  mdi->dialogs_.script_(dlg_options_, [](const std::string&) { return dlg_closed_; });
  mdi->dialogs_.take_calls_();
  rb().MainButtonClick(1);
  const auto calls = mdi->dialogs_.take_calls_();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].name, dlg_options_);
}

TEST_F(ribbon_menu_lists, save_as_always_asks_for_a_name_and_save_only_the_first_time) {
  line(0, 0, 10, 0);
  const std::string path = dir + "named.zaz";
  take_dialog_requests_();
  push_dialog_reply_({.kind = dialog_kind_::save_file, .text = path});
  rb().MainMenuClick("MMENU.SAVE");
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(take_dialog_requests_().size(), 1u);
  rb().MainMenuClick("MMENU.SAVE");
  EXPECT_TRUE(take_dialog_requests_().empty());
  // The drawing has a name by now, so a request here shows that save as asks regardless.
  push_dialog_reply_({.kind = dialog_kind_::save_file, .cancel = true});
  rb().MainMenuClick("MMENU.SAVEAS");
  EXPECT_EQ(take_dialog_requests_().size(), 1u);
}

TEST_F(ribbon_menu_lists, the_hot_element_shows_its_tooltip_in_the_status_bar) {
  const int32_t tab = 3, control = rb().btnkey2id_("LINE");
  struct case_ {
    uint8_t kind;
    int32_t index;
    std::string text;
  };
  // The row expecting empty text comes last, after rows that set a tooltip, so it shows that the
  // old text is cleared.
  const case_ cases[] = {{3, tab, rb().tabtooltip_(tab)},
                         {4, control, rb().buttontooltip_(control)},
                         {1, 0, rb().buttonmaintooltip_()},
                         {2, 1, ""}};
  for (const case_& c : cases) {
    rb().ControlHotChange(c.kind, c.index, 0);
    EXPECT_EQ(mdi->statusbar().text_(), c.text) << int(c.kind);
  }
  // The expected texts above come from the ribbon itself; these two checks keep them from matching
  // merely because both sides are empty.
  EXPECT_FALSE(rb().buttontooltip_(control).empty());
  EXPECT_EQ(rb().buttonmaintooltip_(), lang_text_("mdi.mainmenu.tip"));
}
