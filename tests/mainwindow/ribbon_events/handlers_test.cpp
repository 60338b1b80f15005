// The ribbon's event handlers over the recording host: the application menu and its buttons,
// the quick and corner buttons, the hot element's tooltip, the page and layer lists and the
// popup items, each as the host operations and words it runs and what it leaves in the window's
// state record, with no main window behind them.
#include <string>
#include <vector>

#include "engine/zaz_class.h"
#include "mainwindow/commands/command_host_fixture.h"
#include "mainwindow/interface/build_ribbon.h"
#include "mainwindow/ribbon_events/ribbon_events.h"
#include "ui/controls/ribbon/ribbon_control.h"

using calls_ = std::vector<std::string>;

class ribbon_handlers : public command_host_fixture {
 protected:
  template <class F>
  calls_ record(F&& f) {
    host->calls.clear();
    f();
    return host->calls;
  }
};

TEST_F(ribbon_handlers, the_application_menu_and_quick_buttons_run_the_file_commands_and_their_words) {
  command_host_& h = *host;
  const struct {
    const char* key;
    calls_ calls;
  } menu[] = {
      {"MMENU.NEW", {"new_drawing"}},
      {"MMENU.OPEN", {"open_drawing"}},
      {"MMENU.SAVE", {"save_drawing"}},
      {"MMENU.SAVEAS", {"save_drawing as"}},
      {"MMENU.PRINT", {"word printp"}},
      {"MMENU.PROPERTIES", {"word drawprop"}},
      {"MMENU.NOSUCH", {}},
  };
  for (const auto& m : menu) EXPECT_EQ(record([&] { ribbon_main_menu_click_(h, m.key); }), m.calls) << m.key;
  const struct {
    const char* key;
    calls_ calls;
  } quick[] = {{"SAVE", {"word save"}}, {"UNDO", {"word undo"}}, {"ABOUT", {"word about"}}, {"NOSUCH", {}}};
  for (const auto& q : quick) EXPECT_EQ(record([&] { ribbon_quick_button_click_(h, q.key); }), q.calls) << q.key;
}

TEST_F(ribbon_handlers, the_exit_button_ends_the_program_only_when_the_save_question_lets_it) {
  command_host_& h = *host;
  EXPECT_EQ(record([&] { ribbon_main_button_click_(h, 1); }), (calls_{"dialog options"}));
  EXPECT_EQ(record([&] { ribbon_main_button_click_(h, 3); }), calls_{});
  host->save_answer = false;
  EXPECT_EQ(record([&] { ribbon_main_button_click_(h, 2); }), (calls_{"save_question"}));
  host->save_answer = true;
  EXPECT_EQ(record([&] { ribbon_main_button_click_(h, 2); }), (calls_{"save_question", "end_program"}));
}

