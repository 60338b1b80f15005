// The real dialogs behind the main window's dialog seam, registered once when the window is
// made. Each is shown modally with the main window as owner, except the block library window,
// which stays open beside it. Tests script the names instead, so no real dialog waits for them.
#include "mainwindow/main_dialogs.h"

#include "app/program.h"
#include "dialogs/common/dialog_common.h"
#include "dialogs/dimstyles/ex_dimstyles.h"
#include "dialogs/drawprop/drawprop.h"
#include "dialogs/hatchpal/hatchpal.h"
#include "dialogs/layers/ex_layers.h"
#include "dialogs/library/library_window.h"
#include "dialogs/options/guiopt.h"
#include "dialogs/options/xopt.h"
#include "dialogs/pages/ex_pages.h"
#include "dialogs/print/printer_choice.h"
#include "dialogs/print/printing.h"
#include "dialogs/select/select_dialog.h"
#include "dialogs/text/text_dialog.h"
#include "engine/zaz_class.h"
#include "mainwindow/commands/command_entry.h"
#include "mainwindow/commands/command_host.h"
#include "mainwindow/dialog_seam.h"
#include "platform/services/clipboard.h"
#include "platform/services/dialogs.h"
#include "shell/program_dir.h"
#include "ui/controls/sidepanel/xcpanelbox.h"

namespace {
text_dialog_host_ text_host(const main_dialogs_reach_rec_& m) {
  command_host_& c = m.h;
  std::string& text = m.ddraw_text;
  text_dialog_host_ h;
  h.get_text = [&text] { return text; };
  h.set_text = [&text](const std::string& t) { text = t; };
  h.panel_text = [&c](int32_t item) {
    xcpanelbox_& p = c.tool_panel_();
    return p.valid_item_(item) ? p.textv_(item) : std::string();
  };
  h.set_panel_text = [&c](int32_t item, const std::string& t) {
    xcpanelbox_& p = c.tool_panel_();
    if (p.valid_item_(item)) p.textv_(item, t);
  };
  h.ref_view = [&c] { c.ref_(false_, false_); };
  h.ref_states = [&c] { c.ref_states_(); };
  return h;
}

library_host_ library_host(const main_dialogs_reach_rec_& m) {
  command_host_& c = m.h;
  library_host_ h;
  h.ref_view = [&c] { c.ref_(false_, false_); };
  h.set_block = m.place_block;
  h.ref_blocks = [&c] { c.ref_blocks_(); };
  return h;
}
}  // namespace

void register_main_dialogs_(dialog_seam_& d, const main_dialogs_reach_rec_& m) {
  command_host_& c = m.h;
  zaz_class_& e = c.engine_();
  // The engine's clipboard transfer reaches the desktop's clipboard through here, unless the
  // start gave the engine its own; a page added without a size takes the current printer's.
  if (!e.calls.clipboard_set_text)
    e.clipboard_function_([](const std::string& t) { clipboard_set_text_(t); }, [] { return clipboard_text_(); });
  e.printer_page_function_(current_printer_page_mm_);

  window_* owner = &c.form_();
  d.register_(dlg_pages_, [m, &e](const std::string&) {
    show_ex_pages_(e, m.dialog_host());
    return dlg_closed_;
  });
  d.register_(dlg_layers_, [m, &e](const std::string&) {
    show_ex_layers_(e, m.dialog_host());
    return dlg_closed_;
  });
  d.register_(dlg_dimstyles_, [m, &e](const std::string&) {
    show_ex_dimstyles_(e, m.dialog_host());
    return dlg_closed_;
  });
  d.register_(dlg_select_filter_, [&c, &e, owner](const std::string&) {
    show_select_dialog_(e, owner, [&c] { c.ref_(false_, false_); });
    return dlg_closed_;
  });
  // The argument "font" opens the text dialog on its font page.
  d.register_(dlg_text_, [m, &e, owner](const std::string& arg) {
    open_text_dialog_(e, owner, text_host(m), arg == "font");
    return dlg_closed_;
  });
  d.register_(dlg_drawing_props_, [&e, owner](const std::string&) {
    show_drawprop_dialog_(e, owner);
    return dlg_closed_;
  });
  auto library = std::make_shared<ex_xlib_*>(nullptr);
  d.register_(dlg_library_, [m, &e, owner, library](const std::string&) {
    if (!library_engine_) return dlg_closed_;
    *library = &show_library_window_(e, *library_engine_, owner, library_host(m));
    return dlg_closed_;
  });
  d.library_rect = [library](pixel_rect_& r) {
    if (!*library || !(*library)->open_()) return false;
    r = (*library)->window_of_().window_rect_();
    return true;
  };
  d.register_(dlg_print_, [&e, owner](const std::string&) {
    show_printing_dialog_(e, owner);
    return dlg_closed_;
  });
  d.register_(dlg_line_width_, [&e, owner](const std::string&) {
    show_line_widths_dialog_(e, owner);
    return dlg_closed_;
  });
  d.register_(dlg_printer_setup_, [owner](const std::string&) {
    show_printer_dialog_(owner, 0);
    return dlg_closed_;
  });
  d.register_(dlg_options_, [&e, owner](const std::string&) {
    show_options_dialog_(e, owner);
    return dlg_closed_;
  });
  // A fresh about window every time.
  d.register_(dlg_about_, [owner](const std::string&) {
    about_ a;
    a.show_modal_(owner);
    return dlg_closed_;
  });
  d.register_(dlg_hatch_, [&e, owner](const std::string&) {
    show_hatch_palette_(e, owner);
    return dlg_closed_;
  });
}
