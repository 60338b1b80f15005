// The options dialog: background colour, grid and drawing aids, the template and the toolbar layout reset.
#include "dialogs/options/xopt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "dialogs/common/dialog_keys.h"
#include "dialogs/options/guiopt.h"
#include "engine/zaz_class.h"
#include "platform/core/file_io.h"
#include "platform/gdi/dc.h"
#include "platform/input/cursor.h"
#include "platform/services/dialogs.h"
#include "platform/services/screen.h"
#include "shell/browse.h"
#include "shell/colors.h"
#include "shell/files.h"
#include "shell/language.h"
#include "shell/main_link.h"
#include "shell/program_dir.h"
#include "shell/program_paths.h"
#include "shell/settings.h"
#include "shell/shell_host.h"
#include "shell/shell_text.h"
#include "ui/controls/button/button.h"
#include "ui/controls/checkbox/checkbox.h"
#include "ui/controls/combo/combo.h"
#include "ui/controls/tabstrip/tabstrip.h"
#include "ui/controls/textbox/textbox.h"
#include "ui/skin/blitters.h"
#include "ui/skin/paint_text.h"
#include "ui/skin/skin.h"
#include "ui/skin/skin_palette.h"

namespace {

// The position is read and saved under this one name; the two uses must stay the same or the
// dialog forgets its place.
const char* const section = "windows\\exxopt";

// Does nothing when no shell host is in use, so the dialog can also run without one.
void run_command(const std::string& word) {
  if (shell_host_* h = shell_host_in_use_()) h->gocmd_(word);
}

void repaint_view() {
  if (main_link_* m = main_link_if_made_()) m->ref_(false_, false_);
}

// The width of 190 fits the 200 pixels that page_columns_for_text keeps for the right column.
std::unique_ptr<xccheckbox_> check(window_& host, int32_t x, int32_t y, const char* key) {
  auto c = std::make_unique<xccheckbox_>(host, x, y, 190, 20);
  c->Caption(lang_text_(key));
  return c;
}

std::unique_ptr<xcbutton_> button(window_& host, int32_t x, int32_t y, int32_t w, const char* key) {
  return std::make_unique<xcbutton_>(host, x, y, w, 25, lang_text_(key));
}

// The template files in name order.
std::vector<std::string> template_files(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // The error_code overloads keep a missing or unreadable folder from throwing: the loop is not
  // entered, or ends early with the names found so far.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string n = it->path().filename().string();
    std::string ext = it->path().extension().string();
    // Only the copy of the extension is lowered, so "A.ZAZ" is accepted and keeps its spelling in
    // the list. The unsigned char parameter matters because tolower is undefined for negative
    // values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == ".zaz" && it->is_regular_file(ec)) names.push_back(n);
  }
  // A directory is read in no set order. The sort compares bytes, so "B.zaz" comes before "a.zaz".
  std::sort(names.begin(), names.end());
  return names;
}

// The background-colour button writes its text on one line after the swatch; it is made wide
// enough for the whole line, and the page's right column and the dialog move over for it.
constexpr int32_t bgcolor_h = 36;
// Widths in pixels: the colour button, the left edge of the right column, and the whole dialog.
struct page_columns {
  int32_t button_w, right_x, dialog_w;
};
// Works out the three widths from the translated button text. A text 180 wide gives a button of 26
// + 13 + 180 + 8 = 227, a right column at 12 + 227 + 8 = 247 and a dialog of 447. A short text
// falls back to 200, 220 and 420, which fit together by the same sums.
page_columns page_columns_for_text() {
  const int32_t swatch = bgcolor_h - 10;
  const int32_t text_w = text_measurer_in_use_().width_(ui_font_(0), lang_text_("window.xopt.bgsetcol"));
  // The swatch size and the gap of 13 repeat what BtnDraw uses in the constructor; change them in
  // both places or the text no longer fits.
  const int32_t button_w = std::max(200, swatch + 13 + text_w + 8);
  const int32_t right_x = std::max(220, 12 + button_w + 8);
  return {button_w, right_x, std::max(420, right_x + 200)};
}

}  // namespace

// Prints six decimals, then drops trailing zeros but keeps at least two digits after the point:
// 0.5 goes from "0.500000" to "0.50", and 12.345 stays "12.345". The local decimal separator goes
// in last, because the trimming relies on the position of the point.
std::string grid_size_text_(double size) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6f", size);
  std::string s = buf;
  const auto dot = s.find('.');
  while (s.size() > dot + 3 && s.back() == '0') s.pop_back();
  const std::string sep = decimal_separator_();
  if (sep != ".") s.replace(dot, 1, sep);
  return s;
}

