// The main window's services for the page, layer and style dialogs; locale numbers; modal run.
#include "dialogs/common/dialog_common.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "dialogs/common/dialog_window.h"
#include "platform/services/screen.h"
#include "platform/window/event_loop.h"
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

void run_dialog_modal_(window_& dialog, window_* owner, std::function<void()> queued) {
  if (queued) post_task_(std::move(queued));
  dialog.show_modal_(owner);
}

void place_owned_dialog_(window_& form, const std::string& section, const window_* owner) {
  const pixel_point_ at = read_dialog_position_(form, {.section = section, .owner = owner});
  const pixel_rect_ r = form.window_rect_();
  form.move_(at.x, at.y, r.right - r.left, r.bottom - r.top);
}

void run_owned_modal_(window_& form, window_* owner, bool& closing, const std::function<void()>& layout,
                      std::function<void()> queued) {
  closing = false;
  if (layout) layout();
  run_dialog_modal_(form, owner, std::move(queued));
}

void close_owned_modal_(window_* form, bool& closing, const std::function<void()>& before) {
  if (closing || !form) return;
  closing = true;
  if (before) before();
  form->hide_();
}
