// Drop lists of the combo items. The list is the panel's own window, turned into a popup
// owned by a window the host names while open; it shows every row at once (no scrolling) over
// the captured screen, which gives it its shadow. A press anywhere picks the row or value cell
// under the pointer, if any, and closes the list.
#include <algorithm>

#include "platform/gdi/dc.h"
#include "platform/window/event_loop.h"
#include "shell/colors.h"
#include "shell/shell_text.h"
#include "shell/ui_metrics.h"
#include "ui/controls/sidepanel/panel_text.h"
#include "ui/controls/sidepanel/xcpanelbox.h"
#include "ui/frame/frame_state.h"
#include "ui/skin/blitters.h"
#include "ui/skin/paint_text.h"
#include "ui/skin/popup_background.h"
#include "ui/skin/skin.h"
#include "ui/skin/skin_palette.h"

namespace {

// Stores the rows of every combo in one table, list_items, and runs the popup that shows the rows
// of one combo at a time. show_combolist_ measures the rows owned by the key, captures the screen
// behind the popup and shows it holding the mouse capture. Each mouse move then repaints through
// paint_drop_list_, which hit-tests while it draws and leaves its answer in picked_key and
// picked_value. list_mouse_down_ acts on that answer without looking at coordinates, so a painting
// must come before a press. hide_winex_ undoes what opening set up, and popup_open_ holds panel
// painting back in between.
bool is_cell_row_(const panel_list_item_rec_& r) { return r.value_list == 1 && !r.values.empty(); }

}  // namespace

// Appends a row and returns its 1-based id, or 0 when there is no host window, the owner key is
// blank or the table is full.
int32_t xcpanelbox_::add_comboitem_(const std::string& combo_key_, const std::string& ci_key_,
                                    const std::string& ci_text_, const std::string& ci_shortcut_, flag16_ pmChecked,
                                    int16_t ci_icon_, int32_t ci_color_, flag16_ ci_boldtext_,
                                    const std::string& ci_altkey_, flag16_ ci_visible_, const std::string&) {
  const std::string owner = trim_blanks_(combo_key_);
  if (mdi_window_hwnd_ == 0 || owner.empty() || combo_count >= panel_list_item_limit_) return 0;
  panel_list_item_rec_ r;
  // Runs over the rows of all combos: after a row at y 40 with height 6 the next starts at 46. The
  // drop list does not place rows by it but keeps its own running y.
  if (combo_count >= 1) r.y = list_items[size_t(combo_count)].y + list_items[size_t(combo_count)].height;
  r.owner_key = owner;
  r.key = trim_blanks_(ci_key_);
  r.text = trim_blanks_(ci_text_);
  set_menu_values_(r, r.text);
  r.shortcut = trim_blanks_(ci_shortcut_);
  r.alt_key = trim_blanks_(ci_altkey_);
  r.checked = pmChecked;
  r.enabled = true_;
  r.visible = ci_visible_;
  r.bold = ci_boldtext_;
  r.icon = ci_icon_;
  r.colour = ci_color_;
  r.height = r.text == "-" ? 6 : ui_metrics_.list_row_h_;
  list_items.push_back(std::move(r));
  const int32_t id = ++combo_count;
  // The first row added for a combo that has no value yet becomes its selection, so the combo item
  // must exist before its rows do. Later rows find combo_value set and leave it alone.
  for (int32_t i = 1; i <= item_count; ++i) {
    panel_item_rec_& it = items[size_t(i)];
    if (it.kind == panel_combo_ && trim_blanks_(it.key) == owner && it.combo_value == 0) {
      it.combo_value = id;
      break;
    }
  }
  return id;
}

bool xcpanelbox_::list_open_() const { return win_ex && win_ex->visible_(); }

