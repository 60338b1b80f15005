// The command entry over a host that records every operation by name, in order, over the
// drawing view's offscreen test host: a real engine, main window, drawing view and tool panel,
// with the view's input handlers behind them for typed points, a side panel with the blocks
// list's scroll bar, and the window's state record, which the drawing view reads too. No ribbon
// and no docking toolbars unless a test gives it its own. The ribbon's, the docking toolbars' and
// the tool panel's event handlers run over it as well: the words they send are recorded.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mainwindow/commands/command_entry.h"
#include "mainwindow/commands/command_host.h"
#include "mainwindow/interface/gui_fields.h"
#include "mainwindow/view/view_host_fixture.h"
#include "platform/window/inject.h"
#include "ui/controls/scrollbox/scrollbox.h"

// The drawing view's host over the state record, as the main window's is.
class state_view_host_ : public test_view_host_ {
 public:
  explicit state_view_host_(main_state_rec_& s) : st(s) {}
  main_state_rec_& state_() override { return st; }
  main_state_rec_& st;
};

// The state the main window's load leaves: SELECT at step 0, new objects by layer, no fill.
inline main_state_rec_ loaded_state_() {
  main_state_rec_ s;
  s.ds_.tool_name_ = "SELECT";
  s.attr_dcolor_ = -4;
  s.attr_fcolor_ = -2;
  s.attr_style_ = -4;
  s.attr_width_ = -4;
  s.ddraw_text_ = "Text";
  return s;
}

class test_command_host_ : public command_host_ {
 public:
  test_command_host_() : state(loaded_state_()), view(state), input(view) {
    window_options_ o;
    o.kind = window_kind_::child;
    o.parent = view.form.get();
    o.x = 600, o.y = 40, o.width = 140, o.height = 400;
    side = create_window_(o);
    blocks = std::make_unique<xcscrollbox_>(*side, 124, 0, 16, 400);
  }

  zaz_class_& engine_() override { return view.eng; }
  window_& form_() override { return *view.form; }
  window_& view_() override { return *view.view; }
  view_input_& view_handlers_() override { return input; }
  bool classic_() override { return classic; }
  xribbon_control_* ribbon_() override { return ribbon; }
  xdocktb_* docktb_() override { return docktb; }
  xcpanelbox_& tool_panel_() override { return *view.panel; }
  const gui_fields_rec_& gui_fields_() override { return fields; }
  int32_t orient_icon_(bool landscape) override { return landscape ? 2 : 1; }
  void bars_follow_command_() override { calls.push_back("bars"); }
  void ref_(flag16_ fast, flag16_ resize) override {
    calls.push_back("ref");
    view.ref_(fast, resize);
  }
  void ref_states_() override { calls.push_back("ref_states"); }
  void ref_pages_() override { calls.push_back("ref_pages"); }
  void ref_layers_() override { calls.push_back("ref_layers"); }
  void ref_dstyles_() override { calls.push_back("ref_dstyles"); }
  void ref_blocks_() override { calls.push_back("ref_blocks"); }
  void ref_edit_(flag16_, flag16_) override { calls.push_back("ref_edit"); }
  void auto_pointer_() override { calls.push_back("auto_pointer"); }
  main_state_rec_& state_() override { return state; }
  bool run_word_(const std::string& word) override {
    calls.push_back("word " + word);
    return words_to ? words_to->gocmd_(word) : take_words;
  }
  bool set_tool_(const std::string& tool, const std::string& key) override {
    calls.push_back("set_tool " + tool + " " + key);
    state.ds_.tool_name_ = tool;
    state.ds_.tool_step_ = 0;
    return true;
  }
  void save_tool_rows_() override { calls.push_back("save_tool_rows"); }
  void tool_rows_() override { calls.push_back("tool_rows"); }
  void choose_image_file_() override { calls.push_back("choose_image_file"); }
  void set_block_(int32_t block) override {
    calls.push_back("set_block " + std::to_string(block));
    state.block_to_insert_ = block;
  }
  void sync_tool_buttons_() override { calls.push_back("sync_tool_buttons"); }
  int32_t side_panel_shown_() override { return state.side_panel_mode_; }
  void close_side_panel_() override {
    calls.push_back("close_side_panel");
    state.side_panel_mode_ = 0;
  }
  void open_side_panel_(int32_t mode) override {
    calls.push_back("open_side_panel " + std::to_string(mode));
    state.side_panel_mode_ = mode;
  }
  window_& side_panel_() override { return *side; }
  xcscrollbox_& blocks_scroll_() override { return *blocks; }
  void status_text_(const std::string& text) override {
    calls.push_back("status_text " + text);
    status = text;
  }
  void toggle_statusbar_() override { calls.push_back("toggle_statusbar"); }
  void show_dialog_(const std::string& name, const std::string& arg) override {
    calls.push_back("dialog " + name + (arg.empty() ? "" : " " + arg));
  }
  void new_drawing_() override { calls.push_back("new_drawing"); }
  void open_drawing_() override { calls.push_back("open_drawing"); }
  bool save_drawing_(bool saveas) override {
    calls.push_back(saveas ? "save_drawing as" : "save_drawing");
    return true;
  }
  void open_help_() override { calls.push_back("open_help"); }
  void quit_() override { calls.push_back("quit"); }
  bool save_question_() override {
    calls.push_back("save_question");
    return save_answer;
  }
  void end_program_() override { calls.push_back("end_program"); }

