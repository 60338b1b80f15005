// The selection words: the filter dialog, select all, invert and clear, pasting with or
// without centring, moving the selection to the active layer, and the selection tool.
#include "engine/file/undo_bracket.h"
#include "engine/zaz_class.h"
#include "mainwindow/commands/command_entry.h"
#include "mainwindow/commands/command_host.h"
#include "mainwindow/dialog_seam.h"
#include "platform/input/cursor.h"
#include "shell/language.h"
#include "ui/controls/ribbon/ribbon_control.h"

namespace {
// The last branch takes whatever the first three tests do not, which today means "selectnone". A
// further word routed here from the table below would clear the selection unless it gets a test of
// its own.
void select_words(command_host_& h, command_run_rec_& c) {
  zaz_class_& e = h.engine_();
  const std::string& w = c.word;
  c.handled = true;
  if (w == "selectex")
    h.show_dialog_(dlg_select_filter_);
  else if (w == "selectall")
    e.select_all_();
  else if (w == "selectinv")
    e.select_invert_();
  else
    e.select_clear_();
  h.ref_edit_(true_, false_);
  h.ref_(false_, false_);
}

void paste(command_host_& h, command_run_rec_& c) {
  zaz_class_& e = h.engine_();
  const std::string& w = c.word;
  c.handled = true;
  set_screen_cursor_(cursor_shape_::wait);
  // The flag is false for "pasteorg" alone, so "paste" and "pastestd" do the same thing. The whole
  // paste sits inside one bracket and is undone as one step.
  undo_bracket_(e, lang_text_("change.trn.paste"), [&] { e.clipboard_paste_(to_flag_(w != "pasteorg"), "", false_); });
  h.ref_blocks_();
  h.ref_edit_(true_, false_);
  h.ref_(false_, false_);
  restore_screen_cursor_();
}

// No refresh or wait cursor is needed here, because undo_step_ sets the cursor, brackets the
// change and refreshes the states and the view afterwards.
void move_to_active_layer(command_host_& h, command_run_rec_& c) {
  c.handled = true;
  undo_step_(h, "change.atr.layer", [](zaz_class_& z) {
    z.hpoint_clear_();
    z.set_layer_(z.layer_active_());
  });
}

void select_tool(command_host_& h, command_run_rec_& c) {
  c.handled = true;
  uncheck_zoom_items_(h);
  if (!h.classic_()) {
    clear_ribbon_tool_groups_(h);
    if (h.ribbon_())
      for (const char* k : {"SELECT_STD", "SELECT_TRN", "SELECT_DIM", "SELECT_ARR", "SELECT_VIEW"})
        h.ribbon_()->model().buttonchecked_(k, true);
  } else {
    // In the classic interface the result of set_tool_ replaces the true set above, so the word
    // counts as handled only if that call accepts it. The lines below run either way.
    c.handled = h.set_tool_("SELECT", "");
  }
  // The ribbon branch only checks buttons and never calls set_tool_, so these two assignments are
  // what make SELECT current there. Step 0 means waiting for the first click. Both come before the
  // pointer and the rows are refreshed.
  h.ds_().tool_name_ = "SELECT";
  h.ds_().tool_step_ = 0;
  h.auto_pointer_();
  h.tool_rows_();
}

// clang-format off
const word_step_rec_ words[] = {
    {"selectex", select_words},  {"selectall", select_words}, {"selectinv", select_words},
    {"selectnone", select_words}, {"paste", paste},           {"pastestd", paste},
    {"pasteorg", paste},         {"move2actlayer", move_to_active_layer}, {"select", select_tool},
};
// clang-format on
}  // namespace

std::span<const word_step_rec_> command_entry_::selection_words_() { return words; }