// Reads what grid_size_text_ writes, and also a plain point: with a comma as separator both "0,5"
// and "0.5" give 0.5, while "1,234.5" turns into "1.234.5" and is refused. Use size only when the
// result is true.
bool parse_grid_size_(const std::string& text, float& size) {
  std::string t = trim_blanks_(text);
  const std::string sep = decimal_separator_();
  if (sep != ".")
    for (size_t p; (p = t.find(sep)) != std::string::npos;) t.replace(p, sep.size(), ".");
  if (t.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  // The whole text must be a number, so "12abc" fails at the "a". Written as !(v > 0), the test
  // refuses zero and negatives, and the limit of 3.0e38 stays below the largest float so that the
  // conversion cannot overflow.
  if (!end || *end != '\0' || !std::isfinite(v) || !(v > 0) || v > 3.0e38) return false;
  size = float(v);
  // A tiny value such as 1e-50 is positive as a double but becomes 0 as a float, so the sign is
  // tested again after the conversion.
  return size > 0;
}

// Refuses colours of middle brightness, grey or not, by the plain mean of the three bytes.
// 0x808080 has mean 128 and is refused, and so is 0xFF8000 with (0 + 128 + 255) / 3 = 127.67.
// 0x777777, with mean 119, passes.
bool background_refused_(int32_t colour) {
  const double mean = ((colour & 0xFF) + (colour >> 8 & 0xFF) + (colour >> 16 & 0xFF)) / 3.0;
  return mean >= 120 && mean <= 136;
}

// The widths are computed twice because dlg_ needs its width in the initializer list, before the
// body can keep the result. The body makes both pages, wires the controls and ends with reload_,
// which needs all of them to exist.
ex_xopt_::ex_xopt_(zaz_class_& engine)
    : engine_(engine), dlg_("window.xopt.title", page_columns_for_text().dialog_w, 320) {
  const page_columns cols = page_columns_for_text();
  right_x_ = cols.right_x;
  tabs_ = std::make_unique<xctoolbar_>(dlg_.win(), 0, 0, 420, 26);
  tabs_->tabsstyle_(-1);
  tabs_->add_("T1", lang_text_("window.xopt.tab.project"));
  tabs_->add_("T2", lang_text_("window.xopt.tab.program"));
  tabs_->TabClick = [this](const std::string& key) { tab_click_(key); };
  window_options_ o;
  o.kind = window_kind_::child;
  o.parent = &dlg_.form();
  o.takes_focus = false;
  o.width = cols.dialog_w;
  o.height = 250;
  // Both pages are made from the same options and lie on top of each other; tab_click_ decides
  // which one shows.
  p1_ = create_window_(o);
  p2_ = create_window_(o);

  window_& a = *p1_;
  btn_bgcolor_ = std::make_unique<xcbutton_>(a, 12, 26, cols.button_w, bgcolor_h, "");
  // The colour is read from work_ at each paint, so a refresh shows a newly picked colour before
  // it is saved.
  btn_bgcolor_->BtnDraw = [this](dc_& dc, int32_t, int32_t, int32_t sx, int32_t sy) {
    // The swatch is 5 pixels in from the button's edges: a height of 36 gives a square of 26, the
    // size page_columns_for_text counts on.
    const int32_t s = std::abs(sy) - 10;
    dc.select_pen_({pen_style_::solid_, 1, uint32_t(blend_colors_(work_.backcolor, 0x787878, 0.5f))});
    dc.select_brush_({brush_style_::solid_, uint32_t(work_.backcolor) & 0xFFFFFF});
    dc.rectangle_(5, 5, 5 + s, 5 + s);
    dc.set_bk_mode_(bk_mode_::transparent_);
    // One line on the button's face, in the skin's button text.
    draw_text_line_(dc, s + 13, 5, sx - (s + 13), s, lang_text_("window.xopt.bgsetcol"), false_,
                    button_text_colour_(true), 0, 0, false_);
  };
  // A button made without a caption shows "..."; this one shows only what it draws.
  btn_bgcolor_->Caption("");
  btn_bgcolor_->Click = [this] { bgcolor_click_(); };
  chk_grid_onoff_ = check(a, 12, 84, "window.xopt.grid.onoff");
  chk_grid_snap_ = check(a, 12, 106, "window.xopt.grid.snap");
  grid_size_ = std::make_unique<xctextbox_>(a, 120, 132, 80, 22);
  // The grid size is typed over: a focus arriving selects the whole text (after the box's own).
  if (window_* w = grid_size_->win_()) {
    // The capture copies the box's handler before the assignment replaces it. Without the call to
    // own, the box would lose its own reaction to the focus.
    w->on_focus = [this, own = w->on_focus](bool got) {
      if (own) own(got);
      if (got) grid_size_->SelectAll();
    };
  }
  chk_2points_ = check(a, right_x_, 26, "window.xopt.assist.2points");
  chk_track_ = check(a, right_x_, 48, "window.xopt.assist.track");
  chk_a45_ = check(a, right_x_, 70, "window.xopt.assist.a45");
  btn_pages_ = button(a, right_x_, 118, 180, "window.xopt.ex.cpage");
  btn_layers_ = button(a, right_x_, 148, 180, "window.xopt.ex.layers");
  btn_lines_ = button(a, right_x_, 178, 180, "window.xopt.ex.lines");
  // Only the pages command goes through a method, which asks and saves the options first; the
  // other two are sent straight to the shell and leave unsaved edits in the dialog.
  btn_pages_->Click = [this] { pages_click_(); };
  btn_layers_->Click = [] { run_command("layers"); };
  btn_lines_->Click = [] { run_command("printlw"); };

  window_& b = *p2_;
  templates_ = std::make_unique<xccombobox_>(b, 12, 26, 260, 22);
  btn_gui_ = button(b, 12, 108, 180, "window.xopt.gui");
  btn_xreset_ = button(b, 12, 140, 180, "window.xopt.reset");
  btn_gui_->Click = [this] { gui_click_(); };
  btn_xreset_->Click = [this] { reset_click_(); };

  btn_save_ = std::make_unique<xcbutton_>(dlg_.win(), 0, 0, 81, 25, lang_text_("window.xopt.save"));
  btn_cancel_ = std::make_unique<xcbutton_>(dlg_.win(), 0, 0, 81, 25, lang_text_("window.xopt.cancel"));
  btn_save_->seticon_(icon_folder_(), "btnsave.ico");
  btn_cancel_->seticon_(icon_folder_(), "btncancel.ico");
  btn_save_->Click = [this] { save_click_(); };
  btn_cancel_->Click = [this] { cancel_click_(); };
  // Tab walks the shown page's controls and the buttons; Esc is Cancel.
  dialog_keys_rec_ keys;
  keys.order = {btn_bgcolor_.get(), chk_grid_onoff_.get(), chk_grid_snap_.get(), grid_size_.get(),  chk_2points_.get(),
                chk_track_.get(),   chk_a45_.get(),        btn_pages_.get(),     btn_layers_.get(), btn_lines_.get(),
                templates_.get(),   btn_gui_.get(),        btn_xreset_.get(),    btn_save_.get(),   btn_cancel_.get()};
  keys.escape = [this] { cancel_click_(); };
  install_dialog_keys_(dlg_.win(), std::move(keys));

  dlg_.apply_colors_({p1_.get(), p2_.get()});
  dlg_.place_from_settings_(section);
  dlg_.on_unload = [this] { dlg_.save_position_(section); };
  // The pages fill the form and follow its size; the labels are drawn after the moves so that they
  // go onto surfaces of the new size.
  dlg_.on_layout = [this] {
    window_& f = dlg_.form();
    tabs_->win_()->move_(0, 0, dlg_.win().client_width_(), 26);
    p1_->move_(0, 0, f.client_width_(), f.client_height_());
    p2_->move_(0, 0, f.client_width_(), f.client_height_());
    paint_page_labels_();
  };
  dlg_.set_buttons_({btn_save_->hwnd(), btn_cancel_->hwnd()}, {-1, -1, 0, 1});
  // The first page is set by hand here, so the start state does not depend on whether activating
  // the tab calls TabClick.
  p2_->hide_();
  p1_->show_();
  tabs_->activetab_("T1");
  reload_();
}

ex_xopt_::~ex_xopt_() = default;

// Paints both pages, the hidden one too, because tab_click_ only shows and hides and draws
// nothing.
void ex_xopt_::paint_page_labels_() {
  struct label {
    window_* page;
    int32_t x, y;
    const char* key;
  };
  // clang-format off
  const label labels[] = {{p1_.get(), 12, 8, "window.xopt.page"},      {p1_.get(), 12, 66, "window.xopt.grid"},
                          {p1_.get(), 12, 136, "window.xopt.grid.size"}, {p1_.get(), right_x_, 8, "window.xopt.assist"},
                          {p1_.get(), right_x_, 100, "window.xopt.ex"},     {p2_.get(), 12, 8, "window.xopt.template"},
                          {p2_.get(), 12, 54, "window.xopt.template.info"},
                          {p2_.get(), 12, 90, "window.xopt.std"}};
  // clang-format on
  for (window_* page : {p1_.get(), p2_.get()}) {
    dc_ dc(page->client_surface_());
    // The fill wipes the labels of the last pass; without it, texts would be drawn over older
    // ones, perhaps in another skin's colours.
    dc.fill_rectangle_({0, 0, page->client_width_(), page->client_height_()}, uint32_t(skin_color_(sc_form_back_)));
    dc.set_bk_mode_(bk_mode_::transparent_);
    dc.set_text_colour_(uint32_t(skin_color_(sc_form_text_)));
    dc.select_font_(font_{"Tahoma", 13});
    for (const label& l : labels)
      if (l.page == page) dc.text_out_(l.x, l.y, lang_text_(l.key));
    page->invalidate_();
  }
}

// Copies the engine's values into work_ and from there into the controls, so edits not yet saved
// are lost. Changes go back to the engine only through save_options_.
void ex_xopt_::reload_() {
  work_.backcolor = engine_.backcolor_();
  work_.grid_visible = engine_.view_gridvisible_();
  work_.snap_grid = engine_.view_snap2grid_();
  work_.grid_size = engine_.view_gridsize_();
  work_.snap_points = engine_.view_snap2points_();
  work_.snap_a45 = engine_.view_snap2ang45_();
  work_.snap_track = engine_.view_snap2track_();
  chk_grid_onoff_->Checked(work_.grid_visible);
  chk_grid_snap_->Checked(work_.snap_grid);
  chk_2points_->Checked(work_.snap_points);
  chk_a45_->Checked(work_.snap_a45);
  chk_track_->Checked(work_.snap_track);
  // Keeps the last good text, which save_options_ puts back when the typed size is refused.
  shown_grid_ = grid_size_text_(work_.grid_size);
  grid_size_->text(shown_grid_);
  btn_bgcolor_->refresh_();

  // A missing templates folder lists nothing: only "none" remains.
  const std::string folder = program_dir_() + "templates/";
  templates_->Clear();
  templates_->AddItem(lang_text_("window.xopt.template.none"), 0);
  const std::vector<std::string> files = template_files(folder);
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string title = engine_.file_get_info_(folder + files[i], 1);
    // Rows for files carry values from 1 up and "none" carries 0, which is how save_options_ tells
    // them apart. The file name travels as the row's string value, since the visible text may be
    // the drawing's title.
    templates_->AddItem(title.empty() ? files[i] : title, int32_t(i) + 1, false_, -1, {}, file_name_of_(files[i]));
  }
  // "None" is chosen first and stays chosen when the stored template is no longer in the folder;
  // saving then stores an empty name.
  templates_->ListIndex(0);
  const std::string stored = template_name_();
  if (!stored.empty())
    for (int32_t i = 1; i < templates_->ListCount(); ++i)
      if (templates_->ListStrValue(i) == stored) {
        templates_->ListIndex(i);
        break;
      }
}

