// The page and layer words: orientation, page size from the printer, the two dialogs, adding
// and deleting pages and layers, and the page-move tool. A drawing holds at most 255 pages:
// "pageadd" at the limit is refused before any undo step begins.
#include <string>

#include "dialogs/print/printer_choice.h"
#include "engine/file/undo_bracket.h"
#include "engine/zaz_class.h"
#include "mainwindow/commands/command_entry.h"
#include "mainwindow/commands/command_host.h"
#include "mainwindow/dialog_seam.h"
#include "platform/input/cursor.h"
#include "platform/services/dialogs.h"
#include "shell/language.h"
#include "shell/program_dir.h"
#include "ui/controls/ribbon/ribbon_control.h"

namespace {
// Carries out the page and layer words on the engine and then refreshes the lists, undo buttons
// and views they affect. Deletions follow one order: refuse what cannot be removed, ask the user,
// and only then open the undo bracket, so a refusal or a No leaves no undo step. The active page
// or layer is read from the engine when a word runs, and pages are numbered from 1.
constexpr int32_t pages_max = 255;
// Used for each page added by "pageadd" and as the fallback when no printer size can be had.
constexpr float sheet_w = 297.0f, sheet_h = 210.0f;

// Opens no undo bracket itself; both callers wrap it in theirs.
void add_new_layer(zaz_class_& e) { e.layer_add_(lang_text_("common.layer.new"), true_, true_, -1, -2, 0, 0); }

// Sorts the two sides and assigns them by direction instead of swapping them, so repeating a word
// changes nothing: 210 x 297 with "pageh" becomes 297 x 210 and stays so on a second "pageh". A
// square page keeps its size.
void orient(command_host_& host, bool landscape) {
  zaz_class_& e = host.engine_();
  set_screen_cursor_(cursor_shape_::wait);
  const int16_t p = e.page_active_();
  // Both sides are read before either is written, because the new height may be the old width.
  const float w = e.page_width_(p), h = e.page_height_(p);
  const float longer = w >= h ? w : h, shorter = w >= h ? h : w;
  if (xribbon_control_* r = host.ribbon_()) {
    r->model().buttontext_("PRINTING.PAGEORIENT",
                           lang_text_(landscape ? "mdi.tool.home.pageorient.h" : "mdi.tool.home.pageorient.v"));
    r->model().set_buttonicon_("PRINTING.PAGEORIENT", host.orient_icon_(landscape));
  }
  e.page_width_(p, landscape ? longer : shorter);
  e.page_height_(p, landscape ? shorter : longer);
  host.ref_(false_, true_);
  restore_screen_cursor_();
}

// The printable area of the current printer in millimetres; the default sheet without one.
void printer_size(float& w, float& h) {
  // The comma joins both assignments under the if, so a failed query replaces width and height
  // together.
  if (!current_printer_page_mm_(w, h)) w = sheet_w, h = sheet_h;
}

void page_size_from_printer(command_host_& host, bool all) {
  zaz_class_& e = host.engine_();
  set_screen_cursor_(cursor_shape_::wait);
  float w = 0, h = 0;
  printer_size(w, h);
  const int32_t n = all ? e.pages_count_() : 0;
  // With all set, p runs from 1 to the page count. Otherwise start and limit are both the active
  // page, so with page 3 active the body runs once, for 3.
  for (int32_t p = all ? 1 : e.page_active_(); p <= (all ? n : e.page_active_()); ++p) {
    e.page_width_(int16_t(p), w);
    e.page_height_(int16_t(p), h);
  }
  host.ref_(false_, true_);
  restore_screen_cursor_();
}

// Layers are refreshed along with pages because adding a page also adds a layer.
void after_page_change(command_host_& h) {
  h.ref_pages_();
  h.ref_layers_();
  h.ref_states_();
  h.ref_(false_, false_);
}

void delete_page(command_host_& h) {
  zaz_class_& e = h.engine_();
  if (e.pages_count_() < 2) {
    message_box_(lang_text_("message.pageisalonecantremove"), program_title_, box_ok_ + box_icon_info_, &h.form_());
    return;
  }
  // The number is kept from here on, so the page named in the question is the one deleted.
  const int16_t p = e.page_active_();
  if (message_box_(lang_text_("message.removepagequestion", e.page_title_(p)), program_title_, box_yes_no_,
                   &h.form_()) != answer_yes_)
    return;
  undo_bracket_(e, lang_text_("change.page.del"), [&] {
    e.hpoint_clear_();
    e.page_delete_(p);
  });
  after_page_change(h);
}

void delete_layer(command_host_& h) {
  zaz_class_& e = h.engine_();
  const int16_t l = e.layer_active_();
  // A layer can go only if another remains and layer_info_ reports less than 1 for it. When both
  // tests fail, the message about the only layer wins.
  if (e.layers_count_() <= 1 || e.layer_info_(l) >= 1) {
    const char* key = e.layers_count_() <= 1 ? "message.layerisalonecantremove" : "message.layernotemptycantremove";
    message_box_(lang_text_(key), program_title_, box_ok_ + box_icon_info_, &h.form_());
    return;
  }
  // Layer 2 titled Walls is shown in the question as '2 - Walls'.
  const std::string name = "'" + std::to_string(l) + " - " + e.layer_title_(l) + "'";
  if (message_box_(lang_text_("message.removelayerquestion", name), program_title_, box_yes_no_, &h.form_()) !=
      answer_yes_)
    return;
  // Set only after the question is answered, so the early returns above have no cursor to restore.
  set_screen_cursor_(cursor_shape_::wait);
  undo_bracket_(e, lang_text_("change.layer.del"), [&] {
    e.hpoint_clear_();
    e.layer_delete_(l);
  });
  h.ref_layers_();
  h.ref_states_();
  h.ref_(false_, false_);
  restore_screen_cursor_();
}

void orientation(command_host_& h, command_run_rec_& c) {
  c.handled = true;
  orient(h, c.word == "pageh");
}

void printer_page_size(command_host_& h, command_run_rec_& c) {
  c.handled = true;
  page_size_from_printer(h, c.word == "getpsall");
}

void pages_dialog(command_host_& h, command_run_rec_& c) {
  c.handled = true;
  h.show_dialog_(dlg_pages_);
  after_page_change(h);
}

void add_page(command_host_& h, command_run_rec_& c) {
  zaz_class_& e = h.engine_();
  c.handled = true;
  // At 254 pages one more is still added, making 255; at 255 the word is refused but stays
  // handled.
  if (e.pages_count_() >= pages_max) {
    message_box_(lang_text_("message.toomanypages", std::to_string(pages_max)), program_title_,
                 box_ok_ + box_icon_info_, &h.form_());
  } else {
    // Page and layer share one bracket, so a single undo takes back both.
    undo_bracket_(e, lang_text_("change.page.add"), [&] {
      e.hpoint_clear_();
      e.page_add_(lang_text_("common.page.new"), sheet_w, sheet_h);
      add_new_layer(e);
    });
    after_page_change(h);
  }
}

void page_delete(command_host_& h, command_run_rec_& c) {
  c.handled = true;
  delete_page(h);
}

// Serves "layers" and "layeradd". Only the second opens an undo bracket here, while the refreshes
// below serve both.
void layers(command_host_& h, command_run_rec_& c) {
  zaz_class_& e = h.engine_();
  c.handled = true;
  if (c.word == "layers") {
    h.show_dialog_(dlg_layers_);
  } else {
    undo_bracket_(e, lang_text_("change.layer.add"), [&] {
      e.hpoint_clear_();
      add_new_layer(e);
    });
  }
  h.ref_layers_();
  h.ref_states_();
  h.ref_(false_, false_);
}

void layer_delete(command_host_& h, command_run_rec_& c) {
  c.handled = true;
  delete_layer(h);
}

void page_move_tool(command_host_& h, command_run_rec_& c) {
  c.handled = true;
  // Other tool buttons are released before the page-move button is pressed, so the clearing cannot
  // release it again.
  uncheck_zoom_items_(h);
  if (!h.classic_()) {
    clear_ribbon_tool_groups_(h);
    if (h.ribbon_()) h.ribbon_()->model().buttonchecked_("PRINTING.PAGEMOVE", true);
  }
  h.ds_().tool_name_ = "PRINTING.PAGEMOVE";
  // The tool starts from its first step, whatever step the previous tool had reached.
  h.ds_().tool_step_ = 0;
}

// clang-format off
const word_step_rec_ words[] = {
    {"pageh", orientation},    {"pagev", orientation},   {"getps1", printer_page_size},
    {"getpsall", printer_page_size}, {"pages", pages_dialog}, {"pageadd", add_page},
    {"pagedel", page_delete},  {"layers", layers},       {"layeradd", layers},
    {"layerdel", layer_delete}, {"pamove", page_move_tool},
};
// clang-format on
}  // namespace

// The table has static storage, so the returned span stays valid after the call.
std::span<const word_step_rec_> command_entry_::page_layer_words_() { return words; }
