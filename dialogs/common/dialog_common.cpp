// The main window's services for the page, layer and style dialogs; locale numbers.
#include "dialogs/common/dialog_common.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/services/screen.h"
#include "shell/shell_text.h"

std::string format_locale_(double v, int32_t decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", int(decimals), v);
  std::string s = buf;
  if (s == "-0" || s.find_first_not_of("-0.") == std::string::npos) {
    if (!s.empty() && s[0] == '-') s.erase(0, 1);  // no "-0.00"
  }
  const std::string sep = decimal_separator_();
  size_t at = s.find('.');
  if (at != std::string::npos && sep != ".") s.replace(at, 1, sep);
  return s;
}