TEST_F(ribbon_handlers, corner_buttons_open_their_dialogs_and_refresh_what_those_change) {
  command_host_& h = *host;
  const struct {
    const char* key;
    calls_ calls;
  } cases[] = {
      {"PAGES", {"dialog pages", "ref_pages", "ref_layers", "ref_states", "ref"}},
      {"PAGES_EX", {"dialog pages", "ref_pages", "ref_layers", "ref_states", "ref"}},
      {"LAYERS", {"dialog layers", "ref_layers", "ref_states", "ref"}},
      {"DIMSTYLES", {"dialog dimstyles", "ref_dstyles", "ref_states", "ref"}},
      {"SELECT_STD", {"word selectex"}},
      {"NOSUCH", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(record([&] { ribbon_corner_click_(h, c.key); }), c.calls) << c.key;
}

TEST_F(ribbon_handlers, without_a_ribbon_the_hot_element_clears_the_status_text) {
  host->status = "old";
  EXPECT_EQ(record([&] { ribbon_hot_change_(*host, 4, 1); }), (calls_{"status_text "}));
  EXPECT_EQ(host->status, "");
}

TEST_F(ribbon_handlers, page_and_style_items_make_their_number_active_and_refresh_their_lists) {
  zaz_class_& e = eng();
  e.page_add_("second", 210, 297);
  e.page_add_("third", 210, 297);
  e.dimstyle_add_("other");
  e.page_active_(1);
  e.dimstyle_active_(1);
  const calls_ page = {"ref_pages", "ref_layers", "ref"}, style = {"ref_dstyles", "ref"};
  struct case_ {
    const char* key;
    int16_t page, style;
    calls_ calls;
  };
  // The engine keeps a page number past the last at the last.
  const case_ cases[] = {{"PAGE_EX_3", 3, 1, page}, {"PAGE_2", 2, 1, page},    {"PAGE_EX_x", 2, 1, {}},
                         {"PAGE_9", 3, 1, page},    {"DSTYLE_2", 3, 2, style}, {"DSTYLE_1", 3, 1, style},
                         {"DSTYLE_", 3, 1, {}},     {"OTHER_1", 3, 1, {}}};
  for (const case_& c : cases) {
    EXPECT_EQ(record([&] { ribbon_list_item_click_(*host, c.key, 50); }), c.calls) << c.key;
    EXPECT_EQ(e.page_active_(), c.page) << c.key;
    EXPECT_EQ(e.dimstyle_active_(), c.style) << c.key;
  }
}

TEST_F(ribbon_handlers, layer_items_toggle_by_icon_or_activate) {
  zaz_class_& e = eng();
  e.layer_add_("two", true_, true_, -1, -2, 0, 1);
  e.layer_add_("three", true_, true_, -1, -2, 0, 1);
  struct case_ {
    int32_t x;
    flag16_ visible, editable;
    int16_t active;
  };
  // Each click on layer 2, in order; the icons are 16 pixels wide from 0 and from 16.
  // clang-format off
  const case_ cases[] = {
      {8, false_, true_, 1},   {16, true_, true_, 1},  {17, true_, false_, 1}, {24, true_, true_, 1},
      {32, true_, false_, 1},  {33, true_, false_, 2}, {50, true_, false_, 2}, {-1, true_, false_, 2},
  };
  // clang-format on
  e.layer_active_(1);
  for (const case_& c : cases) {
    EXPECT_EQ(record([&] { ribbon_list_item_click_(*host, "LAYER_2", c.x); }), calls_{"ref"}) << c.x;
    EXPECT_EQ(e.layer_atr_vis_(2), c.visible) << c.x;
    EXPECT_EQ(e.layer_atr_edt_(2), c.editable) << c.x;
    EXPECT_EQ(e.layer_active_(), c.active) << c.x;
  }
}

TEST_F(ribbon_handlers, popup_items_act_on_the_state_record_and_keep_the_tool_rows) {
  command_host_& h = *host;
  main_state_rec_& st = host->state;
  // Insert takes up the block the right click chose.
  st.block_to_insert_ = 3;
  EXPECT_EQ(record([&] { ribbon_popup_item_(h, "BLOCK.INSERT"); }),
            (calls_{"set_block 3", "ref_blocks", "auto_pointer", "tool_rows"}));
  EXPECT_EQ(st.block_to_insert_, 3);
  // Cancel drops the figure the tool was drawing.
  st.ds_.tool_name_ = "LINE";
  st.ds_.tool_step_ = 1;
  EXPECT_EQ(record([&] { ribbon_popup_item_(h, "POPUP.CANCEL"); }),
            (calls_{"auto_pointer", "ref", "auto_pointer", "tool_rows"}));
  EXPECT_EQ(st.ds_.tool_step_, 0);
  EXPECT_EQ(st.ds_.tool_name_, "LINE");
  // Items with a word send it; the rows are rebuilt after every item.
  EXPECT_EQ(record([&] { ribbon_popup_item_(h, "ARRAY.RECT"); }), (calls_{"word arr", "auto_pointer", "tool_rows"}));
  EXPECT_EQ(record([&] { ribbon_popup_item_(h, "FILE.SAVEAS"); }),
            (calls_{"save_drawing as", "auto_pointer", "tool_rows"}));
}

TEST_F(ribbon_handlers, without_a_ribbon_a_button_press_does_nothing) {
  host->state.block_to_insert_ = 2;
  EXPECT_EQ(record([&] { ribbon_button_click_(*host, "LINE", 0); }), calls_{});
  EXPECT_EQ(host->state.block_to_insert_, 2);
}

TEST_F(ribbon_handlers, a_button_press_clears_the_chosen_block_and_sends_its_word_or_acts_itself) {
  // The ribbon interface's rows on a ribbon of the host's window.
  xribbon_control_ rc(*host->view.form, 0, 0, 850, 120);
  ribbon_build_ctx_ c;
  c.ribbon = &rc.model();
  c.fields = &host->fields;
  build_ribbon_(c);
  host->ribbon = &rc;
  main_state_rec_& st = host->state;
  zaz_class_& e = eng();

  st.block_to_insert_ = 2;
  const calls_ closing = {"auto_pointer", "tool_rows"};
  calls_ line = {"ref_blocks", "ref_edit", "word line"};
  line.insert(line.end(), closing.begin(), closing.end());
  EXPECT_EQ(record([&] { ribbon_button_click_(*host, "LINE", 0); }), line);
  EXPECT_EQ(st.block_to_insert_, 0);

  // The command entry's closing call keeps the block and sends nothing.
  st.block_to_insert_ = 2;
  calls_ refresh = {"ref_blocks", "ref_edit"};
  refresh.insert(refresh.end(), closing.begin(), closing.end());
  EXPECT_EQ(record([&] { ribbon_button_click_(*host, "", 0); }), refresh);
  EXPECT_EQ(st.block_to_insert_, 2);

  // The dimension-style group adds a style itself, as one step.
  const int32_t styles = e.dimstyles_count_(), states = e.state_active_();
  ribbon_button_click_(*host, "DIMSTYLES_EDIT", 1);
  EXPECT_EQ(e.dimstyles_count_(), styles + 1);
  EXPECT_EQ(e.state_active_(), states + 1);

  // The side panel's mode checks its buttons after every press.
  rc.model().buttonchecked_("BLOCK_SHOW", false);
  st.side_panel_mode_ = 1;
  ribbon_button_click_(*host, "", 0);
  EXPECT_TRUE(is_set_(rc.model().buttonchecked_("BLOCK_SHOW")));
  host->ribbon = nullptr;
}