// The grid size is checked before anything is written, so a refused value leaves the engine and
// the settings untouched. Callers must stop on false.
bool ex_xopt_::save_options_() {
  float size = 0;
  if (!parse_grid_size_(grid_size_->text(), size)) {
    message_box_(lang_text_("message.invalidvalue", lang_text_("window.xopt.grid.size")), "",
                 box_ok_ + box_icon_warning_, &dlg_.win());
    grid_size_->text(shown_grid_);
    return false;
  }
  // The checkboxes are read only now, while the background colour has been in work_ since it was
  // picked.
  work_.grid_visible = chk_grid_onoff_->Checked();
  work_.snap_grid = chk_grid_snap_->Checked();
  work_.grid_size = size;
  work_.snap_points = chk_2points_->Checked();
  work_.snap_a45 = chk_a45_->Checked();
  work_.snap_track = chk_track_->Checked();
  engine_.backcolor_(work_.backcolor);
  engine_.view_gridvisible_(work_.grid_visible);
  engine_.view_snap2grid_(work_.snap_grid);
  engine_.view_gridsize_(work_.grid_size);
  engine_.view_snap2points_(work_.snap_points);
  engine_.view_snap2ang45_(work_.snap_a45);
  engine_.view_snap2track_(work_.snap_track);
  const int32_t index = templates_->ListIndex();
  // The template is kept as a program setting under its file name, not in the engine; "none" is
  // stored as an empty string.
  save_setting_("kalvinor.zaz", "default", "template",
                templates_->ListValue(index) < 1 ? std::string() : templates_->ListStrValue(index));
  // The dialog can stay open after a save, as in pages_click_, so the text to fall back on must
  // follow the new size.
  shown_grid_ = grid_size_text_(size);
  return true;
}

