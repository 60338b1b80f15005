// The language the interface speaks: the stored GUI/Lang setting, or with none stored the
// desktop's. A user who never chose one gets the texts of the desktop's language where the
// program has them (English for any language other than Polish), and Polish where the desktop
// names none.
#pragma once
#include <string>

// "EN" or "PL" for a locale name as the desktop's variables hold it ("de_DE.UTF-8", "pl",
// "C", empty): Polish for Polish, an empty name and the "C" and "POSIX" locales; else English.
std::string language_of_locale_(const std::string& locale);

// The locale that names the messages' language: the first of LC_ALL, LC_MESSAGES and LANG that
// is set and not empty; empty when none is.
std::string desktop_messages_locale_();

// "EN" when the stored setting is EN in any case (untrimmed, as the store hands it back), "PL"
// for any other stored value; with nothing stored, the desktop's language.
std::string interface_language_();
