// Clipboard, side-panel and block words. The side panel beside the view shows the blocks list
// (mode 1), the property editor (mode 2) or nothing; "blocks" and "edit" open their view, switch
// from the other one, or close their own.
#include <string>

#include "dialogs/common/long_work.h"
#include "engine/file/undo_bracket.h"
#include "engine/zaz_class.h"
#include "mainwindow/commands/command_entry.h"
#include "mainwindow/commands/command_host.h"
#include "platform/input/cursor.h"
#include "shell/language.h"
#include "ui/controls/ribbon/ribbon_control.h"

namespace {
const char* const edit_buttons[] = {"EDIT1_SHOW", "EDIT2_SHOW", "EDIT3_SHOW", "EDIT4_SHOW", "EDIT5_SHOW"};

void check_mode_buttons(command_host_& h, int32_t mode, bool on) {
  if (h.classic_() || !h.ribbon_()) return;
  xribbon_& r = h.ribbon_()->model();
  if (mode == 1)
    r.buttonchecked_("BLOCK_SHOW", on);
  else
    for (const char* k : edit_buttons) r.buttonchecked_(k, on);
}

// The name of the next block: "Block 3" with two blocks defined (no test for a free name).
std::string next_block_name(zaz_class_& e) {
  return lang_text_("adraw.block") + " " + std::to_string(e.blocks_count_() + 1);
}

void selection_centre(zaz_class_& e, float& x, float& y) {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  e.get_exarea_(x1, y1, x2, y2, true_);
  x = (x1 + x2) * 0.5f;
  y = (y1 + y2) * 0.5f;
}
void cut(command_host_& h, command_run_rec_& c) {
  zaz_class_& e = h.engine_();
  c.handled = c.tool_chosen = c.repainted = true;
  set_screen_cursor_(cursor_shape_::wait);
  if (e.select_info_() >= 1) {
    e.clipboard_cut_(lang_text_("change.trn.delcut"));
    h.ref_states_();
    h.ref_(false_, false_);
  }
  restore_screen_cursor_();
}

void copy(command_host_& h, command_run_rec_& c) {
  c.handled = true;
  set_screen_cursor_(cursor_shape_::wait);
  h.engine_().clipboard_copy_(false_, 0);
  restore_screen_cursor_();
}

void side_panel(command_host_& h, command_run_rec_& c) {
  c.handled = true;
  const int32_t mode = c.word == "edit" ? 2 : 1;
  if (h.side_panel_shown_() == mode) {
    h.close_side_panel_();
    check_mode_buttons(h, mode, false);
    return;
  }
  check_mode_buttons(h, 3 - mode, false);
  check_mode_buttons(h, mode, true);
  h.open_side_panel_(mode);
}

// Makes the insert tool current but leaves the word unhandled.
void block_tool(command_host_& h, command_run_rec_&) {
  h.ds_().tool_name_ = "BLOCK";
  h.ds_().tool_step_ = 0;
  h.tool_rows_();
}

void block_inserted(command_host_&, command_run_rec_& c) { c.handled = true; }

void block_add(command_host_& h, command_run_rec_& c) {
  zaz_class_& e = h.engine_();
  c.handled = true;
  set_screen_cursor_(cursor_shape_::wait);
  float x = 0, y = 0;
  selection_centre(e, x, y);
  int32_t made = 0;
  undo_bracket_(e, lang_text_("change.block.create"), [&] {
    e.transform_copy_(0);
    made = e.block_create_(next_block_name(e), x, y, false_);
  });
  h.ref_states_();
  // The drawing does not change, so the new block shows in the blocks list, opened for it.
  if (made >= 1 && h.side_panel_shown_() != 1) {
    command_run_rec_ open;
    open.word = "blocks";
    side_panel(h, open);
  }
  h.ref_blocks_();
  h.ref_(false_, false_);
  restore_screen_cursor_();
}

// The insert stands where the selection stood, so the drawing looks the same: the new block shows
// in the blocks list, opened for it. Nothing selected makes no block and no empty undo step.
void block_convert(command_host_& h, command_run_rec_& c) {
  zaz_class_& e = h.engine_();
  c.handled = true;
  if (e.select_info_() < 1) return;
  float x = 0, y = 0;
  selection_centre(e, x, y);
  const new_object_attrs_rec_ a = h.attrs_();
  int32_t id = 0;
  undo_bracket_(e, lang_text_("change.block.convert"), [&] {
    id = e.block_create_(next_block_name(e), x, y, false_);
    if (id >= 1) {
      e.select_clear_();
      const int32_t r = e.add_block_(id, x, y, 1, 1, 0, a.dcolor, a.style, a.width, e.layer_active_());
      e.select_record_(r, true_);
    }
  });
  h.ref_states_();
  if (id >= 1 && h.side_panel_shown_() != 1) {
    command_run_rec_ open;
    open.word = "blocks";
    side_panel(h, open);
  }
  h.ref_(false_, false_);
  h.ref_blocks_();
}

void block_break(command_host_& h, command_run_rec_& c) {
  zaz_class_& e = h.engine_();
  c.handled = true;
  set_screen_cursor_(cursor_shape_::wait);
  // A stopped explode has taken itself back: no undo step for it.
  e.state_begin_();
  if (run_long_work_(e, &h.form_(), lang_text_("message.explodework"), [&] { e.blocks_break_(); }) == work_done_)
    e.state_save_(lang_text_("change.block.break"));
  h.ref_states_();
  h.ref_blocks_();
  h.ref_(false_, false_);
  restore_screen_cursor_();
}

// clang-format off
const word_step_rec_ words[] = {
    {"cut", cut},           {"copy", copy},                 {"edit", side_panel},      {"blocks", side_panel},
    {"block", block_tool},  {"blocks.ins", block_inserted}, {"block.add", block_add},  {"block.conv", block_convert},
    {"block.break", block_break},
};
// clang-format on
}  // namespace

std::span<const word_step_rec_> command_entry_::panel_block_words_() { return words; }
