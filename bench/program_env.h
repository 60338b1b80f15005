// A private settings store and the English texts for benchmarks that start the program's
// windows: made once per run, removed at its end.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/services/dialogs.h"
#include "platform/services/settings_backend.h"
#include "platform/window/event_loop.h"
#include "shell/language.h"
#include "shell/settings.h"

struct program_env {
  // gui_type, when given, is the interface type stored for the windows the benchmark starts.
  explicit program_env(const std::string& name, const char* gui_type = nullptr) {
    ensure_application_();
    std::string tmpl = (std::filesystem::temp_directory_path() / ("arvex-" + name + "-XXXXXX")).string();
    if (::mkdtemp(tmpl.data())) dir = tmpl;
    set_user_settings_folder_(dir + "/user");
    close_settings_file_();
    load_language_("program_en.lang");
    set_dialog_scripting_(true);
    if (gui_type) save_setting_("kalvinor.common", "GUI", "Type", gui_type);
  }
  ~program_env() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
  program_env(const program_env&) = delete;
  program_env& operator=(const program_env&) = delete;
  std::string dir;
};
