// The file, undo and program words. The file commands behind them are the main window's own
// (mdi_files.cpp): a drawing with unsaved changes is replaced only after the user said No, or
// said Yes and the save completed.
#include <algorithm>

#include "engine/zaz_class.h"
#include "mainwindow/commands/command_entry.h"
#include "mainwindow/commands/command_host.h"
#include "mainwindow/dialog_seam.h"
#include "platform/input/cursor.h"

namespace {
void help(command_host_& h, command_run_rec_& c) {
  c.handled = true;
  h.open_help_();
}

void about(command_host_& h, command_run_rec_& c) {
  c.handled = true;
  h.show_dialog_(dlg_about_);
}

// These three do their work but leave the word unhandled (the command line keeps it).
void point_nodes(command_host_& h, command_run_rec_& c) {
  zaz_class_& e = h.engine_();
  const std::string& w = c.word;
  const flag16_ on = w == "cncpoints" ? to_flag_(!is_set_(e.points_on_())) : to_flag_(w == "pointon" || w == "pon");
  e.points_on_(on);
  h.ref_(false_, false_);
}

// A step back in the running tool and its last vertex dropped; the word stays unhandled.
void point_undo(command_host_& h, command_run_rec_&) {
  zaz_class_& e = h.engine_();
  h.ds_().tool_step_ = std::max(0, h.ds_().tool_step_ - 1);
  e.vertex_delete_(e.vertex_count_(false_));
}

void quit(command_host_& h, command_run_rec_& c) {
  c.handled = true;
  h.quit_();
}

void new_drawing(command_host_& h, command_run_rec_& c) {
  c.handled = true;
  h.new_drawing_();
}

void open_drawing(command_host_& h, command_run_rec_& c) {
  c.handled = true;
  h.open_drawing_();
}

void save_drawing(command_host_& h, command_run_rec_& c) {
  c.handled = true;
  h.save_drawing_(c.word == "saveas");
}

void cancel(command_host_& h, command_run_rec_& c) {
  c.handled = true;
  h.ds_().tool_step_ = 0;
  h.auto_pointer_();
  h.ref_(false_, false_);
}

void undo_redo(command_host_& h, command_run_rec_& c) {
  c.handled = true;
  set_screen_cursor_(cursor_shape_::wait);
  h.engine_().state_undo_(c.word == "undo" ? 1 : 2);
  h.ref_(false_, false_);
  h.ref_pages_();
  h.ref_layers_();
  h.ref_dstyles_();
  h.ref_blocks_();
  h.ref_edit_(true_, false_);
  h.ref_states_();
  restore_screen_cursor_();
}

// clang-format off
const word_step_rec_ words[] = {
    {"help", help},          {"about", about},           {"pointon", point_nodes}, {"pon", point_nodes},
    {"pointoff", point_nodes}, {"poff", point_nodes},    {"cncpoints", point_nodes}, {"pu", point_undo},
    {"quit", quit},          {"new", new_drawing},       {"open", open_drawing},   {"save", save_drawing},
    {"saveas", save_drawing}, {"cancel", cancel},        {"undo", undo_redo},      {"redo", undo_redo},
};
// clang-format on
}  // namespace

std::span<const word_step_rec_> command_entry_::file_words_() { return words; }
