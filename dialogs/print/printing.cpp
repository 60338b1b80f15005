// The print dialog and the printed line-width dialog.
#include "dialogs/print/printing.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "dialogs/common/dialog_keys.h"
#include "dialogs/common/long_work.h"
#include "dialogs/print/printer_choice.h"
#include "engine/zaz_class.h"
#include "platform/gdi/dc.h"
#include "platform/services/dialogs.h"
#include "platform/services/screen.h"
#include "shell/colors.h"
#include "shell/language.h"
#include "shell/main_link.h"
#include "shell/program_dir.h"
#include "shell/shell_host.h"
#include "shell/shell_text.h"
#include "shell/ui_metrics.h"
#include "ui/controls/button/button.h"
#include "ui/controls/textbox/textbox.h"

namespace {

// The whole text as one number with sep as the decimal point (blanks around allowed).
bool whole_number(const std::string& text, const std::string& sep, double& out) {
  // Tells a number from a text that merely begins with one: strtod must use up the whole trimmed
  // text. out can be written even when the result is false, so callers must look at the result
  // first.
  std::string t = trim_blanks_(text);
  if (t.empty()) return false;
  if (sep != ".") {
    // Where the separator is a comma, a point is refused here rather than taken for a decimal
    // point; normalise_width_ then tries leading_number, which does accept it.
    if (t.find('.') != std::string::npos) return false;
    // Each separator becomes a point, so "1,2,3" turns into "1.2.3"; strtod stops at the second
    // point and the text is refused.
    for (size_t p; (p = t.find(sep)) != std::string::npos;) t.replace(p, sep.size(), ".");
  }
  char* end = nullptr;
  out = std::strtod(t.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

// Digits with "." as the point at the start of the text (after blanks and a sign).
bool leading_number(const std::string& text, double& out) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  size_t start = i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  // Counted on both sides of the point, so ".5" and "5." are numbers, while "-" or "." alone is
  // none.
  size_t digits = 0;
  while (i < text.size() && std::isdigit(uint8_t(text[i]))) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && std::isdigit(uint8_t(text[i]))) ++i, ++digits;
  }
  if (digits == 0) return false;
  // Just the scanned part is converted, so "2e3 mm" gives 2: the scan ends at the letter and
  // strtod never sees the exponent.
  out = std::strtod(text.substr(start, i - start).c_str(), nullptr);
  return std::isfinite(out);
}

std::string two_decimals(double v, const std::string& sep) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  if (sep != ".")
    if (const auto p = s.find('.'); p != std::string::npos) s.replace(p, 1, sep);
  return s;
}

// Null while no main link has been made; print_ then disables its own dialog alone.
window_* main_window() {
  if (main_link_* m = main_link_if_made_()) return m->main_window_();
  return nullptr;
}

void run_command_printing(const std::string& word) {
  if (shell_host_* h = shell_host_in_use_()) h->gocmd_(word);
}

}  // namespace

std::string normalise_width_(const std::string& text, bool* has_number) {
  const std::string sep = decimal_separator_();
  double v = 0;
  // The strict reading goes first. With a comma as the separator, "1,5" is read by whole_number;
  // "1.5" is refused there, read by leading_number and shown as "1,50".
  const bool ok = whole_number(text, sep, v) || leading_number(text, v);
  if (has_number) *has_number = ok;
  // Without a number the text is that of zero, so a caller that must tell it from a typed 0 has to
  // pass has_number.
  return two_decimals(ok ? v : 0, sep);
}

