// The current printer and the dialog that chooses it and its settings.
#include "dialogs/print/printer_choice.h"

#include <algorithm>
#include <cmath>

#include "dialogs/common/dialog_keys.h"
#include "platform/gdi/dc.h"
#include "platform/services/dialogs.h"
#include "shell/browse.h"
#include "shell/colors.h"
#include "shell/language.h"
#include "shell/shell_text.h"
#include "ui/controls/button/button.h"
#include "ui/controls/combo/combo.h"
#include "ui/controls/textbox/textbox.h"

// Keeps one current printer, its name and its settings for the whole program, and runs the dialog
// that changes them. The three are function-local statics returned by reference, so a write in one
// place is seen in all others. The dialog fills its boxes from the stored name and settings; OK
// checks the copies, asks for a PDF file if needed, gathers a settings record and hands it to
// apply_printer_choice_, which updates printer and record together. print_target_ then readies the
// same printer for one print and afterwards drops a file it asked for itself.
printer_& current_printer_() {
  static printer_ p;
  return p;
}
std::string& current_printer_name_() {
  static std::string name;
  return name;
}
printer_settings_rec_& current_printer_settings_() {
  static printer_settings_rec_ s;
  return s;
}

// Pixels divided by dots per inch give inches, times 25.4 millimetres: 4960 pixels at 600 dpi are
// about 209.97 mm. On false, width and height keep what the caller had in them.
bool current_printer_page_mm_(float& width, float& height) {
  if (printer_names_().empty()) return false;
  const printer_& p = current_printer_();
  // Checked before the division below, which needs a resolution of at least 1 in both directions.
  if (p.dpi_x_() < 1 || p.dpi_y_() < 1) return false;
  const float w = float(p.page_width_px_() * 25.4 / p.dpi_x_()), h = float(p.page_height_px_() * 25.4 / p.dpi_y_());
  if (w <= 0 || h <= 0) return false;
  width = w, height = h;
  return true;
}

bool paper_size_mm_(int16_t code, double& width, double& height) {
  switch (code) {
    case 1: width = 215.9, height = 279.4; return true;
    case 5: width = 215.9, height = 355.6; return true;
    case 8: width = 297, height = 420; return true;
    case 9: width = 210, height = 297; return true;
    case 11: width = 148, height = 210; return true;
    default: return false;
  }
}

bool apply_printer_choice_(const std::string& chosen, const printer_settings_rec_& s,
                           const std::vector<std::string>& installed, const std::string& pdf_path) {
  printer_& p = current_printer_();
  printer_settings_rec_& now = current_printer_settings_();
  const std::string want = upper_ascii_(chosen);
  bool changed = false;
  if (current_printer_name_() != want) {
    // Stays empty when no listed name equals the wanted one; the printer and its name are then
    // left alone, while the settings below are still applied to the printer that is current.
    std::string match;
    for (const std::string& n : installed)
      if (upper_ascii_(n) == want) match = n;
    // Tested after the loop, so the PDF output wins over an installed printer of the same name.
    if (upper_ascii_(pdf_output_name_) == want) match = pdf_output_name_;
    if (match == pdf_output_name_) {
      // The PDF output becomes current only together with a file to write; without a path the
      // former printer stays.
      if (!pdf_path.empty()) {
        p.set_output_file_(pdf_path);
        current_printer_name_() = match;
        changed = true;
      }
    } else if (!match.empty() && p.select_printer_(match)) {
      // Cleared only once select_printer_ has succeeded, so a printer that could not be selected
      // leaves the former output file in place, and a real one does not go on printing into the
      // last PDF file.
      p.set_output_file_("");
      current_printer_name_() = match;
      changed = true;
    }
  } else if (want == upper_ascii_(pdf_output_name_) && !pdf_path.empty()) {
    p.set_output_file_(pdf_path);
  }
  // Each setting on its own: one the printer refuses keeps its old value.
  if (s.copies >= 1 && s.copies <= 999) {
    p.set_copies_(s.copies);
    now.copies = s.copies;
  }
  // The record changes only if the printer took the value, so that the dialog later shows what is
  // in force and not what was asked for.
  if (p.set_duplex_(s.duplex)) now.duplex = s.duplex;
  if (s.orientation == 1 || s.orientation == 2) {
    p.set_landscape_(s.orientation == 2);
    now.orientation = s.orientation;
  }
  double w = 0, h = 0;
  // The code is looked up first: for an unknown one the && stops before the printer is asked, and
  // the old paper stays in both printer and record.
  if (paper_size_mm_(s.paper_size, w, h) && p.set_paper_mm_(w, h)) {
    now.paper_size = s.paper_size;
    p.keep_paper_(true);  // a paper the user confirmed is printed on, in a PDF file too
  }
  if (s.print_quality > 0) {
    p.set_resolution_(s.print_quality);
    now.print_quality = s.print_quality;
  }
  if (p.set_color_mode_(s.color)) now.color = s.color;
  if (p.set_paper_bin_(s.default_source)) now.default_source = s.default_source;
  return changed;
}

