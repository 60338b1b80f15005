// The command entry's dispatch: the word is normalised, the one step that owns it runs, a word
// no group owns is tried as "grid <size>" and then as a typed point, and a handled word brings
// the interface in line with what its step changed.
#include "mainwindow/commands/command_entry.h"

#include "engine/file/undo_bracket.h"
#include "engine/zaz_class.h"
#include "mainwindow/commands/command_host.h"
#include "platform/input/cursor.h"
#include "shell/language.h"
#include "shell/shell_text.h"
#include "ui/controls/ribbon/ribbon_control.h"
#include "ui/controls/sidepanel/xcpanelbox.h"

namespace {
const word_step_rec_* find_word(const std::string& word) {
  using e = command_entry_;
  for (const auto group : {e::file_words_, e::selection_words_, e::page_layer_words_, e::edit_words_, e::tool_words_,
                           e::arrange_words_, e::panel_block_words_, e::print_view_words_})
    for (const word_step_rec_& w : group())
      if (w.word == word) return &w;
  return nullptr;
}
}  // namespace

bool command_entry_::gocmd_(const std::string& command) {
  command_run_rec_ c;
  c.word = lower_ascii_(trim_blanks_(command));
  // The empty word (sent once at start) matches nothing and changes nothing.
  if (c.word.empty()) return false;
  const word_step_rec_* w = find_word(c.word);
  if (w) w->run(h_, c);
  if (c.skip_tail) return c.handled;
  if (!w) grid_size_(c);
  tail_(c);
  return c.handled;
}

bool command_entry_::grid_size_(command_run_rec_& c) {
  if (c.word.compare(0, 5, "grid ") != 0) return false;
  const float size = command_number_or_leading_(c.word.substr(5));
  if (!(size >= grid_size_min_)) return false;
  h_.engine_().view_gridsize_(size);
  c.handled = true;
  h_.ref_(false_, false_);
  return true;
}

void command_entry_::tail_(command_run_rec_& c) {
  zaz_class_& e = h_.engine_();
  if (c.tool_chosen && e.hpoint_count_() >= 1) {
    e.hpoint_clear_();
    if (!c.repainted) h_.ref_(false_, false_);
  }
  if (!c.handled) {
    c.handled = typed_point_(c.word);
    return;
  }
  h_.bars_follow_command_();
}

void uncheck_zoom_items_(command_host_& h) {
  for (const char* k : {"ZOOM_MOVE", "ZOOM_ZOOM", "ZOOM_AREA"}) h.tool_panel_().item_checked_(k, false_);
}

void clear_ribbon_tool_groups_(command_host_& h) {
  if (h.classic_() || !h.ribbon_()) return;
  static const char* const groups[] = {"PRINTP",     "SELECT_STD", "SELECT_TRN", "SELECT_DIM", "SELECT_VIEW",
                                       "SELECT_ARR", "CLIPBOARD",  "SELECTION",  "TRANSFORM",  "DIMENSION",
                                       "MEASURE",    "DRAWING",    "ZOOM"};
  for (const char* g : groups) h.ribbon_()->model().clear_btnschecked_(g);
}

void undo_step_(command_host_& h, const char* undo_key, const std::function<void(zaz_class_&)>& change) {
  zaz_class_& e = h.engine_();
  set_screen_cursor_(cursor_shape_::wait);
  undo_bracket_(e, lang_text_(undo_key), [&] { change(e); });
  h.ref_states_();
  h.ref_(false_, false_);
  restore_screen_cursor_();
}
