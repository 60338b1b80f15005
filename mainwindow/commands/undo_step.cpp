// The undo step the command words, menus and panels share.
#include "engine/file/undo_bracket.h"
#include "mainwindow/commands/command_run.h"
#include "mainwindow/mdi.h"
#include "platform/input/cursor.h"
#include "shell/language.h"

void undo_step_(MDI_& m, const char* undo_key, const std::function<void(zaz_class_&)>& change) {
  zaz_class_& e = m.engine();
  set_screen_cursor_(cursor_shape_::wait);
  undo_bracket_(e, lang_text_(undo_key), [&] { change(e); });
  m.ref_states_();
  m.ref_(false_, false_);
  restore_screen_cursor_();
}