namespace {

// One line of a combo box: the text shown and the code that goes into the settings record when it
// is chosen.
struct choice_item {
  std::string text;
  int16_t code;
};

// The rows under orientation, top to bottom, with their label and the setting they choose.
struct choice_row {
  const char* label;
  // A pointer to member, so that one loop can read the stored value of each row and another can
  // write it back without naming the settings one by one.
  int16_t printer_settings_rec_::*field;
  std::vector<choice_item> items;
};

// Built anew on each call, so the texts come from lang_text_ at that moment. The order is a
// contract: the box arrays in the constructor and in ok_ list paper, duplex, quality, colour and
// bin in the same sequence, and a row added here needs a box in both.
std::vector<choice_row> choice_rows() {
  // clang-format off
  return {
      {"printer.paper", &printer_settings_rec_::paper_size,
       {{"A4", 9}, {"A3", 8}, {"A5", 11}, {"Letter", 1}, {"Legal", 5}}},
      {"printer.duplex", &printer_settings_rec_::duplex,
       {{lang_text_("printer.duplex.1"), 1}, {lang_text_("printer.duplex.2"), 2}, {lang_text_("printer.duplex.3"), 3}}},
      {"printer.quality", &printer_settings_rec_::print_quality,
       {{lang_text_("printer.quality.0"), 0}, {"300 dpi", 300}, {"600 dpi", 600}, {"1200 dpi", 1200}}},
      {"printer.color", &printer_settings_rec_::color,
       {{lang_text_("printer.color.2"), 2}, {lang_text_("printer.color.1"), 1}}},
      {"printer.bin", &printer_settings_rec_::default_source,
       {{lang_text_("printer.bin.7"), 7}, {lang_text_("printer.bin.1"), 1}, {lang_text_("printer.bin.2"), 2},
        {lang_text_("printer.bin.4"), 4}}},
  };
  // clang-format on
}

constexpr int32_t row_step = 32;
constexpr int32_t field_w = 196;

// The label keys of the rows, top to bottom.
std::vector<std::string> printer_label_keys() {
  // These three stand for the rows the constructor builds by hand; their order must match the
  // fields' order on the form, since paint_labels_ derives the height of a label from its index.
  std::vector<std::string> keys{"printer.name", "printer.copies", "tb.design.printarea.ornt"};
  for (const choice_row& r : choice_rows()) keys.push_back(r.label);
  return keys;
}

// The fields stand right of the widest label, in every language.
int32_t field_left() {
  int32_t widest = 0;
  for (const std::string& k : printer_label_keys()) widest = std::max(widest, form_label_width_(lang_text_(k)));
  // Labels start at x 12 and keep a gap of 10: a widest label of 120 puts the fields at 142, one
  // of 80 gives 102 and is raised to 110.
  return std::max(110, 12 + widest + 10);
}

}  // namespace

