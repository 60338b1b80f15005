// The active page's settings: loading them into the panel, writing back the controls the user
// changed (a typed number out of range is refused with a message and the page keeps its value),
// orientation and printer size, add, delete and the layer manager.
#include <cmath>

#include "dialogs/common/long_work.h"
#include "dialogs/pages/ex_pages.h"
#include "engine/file/undo_bracket.h"
#include "engine/model/records.h"
#include "engine/zaz_class.h"
#include "platform/services/dialogs.h"
#include "platform/services/printer.h"
#include "platform/services/screen.h"
#include "platform/window/event_loop.h"
#include "shell/language.h"
#include "shell/shell_text.h"

namespace {

// Carries the active page's values between the engine and the settings panel. load_page_values_
// fills the controls and records in shown_ what they display; apply_page_values_ compares against
// that record, writes the differences and updates it. The orientation and printer buttons only
// fill the size fields and then use the same path, so their numbers meet the same range checks.
// Adding and deleting a page run inside an undo bracket, then repaint the list and reload the
// panel.
constexpr double size_min_ = 0.01, size_max_ = 1000000;  // millimetres of a sheet
constexpr double sheets_min_ = 1, sheets_max_ = 999;

}  // namespace

void ex_pages_::load_page_values_() {
  const int16_t p = eng_.page_active_();
  text_title_->text(eng_.page_title_(p));
  combo_scale_->ListIndex(combo_scale_->FindIdByValue(eng_.page_scale_(p)));
  combo_unit_->ListIndex(combo_unit_->FindIdByValue(eng_.page_unit_(p)));
  chk_show_border_->Checked(eng_.page_show_border_(p));
  chk_show_coord_->Checked(eng_.page_show_coords_(p));
  pwidth_->text(format_locale_(eng_.page_width_(p), 2));
  pheight_->text(format_locale_(eng_.page_height_(p), 2));
  p_cx_->text(format_locale_(eng_.page_cx_(p), 0));
  p_cy_->text(format_locale_(eng_.page_cy_(p), 0));
  // Read back from the controls, not from the engine, so that rounding for display is no edit: a
  // width of 210.004 shows two decimals, and the finer value stays until the user changes the
  // text.
  shown_.title = text_title_->text();
  shown_.scale = combo_scale_->ListIndex();
  shown_.unit = combo_unit_->ListIndex();
  shown_.border = chk_show_border_->Checked();
  shown_.coords = chk_show_coord_->Checked();
  shown_.width = pwidth_->text();
  shown_.height = pheight_->text();
  shown_.cx = p_cx_->text();
  shown_.cy = p_cy_->text();
}

// out is written only on success, so a caller must test the result before using the number.
bool ex_pages_::field_number_(xctextbox_& box, const char* label_key, double lo, double hi, double& out) {
  double v = 0;
  bool ok = parse_locale_number_(box.text(), v);
  // The upper limit doubles as the mark of a sheet count, so a size field given the limit 999
  // would be rounded too. Rounding precedes the range test: 0.6 becomes 1 and passes.
  if (ok && hi == sheets_max_) v = round_even_(v);  // sheet counts are whole numbers
  if (ok && v >= lo && v <= hi) {
    out = v;
    return true;
  }
  // The message box takes the focus from the field, which can run apply_page_values_ again through
  // the focus handler. The flag keeps that inner call from opening a second message; it just
  // returns false.
  if (!in_message_) {
    in_message_ = true;
    const int32_t dec = hi == sheets_max_ ? 0 : 2;
    message_box_(
        lang_text_("message.valueoutofrange", lang_text_(label_key), format_locale_(lo, dec), format_locale_(hi, 0)),
        lang_text_("window.pages.title"), box_ok_ + box_icon_info_, &form());
    in_message_ = false;
  }
  return false;
}

