// Deleting the active dimension style after asking, with a refusal explained.
#include "dialogs/dimstyles/dimstyle_delete_ask.h"

#include <string>

#include "engine/zaz_class.h"
#include "platform/services/dialogs.h"
#include "shell/language.h"
#include "shell/shell_text.h"

// Asks about the active style by its trimmed name, then leaves the decision to the engine and
// turns its answer into a result or a message. Only the deleted result returns true; a declined
// question and every refusal return false, so a caller cannot tell them apart.
bool ask_and_delete_dimstyle_(zaz_class_& engine, window_* owner) {
  const int16_t style = engine.dimstyle_active_();
  const std::string name = trim_blanks_(engine.dimstyles_title_(style));
  const std::string title = lang_text_("window.dimstyle.title");
  if (message_box_(lang_text_("message.dimstyledel", name), title, box_yes_no_, owner) != answer_yes_) return false;
  // Counted before the deletion is tried; only the in_use message quotes it.
  const int32_t users = engine.dimstyle_users_(style);
  // clang-format off
  switch (engine.dimstyle_delete_(style)) {
    case dimstyle_del_result_::deleted:
      return true;
    case dimstyle_del_result_::last:
      message_box_(lang_text_("message.dimstyleisalonecantremove"), title, box_ok_ + box_icon_info_, owner);
      return false;
    case dimstyle_del_result_::in_use:
      message_box_(lang_text_("message.dimstyleusedcantremove", name, std::to_string(users)), title,
                   box_ok_ + box_icon_info_, owner);
      return false;
    // Ends without a message, unlike the other two refusals.
    case dimstyle_del_result_::no_style:
      return false;
  }
  // clang-format on
  return false;
}
