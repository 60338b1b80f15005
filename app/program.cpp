// The start opens the drawing named on the command line only when such a file exists; any other
// line starts a new drawing from the template, and a file that cannot be read is reported after
// the new drawing stands, so the user is never left without one. The exit goes on step by step
// whatever fails.
#include "app/program.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/splash.h"
#include "app/startup.h"
#include "engine/zaz_class.h"
#include "platform/input/cursor.h"
#include "platform/services/dialogs.h"
#include "platform/services/settings_backend.h"
#include "platform/window/event_loop.h"
#include "platform/window/window.h"
#include "shell/balloon.h"
#include "shell/colors.h"
#include "shell/files.h"
#include "shell/key_dispatch.h"
#include "shell/language.h"
#include "shell/main_link.h"
#include "shell/program_dir.h"
#include "shell/settings.h"
#include "shell/shell_text.h"
#include "shell/ui_metrics.h"
#include "ui/controls/calendar/calendar.h"
#include "ui/controls/combo/combo_shell.h"
#include "ui/controls/textbox/textbox.h"
#include "ui/frame/frame_shadows.h"
#include "ui/frame/frame_table.h"
#include "ui/frame/quick_buttons.h"
#include "ui/skin/skin_file.h"

std::unique_ptr<zaz_class_> main_engine_;
std::unique_ptr<zaz_class_> library_engine_;

namespace {
std::function<void()> process_end = [] {
  std::fflush(nullptr);
  std::_Exit(0);
};

// ARVEX_EXIT_AFTER_FIRST_PAINT set: the process ends once the main window has painted and
// presented itself, so that a script can time a whole start (bench/startup.sh).
void exit_after_first_paint_if_asked(window_* w) {
  const char* asked = std::getenv("ARVEX_EXIT_AFTER_FIRST_PAINT");
  if (!w || !asked || !*asked) return;
  w->after_next_paint_([] {
    std::fflush(nullptr);
    std::_Exit(0);
  });
}

// The painter's threads are held back until the main window's first frame is out, or let go at
// once where that window will not paint (none, or started minimised).
void release_painter_threads_after_first_frame(window_* w) {
  if (w && w->state_() != show_state_::minimized)
    w->after_next_paint_([] { hold_painter_threads_(false); });
  else
    hold_painter_threads_(false);
}

void new_drawing(const std::string& template_file) {
  main_engine_->file_new_(true_, file_exists_(template_file) == true_ ? template_file : std::string());
}
}  // namespace

void set_process_end_(std::function<void()> end) { process_end = std::move(end); }

// The desktop hands a file name as an argument of its own, quotes, blanks at either end and a
// leading '-' included: it is never trimmed nor unquoted. A name typed unquoted at a shell
// comes in several arguments, put back together with the blanks between them.
std::string command_line_path_(const std::string& command_line) {
  std::string path;
  for (size_t from = 0; from <= command_line.size();) {
    const size_t end = std::min(command_line.find('\0', from), command_line.size());
    const std::string arg = command_line.substr(from, end - from);
    from = end + 1;
    std::string lower = arg;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool nohook = lower == "+nohook";
    if (arg.empty() || nohook) continue;
    if (!path.empty()) path += ' ';
    path += arg;
  }
  return path;
}

void progress_callback_() {
  if (!main_engine_) return;
  if (main_link_* m = main_link_if_made_()) m->show_progress_(main_engine_->progress_());
}

void break_callback_() { do_events_(); }

void Main(const std::string& command_line) {
  ensure_application_();
  hold_painter_threads_(true);
  program_command_line_() = command_line;
  // "+nohook" keeps the platform's frames; decided before any window exists.
  if (has_nohook_switch_(command_line)) set_system_decorations_(true);
  // Boxes that name no title of their own carry the program's name, in every language.
  set_message_box_title_(program_title_);
  start_settings_and_language_();
  select_skin_file_();
  init_ui_metrics_();
  start_gdiplus_();
  load_skin_file_(skin_.file_path);
  load_textbox_menu_captions_();
  set_dropdown_registrar_(set_open_dropdown_);
  // A combo's open list is the shell's open drop-down, which a press on a frame hides. Wheel
  // turns stay with the combo itself: the dialogs register no wheel controls with the shell.
  set_combo_shell_hooks_({set_open_dropdown_, {}});
  start_program_(command_line);
}

