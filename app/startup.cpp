// The first steps of a start: where the settings live and the language of the texts.
#include "app/startup.h"

#include "platform/services/system_texts.h"
#include "shell/interface_language.h"
#include "shell/language.h"
#include "shell/settings.h"
#include "shell/shell_text.h"

std::string language_file_for_(const value_& lang) {
  return upper_ascii_(value_text_(lang)) == "EN" ? "program_en.lang" : "program_pl.lang";
}

std::string start_settings_and_language_() {
  portable_mode_ = false_;
  portable_mode_ = is_portable_();
  if (portable_mode_ == true_) open_settings_file_();
  std::string name = language_file_for_(value_::of(interface_language_()));
  load_language_(name);
  // The system's boxes and file dialogs speak the same language as the program's own texts.
  use_system_texts_(name == "program_en.lang" ? "EN" : "PL");
  return name;
}
