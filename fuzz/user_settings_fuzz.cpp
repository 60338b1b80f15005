// The per-user settings store: any content reads or is set aside, and a value saved afterwards
// reads back.
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "platform/services/settings_backend.h"
#include "shell/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  set_user_settings_folder_(fuzz_folder_() + "user");
  std::filesystem::create_directories(fuzz_folder_() + "user");
  fuzz_input_file_(data, size, "user/kalvinor.common.ini");
  portable_mode_ = false_;
  get_setting_(setting_gui_skin_);
  get_setting_("kalvinor.common", "windows\\MDI", "width", 0);
  if (!save_setting_("kalvinor.common", "GUI", "Lang", "E N, \"x\"") ||
      value_text_(get_setting_(setting_gui_lang_)) != "E N, \"x\"")
    std::abort();
  take_set_aside_settings_();
  return 0;
}
