// The command entry over a host that records every operation by name, in order, over the
// drawing view's offscreen test host: a real engine, main window, drawing view and tool panel,
// with the view's input handlers behind them for typed points. No ribbon, no docking toolbars.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mainwindow/commands/command_entry.h"
#include "mainwindow/commands/command_host.h"
#include "mainwindow/interface/gui_fields.h"
#include "mainwindow/view/view_host_fixture.h"

class test_command_host_ : public command_host_ {
 public:
  test_command_host_() : input(view) { view.ds.tool_name_ = "SELECT"; }

  zaz_class_& engine_() override { return view.eng; }
  window_& form_() override { return *view.form; }
  window_& view_() override { return *view.view; }
  view_input_& view_handlers_() override { return input; }
  bool classic_() override { return classic; }
  xribbon_control_* ribbon_() override { return nullptr; }
  xdocktb_* docktb_() override { return nullptr; }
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
  draw_state_rec_& ds_() override { return view.ds; }
  bool set_tool_(const std::string& tool, const std::string& key) override {
    calls.push_back("set_tool " + tool + " " + key);
    view.ds.tool_name_ = tool;
    view.ds.tool_step_ = 0;
    return true;
  }
  void save_tool_rows_() override { calls.push_back("save_tool_rows"); }
  void tool_rows_() override { calls.push_back("tool_rows"); }
  std::string image_file_() override { return image; }
  void choose_image_file_() override { calls.push_back("choose_image_file"); }
  new_object_attrs_rec_ attrs_() override { return {}; }
  int32_t side_panel_shown_() override { return side_panel; }
  void close_side_panel_() override {
    calls.push_back("close_side_panel");
    side_panel = 0;
  }
  void open_side_panel_(int32_t mode) override {
    calls.push_back("open_side_panel " + std::to_string(mode));
    side_panel = mode;
  }
  void show_dialog_(const std::string& name) override { calls.push_back("dialog " + name); }
  void new_drawing_() override { calls.push_back("new_drawing"); }
  void open_drawing_() override { calls.push_back("open_drawing"); }
  bool save_drawing_(bool saveas) override {
    calls.push_back(saveas ? "save_drawing as" : "save_drawing");
    return true;
  }
  void open_help_() override { calls.push_back("open_help"); }
  void quit_() override { calls.push_back("quit"); }

  test_view_host_ view;
  view_input_ input;
  gui_fields_rec_ fields;
  bool classic = false;
  std::string image;
  int32_t side_panel = 0;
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

  std::unique_ptr<test_command_host_> host;
  std::unique_ptr<command_entry_> entry;
};
