// Where the run keeps its drawing template and toolbar layout, and the file name of a path.
#include "shell/program_paths.h"

#include "platform/services/settings_backend.h"
#include "shell/main_link.h"
#include "shell/program_dir.h"
#include "shell/settings.h"
#include "shell/shell_text.h"

std::string template_name_() {
  return trim_blanks_(value_text_(get_setting_("kalvinor.zaz", "default", "template", "")));
}

// With no template stored the name is empty and this gives just the folder, ending in
// "templates/".
std::string template_path_() { return program_dir_() + "templates/" + template_name_(); }

std::string file_name_of_(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  // Either slash separates: "a\b/c.zaz" gives "c.zaz", and a path ending in a slash gives an empty
  // name.
  return trim_blanks_(slash == std::string::npos ? path : path.substr(slash + 1));
}

namespace {
bool layout_disabled = false;

std::string& layout_path_override() {
  static std::string path;
  return path;
}
}  // namespace

std::string toolbar_layout_path_() {
  const std::string& path = layout_path_override();
  // The override wins even in portable mode and is returned exactly as set.
  if (!path.empty()) return path;
  if (portable_mode_ == true_) return program_dir_() + "xtoolbars2_.ini";
  return user_settings_folder_() + "/xtoolbars2_.ini";
}

void set_toolbar_layout_path_(const std::string& path) { layout_path_override() = path; }

// Clears the flag only; a toolbar control already told to stop is not told to resume.
void enable_toolbar_layout_() { layout_disabled = false; }

void disable_toolbar_layout_() {
  layout_disabled = true;
  // Looks up the window without creating it, so a reset before it exists leaves just the flag.
  if (main_link_* m = main_link_if_made_()) m->dock_state_disable_();
}

bool toolbar_layout_disabled_() { return layout_disabled; }
