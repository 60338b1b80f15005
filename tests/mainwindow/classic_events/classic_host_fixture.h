// The classic interface's docking toolbars on the recording host's window, their button, menu
// row and command box events raised into the handlers as the main window joins them, and the
// words they send either recorded only or run by the command entry over the same host.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/classic_events/dock_events.h"
#include "mainwindow/commands/command_host_fixture.h"
#include "mainwindow/interface/build_dock_toolbars.h"
#include "platform/services/dialogs.h"
#include "shell/focus_state.h"
#include "ui/controls/docktb/xdocktb.h"

class classic_host_fixture : public command_host_fixture {
 protected:
  void SetUp() override {
    command_host_fixture::SetUp();
    set_dialog_scripting_(true);
    clear_dialog_replies_();
    take_dialog_requests_();
    focus_state_code_ = focus_toolbar_ = focus_item_ = focus_sel_anchor_ = focus_caret_ = 0;
    folder = (std::filesystem::temp_directory_path() / "arvex-classic-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    for (auto& d : docks) {
      window_options_ c;
      c.kind = window_kind_::child;
      c.parent = host->view.form.get();
      c.width = 10, c.height = 10;
      d = create_window_(c);
    }
    tb = std::make_unique<xdocktb_>();
    dock_build_ctx_ c;
    c.docktb = tb.get();
    c.fields = &host->fields;
    c.main = host->view.form.get();
    c.docks = {docks[0].get(), docks[1].get(), docks[2].get(), docks[3].get()};
    c.layout_file = folder + "/layout.ini";  // none there: the default layout
    build_dock_toolbars_(c);
    tb->ButtonClick = [this](int32_t, int32_t, const std::string&, const std::string& key2) {
      dock_button_click_(*host, key2);
    };
    tb->MenuItemClick = [this](int32_t, int32_t, int32_t bid, const std::string& key, int32_t mx, int32_t) {
      dock_menu_item_click_(*host, bid, key, mx);
    };
    tb->PressEnter = [this](int32_t t, int32_t s, int32_t, const std::string& key) {
      dock_press_enter_(*host, t, s, key);
    };
    host->classic = true;
    host->docktb = tb.get();
  }
  void TearDown() override {
    host->docktb = nullptr;
    host->words_to = nullptr;
    tb.reset();
    for (auto& d : docks) d.reset();
    clear_dialog_replies_();
    set_dialog_scripting_(false);
    focus_state_code_ = 0;
    command_host_fixture::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  // A click on the button with this key, reported with its second key as the control does.
  void click(const std::string& key) {
    const int32_t b = tb->key2id_(key);
    tb->ButtonClick(0, b, key, b >= 1 ? tb->button_key2_(b) : key);
  }
  // A row picked in the drop-down of the button owner, mx pixels from the row's left edge.
  void pick(const std::string& owner, const std::string& key, int32_t mx = 50) {
    tb->MenuItemClick(0, 0, tb->key2id_(owner), key, mx, 5);
  }
  // The words the host was sent since the last call, in order.
  std::vector<std::string> words() {
    std::vector<std::string> w;
    for (const std::string& c : host->calls)
      if (c.rfind("word ", 0) == 0) w.push_back(c.substr(5));
    host->calls.clear();
    return w;
  }
  // A line on each of n rows as one undo step, all selected.
  void select_lines(int n) {
    eng().state_begin_();
    for (int i = 0; i < n; ++i) eng().add_line_(0, float(i), 10, float(i));
    eng().state_save_("lines");
    eng().select_all_();
  }

  std::string folder;
  std::unique_ptr<window_> docks[4];
  std::unique_ptr<xdocktb_> tb;
};