// After a refused grid size the dialog stays open, with the old size back in the box.
void ex_xopt_::save_click_() {
  if (!save_options_()) return;
  repaint_view();
  dlg_.unload_();
}

void ex_xopt_::cancel_click_() { dlg_.unload_(); }

void ex_xopt_::bgcolor_click_() {
  const int32_t c = choose_color_dialog_(dlg_.win().handle_());
  // A negative result means that no colour was chosen, and the present one stays.
  if (c < 0) return;
  if (background_refused_(c)) {
    message_box_(lang_text_("message.invalidbgcolor"), "", box_ok_ + box_icon_warning_, &dlg_.win());
    return;
  }
  // The pick is held in work_ only; Cancel drops it and save_options_ hands it to the engine.
  work_.backcolor = c;
  btn_bgcolor_->refresh_();
  repaint_view();
}

void ex_xopt_::pages_click_() {
  if (message_box_(lang_text_("message.optpages"), "", box_yes_no_ + box_icon_info_, &dlg_.win()) != answer_yes_)
    return;
  // Saved before the command because reload_ below overwrites the dialog's values with the
  // engine's; unsaved edits would be lost there.
  if (!save_options_()) return;
  run_command("pages");
  // The command may have changed the engine's values, so the controls are filled again.
  reload_();
}