// Opens the list for one combo. A negative smx_ or smy_ means the default place on that axis, just
// under the combo as it was last painted.
void xcpanelbox_::show_combolist_(window_handle_ p_hwnd_, const std::string& combo_key_, int32_t smx_, int32_t smy_) {
  if (ComboShow) ComboShow();
  if (list_open_()) hide_winex_();
  list_key = combo_key_;
  // Looked up after ComboShow, since that callback may have changed the items and their ids.
  list_item = key2id_(combo_key_);
  win_ex->hide_();
  if (list_item == 0) return;
  // Lets pending repaints finish while the list is hidden, because the screen is captured further
  // down. Handlers run here too, so the id is checked again.
  do_events_();
  if (!valid_item_(list_item)) return;  // the host rebuilt the panel meanwhile

  const panel_item_rec_& it = items[size_t(list_item)];
  const pixel_rect_ panel = win->client_rect_();
  const int32_t x0 = panel.left + it.painted_x;
  // The combo's face ends one margin above its box, and the list starts one margin higher still.
  // With painted_y 40, painted_h 26 and margin 2 the face ends at 64 and the list starts at 62.
  const int32_t y0 = panel.top + it.painted_y + it.painted_h - 2 * it.margin;
  const int32_t min_w = it.painted_w;
  list_hot_row = -1;
  // Rows painted hot in an earlier list must not be picked by a press in this one.
  picked_key.clear();
  picked_value = 0;

  int32_t widest = 0, sum = 0;
  for (int32_t i = 1; i <= combo_count; ++i) {
    const panel_list_item_rec_& r = list_items[size_t(i)];
    if (r.owner_key != list_key || r.visible == 0) continue;
    // A row of cells needs one square per value: 8 values at height 20 take 160 pixels. Other rows
    // need their text plus their shortcut.
    const int32_t w = r.value_list == 1
                          ? int32_t(r.values.size()) * r.height
                          : panel_text_width_(r.text, r.bold != 0) + panel_text_width_(r.shortcut, r.bold != 0);
    widest = std::max(widest, w);
    sum += r.height;
  }
  // Two pixels stay free above and below the rows, so three rows of 20 give 64.
  const int32_t height = std::max(sum + 4, 10);
  const int32_t width = std::max(widest + ui_metrics_.menu_row_h_ + 10, min_w);
  const int32_t x = smx_ >= 0 ? smx_ : x0, y = smy_ >= 0 ? smy_ : y0;

  // Must run before the list is shown, or the list would be captured into its own background. The
  // extra 5 pixels are the strip at the right and bottom where that background stays visible.
  capture_popup_background_(2, nullptr, x, y, width + 5, height + 5);
  win_ex->make_top_level_(find_window_(p_hwnd_), x, y);
  win_ex->move_(x, y, width + 5, height + 5);
  set_window_shape_(*win_ex, true_, true_);
  // No row or cell reaches -1, so the first painting has nothing hot.
  list_mouse_x = list_mouse_y = -1;
  paint_drop_list_();
  popup_open_ = true_;
  // Read before the list is shown, as showing it may move the activation; hide_winex_ activates
  // this window again.
  const window_* active = active_window_();
  active_before_list = active ? active->handle_() : 0;
  win_ex->enable_(true);
  win_ex->show_no_activate_();
  win_ex->raise_();
  release_capture_();
  // With the capture, presses outside the list reach it as well and can close it.
  win_ex->set_capture_();
}

// Draws the visible rows of list_key from y 2 downwards and decides in the same pass what a press
// would pick.
void xcpanelbox_::paint_drop_list_() {
  if (!win_ex) return;
  dc_ dc(win_ex->client_surface_());
  const int32_t W = win_ex->client_width_(), H = win_ex->client_height_();
  const skin_palette_rec_& p = skin_.palette;
  dc.fill_rectangle_({0, 0, W, H}, uint32_t(p.color_popup_menu));
  blit_popup_background_(2, dc, 0, 0, W, H);
  fill_rect_(dc, 0, 0, W - 5, H - 5, p.color_popup_menu, p.color_popup_menu);
  const font_ old_font = dc.select_font_(ui_font_());
  dc.set_bk_mode_(bk_mode_::transparent_);

  // What a press would pick is decided afresh by every painting: only the row or cell under
  // the pointer, never one left over from an earlier position or list.
  picked_key.clear();
  picked_value = 0;
  list_hot_row = -1;
  bool cell_hot = false;
  // For W 165 the face is 160 wide, n is 161 and rows cover x 2 to 157, which is also the range
  // the hit test accepts.
  const int32_t n = W - 4, mx = list_mouse_x, my = list_mouse_y;
  const int32_t cell_border = blend_colors_(p.color_popup_margin, p.color_popup_border, 0.25f);
  const int32_t frame = blend_colors_(p.color_popup_border, p.color_text_border, 0.5f);
  int32_t y = 2;
  for (int32_t id = 1; id <= combo_count; ++id) {
    const panel_list_item_rec_& r = list_items[size_t(id)];
    if (r.owner_key != list_key || r.visible == 0) continue;
    const bool separator = r.text == "-";
    // A separator can become the hot row too, but its branch sets no picked_key, so a press on it
    // only closes the list.
    if (!is_cell_row_(r) && 2 <= mx && mx < n - 3 && y <= my && my < y + r.height) list_hot_row = id;
    if (separator) {
      const int32_t from = ui_metrics_.menu_row_h_ + 2, to = W - 8;
      dc.fill_rectangle_({from, y + 2, to, y + 3},
                         uint32_t(blend_colors_(p.color_menu_text_dis, p.color_main_menu, 0.5f)));
      dc.fill_rectangle_({from, y + 3, to, y + 4},
                         uint32_t(blend_colors_(p.color_menu_text_dis, p.color_main_menu, 0.95f)));
    } else if (is_cell_row_(r)) {
      const int32_t c = std::max(r.height, 4);
      for (size_t k = 0; k < r.values.size(); ++k) {
        const int32_t cx = 2 + int32_t(k) * c;
        // Both ends are inclusive, so neighbours share an edge: with c 20 the cells span 2 to 22
        // and 22 to 42. cell_hot gives x 22 to the first one.
        if (!cell_hot && cx <= mx && mx <= cx + c && y <= my && my <= y + c) {
          cell_hot = true;
          draw_menu_item_(dc, cx, y, c, c, "", 0, 0, true_, 0, true_, "", 0, 0, 0, 0);
          // Cell values count from 1; 0 stands for a plain row.
          picked_value = int32_t(k) + 1;
          picked_key = r.key;
        }
        if (r.values[k] >= 0) fill_rect_(dc, cx + 4, y + 4, c - 8, c - 8, r.values[k], cell_border);
      }
    } else {
      // Colour 0 is a real colour, so only a negative one means no swatch and no indent for it.
      const int32_t indent = r.icon > 0 || r.colour >= 0 ? ui_metrics_.list_row_h_ : 0;
      // A cell's lower edge is also the first pixel of the next row, and the cell wins there.
      const bool hot = list_hot_row == id && !cell_hot;
      draw_menu_item_(dc, 2, y, n - 5, r.height, r.text, indent, r.icon, hot ? true_ : false_, 0, true_, "", 0, 0, 0,
                      0);
      if (hot) {
        picked_key = r.key;
        picked_value = 0;
      }
      if (r.colour >= 0)
        fill_rect_(dc, 6, y + 4, indent - 8, indent - 8, r.colour, blend_colors_(r.colour, frame, 0.5f));
    }
    const int32_t top = y;
    y += r.height;
    if (!separator && top > H) break;
  }
  const int32_t fw = W - 5, fh = H - 5;
  if (fw > 0 && fh > 0) {
    frame_rect_(dc, 0, 0, fw - 1, fh - 1, uint32_t(frame));
  }
  dc.select_font_(old_font);
  win_ex->invalidate_();
}