ex_printing_::ex_printing_(zaz_class_& engine) : engine_(engine), dlg_("window.printing.title", 209, 157) {
  window_& f = dlg_.form();
  print_one_ = std::make_unique<xcbutton_>(f, 8, 8, 193, 41, lang_text_("window.printing.print.one"));
  print_all_ = std::make_unique<xcbutton_>(f, 8, 56, 193, 41, lang_text_("window.printing.print.all"));
  print_one_->seticon_(icon_folder_(), "zaz.std.07.0.ico");
  print_all_->seticon_(icon_folder_(), "zaz.std.08.0.ico");
  btn_setting_ = std::make_unique<xcbutton_>(dlg_.win(), 0, 0, 97, 25, lang_text_("window.printing.setlw"));
  btn_close_ = std::make_unique<xcbutton_>(dlg_.win(), 0, 0, 81, 25, lang_text_("common.close"));
  print_one_->Click = [this] { print_(false); };
  print_all_->Click = [this] { print_(true); };
  // Needs nothing of this dialog: the word goes to the shell host, and without a host the click
  // does nothing.
  btn_setting_->Click = [] { run_command_printing("printlw"); };
  btn_close_->Click = [this] { dlg_.unload_(); };
  dlg_.on_layout = [this] {
    // The line-width button from the left, the close button from the right.
    layout_dialog_buttons_(dlg_.win().handle_(), btn_setting_->hwnd(), 0, 0, 0, 0, -1);
    layout_dialog_buttons_(dlg_.win().handle_(), btn_close_->hwnd(), 0, 0, 0, 1, -1);
  };
  dlg_.place_from_settings_("windows\\exprinting");
  dlg_.relayout_();
  // Tab walks the buttons; Esc leaves as Close does.
  install_dialog_keys_(dlg_.win(), {.order = {print_one_.get(), print_all_.get(), btn_setting_.get(), btn_close_.get()},
                                    .enter = {},
                                    .escape = [this] { dlg_.unload_(); }});
}

ex_printing_::~ex_printing_() = default;

// Counts the sheets, has a large number confirmed, gets the target ready, disables the windows and
// then runs the job. A refusal at either question returns before a window is disabled or anything
// is printed.
void ex_printing_::print_(bool all) {
  const int64_t sheets = engine_.printing_sheets_(all ? true_ : false_);
  if (!confirm_large_work_(sheets, print_sheets_without_asking_, "message.printquestion", std::to_string(sheets), "",
                           "", &dlg_.win()))
    return;
  // Must live until the job is done: its destructor takes away a PDF file asked for here, and the
  // job prints on target.printer().
  print_target_ target(&dlg_.win());
  if (!target.ready()) return;
  window_* main = main_window();
  // Optional because there may be no main window; declared outside the if, so that the window
  // stays disabled until the function ends and not just to the end of that statement.
  std::optional<disabled_while_> main_off;
  if (main) main_off.emplace(*main);
  disabled_while_ dialog_off(dlg_.win());
  // Read while both guards are in force; a missing main window counts as disabled.
  disabled_while_printing = !dlg_.win().enabled_() && (!main || !main->enabled_());
  run_long_work_(engine_, &dlg_.win(), lang_text_("message.printwork", std::to_string(sheets)),
                 [&] { engine_.printing_print_(all ? true_ : false_, target.printer()); });
  if (window_* b = btn_close_->win_()) b->set_focus_();
}

ex_printset_::ex_printset_(zaz_class_& engine) : engine_(engine), dlg_("window.printlw.title", 140, 293) {
  window_& f = dlg_.form();
  for (int32_t i = 1; i <= 10; ++i) {
    // Ids run from 1 to 10 and the array from 0, so id 10 is fields_[9] and stands at y 224.
    auto& box = fields_[size_t(i - 1)];
    box = std::make_unique<xctextbox_>(f, 80, 8 + 24 * (i - 1), 49, 22);
    // The stored width takes the same path as typed text, so 0.350000 is shown as 0.35, or as 0,35
    // where the separator is a comma.
    box->text(normalise_width_(std::to_string(engine_.line_width_(i))));
    if (window_* w = box->win_()) {
      // Select all on entry, normalise on leaving, after the box's own handling.
      auto own = w->on_focus;
      // The box's former handler and the id are captured by value: on_focus is being replaced
      // here, and i ends with the loop while the handler lives on.
      w->on_focus = [this, own, i](bool got) {
        if (own) own(got);
        if (got)
          fields_[size_t(i - 1)]->SelectAll();
        else
          field_left_(i);
      };
    }
  }
  btn_close_ = std::make_unique<xcbutton_>(dlg_.win(), 0, 0, 81, 25, lang_text_("common.close"));
  btn_close_->Click = [this] { close_(); };
  dlg_.on_layout = [this] { paint_bars_(); };
  dlg_.set_buttons_({btn_close_->hwnd()}, {});
  dlg_.place_over_owner_();
  // The window has no Cancel: its close box leaves as Esc does, so widths taken with Tab stay.
  dlg_.on_unload = [this] {
    // Close and Esc have already written the widths and set written_ when the window goes; this
    // keeps them from being written a second time.
    if (!written_) leave_dropping_typed_();
  };
  // Tab walks the fields and Close; Esc leaves as Close does, dropping a width being typed.
  dialog_keys_rec_ keys;
  for (auto& box : fields_) keys.order.push_back(box.get());
  keys.order.push_back(btn_close_.get());
  keys.escape = [this] {
    leave_dropping_typed_();
    dlg_.unload_();
  };
  install_dialog_keys_(dlg_.win(), std::move(keys));
}