// Printers on the first row, copies, orientation and the five settings below; labels painted
// on the panel.
ex_printer_::ex_printer_() : dlg_("mdi.tool.home.setup", field_left() + field_w + 14, 74 + 8 * row_step) {
  window_& f = dlg_.form();
  const int32_t fx = field_left();
  names_ = printer_names_();
  // The PDF output must stay the last entry: the loop below knows it by its position, and ok_ cuts
  // the last name off to get the installed printers.
  names_.push_back(pdf_output_name_);
  printers_ = std::make_unique<xccombobox_>(f, fx, 12, field_w, 22);
  // Starts on the PDF output, which stays selected if neither the current name nor the system's
  // default is in the list.
  int32_t selected = int32_t(names_.size()) - 1;
  for (size_t i = 0; i < names_.size(); ++i) {
    // The PDF output keeps its fixed name inside; the list shows it in the user's language.
    const bool pdf = i + 1 == names_.size();
    printers_->AddItem(pdf ? lang_text_("printer.pdf") : names_[i], int32_t(i));
    if (names_[i] == current_printer_name_()) selected = int32_t(i);
  }
  if (current_printer_name_().empty()) {
    const std::string def = default_printer_name_();
    for (size_t i = 0; i < names_.size(); ++i)
      if (!def.empty() && names_[i] == def) selected = int32_t(i);
  }
  printers_->ListIndex(selected);
  copies_ = std::make_unique<xctextbox_>(f, fx, 12 + row_step, 60, 22);
  copies_->text(std::to_string(current_printer_settings_().copies));
  orientation_ = std::make_unique<xccombobox_>(f, fx, 12 + 2 * row_step, field_w, 22);
  orientation_->AddItem(lang_text_("mdi.tool.home.pageorient.v"), 1);
  orientation_->AddItem(lang_text_("mdi.tool.home.pageorient.h"), 2);
  orientation_->ListIndex(current_printer_settings_().orientation == 2 ? 1 : 0);
  // Pointers to the still empty members, in the order of choice_rows(), so the loop can create
  // each box in place.
  std::unique_ptr<xccombobox_>* boxes[] = {&paper_, &duplex_, &quality_, &color_, &bin_};
  const std::vector<choice_row> rows = choice_rows();
  for (size_t r = 0; r < rows.size(); ++r) {
    auto& box = *boxes[r];
    box = std::make_unique<xccombobox_>(f, fx, 12 + int32_t(3 + r) * row_step, field_w, 22);
    const int16_t now = current_printer_settings_().*rows[r].field;
    // A stored code that matches no item shows the first one: the initial duplex of 0 appears as
    // code 1, and OK then asks the printer for 1.
    int32_t index = 0;
    for (size_t i = 0; i < rows[r].items.size(); ++i) {
      box->AddItem(rows[r].items[i].text, rows[r].items[i].code);
      if (rows[r].items[i].code == now) index = int32_t(i);
    }
    box->ListIndex(index);
  }
  btn_ok_ = std::make_unique<xcbutton_>(dlg_.win(), 0, 0, 81, 25, lang_text_("about.btn.ok"));
  btn_cancel_ = std::make_unique<xcbutton_>(dlg_.win(), 0, 0, 81, 25, lang_text_("guiopt.btn.cancel"));
  btn_ok_->Click = [this] { ok_(); };
  btn_cancel_->Click = [this] { dlg_.unload_(); };
  dlg_.on_layout = [this] { paint_labels_(); };
  dlg_.place_from_settings_("windows\\exprinter");
  dlg_.set_buttons_({btn_ok_->hwnd(), btn_cancel_->hwnd()}, {});
  // Tab walks the settings and the buttons; Esc is Cancel.
  install_dialog_keys_(dlg_.win(),
                       {.order = {printers_.get(), copies_.get(), orientation_.get(), paper_.get(), duplex_.get(),
                                  quality_.get(), color_.get(), bin_.get(), btn_ok_.get(), btn_cancel_.get()},
                        .enter = {},
                        .escape = [this] { dlg_.unload_(); }});
}