void xcpanelbox_::list_mouse_move_(int32_t x, int32_t y) {
  list_mouse_x = x;
  list_mouse_y = y;
  paint_drop_list_();
}

void xcpanelbox_::list_mouse_up_() { paint_drop_list_(); }

// Applies the pick of the last painting. An empty key, or an item that has gone meanwhile, only
// closes the list.
void xcpanelbox_::list_mouse_down_() {
  const std::string key = trim_blanks_(picked_key);
  const int32_t value = picked_value;
  if (!key.empty() && valid_item_(list_item)) {
    int32_t found = 0;
    // Searches the rows of all combos, not just this one's, so the first row added with that key
    // is taken.
    for (int32_t i = 1; i <= combo_count && !found; ++i)
      if (trim_blanks_(list_items[size_t(i)].key) == key) found = i;
    items[size_t(list_item)].combo_value = found;
    // Runs after combo_value is set, so the host sees the new selection. The list is still open
    // here, so a paint_panel_ call from the callback draws nothing.
    if (ComboItemClick) ComboItemClick(picked_key, value);
  }
  hide_winex_();
}

void xcpanelbox_::list_lost_focus_() {
  // Must come first: paint_panel_ returns at once while popup_open_ is set.
  hide_winex_();
  paint_panel_(0, 0);
}

// Can be called with the list already closed; the activation is handed back only if the list was
// visible, which is read before hiding.
void xcpanelbox_::hide_winex_() {
  list_mouse_x = list_mouse_y = -1;
  list_button = 0;
  pressed_item = 0;
  if (win_ex) {
    if (win_ex->has_capture_()) release_capture_();
    const bool was_open = win_ex->visible_();
    win_ex->hide_();
    // Platforms that activate a window as it shows (at once or later) would leave the list
    // active: the window that was active before gets the activation back.
    if (window_* back = find_window_(active_before_list); was_open && back) back->activate_();
  }
  popup_open_ = 0;
  free_popup_background_(0);
}

// Reading also selects: the first row owned by key_ becomes the item's combo_value, whatever was
// chosen before, and its text is returned.
std::string xcpanelbox_::cvalue_(const std::string& key_) {
  for (int32_t i = 1; i <= combo_count; ++i) {
    if (list_items[size_t(i)].owner_key != key_) continue;
    if (const int32_t id = key2id_(key_)) items[size_t(id)].combo_value = i;
    return list_items[size_t(i)].text;
  }
  return "";
}

// Selects the first row with that key, whichever combo owns it; without a match the old selection
// stays.
void xcpanelbox_::cvalue_(const std::string& key_, const std::string& keyitem_) {
  const int32_t id = key2id_(key_);
  if (id == 0) return;
  for (int32_t i = 1; i <= combo_count; ++i)
    if (list_items[size_t(i)].key == keyitem_) {
      items[size_t(id)].combo_value = i;
      return;
    }
}