ex_printset_::~ex_printset_() = default;

void ex_printset_::field_left_(int32_t id) {
  xctextbox_& box = *fields_[size_t(id - 1)];
  bool has_number = false;
  const std::string shown = normalise_width_(box.text(), &has_number);
  // Nothing usable was typed, so the width comes back from the engine. A number outside the range
  // named in the message is not stopped here; it reaches the engine on closing.
  if (!has_number) {
    message_box_(lang_text_("message.valueoutofrange", lang_text_("window.printlw.title"), "0.01", "9.99"), "",
                 box_ok_ + box_icon_warning_, &dlg_.win());
    box.text(normalise_width_(std::to_string(engine_.line_width_(id))));
    return;
  }
  // Set only if it differs, so a text already in its normal form is not written again.
  if (shown != box.text()) box.text(shown);
}

void ex_printset_::write_widths_() {
  written_ = true;
  const std::string sep = decimal_separator_();
  for (int32_t i = 1; i <= 10; ++i) {
    bool has_number = false;
    // The engine gets the normalised number and not the raw text, so a typed 0.256 is stored as
    // 0.26 even if the field has not been left yet.
    const std::string t = normalise_width_(fields_[size_t(i - 1)]->text(), &has_number);
    double v = 0;
    // A field without a number keeps its stored width.
    if (has_number && whole_number(t, sep, v)) engine_.line_width_(i, float(v));
  }
}

// The field that has the focus gets its stored width back before write_widths_ runs, so a
// half-typed number is lost while the widths of fields already left are kept.
void ex_printset_::leave_dropping_typed_() {
  for (int32_t i = 1; i <= 10; ++i)
    if (fields_[size_t(i - 1)]->win_() == focused_window_())
      fields_[size_t(i - 1)]->text(normalise_width_(std::to_string(engine_.line_width_(i))));
  write_widths_();
}

void ex_printset_::close_() {
  write_widths_();
  dlg_.unload_();
}

// Bar i is i pixels thick, between the labels and the fields, whatever the widths are.
void ex_printset_::paint_bars_() {
  window_& f = dlg_.form();
  dc_ dc(f.client_surface_());
  begin_form_labels_(dc, f);
  dc.select_pen_(
      {pen_style_::solid_, 1, uint32_t(blend_colors_(skin_color_(sc_form_text_), skin_color_(sc_form_back_), 0.25f))});
  for (int32_t i = 1; i <= 10; ++i) {
    const int32_t t = 8 + 24 * (i - 1);
    dc.text_out_(8, t + 3, std::to_string(i));
    // Half the thickness is taken off so that thicker bars begin higher: bar 4 has t 80 and e 78,
    // and its lines run from y 85 to 88. The 2.0 keeps the halves of odd bars until the rounding.
    const int32_t e = int32_t(round_even_(t - i / 2.0));
    for (int32_t r = 1; r <= i; ++r) {
      dc.move_to_(35, e + r + 6);
      dc.line_to_(60, e + r + 6);
    }
  }
  f.invalidate_();
}

void show_printing_dialog_(zaz_class_& engine, window_* owner) {
  // Lives on the stack, so the modal run must not return while the window is still in use.
  ex_printing_ d(engine);
  d.show_modal_(owner);
}

void show_line_widths_dialog_(zaz_class_& engine, window_* owner) {
  ex_printset_ d(engine);
  d.show_modal_(owner);
}