  main_state_rec_ state;
  state_view_host_ view;
  view_input_ input;
  std::unique_ptr<window_> side;
  std::unique_ptr<xcscrollbox_> blocks;
  gui_fields_rec_ fields;
  bool classic = false;
  // A ribbon or docking toolbars a test made for the handlers (null: none).
  xribbon_control_* ribbon = nullptr;
  xdocktb_* docktb = nullptr;
  // What run_word_ and save_question_ answer; with words_to set, the words go on to that entry.
  bool take_words = true, save_answer = true;
  command_entry_* words_to = nullptr;
  std::string status;
  std::vector<std::string> calls;
};

class command_host_fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ensure_application_();
    ASSERT_TRUE(load_language_("program_en.lang"));
    pin_command_decimal_('.');
    host = std::make_unique<test_command_host_>();
    entry = std::make_unique<command_entry_>(*host);
    host->view.form->show_();
    do_events_();
  }
  void TearDown() override {
    entry.reset();
    host.reset();
    pin_command_decimal_(0);
  }

  // The host operations a word ran, and whether it was handled.
  std::vector<std::string> run(const std::string& word, bool& handled) {
    host->calls.clear();
    handled = entry->gocmd_(word);
    return host->calls;
  }

  zaz_class_& eng() { return host->view.eng; }
  view_input_& input() { return host->input; }
  // A line as one undo step; its record number.
  int32_t line(float x1, float y1, float x2, float y2) {
    eng().state_begin_();
    const int32_t id = eng().add_line_(x1, y1, x2, y2);
    eng().state_save_("line");
    return id;
  }

  // The view pixel of a drawing point.
  pixel_point_ pixel_of(float x, float y) {
    window_& v = *host->view.view;
    return zaz_class_::map_px_(eng().view_transform_(v.client_width_(), v.client_height_()), x, y);
  }
  // The pointer on a view pixel, as a mouse move puts it there.
  void point_at(pixel_point_ p) { inject_mouse_at_(*host->view.view, mouse_type_::move, p.x, p.y); }
  // The drawing point the engine converts the pixel to, without snapping.
  void convert(pixel_point_ p, float& x, float& y) {
    eng().mxy2cxy_(p.x, p.y, false_, false_);
    eng().get_cxy_(x, y, false_, 0);
  }

  std::unique_ptr<test_command_host_> host;
  std::unique_ptr<command_entry_> entry;
};