void start_program_(const std::string& command_line) {
  // Undo folders of instances that were killed would stay in the temporary folder for good.
  remove_stale_temp_folders_();
  enable_toolbar_layout_();
  main_engine_ = std::make_unique<zaz_class_>();
  main_engine_->break_function_(break_callback_);
  main_engine_->progress_function_(progress_callback_);
  library_engine_ = std::make_unique<zaz_class_>();
  library_engine_->file_new_(true_, "");
  tray_add_icon_();
  set_screen_cursor_(cursor_shape_::wait);
  splash_load_();
  // A box of the start (a file that cannot be opened) would stand behind the splash.
  set_before_dialog_(splash_unload_);
  if (value_equals_(get_setting_("kalvinor.common", "GUI", "WScreen", 1.0), 1)) {
    splash_show_();
    do_events_();
  }
  const std::string path = command_line_path_(command_line);
  const std::string template_file = trim_blanks_(template_path_());
  main_link_* main = nullptr;
  if (file_exists_(path) == true_) {
    main = main_link_in_use_();
    window_* w = main ? main->main_window_() : nullptr;
    if (w) w->enable_(false);
    set_screen_cursor_(cursor_shape_::wait);
    if (main_engine_->file_open_(path) == true_) {
      if (main) main->show_file_caption_(path);
      if (main_engine_->file_type_(path) != 1) {
        if (main) main->view_attach_(*main_engine_);
        main_engine_->view_all_(false_, 0);
      }
      if (main_engine_->import_ended_early_())
        message_box_(lang_text_("message.fileendedearly"), "", box_ok_ + box_icon_warning_, w);
    } else {
      new_drawing(template_file);
      message_box_(lang_text_("message.cantopenfile", path), "", box_ok_ + box_icon_warning_, w);
    }
    restore_screen_cursor_();
    if (w) w->enable_(true);
  } else {
    new_drawing(template_file);
  }
  main = main_link_in_use_();
  if (main) {
    main->ref_(true_, false_);
    main->ribbon_refresh_();
  }
  restore_screen_cursor_();
  splash_unload_();
  set_before_dialog_(nullptr);
  window_* shown = main ? main->main_window_() : nullptr;
  exit_after_first_paint_if_asked(shown);
  release_painter_threads_after_first_frame(shown);
  if (main) {
    main->ref_lists_();
    main->show_();
  }
  // A damaged settings store was set aside while the settings were read: say where it went.
  for (const std::string& aside : take_set_aside_settings_())
    message_box_(lang_text_("message.settingssetaside", aside), "", box_ok_ + box_icon_warning_,
                 main ? main->main_window_() : nullptr);
  install_keyboard_hook_();
  check_shadow_support_();
}

void exit_program_(flag16_ keep_windows) {
  main_link_* main = main_link_if_made_();
  // The toolbar layout is written over the old file in one step, so no old file is deleted first.
  if (main && main->gui_type_val_() >= 1 && !toolbar_layout_disabled_()) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(toolbar_layout_path_()).parent_path(), ec);
    main->dock_state_save_(toolbar_layout_path_());
  }
  if (keep_windows != true_) {
    if (main && main->main_window_()) main->main_window_()->enable_(false);
    splash_unload_();
    if (main) main->destroy_();
  }
  main_engine_.reset();
  remove_keyboard_hook_();
  process_end();
}

void frame_cb_ribbon_refresh_() {
  if (main_link_* m = main_link_if_made_()) m->ribbon_refresh_();
}
void frame_cb_close_popups_() {
  if (main_link_* m = main_link_if_made_()) m->close_popups_();
}
void frame_cb_quick_button_() {
  if (main_link_* m = main_link_if_made_()) m->quick_button_(hovered_quick_button_);
}
void frame_cb_show_bars_() {
  if (main_link_* m = main_link_if_made_()) m->show_bars_(true);
  do_events_();
}
void frame_cb_hide_bars_() {
  if (main_link_* m = main_link_if_made_()) m->show_bars_(false);
  do_events_();
}
void frame_cb_close_menus_() {
  if (main_link_* m = main_link_if_made_()) m->dock_close_menus_();
}
