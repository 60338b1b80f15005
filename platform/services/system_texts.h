// The texts of the platform's own dialogs and boxes (button captions, file-dialog labels) in the
// program's interface language, from the translations installed with Qt.
#pragma once
#include <string>

// "PL" (any case) loads the Polish texts; anything else leaves the platform's English ones. True
// when the platform's texts are in that language afterwards (false when the translation is not
// installed or there is no application yet).
bool use_system_texts_(const std::string& language);