void ex_pages_::apply_page_values_() {
  const int16_t p = eng_.page_active_();
  if (text_title_->text() != shown_.title) {
    shown_.title = text_title_->text();
    eng_.page_title_(p, shown_.title);
  }
  if (combo_scale_->ListIndex() != shown_.scale) {
    shown_.scale = combo_scale_->ListIndex();
    eng_.page_scale_(p, combo_scale_->ListValue(shown_.scale));
  }
  if (combo_unit_->ListIndex() != shown_.unit) {
    shown_.unit = combo_unit_->ListIndex();
    eng_.page_unit_(p, combo_unit_->ListValue(shown_.unit));
  }
  if (chk_show_border_->Checked() != shown_.border) {
    shown_.border = chk_show_border_->Checked();
    eng_.page_show_border_(p, shown_.border);
  }
  if (chk_show_coord_->Checked() != shown_.coords) {
    shown_.coords = chk_show_coord_->Checked();
    eng_.page_show_coords_(p, shown_.coords);
  }
  // A refused number keeps its typed text but is marked as seen, so it is reported once.
  double v = 0;
  if (pwidth_->text() != shown_.width) {
    shown_.width = pwidth_->text();
    if (field_number_(*pwidth_, "window.pages.dimx", size_min_, size_max_, v)) eng_.page_width_(p, f32_(v));
  }
  if (pheight_->text() != shown_.height) {
    shown_.height = pheight_->text();
    if (field_number_(*pheight_, "window.pages.dimy", size_min_, size_max_, v)) eng_.page_height_(p, f32_(v));
  }
  // A grid that grows to many sheets (each a printer page) is asked about; No keeps the page's grid.
  const int32_t old_cx = eng_.page_cx_(p), old_cy = eng_.page_cy_(p);
  // Starting from the stored counts means an unchanged or refused field still enters the product
  // with its old value.
  int32_t cx = old_cx, cy = old_cy;
  bool new_cx = false, new_cy = false;
  if (p_cx_->text() != shown_.cx) {
    shown_.cx = p_cx_->text();
    if ((new_cx = field_number_(*p_cx_, "window.pages.dimx", sheets_min_, sheets_max_, v))) cx = int32_t(v);
  }
  if (p_cy_->text() != shown_.cy) {
    shown_.cy = p_cy_->text();
    if ((new_cy = field_number_(*p_cy_, "window.pages.dimy", sheets_min_, sheets_max_, v))) cy = int32_t(v);
  }
  const int64_t sheets = int64_t{cx} * cy;
  // Asked only when an accepted count makes the grid larger: 2 by 2 to 3 by 2 goes from 4 to 6
  // sheets and reaches the check, while 4 by 1 stays at 4 and is written directly.
  if ((new_cx || new_cy) && sheets > int64_t{old_cx} * old_cy &&
      !confirm_large_work_(sheets, print_sheets_without_asking_, "message.sheetsquestion", std::to_string(cx),
                           std::to_string(cy), std::to_string(sheets), &form())) {
    // Field and shown_ are set together; otherwise the restored text would look like a new edit on
    // the next call. Both counts go back, even if just one was changed.
    p_cx_->text(shown_.cx = format_locale_(old_cx, 0));
    p_cy_->text(shown_.cy = format_locale_(old_cy, 0));
  } else {
    if (new_cx) eng_.page_cx_(p, cx);
    if (new_cy) eng_.page_cy_(p, cy);
  }
  if (host_.ref) host_.ref(0, 0);
}

// Swaps the numbers in the fields, including ones not yet applied: 297 by 210 becomes 210 by 297.
// Text that is no number counts as 0, which the range check then refuses for the other side.
void ex_pages_::btn_pgvh__Click() {
  double w = 0, h = 0;
  if (!parse_locale_number_(pwidth_->text(), w)) w = 0;
  if (!parse_locale_number_(pheight_->text(), h)) h = 0;
  pwidth_->text(format_locale_(h, 2));
  pheight_->text(format_locale_(w, 2));
  apply_page_values_();
}

void ex_pages_::get_printer__Click() {
  printer_ pr;
  const double w = pr.paper_width_mm_(), h = pr.paper_height_mm_();
  // Without a usable paper size the fields stay as they are; the call below still applies anything
  // typed earlier.
  if (w > 0 && h > 0) {
    pwidth_->text(format_locale_(w, 2));
    pheight_->text(format_locale_(h, 2));
  }
  apply_page_values_();
}

void ex_pages_::page_addnew__Click() {
  // The drawing holds at most pages_max_ pages: refuse before any undo step begins.
  if (eng_.pages_count_() >= pages_max_) {
    message_box_(lang_text_("message.toomanypages", std::to_string(pages_max_)), lang_text_("window.pages.title"),
                 box_ok_ + box_icon_info_, &form());
    return;
  }
  // Page and first layer share one bracket, so a single undo step covers both. The new sheet is
  // 297 by 210 millimetres.
  undo_bracket_(eng_, lang_text_("change.page.add"), [&] {
    eng_.page_add_(lang_text_("common.page.new"), 297, 210);
    eng_.layer_add_(lang_text_("common.layer.new"), true_, true_, -1, -2, 0, 0);
  });
  // Pages count from 1, so the count is also the last page's number. With it selected, a press on
  // that row opens the rename box at once.
  selected_page_ = eng_.pages_count_();
  paint_page_list_();
  vsc_->refresh_();
  load_page_values_();
  if (host_.ref) host_.ref(0, 0);
}

void ex_pages_::page_delete__Click() {
  if (eng_.pages_count_() < 2) {
    message_box_(lang_text_("message.pageisalonecantremove"), lang_text_("window.pages.title"),
                 box_ok_ + box_icon_info_, &form());
    return;
  }
  // No row may have been pressed yet, or the number may lie past the end; the active page is
  // deleted then.
  int32_t page = selected_page_ >= 1 && selected_page_ <= eng_.pages_count_() ? selected_page_ : eng_.page_active_();
  const int32_t answer = message_box_(lang_text_("message.removepagequestion", eng_.page_title_(int16_t(page))),
                                      lang_text_("window.pages.title"), box_yes_no_, &form());
  if (answer != answer_yes_) return;
  undo_bracket_(eng_, lang_text_("change.page.del"), [&] { eng_.page_delete_(int16_t(page)); });
  paint_page_list_();
  // The row being renamed may be gone, so the box must not stay open over another one.
  if (edit_->win_()) edit_->win_()->hide_();
  vsc_->refresh_();
  load_page_values_();
  if (host_.ref) host_.ref(0, 0);
  // Keeps the selection within the list: after deleting page 5 of 5 it becomes 4.
  if (selected_page_ >= eng_.pages_count_()) selected_page_ = eng_.pages_count_();
}

void ex_pages_::page_layers__Click() {
  // The opener set in the constructor returns only after the layer manager has closed, so the
  // refresh below follows its edits.
  if (open_layers) open_layers(form());
  if (host_.ref) host_.ref(0, -1);
}
