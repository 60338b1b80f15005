// Translating the design-time captions of a standard-control window.
#include "shell/translate_form.h"

#include "platform/window/controls.h"
#include "platform/window/window.h"
#include "shell/language.h"

namespace {

bool has_design_caption(control_kind_ kind) {
  // clang-format off
  switch (kind) {
    case control_kind_::label:
    case control_kind_::command_button:
    case control_kind_::check_box:
    case control_kind_::option_button:
    case control_kind_::frame:
      return true;
  }
  // clang-format on
  return false;
}

}  // namespace

void translate_form_(window_& form) {
  // The title has its own try, so a failure here still leaves the controls to be translated.
  try {
    form.set_title_(lang_text_(form.title_()));
  } catch (...) {
  }
  // The text on show is itself the key, so a second call on the same form would look up texts
  // already translated.
  for (control_* c : standard_controls_(form)) {
    try {
      if (has_design_caption(c->kind_())) c->set_caption_(lang_text_(c->caption_()));
    } catch (...) {
    }
  }
}
