// The interface language from the stored setting, or from the desktop's locale variables.
#include "shell/interface_language.h"

#include <cstdlib>

#include "shell/settings.h"
#include "shell/shell_text.h"

std::string language_of_locale_(const std::string& locale) {
  // The language is what stands before the territory, code set or modifier: "pl_PL.UTF-8@euro".
  const std::string lang = lower_ascii_(locale.substr(0, locale.find_first_of("_.@")));
  if (lang.empty() || lang == "pl" || lang == "c" || lang == "posix") return "PL";
  return "EN";
}

std::string desktop_messages_locale_() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(name); v && *v) return v;
  return {};
}

std::string interface_language_() {
  if (!setting_stored_(setting_gui_lang_)) return language_of_locale_(desktop_messages_locale_());
  return upper_ascii_(value_text_(get_setting_(setting_gui_lang_))) == "EN" ? "EN" : "PL";
}
