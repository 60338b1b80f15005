// Opening the value editors over a clicked row: the value list for rows whose values come
// from a fixed set, the value text box for every other row.
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/zaz_class.h"
#include "mainwindow/properties/prop_editor.h"
#include "platform/window/window.h"
#include "shell/colors.h"
#include "shell/language.h"
#include "ui/controls/combo/combo.h"
#include "ui/controls/scrollbox/scrollbox.h"
#include "ui/controls/textbox/textbox.h"
#include "ui/skin/skin.h"
#include "ui/skin/skin_palette.h"

namespace {

// The page scales in code order (page_scale_code_).
const char* const page_scales_[] = {"1:1",     "1:2",  "1:4",   "1:5",   "1:10",  "1:15",  "1:20",   "1:30",   "1:40",
                                    "1:50",    "1:75", "1:100", "1:200", "1:250", "1:500", "1:1000", "1:2000", "1:5000",
                                    "1:10000", "2:1",  "4:1",   "5:1",   "8:1",   "10:1",  "100:1",  "1000:1"};

// These are the types fill_list_ has a case for. A new list type must be added in both places:
// left out here, its row opens the text box; left out there, its list opens empty.
bool list_type_(int32_t type) {
  return (type >= 1 && type <= 5) || (type >= 20 && type <= 30) || type == 111 || type == 114 || type == 115;
}

// The number at the start of a value text (blanks skipped, "." the point), rounded to even.
int32_t list_value_(const std::string& text) {
  const char* s = text.c_str();
  const char* const end = s + text.size();
  while (s < end && (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r')) ++s;
  // from_chars does not accept a leading plus sign, so it is stepped over first.
  if (s < end && *s == '+') ++s;
  double v = 0;
  // Reading stops at the first character that is not part of a plain decimal, so "12 mm" gives 12.
  // Text with no number gives 0, as do "inf" and "nan", which from_chars does parse.
  const auto r = std::from_chars(s, end, v, std::chars_format::fixed);
  if (r.ec != std::errc() || !std::isfinite(v)) return 0;
  return cint32_(v);
}

}  // namespace

// Items are only appended, so the list must have been emptied by reset_editors_. Each item's value
// is the code that cedit_ItemClick later hands on as text.
void prop_editor_::fill_list_(int32_t type) {
  xccombobox_& c = host_.cedit();
  zaz_class_& e = host_.engine();
  const auto icon_item = [&](const char* key, int32_t value, const char* file) {
    // A loaded icon is passed as its negated id, while the black and white items below pass their
    // colour as it is; without an icon the argument is -1.
    const int32_t id = host_.icon_of(file);
    c.AddItem(lang_text_(key), value, false_, id > 0 ? -id : -1);
  };
  const auto plain = [&](const std::string& text, int32_t value) { c.AddItem(text, value, false_, -1); };
  // clang-format off
  switch (type) {
    case 1: case 2: case 21: case 22: case 23: {
      if (type == 2 || type == 23) icon_item("color.none", -2, "zaz.attr.05.0.ico");
      icon_item("color.bylayer", -4, "zaz.attr.01.0.ico");
      icon_item("color.byblock", -3, "zaz.attr.02.0.ico");
      icon_item("color.auto", -1, "zaz.attr.03.0.ico");
      for (const named_color_rec_& k : named_colors_) c.AddItem(lang_text_(k.text), k.color, false_, k.color);
      break;
    }
    case 111:
      c.AddItem(lang_text_("color.black"), 0, false_, 0);
      c.AddItem(lang_text_("color.white"), 16777215, false_, 16777215);
      break;
    case 3: case 4: {
      const char* const pre = type == 3 ? "style." : "width.";
      icon_item(type == 3 ? "style.bylayer" : "width.bylayer", -4, "zaz.attr.01.0.ico");
      icon_item(type == 3 ? "style.byblock" : "width.byblock", -3, "zaz.attr.02.0.ico");
      const char* const styles[] = {"solid", "dash", "dot", "dashdot", "dash2dot"};
      for (int32_t k = 0; k < 5; ++k) {
        // Style codes start at 0 and width codes at 1, but both icon series start at 10. For k = 2
        // the style code is 2 and the width code 3, and both files carry the number 30.
        const int32_t code = type == 3 ? k : k + 1;
        const std::string key = std::string(pre) + (type == 3 ? styles[k] : std::to_string(k + 1));
        const std::string file = std::string(type == 3 ? "zaz.stl." : "zaz.wid.") + std::to_string(k + 1) + "0.0.ico";
        const int32_t id = host_.icon_of(file);
        c.AddItem(lang_text_(key), code, false_, id > 0 ? -id : -1);
      }
      break;
    }
    case 5:
      for (int32_t n = 1; n <= e.layers_count_(); ++n) c.AddItem(std::to_string(n), n);
      break;
    case 20:
      for (int32_t k = 0; k <= 19; ++k) {
        char file[32];
        std::snprintf(file, sizeof file, "zaz.dim.arrow.%02da.ico", k);
        const int32_t id = k > 0 ? host_.icon_of(file) : 0;
        c.AddItem(lang_text_("adraw.dimstyle.arr." + std::to_string(k)), k, false_, id > 0 ? -id : -1);
      }
      break;
    case 24:
      for (int32_t f = 1; f <= e.font_count_(); ++f) plain(e.font_name_(f), f);
      break;
    case 25:
      for (int32_t k = 0; k <= 3; ++k) plain(lang_text_("adraw.dimstyle.text.adj.v." + std::to_string(k)), k);
      break;
    case 26:
      for (int32_t k = 0; k <= 4; ++k) plain(lang_text_("adraw.dimstyle.text.adj.h." + std::to_string(k)), k);
      break;
    case 27:
      for (int32_t k = 0; k <= 4; ++k) plain(lang_text_("adraw.dimstyle.unit.type." + std::to_string(k)), k);
      break;
    case 28: {
      // Accuracy samples in the unit type of the row's own unit (the second unit's for its row).
      int32_t rec = 0;
      e.select_fobj_(rec);
      const bool second = e.edit_itn_() == "DIM.U2PLN";
      const int32_t unit = int32_t(e.edit_prop_(rec, second ? 229 : 220).number);
      for (int32_t k = 0; k <= 8; ++k) plain(e.get_dim_acc_(uint8_t(unit), uint8_t(k)), k);
      break;
    }
    case 29:
      for (int32_t k = 0; k <= 3; ++k) plain(lang_text_("adraw.dimstyle.unit.ang." + std::to_string(k)), k);
      break;
    case 30:
      for (int32_t k = 0; k <= 8; ++k) plain(std::to_string(k), k);
      break;
    case 114:
      // The index is the scale code, so 11 is "1:100". The bound must match the table's length and
      // the 0 to 25 that tedit_KeyPress accepts.
      for (int32_t k = 0; k < 26; ++k) plain(page_scales_[k], k);
      break;
    case 115:
      for (int32_t k = 0; k <= 6; ++k) plain(unit_key_(k), k);
      break;
    default: break;
  }
  // clang-format on
}

void prop_editor_::open_list_(int32_t type, const std::string& value, int32_t x, int32_t y, int32_t w, int32_t h,
                              bool drop) {
  xccombobox_& c = host_.cedit();
  if (window_* win = c.win_()) win->move_(x, y, w, h);
  fill_list_(type);
  // The item is looked up by its code, not its position: width code 3 is the fifth item, after the
  // two special ones. A code the list lacks selects the first item.
  const int32_t id = c.FindIdByValue(list_value_(value));
  c.ListIndex(id >= 0 ? id : 0);
  if (window_* win = c.win_()) {
    win->show_();
    win->set_focus_();
  }
  if (drop) c.show_combo_();
}

void prop_editor_::open_text_(const std::string& value, int32_t x, int32_t y, int32_t w, int32_t h) {
  xctextbox_& t = host_.tedit();
  window_* win = t.win_();
  if (!win) return;
  win->move_(x, y, w, h);
  t.BackColor(skin_.palette.color_prop_bbg);
  t.text(value);
  win->show_();
  t.SelectAll();
  win->set_focus_();
  // After connect_ the focus change leads here as well; a second run just sets the same focus
  // state again.
  tedit_GotFocus();
}

void prop_editor_::reset_editors_() {
  xccombobox_& c = host_.cedit();
  c.ListIndex(0);
  // Without this the next list would be added below the previous row's items.
  c.Clear();
  hide_editors_();
}

void prop_editor_::panel2_MouseDown(int16_t Button, int16_t, float X, float Y) {
  reset_editors_();
  const int32_t x = cint32_(X), y = cint32_(Y);
  const int32_t mode = host_.side_panel_mode();
  if (mode == 1) return blocks_press_(Button, x, y);
  if (mode != 2) return;
  open_row_at_(x, y, true);
}

bool prop_editor_::open_row_at_(int32_t x, int32_t y, bool drop_list) {
  host_.hide_dropdowns();
  int32_t g, i, xe, ye, we, he, type;
  std::string value;
  // The engine does the hit test and returns the value's rectangle, text and type. A width or
  // height below 1 means there is nothing to edit at that point.
  host_.engine().edit_click_(x, y, g, i, xe, ye, we, he, value, type);
  const bool opened = we >= 1 && he >= 1;
  if (opened) {
    host_.focus_state(4);
    if (list_type_(type))
      open_list_(type, value, xe, ye, we, he, drop_list);
    else
      open_text_(value, xe, ye, we, he);
  }
  host_.refresh_toolbars();
  // Repaints without rebuilding the rows, since only the selection may have moved and no value was
  // written.
  ref_edit_(false_, false_);
  return opened;
}

// The boxes stay hidden until a row is chosen, so the Tab order holds the panel in their place
// and comes here.
bool prop_editor_::open_by_tab_() {
  if (host_.side_panel_mode() != 2) return false;
  for (window_* w : {host_.tedit().win_(), host_.cedit().win_()})
    if (w && w->visible_()) {
      w->set_focus_();
      return true;
    }
  const zaz_class_& e = host_.engine();
  const int32_t height = host_.panel2().client_height_();
  // A row counts only if it lies wholly inside the panel, has a real area and belongs to a group
  // that is not collapsed.
  const auto shown = [&](int32_t i) {
    const edit_item_rec_* it = e.edit_item_(i);
    if (!it || it->top < 0 || it->bottom > height || it->bottom <= it->top || it->right <= it->left) return false;
    const edit_group_rec_* g = e.edit_group_(it->group);
    return g && !is_set_(g->collapsed);
  };
  // Row numbers start at 1, so 0 can stand for none. The selected row wins if it is shown;
  // otherwise the loop stops at the first shown one.
  int32_t row = shown(e.edit_selected_()) ? e.edit_selected_() : 0;
  for (int32_t i = 1; row == 0 && i <= e.edit_item_count_(); ++i)
    if (shown(i)) row = i;
  if (row == 0) return false;
  const edit_item_rec_& it = *e.edit_item_(row);
  reset_editors_();
  // The simulated click lands 2 pixels inside the right edge, on the value side, at mid-height: a
  // row from 40 to 58 is clicked at 49.
  return open_row_at_(it.right - 2, (it.top + it.bottom) / 2, false);
}

void prop_editor_::cedit_ItemClick(int32_t Item_) {
  // A picked item goes through the text box as its code, for example "-4" for by layer, and then a
  // simulated Enter (13). List and typed values thus share one path for conversion, refusal and
  // the undo step.
  host_.tedit().text(std::to_string(host_.cedit().ListValue(Item_)));
  tedit_KeyPress(13);
}

void prop_editor_::tedit_GotFocus() {
  host_.focus_state(4);
  host_.refresh_toolbars();
}

void prop_editor_::tedit_LostFocus() {
  host_.focus_state(0);
  host_.refresh_toolbars();
}

void prop_editor_::connect_() {
  // The handlers capture this, so the editor must live as long as the controls can raise events.
  host_.cedit().ItemClick = [this](int32_t item) { cedit_ItemClick(item); };
  host_.tedit().KeyPress = [this](int16_t key) { tedit_KeyPress(key); };
  host_.p2vsc().Scroll = [this] { p2vsc_Scroll(); };
  if (window_* w = host_.tedit().win_()) {
    // The earlier focus handler is kept and runs first, whereas the three handlers above are
    // simply replaced. Calling connect_ twice would therefore stack the focus handler and run it
    // twice per change.
    w->on_focus = [this, old = w->on_focus](bool got) {
      if (old) old(got);
      if (got)
        tedit_GotFocus();
      else
        tedit_LostFocus();
    };
  }
}