ex_printer_::~ex_printer_() = default;

void ex_printer_::paint_labels_() {
  window_& f = dlg_.form();
  dc_ dc(f.client_surface_());
  begin_form_labels_(dc, f);
  const std::vector<std::string> keys = printer_label_keys();
  // Label r stands 4 pixels below the top of its field: row 2 has its field at 76 and its label at
  // 80.
  for (size_t r = 0; r < keys.size(); ++r) dc.text_out_(12, 16 + int32_t(r) * row_step, lang_text_(keys[r]));
  f.invalidate_();
}

// Everything that can refuse or be cancelled comes first, the copies and then the PDF file, so an
// early return leaves the current printer and its settings as they were.
void ex_printer_::ok_() {
  const std::string typed = trim_blanks_(copies_->text());
  char* end = nullptr;
  const long n = typed.empty() ? 0 : std::strtol(typed.c_str(), &end, 10);
  // The empty text is tested first because end is still null then. A rest after the digits, as in
  // "12a", is refused, and the range makes the later cast to int16_t lossless.
  if (typed.empty() || *end != '\0' || n < 1 || n > 999) {
    message_box_(lang_text_("message.valueoutofrange", lang_text_("printer.copies"), "1", "999"), "",
                 box_ok_ + box_icon_warning_, &dlg_.win());
    return;
  }
  // The list position serves as an index into names_, so the rows must stay in the order in which
  // they were added. With nothing selected the name is empty and no printer matches it.
  const int32_t index = printers_->ListIndex();
  const std::string chosen = index >= 0 && index < int32_t(names_.size()) ? names_[size_t(index)] : std::string();
  std::string pdf;
  if (chosen == pdf_output_name_) {
    int32_t filter = 0;
    pdf = save_file_dialog_(dlg_.win().handle_(), "PDF|*.pdf", "*.pdf", filter);
    if (pdf.empty()) return;
  }
  // Starts as a copy of the current settings, so a box without a selection passes on the value
  // already in force.
  printer_settings_rec_ s = current_printer_settings_();
  s.copies = int16_t(n);
  s.orientation = orientation_->ListIndex() == 1 ? 2 : 1;
  xccombobox_* boxes[] = {paper_.get(), duplex_.get(), quality_.get(), color_.get(), bin_.get()};
  const std::vector<choice_row> rows = choice_rows();
  for (size_t r = 0; r < rows.size(); ++r)
    if (boxes[r]->ListIndex() >= 0) s.*rows[r].field = int16_t(boxes[r]->ListValue(boxes[r]->ListIndex()));
  std::vector<std::string> installed(names_.begin(), names_.end() - 1);
  apply_printer_choice_(chosen, s, installed, pdf);
  // Set before the window goes, so that confirmed() tells OK from Cancel once the modal run is
  // over.
  confirmed_ = true;
  dlg_.unload_();
}

void show_printer_dialog_(window_* owner, int32_t) {
  ex_printer_ d;
  d.show_modal_(owner);
}

print_target_::print_target_(window_* owner) {
  printer_& p = current_printer_();
  // A real printer, or a PDF output that already has its file, is ready as it is; asked_ stays
  // false and the destructor leaves that file alone.
  if (!p.prints_to_file_() || !p.output_file_().empty()) return;
  int32_t filter = 0;
  const std::string pdf = save_file_dialog_(owner ? owner->handle_() : 0, "PDF|*.pdf", "*.pdf", filter);
  ready_ = !pdf.empty();
  if (!ready_) return;
  p.set_output_file_(pdf);
  asked_ = true;
}

print_target_::~print_target_() {
  // The next print asks again rather than writing over this file unasked.
  if (asked_) current_printer_().set_output_file_("");
}
