// Printing, the print and drawing-property dialogs, the view switches of the active page, the
// block library window and the options. The library window and the options end the command
// at once: the interface is not brought in line after them.
#include "dialogs/common/long_work.h"
#include "dialogs/print/printer_choice.h"
#include "engine/zaz_class.h"
#include "mainwindow/commands/command_entry.h"
#include "mainwindow/commands/command_host.h"
#include "mainwindow/dialog_seam.h"
#include "platform/window/window.h"
#include "shell/language.h"

namespace {
void print(command_host_& h, command_run_rec_& c) {
  c.handled = true;
  print_target_ target(&h.form_());
  zaz_class_& e = h.engine_();
  const int64_t sheets = e.printing_sheets_(false_);
  if (!confirm_large_work_(sheets, print_sheets_without_asking_, "message.printquestion", std::to_string(sheets), "",
                           "", &h.form_()))
    return;
  if (target.ready()) {
    const disabled_while_ printing(h.form_());
    run_long_work_(e, &h.form_(), lang_text_("message.printwork", std::to_string(sheets)),
                   [&] { e.printing_print_(false_, target.printer()); });
  }
}

void dialog(command_host_& h, command_run_rec_& c) {
  static const struct {
    const char* word;
    const char* dialog;
  } dialogs[] = {{"printp", dlg_print_},
                 {"printlw", dlg_line_width_},
                 {"printerset", dlg_printer_setup_},
                 {"drawprop", dlg_drawing_props_}};
  c.handled = true;
  for (const auto& d : dialogs)
    if (c.word == d.word) h.show_dialog_(d.dialog);
}

// The view switches of the active page.
void view_switch(command_host_& h, command_run_rec_& c) {
  zaz_class_& e = h.engine_();
  const std::string& w = c.word;
  c.handled = true;
  if (w == "grid")
    e.view_gridvisible_(to_flag_(!is_set_(e.view_gridvisible_())));
  else if (w == "snapgrid")
    e.view_snap2grid_(to_flag_(!is_set_(e.view_snap2grid_())));
  else if (w == "snappoints")
    e.view_snap2points_(to_flag_(!is_set_(e.view_snap2points_())));
  else if (w == "snaptrack")
    e.view_snap2track_(to_flag_(!is_set_(e.view_snap2track_())));
  else
    e.view_snap2ang45_(to_flag_(!is_set_(e.view_snap2ang45_())));
  h.ref_(false_, false_);
}

void library_or_options(command_host_& h, command_run_rec_& c) {
  c.handled = true;
  h.show_dialog_(c.word == "xlib" ? dlg_library_ : dlg_options_);
  c.skip_tail = true;
}

// clang-format off
const word_step_rec_ words[] = {
    {"print", print},           {"printp", dialog},         {"printlw", dialog},      {"printerset", dialog},
    {"drawprop", dialog},       {"grid", view_switch},      {"snapgrid", view_switch}, {"snappoints", view_switch},
    {"snaptrack", view_switch}, {"ortho", view_switch},     {"xlib", library_or_options},
    {"options", library_or_options},
};
// clang-format on
}  // namespace

std::span<const word_step_rec_> command_entry_::print_view_words_() { return words; }
