// The ribbon's popup items: tool variants and selection commands as command words, and the
// items that act on the engine themselves: background greys, block rename and delete, the view
// popup's replayed clicks, quarter turns and mirrors of the selection, and several undo or redo
// steps from the history lists. The tool panel's values are saved before and restored after
// every item, so an item that keeps the tool keeps what the user typed.
#include <string>

#include "engine/zaz_class.h"
#include "mainwindow/commands/command_entry.h"
#include "mainwindow/commands/command_host.h"
#include "mainwindow/interface/command_words.h"
#include "mainwindow/main_state.h"
#include "mainwindow/ribbon_events/ribbon_events.h"
#include "mainwindow/view/adraw_rows.h"
#include "mainwindow/view/view_input.h"
#include "platform/input/cursor.h"
#include "platform/services/dialogs.h"
#include "shell/language.h"
#include "shell/program_dir.h"
#include "shell/shell_text.h"
#include "ui/controls/sidepanel/xcpanelbox.h"

namespace {

// The popup stands for a left click where it was opened: the engine's last converted point,
// locked while the view's handlers run (with Ctrl for the end item).
void replay_click_(command_host_& h, int32_t shift) {
  zaz_class_& e = h.engine_();
  float cx = 0, cy = 0;
  e.get_cxy_(cx, cy, false_, 0);
  e.lock_xy_(cx, cy);
  view_input_& v = h.view_handlers_();
  v.client_MouseMove(1, shift, 0, 0);
  v.client_MouseDown(1, shift, 0, 0);
  v.client_MouseUp(1, shift, 0, 0);
  e.unlock_xy_();
  h.auto_pointer_();
}

// A quarter turn, half turn or mirror of the selection about its box's centre, as one step.
void turn_selection_(command_host_& h, const std::string& key) {
  zaz_class_& e = h.engine_();
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  e.get_exarea_(x1, y1, x2, y2, true_);
  const float xc = float((double(x1) + x2) * 0.5), yc = float((double(y1) + y2) * 0.5);
  const bool mirror = key.rfind("MIRROR.", 0) == 0;
  undo_step_(h, mirror ? "change.trn.mirror" : "change.trn.rotate", [&](zaz_class_& z) {
    if (key == "MIRROR.H")
      z.transform_mirror_(xc, y1, xc, y2, 0);
    else if (key == "MIRROR.V")
      z.transform_mirror_(x1, yc, x2, yc, 0);
    else
      z.transform_rotate_(key == "ROTATE.L90" ? 90.f : key == "ROTATE.R90" ? -90.f : 180.f, xc, yc, 0);
  });
}

// n undo or redo steps, then every list and the view once.
void history_steps_(command_host_& h, bool undo, int16_t n) {
  zaz_class_& e = h.engine_();
  set_screen_cursor_(cursor_shape_::wait);
  // The history never holds more steps than states; more turns would change nothing.
  const int32_t most = e.states_count_() + 1;
  for (int32_t i = 0; i < n && i < most; ++i) e.state_undo_(undo ? 1 : 2);
  h.ref_edit_(true_, false_);
  h.ref_blocks_();
  h.ref_states_();
  h.ref_layers_();
  h.ref_pages_();
  h.ref_(false_, false_);
  restore_screen_cursor_();
}

void rename_block_(command_host_& h) {
  const std::string name = trim_blanks_(input_box_("Podaj nową nazwę dla bloku", "", "", &h.form_()));
  if (name.empty()) return;
  h.engine_().blocks_name_(h.state_().block_to_insert_, name);
  h.ref_blocks_();
}

// A block still placed in the drawing is refused and the user told so; a deleted one leaves
// the blocks list to repaint.
void delete_block_(command_host_& h) {
  if (h.engine_().blocks_delete_(h.state_().block_to_insert_, false_) == true_) {
    if (h.state_().side_panel_mode_ == 1) {
      h.ref_blocks_();
      h.ref_(false_, false_);
    }
    return;
  }
  message_box_(lang_text_("message.cantdeleteblock"), std::string(program_title_), box_ok_ + box_icon_error_,
               &h.form_());
}

bool background_grey_(command_host_& h, const std::string& key) {
  static const struct {
    const char* key;
    int32_t grey;
  } greys[] = {{"BGCOL.01", 200}, {"BGCOL.02", 150}, {"BGCOL.03", 100}};
  for (const auto& g : greys)
    if (key == g.key) {
      h.engine_().backcolor_(g.grey | g.grey << 8 | g.grey << 16);
      h.ref_(false_, false_);
      return true;
    }
  return false;
}

void run_item_(command_host_& h, const std::string& key) {
  const std::string word = command_word_(command_event_::ribbon_item, key);
  if (!word.empty()) {
    h.run_word_(word);
  } else if (key == "FILE.SAVEAS") {
    h.save_drawing_(true);
  } else if (background_grey_(h, key)) {
  } else if (key == "BLOCK.INSERT") {
    // The right click chose the block; Insert takes up the block tool, as a left click on it
    // does, so that the next click in the view places it.
    h.set_block_(h.state_().block_to_insert_);
    h.ref_blocks_();
  } else if (key == "BLOCK.RENAME") {
    rename_block_(h);
  } else if (key == "BLOCK.DELETE") {
    delete_block_(h);
  } else if (key == "POPUP.CANCEL") {
    h.ds_().tool_step_ = 0;
    h.auto_pointer_();
    h.ref_(false_, false_);
  } else if (key == "POPUP.END" || key == "POPUP.OK") {
    replay_click_(h, key == "POPUP.END" ? 2 : 0);
  } else if (key == "ROTATE.L90" || key == "ROTATE.R90" || key == "ROTATE.180" || key == "MIRROR.H" ||
             key == "MIRROR.V") {
    turn_selection_(h, key);
  } else if (key.rfind("UNDO.", 0) == 0 || key.rfind("REDO.", 0) == 0) {
    int16_t n = 0;
    if (key_number_(std::string_view(key).substr(5), n)) history_steps_(h, key[0] == 'U', n);
  }
}

}  // namespace

void ribbon_popup_item_(command_host_& h, const std::string& key) {
  h.tool_panel_().save_settings_(current_tool_key_(h.ds_().tool_name_));
  run_item_(h, key);
  h.auto_pointer_();
  h.tool_rows_();
}
