// The set-up every whole-window test shares: its own per-user settings store in a temporary
// folder, the English texts, and message boxes and file dialogs answered by script. The window
// itself is the derived fixture's, seen through its probe (probe_fixture.h).
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/program.h"
#include "platform/services/dialogs.h"
#include "platform/services/settings_backend.h"
#include "platform/window/event_loop.h"
#include "shell/icons.h"
#include "shell/language.h"
#include "shell/settings.h"

class window_test_base : public ::testing::Test {
 protected:
  void SetUp() override {
    ensure_application_();
    std::string tmpl = (std::filesystem::temp_directory_path() / "arvex-mdi-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl + "/";
    set_user_settings_folder_(dir + "user");
    // Other test programs leave their layouts beside the shared program folder.
    set_toolbar_layout_path_(dir + "xtoolbars2_.ini");
    close_settings_file_();
    portable_mode_ = false_;
    clear_icon_table_();
    ASSERT_TRUE(load_language_("program_en.lang"));
    set_dialog_scripting_(true);
    clear_dialog_replies_();
    take_dialog_requests_();
  }
  void TearDown() override {
    close_window();
    clear_dialog_replies_();
    set_user_settings_folder_("");
    set_toolbar_layout_path_("");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Destroys the window and its engine (the derived fixture's close()).
  virtual void close_window() = 0;

  std::string setting(const char* key) {
    return value_text_(get_setting_("kalvinor.zaz", "windows\\MDI", key, value_::of(std::string("absent"))));
  }

  std::string dir;
};
