// What the ribbon's event handlers share: the number in a numbered key.
#include <cstdlib>
#include <string>

#include "mainwindow/ribbon_events/ribbon_events.h"
#include "platform/core/types.h"
#include "shell/shell_text.h"

bool key_number_(std::string_view text, int16_t& n) {
  const std::string t = trim_blanks_(text);
  if (t.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  if (end != t.c_str() + t.size()) return false;
  return to_int_even_(v, n);
}