// The wait cursor covers only the building and filling of the inner dialog and is restored before
// it opens. A skin may have been loaded by the time it closes, so tabs, colours and labels are all
// refreshed, whether it was saved or cancelled.
void ex_xopt_::gui_click_() {
  set_screen_cursor_(cursor_shape_::wait);
  OPT_ o;
  o.reload_();
  restore_screen_cursor_();
  o.show_modal_(&dlg_.win());
  // The classic interface's dialogs lay themselves out again in the new skin.
  if (main_link_* m = main_link_if_made_(); m && m->gui_type_val_() >= 1) dlg_.relayout_();
  tabs_->ref_();
  dlg_.apply_colors_({p1_.get(), p2_.get()});
  paint_page_labels_();
}

void ex_xopt_::reset_click_() {
  if (message_box_(lang_text_("message.guiresetask"), "", box_yes_no_ + box_icon_question_, &dlg_.win()) != answer_yes_)
    return;
  const std::string path = toolbar_layout_path_();
  // A layout file that cannot be deleted (a read-only folder) would come back at the next
  // start: say so and keep the layout as it is.
  if (file_exists_(path) == true_ && !remove_file_(path)) {
    message_box_(lang_text_("message.guiresetfailed", path), "", box_ok_ + box_icon_error_, &dlg_.win());
    return;
  }
  disable_toolbar_layout_();
  message_box_(lang_text_("message.guireset"), "", box_ok_ + box_icon_info_, &dlg_.win());
  dlg_.unload_();
}

// Hides both pages before showing one, so they are never visible together. The keys must match
// those given to add_ in the constructor; any other key leaves both hidden.
void ex_xopt_::tab_click_(const std::string& key) {
  p1_->hide_();
  p2_->hide_();
  if (key == "T1") p1_->show_();
  if (key == "T2") p2_->show_();
}

// The dialog lives only for the modal run, so each opening starts from the engine's current
// values.
void show_options_dialog_(zaz_class_& engine, window_* owner) {
  ex_xopt_ d(engine);
  d.show_modal_(owner);
}
