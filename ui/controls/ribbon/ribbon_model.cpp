// The ribbon's tables and builders, its popup items and its keyed properties. Every adder
// refuses silently: a full table, the reserved key "@MAIN" or an id out of range stores
// nothing and returns 0 (false). Keys are stored trimmed and compared trimmed, with case.
#include <algorithm>
#include <cstdlib>

#include "ui/controls/ribbon/ribbon.h"
#include "ui/skin/blitters.h"

namespace {

// Returns an owned string, so a lookup can compare or store the result after the caller's view has
// gone.
std::string trimmed(std::string_view s) { return trim_blanks_(s); }

// A new id for a table with this count and capacity, or 0 when the table is full.
int16_t next_id(int16_t count, int16_t capacity) { return count < 0 || count >= capacity ? 0 : count + 1; }

// Negative owners are valid, and so is 0, but clear_popupmenu_ takes owner 0 as the mark of a free
// row, so a popup row added with owner 0 lasts only until the next clear.
bool owner_in_range(int32_t id) { return id >= -ribbon_max_owner_id_ && id <= ribbon_max_owner_id_; }

}  // namespace

xribbon_::xribbon_() : xribbon_(ui_metrics_) {}

// Ids run from 1 and index 0 holds no element, so the tables get one slot more than their
// capacity: next_id can return the capacity itself, and that must still be a valid index. The
// sizes here and the limits the adders pass to next_id have to stay the same constants.
xribbon_::xribbon_(const ui_metrics_rec_& metrics, const ribbon_sprite_metrics_& sprites)
    : mainmenu(ribbon_max_mainmenu_items_ + 1),
      popup(ribbon_max_popup_items_ + 1),
      list_items(ribbon_max_list_items_ + 1),
      quick(ribbon_max_quick_buttons_ + 1),
      special(ribbon_max_special_buttons_ + 1),
      tabs(ribbon_max_tabs_ + 1),
      toolbars(ribbon_max_toolbars_ + 1),
      controls(ribbon_max_controls_ + 1),
      m_(metrics),
      sprite_(sprites),
      font_ui_(ui_fixed_font_()) {}

// The measurer is looked up on each call, but the widths computed from it are stored. After a
// change of measurer, old widths stay until the element is laid out or measured again.
int32_t xribbon_::text_width_(std::string_view text) const { return text_measurer_in_use_().width_(font_ui_, text); }

void xribbon_::paint_bar_(bool force) {
  if (hooks.paint_bar) hooks.paint_bar(force);
}

// ---- Lookups: the first id from 1 whose trimmed key equals the trimmed argument, with case.

int32_t xribbon_::find_control_(std::string_view key) const {
  // The argument is trimmed once, the stored keys in the loop, because a key can carry blanks. No
  // adder compares a new key with those already in its table, so with duplicates the lowest id
  // wins and the later ones can be reached by id only. Callers test the result for 0 before they
  // index.
  std::string k = trimmed(key);
  for (int32_t i = 1; i <= control_count; ++i)
    if (trimmed(controls[i].key) == k) return i;
  return 0;
}

int32_t xribbon_::find_toolbar_(std::string_view key) const {
  std::string k = trimmed(key);
  for (int32_t i = 1; i <= toolbar_count; ++i)
    if (trimmed(toolbars[i].key) == k) return i;
  return 0;
}

int32_t xribbon_::find_popup_(std::string_view key) const {
  std::string k = trimmed(key);
  for (int32_t i = 1; i <= popup_count; ++i)
    if (trimmed(popup[i].key) == k) return i;
  return 0;
}

// The range test comes first, so id 0 or an id past the count gives false without a table read.
// control_rect_in_window_ relies on that when it asks here before it reads the collapsed toolbar's
// record. Visibility is not part of the answer; callers test it themselves.
bool xribbon_::on_active_tab_(int32_t toolbar_id) const {
  return toolbar_id >= 1 && toolbar_id <= toolbar_count && toolbars[toolbar_id].tab_id == active_tab_;
}

// ---- Application button and menu.

void xribbon_::set_buttonmaintext_(std::string_view bmaintext1_, std::string_view bmaintext2_) {
  main_text1 = std::string(bmaintext1_);
  main_text2 = std::string(bmaintext2_);
}

void xribbon_::set_appicon_(int16_t IconStd_, int16_t IconOver_, int16_t IconPress_, int16_t IconSmall_) {
  // A negative hover or pressed icon falls back to the standard one: 5, -1, -1, 7 is stored as 5,
  // 5, 5, 7. Icon 0 is kept as given, and the small icon has no fallback.
  main_icons = {IconStd_, IconOver_ < 0 ? IconStd_ : IconOver_, IconPress_ < 0 ? IconStd_ : IconPress_, IconSmall_};
  paint_bar_(false);
}

int16_t xribbon_::add_mainmenuitem_(std::string_view m_key_, std::string_view m_text_, std::string_view m_shortcut_,
                                    int16_t m_icon_, std::string_view m_altkey_) {
  int16_t id = next_id(mainmenu_count, ribbon_max_mainmenu_items_);
  if (id == 0 || is_reserved_menu_key_(m_key_)) return 0;
  ribbon_mainmenu_item_rec_& m = mainmenu[id];
  m = {};
  m.key = trimmed(m_key_);
  m.text = trimmed(m_text_);
  m.icon = m_icon_;
  m.shortcut = trimmed(m_shortcut_);
  m.visible = true_;
  m.alt_key = trimmed(m_altkey_);
  // The test sees the trimmed text, so " - " is a separator line of height 5 as well.
  m.height = m.text == "-" ? 5 : 38;
  // The count rises only once the record is complete; a refusal above leaves both the table and
  // the count as they were.
  mainmenu_count = id;
  return id;
}

void xribbon_::set_mainmenuvisible_(std::string_view mKey_, bool visible_) {
  std::string k = trimmed(mKey_);
  for (int32_t i = 1; i <= mainmenu_count; ++i)
    if (trimmed(mainmenu[i].key) == k) {
      mainmenu[i].visible = to_flag_(visible_);
      return;
    }
}

// ---- Quick-access and special buttons, list items.

bool xribbon_::add_quickbutton_(std::string_view q_key_, std::string_view q_text_, std::string_view q_tooltip_,
                                int16_t q_icon_, std::string_view q_altkey_) {
  int16_t id = next_id(quick_count, ribbon_max_quick_buttons_);
  if (id == 0 || is_reserved_menu_key_(q_key_)) return false;
  quick[id] = {trimmed(q_key_), trimmed(q_text_), trimmed(q_tooltip_), q_icon_, false_, trimmed(q_altkey_)};
  quick_count = id;
  return true;
}

void xribbon_::add_qbs2frm_(int32_t id_) {
  // The clear hook runs before the first add, and also when the table is empty or no add hook is
  // set, so the host can rebuild the window's buttons from the table instead of adding to the old
  // ones.
  if (hooks.clear_caption_buttons) hooks.clear_caption_buttons(id_);
  if (!hooks.add_caption_button) return;
  for (int32_t i = 1; i <= quick_count; ++i) {
    const ribbon_quick_button_rec_& q = quick[i];
    hooks.add_caption_button(id_, q.key, q.text, q.tooltip, static_cast<int16_t>(q.icon), q.alt_key);
  }
}

bool xribbon_::add_special_button_(std::string_view sp_key_, std::string_view sp_text_, std::string_view sp_tooltip_,
                                   int16_t sp_icon_, std::string_view sp_altkey_) {
  int16_t id = next_id(special_count, ribbon_max_special_buttons_);
  if (id == 0 || is_reserved_menu_key_(sp_key_)) return false;
  ribbon_special_button_rec_& s = special[id];
  s = {trimmed(sp_key_), trimmed(sp_text_), trimmed(sp_tooltip_), sp_icon_, 0, 0, 0, trimmed(sp_altkey_)};
  if (s.text == "-") {
    s.width = 4;
  } else {
    int32_t tw = text_width_(s.text);
    // Padding 6, plus 16 for an icon, plus the text and 8 if the text has a width. With icon 3 and
    // a text of 40 pixels that is 6 + 16 + 48 = 70; with neither icon nor text it is 6.
    s.width = 6 + (sp_icon_ >= 1 ? 16 : 0) + (tw >= 1 ? tw + 8 : 0);
  }
  // The buttons form a chain from x = 2, each starting at the right edge of the one before. A
  // first button of width 70 spans 2 to 72 and the second starts at 72, so a later change of one
  // width would have to be carried through all higher ids.
  s.left = id == 1 ? 2 : special[id - 1].right;
  s.right = s.left + s.width;
  special_count = id;
  return true;
}

int16_t xribbon_::add_list_item_(int32_t button_id_, std::string_view cm_key_, std::string_view cm_text_,
                                 bool cmChecked, int16_t cm_icon_, bool cm_boldtext_, std::string_view cm_altkey_) {
  int16_t id = next_id(list_count, ribbon_max_list_items_);
  if (id == 0 || !owner_in_range(button_id_) || is_reserved_menu_key_(cm_key_)) return 0;
  ribbon_list_item_rec_& l = list_items[id];
  l = {button_id_,          trimmed(cm_key_),       trimmed(cm_text_),   cm_icon_,
       to_flag_(cmChecked), to_flag_(cm_boldtext_), trimmed(cm_altkey_), 0};
  l.height = l.text == "-" ? 6 : m_.list_row_h_;
  list_count = id;
  return id;
}

// ---- Tabs.

void xribbon_::layout_tab_(int32_t id) {
  // Gives the tab its natural width, the text plus 24, and sets it against the previous tab's
  // right edge, so tabs must be laid out in ascending id order. layout_bar_ later replaces left
  // and right with scaled positions, but layout_width stays unscaled because tab_scale_ sums it to
  // find the scale.
  ribbon_tab_rec_& t = tabs[id];
  bool upper = hooks.uppercase_tabs && hooks.uppercase_tabs();
  t.layout_width = text_width_(upper ? upper_ascii_(t.text) : t.text) + 24;
  t.left = id == 1 ? 0 : tabs[id - 1].right;
  t.right = t.left + t.layout_width;
}

int16_t xribbon_::add_tabtop_(std::string_view t_key_, std::string_view t_text_, std::string_view t_altkey_,
                              std::string_view t_shortcut_) {
  int16_t id = next_id(tab_count, ribbon_max_tabs_);
  if (id == 0 || is_reserved_menu_key_(t_key_)) return 0;
  ribbon_tab_rec_& t = tabs[id];
  t = {};
  t.key = trimmed(t_key_);
  t.text = trimmed(t_text_);
  t.alt_key = trimmed(t_altkey_);
  t.shortcut = trimmed(t_shortcut_);
  tab_count = id;
  layout_tab_(id);
  // The first tab added becomes the active one; later additions leave the choice alone. No fit
  // runs here or in the other adders, so fit states are settled by a later call such as tab_id_.
  if (active_tab_ == 0) active_tab_ = 1;
  return id;
}

int16_t xribbon_::update_tabs_() {
  // Needed when the answer of the uppercase hook changes, since the widths were measured with the
  // old case. It also puts the edges back to their unscaled positions until layout_bar_ runs
  // again. The result is 0 in every case.
  for (int32_t i = 1; i <= tab_count; ++i) layout_tab_(i);
  return 0;
}

void xribbon_::set_tabextracolor_(int32_t tid_, int32_t tExtraColor_) {
  if (tid_ >= 1 && tid_ <= tab_count) tabs[tid_].extra_color = tExtraColor_;
}

// ---- Toolbars.

int16_t xribbon_::add_toolbar_(int32_t tab_id_, std::string_view tb_key_, std::string_view tb_text_, bool tb_exicon_,
                               std::string_view tb_shortcut_) {
  int16_t id = next_id(toolbar_count, ribbon_max_toolbars_);
  // Only the lower bound of the tab id is tested, so a toolbar can be added before its tab.
  // on_active_tab_ leaves it out until that tab is the active one.
  if (id == 0 || tab_id_ < 1 || is_reserved_menu_key_(tb_key_)) return 0;
  ribbon_toolbar_rec_& t = toolbars[id];
  t = {};
  t.tab_id = tab_id_;
  t.key = trimmed(tb_key_);
  t.text = trimmed(tb_text_);
  t.corner_button = to_flag_(tb_exicon_);
  // The shortcut belongs to the corner button and is dropped when there is none.
  t.shortcut = tb_exicon_ ? std::string(tb_shortcut_) : std::string();
  // All three widths start at 48. widen_toolbar_ raises the standard and minimal ones as controls
  // arrive, while the collapsed width depends on the caption alone: a caption of 52 pixels gives
  // 60, one of 30 gives 38 and so stays at 48.
  t.std_width = t.min_width = t.collapsed_width = 48;
  t.visible = true_;
  int32_t collapsed = std::abs(text_width_(t.text)) + 8;
  if (collapsed >= 48) t.collapsed_width = collapsed;
  toolbar_count = id;
  return id;
}

void xribbon_::clear_btnschecked_(std::string_view key_toolbar_) {
  // Unlike find_toolbar_, this match ignores ASCII case, so a key that fails there can succeed
  // here. Only the first matching toolbar is cleared, even if it has no controls.
  std::string k = upper_ascii_(trimmed(key_toolbar_));
  for (int32_t t = 1; t <= toolbar_count; ++t) {
    if (upper_ascii_(trimmed(toolbars[t].key)) != k) continue;
    for (int32_t i = 1; i <= control_count; ++i)
      if (controls[i].toolbar_id == t) controls[i].checked = false_;
    return;
  }
}

// ---- Controls. The toolbar must exist: the construction always adds it first, and a control
// on a toolbar id beyond the table would have no record to widen.

int16_t xribbon_::add_control_(int32_t toolbar_id, std::string_view key, std::string_view text, int32_t icon,
                               int32_t size_std, int32_t size_min, int32_t type, bool enabled, int32_t row_std,
                               int32_t row_min, int32_t width_std, int32_t width_min, std::string_view shortcut,
                               std::string_view alt_key, std::string_view tooltip) {
  int16_t id = next_id(control_count, ribbon_max_controls_);
  if (id == 0 || toolbar_id < 1 || toolbar_id > toolbar_count || is_reserved_menu_key_(key)) return 0;
  ribbon_control_rec_& c = controls[id];
  c = {};
  c.toolbar_id = toolbar_id;
  c.enabled = to_flag_(enabled);
  c.shortcut = std::string(shortcut);
  c.key = trimmed(key);
  // The second key starts as a copy of the first and can be changed through buttonkey2_;
  // find_control_ looks at the first key only.
  c.key2 = c.key;
  c.text = trimmed(text);
  c.tooltip = std::string(tooltip);
  c.type = type;
  c.icon = icon;
  c.alt_key = std::string(alt_key);
  control_count = id;

  // Both layouts are fixed now, from the type, text, icon and toolbar id stored above, so those
  // must be set before this call. Only lower ids on the same toolbar count, which makes the order
  // of adding the order on screen: three small buttons stack in one column and a fourth starts the
  // next.
  place_control_(id, true, size_std, row_std);
  place_control_(id, false, size_min, row_min);
  // A width of 25 or more replaces the measured one; anything smaller, such as the 0 add_group_
  // passes, keeps it. This must come after place_control_, which writes the whole rectangle, and
  // before widen_toolbar_, which reads its right edge.
  if (type == ribbon_combo_ || type == ribbon_group_) {
    if (width_min >= 25) c.min_rect.w = width_min;
    if (width_std >= 25) c.std_rect.w = width_std;
  }
  widen_toolbar_(id, true);
  widen_toolbar_(id, false);
  return id;
}

int16_t xribbon_::add_button_(int32_t toolbar_id_, std::string_view c_key_, std::string_view c_text_, int16_t c_icon_,
                              int32_t bSizeStd_, int32_t bSizeMin_, int32_t c_type_, bool c_enabled_,
                              std::string_view c_shortcut_, std::string_view c_altkey_, std::string_view c_tooltip_) {
  // Any other type becomes a plain button, so a combo, group or separator cannot enter by this
  // route without the row and width arguments its own adder supplies.
  int32_t type = c_type_ == ribbon_dropdown_button_ || c_type_ == ribbon_split_button_ ? c_type_ : ribbon_plain_button_;
  return add_control_(toolbar_id_, c_key_, c_text_, c_icon_, bSizeStd_, bSizeMin_, type, c_enabled_, 1, 1, 0, 0,
                      c_shortcut_, c_altkey_, c_tooltip_);
}

int16_t xribbon_::add_group_(int32_t toolbar_id_, std::string_view g_key_, std::string_view g_buttons_,
                             int16_t g_firsticon_, int16_t g_groupstdrow_, int16_t g_groupminrow_, bool gEnabled_,
                             std::string_view g_altkey_, std::string_view g_tooltip_) {
  // The letters travel as the control's text. place_control_ sums their widths and group_cell_at_
  // walks them to find a cell: "BBC" is two button widths and one combo width, with cells 1, 2 and
  // 3.
  return add_control_(toolbar_id_, g_key_, g_buttons_, g_firsticon_, 1, 1, ribbon_group_, gEnabled_, g_groupstdrow_,
                      g_groupminrow_, 0, 0, {}, g_altkey_, g_tooltip_);
}

int16_t xribbon_::add_combo_(int32_t toolbar_id_, std::string_view c_key_, std::string_view c_text_,
                             int16_t c_combostdrow_, int16_t c_combominrow_, int16_t c_combostdwidth_,
                             int16_t c_combominwidth_, bool c_enabled_, std::string_view c_altkey_,
                             std::string_view c_tooltip_) {
  // place_control_ accepts rows 1 and 2 in the standard layout and 1 to 3 in the minimal one; any
  // other row becomes 1.
  return add_control_(toolbar_id_, c_key_, c_text_, 0, 1, 1, ribbon_combo_, c_enabled_, c_combostdrow_, c_combominrow_,
                      c_combostdwidth_, c_combominwidth_, {}, c_altkey_, c_tooltip_);
}

int16_t xribbon_::add_separator_(int32_t toolbar_id_, std::string_view s_key_) {
  // A separator also ends the current column. Its height is the large button's less 4, which the
  // column scan takes as a tall control (62 against a half height of 33 when the large height is
  // 66), so the next button starts at its right edge.
  return add_control_(toolbar_id_, s_key_, {}, 0, 1, 1, ribbon_separator_, true, 1, 1, 0, 0, {}, {}, {});
}

void xribbon_::set_buttonicon_(std::string_view btnkey_, int32_t ico_) {
  // The stored rectangles do not change. If the button gains or loses its icon, a call of
  // buttonwidth_ with a value below 1 measures it again.
  if (int32_t id = find_control_(btnkey_)) controls[id].icon = ico_;
}

// ---- Popup items.

int16_t xribbon_::add_popupmenuitem_(int32_t button_id_, int32_t group_index_, std::string_view pm_key_,
                                     std::string_view pm_text_, std::string_view pm_shortcut_, bool pmChecked,
                                     int32_t pm_icon_, bool pm_boldtext_, std::string_view pm_altkey_, bool pm_visible_,
                                     int32_t value_, bool big_, bool multiselect_) {
  int16_t id = next_id(popup_count, ribbon_max_popup_items_);
  if (id == 0 || !owner_in_range(button_id_) || is_reserved_menu_key_(pm_key_)) return 0;
  menu_item_rec_& p = popup[id];
  p = {};
  p.text = trimmed(pm_text_);
  // Runs on the freshly reset record. The fields assigned below are written afterwards, so for
  // those the arguments have the last word.
  set_menu_values_(p, p.text);
  p.owner_id = button_id_;
  p.group_index = group_index_;
  p.key = trimmed(pm_key_);
  p.shortcut = trimmed(pm_shortcut_);
  p.alt_key = trimmed(pm_altkey_);
  p.icon = pm_icon_;
  p.checked = to_flag_(pmChecked);
  p.visible = to_flag_(pm_visible_);
  p.bold = to_flag_(pm_boldtext_);
  p.multi_select = to_flag_(multiselect_);
  p.value = value_;
  p.enabled = true_;
  // The separator test comes first, so a "-" row is 6 high even when big_ is set.
  p.height = p.text == "-" ? 6 : big_ ? m_.big_item_h_ : m_.list_row_h_;
  popup_count = id;
  return id;
}

// Drops the owner's rows, and every row of owner 0, keeping the others in order from id 1.
void xribbon_::clear_popupmenu_(int32_t button_id_) {
  // First pass: owner 0 marks a row as free. It covers the whole table, not just the rows up to
  // popup_count.
  for (menu_item_rec_& p : popup)
    if (p.owner_id == button_id_) p.owner_id = p.group_index = 0;
  int16_t kept = 0;
  // Second pass: the remaining rows slide down. kept never exceeds i, so no unread row is
  // overwritten. With owners 7, 3, 7, 3, 3, clearing 7 moves rows 2, 4 and 5 to ids 1, 2 and 3;
  // ids taken before the call are therefore stale after it.
  for (size_t i = 1; i < popup.size(); ++i) {
    if (popup[i].owner_id == 0) continue;
    ++kept;
    // A row already in place is skipped, since moving a string onto itself leaves its content
    // unspecified.
    if (static_cast<size_t>(kept) != i) popup[kept] = std::move(popup[i]);
  }
  // Moved-from rows keep their numeric fields, the owner id among them. Without this reset the
  // next clear, which scans the whole table, would count them as live rows again.
  for (size_t i = kept + 1; i < popup.size(); ++i) popup[i] = {};
  popup[0] = {};
  popup_count = kept;
}

// The new text is stored as passed; its values come from the trimmed text after "%:".
void xribbon_::set_pmenutext_(std::string_view pmkey_, std::string_view pmtext_) {
  int32_t id = find_popup_(pmkey_);
  if (id == 0) return;
  popup[id].text = std::string(pmtext_);
  // This is the difference from the popupmenutext_ setter, which replaces the text but leaves the
  // derived values as they were. Neither recomputes the row height set when the item was added.
  set_menu_values_(popup[id], trimmed(pmtext_));
}

// ---- Keyed properties.

window_handle_ xribbon_::cHWnd() const { return hooks.window_handle ? hooks.window_handle() : 0; }
dc_* xribbon_::cHdc() const { return hooks.device_context ? hooks.device_context() : nullptr; }
// The width and height are reported as magnitudes; layout and fit work with the signed values as
// set by set_scale_size_.
int32_t xribbon_::cWidth() const { return std::abs(scale_w_); }
int32_t xribbon_::cHeight() const { return std::abs(scale_h_); }

void xribbon_::tben_(bool nval_) {
  // The flag changes before the hook runs, so grbh_ already returns 0 if the hook asks for the
  // height. The hook is called on each switch-off, even a repeated one; switching on only clears
  // the flag and paints nothing.
  blanked_ = !nval_;
  if (!nval_ && hooks.blank) hooks.blank();
}

// With a top inset of 30 and a base height of 120 this gives 150, and 0 while the ribbon is
// blanked.
int32_t xribbon_::grbh_() const { return blanked_ ? 0 : frame_top_offset_() + m_.ribbon_base_h_; }

std::string xribbon_::tabtooltip_(int32_t tab_id_) const {
  return tab_id_ >= 1 && tab_id_ <= tab_count ? tabs[tab_id_].tooltip : std::string();
}
void xribbon_::tabtooltip_(int32_t tab_id_, std::string_view nval_) {
  if (tab_id_ >= 1 && tab_id_ <= tab_count) tabs[tab_id_].tooltip = std::string(nval_);
}

std::string xribbon_::buttontooltip_(int32_t btnid_) const {
  return btnid_ >= 1 && btnid_ <= control_count ? controls[btnid_].tooltip : std::string();
}
void xribbon_::buttontooltip_(int32_t btnid_, std::string_view nval_) {
  if (btnid_ >= 1 && btnid_ <= control_count) controls[btnid_].tooltip = std::string(nval_);
}

flag16_ xribbon_::buttonchecked_(std::string_view btnkey_) const {
  int32_t id = find_control_(btnkey_);
  // An unknown key reads the same as an unchecked button; the other keyed getters likewise answer
  // with a false, empty or zero value.
  return id ? controls[id].checked : false_;
}
void xribbon_::buttonchecked_(std::string_view btnkey_, bool nval_) {
  // Only this control changes. For an exclusive choice within a toolbar, call clear_btnschecked_
  // first.
  if (int32_t id = find_control_(btnkey_)) controls[id].checked = to_flag_(nval_);
}

std::string xribbon_::buttontext_(std::string_view btnkey_) const {
  int32_t id = find_control_(btnkey_);
  return id ? controls[id].text : std::string();
}
void xribbon_::buttontext_(std::string_view btnkey_, std::string_view nval_) {
  // Stored as passed, without the trimming add_control_ does, and the rectangles keep their old
  // widths until buttonwidth_ measures again. For a group the text is its cell letters, so a new
  // text changes which cells group_cell_at_ finds.
  if (int32_t id = find_control_(btnkey_)) controls[id].text = std::string(nval_);
}

std::string xribbon_::buttonkey2_(std::string_view btnkey_) const {
  int32_t id = find_control_(btnkey_);
  return id ? controls[id].key2 : std::string();
}
void xribbon_::buttonkey2_(std::string_view btnkey_, std::string_view nval_) {
  if (int32_t id = find_control_(btnkey_)) controls[id].key2 = std::string(nval_);
}

flag16_ xribbon_::buttonuserdraw_(std::string_view btnkey_) const {
  int32_t id = find_control_(btnkey_);
  return id ? controls[id].user_draw : false_;
}
void xribbon_::buttonuserdraw_(std::string_view btnkey_, bool nval_) {
  if (int32_t id = find_control_(btnkey_)) controls[id].user_draw = to_flag_(nval_);
}

flag16_ xribbon_::cellenabled_(std::string_view btnkey_, int32_t cell_) const {
  const int32_t id = find_control_(btnkey_);
  if (!id || cell_ < 1 || cell_ > 32) return false_;
  // Bit cell_ - 1 set means the cell is off, so a mask of 0 has all 32 cells enabled. Cell numbers
  // are those of group_cell_at_, the letter's position counted from 1.
  return to_flag_(((controls[id].cells_off >> (cell_ - 1)) & 1u) == 0);
}
void xribbon_::cellenabled_(std::string_view btnkey_, int32_t cell_, bool nval_) {
  const int32_t id = find_control_(btnkey_);
  if (!id || cell_ < 1 || cell_ > 32) return;
  // Cell 3 is bit value 4: disabling it ORs 4 into the mask, enabling it clears that bit and
  // leaves the others. The unsigned 1 keeps cell 32, the top bit, well defined.
  const uint32_t bit = 1u << (cell_ - 1);
  controls[id].cells_off = nval_ ? controls[id].cells_off & ~bit : controls[id].cells_off | bit;
}

void xribbon_::tab_id_(int32_t id_) {
  if (id_ < 1 || id_ > tab_count) return;
  // The active tab must change before the fit, which considers only toolbars of that tab, and the
  // paint comes last so that it sees the new states. Choosing the tab that is already active still
  // refits and repaints.
  active_tab_ = id_;
  fit_toolbars_();
  paint_bar_(false);
}

std::string xribbon_::tabid2key_(int32_t id_) const {
  return id_ >= 1 && id_ <= tab_count ? tabs[id_].key : std::string();
}

flag16_ xribbon_::popupmenuchecked_(std::string_view pmkey_) const {
  int32_t id = find_popup_(pmkey_);
  return id ? popup[id].checked : false_;
}
void xribbon_::popupmenuchecked_(std::string_view pmkey_, bool nval_) {
  if (int32_t id = find_popup_(pmkey_)) popup[id].checked = to_flag_(nval_);
}

std::string xribbon_::popupmenutext_(std::string_view pmkey_) const {
  int32_t id = find_popup_(pmkey_);
  return id ? popup[id].text : std::string();
}
void xribbon_::popupmenutext_(std::string_view pmkey_, std::string_view nval_) {
  if (int32_t id = find_popup_(pmkey_)) popup[id].text = std::string(nval_);
}

flag16_ xribbon_::popupmenuvisible_(std::string_view pmkey_) const {
  int32_t id = find_popup_(pmkey_);
  return id ? popup[id].visible : false_;
}
void xribbon_::popupmenuvisible_(std::string_view pmkey_, bool nval_) {
  if (int32_t id = find_popup_(pmkey_)) popup[id].visible = to_flag_(nval_);
}

int32_t xribbon_::popupmenuicon_(std::string_view pmkey_) const {
  int32_t id = find_popup_(pmkey_);
  return id ? popup[id].icon : 0;
}
void xribbon_::popupmenuicon_(std::string_view pmkey_, int32_t nval_) {
  if (int32_t id = find_popup_(pmkey_)) popup[id].icon = nval_;
}

flag16_ xribbon_::toolbarvisible_(std::string_view tb_key_) const {
  int32_t id = find_toolbar_(tb_key_);
  return id ? toolbars[id].visible : false_;
}
void xribbon_::toolbarvisible_(std::string_view tb_key_, bool nval_) {
  int32_t id = find_toolbar_(tb_key_);
  // An unchanged state returns early and spares the fit. The argument goes through to_flag_ so
  // that both sides compare as 16-bit flags.
  if (id == 0 || toolbars[id].visible == to_flag_(nval_)) return;
  toolbars[id].visible = to_flag_(nval_);
  // Hidden toolbars do not count in the width sum, so hiding one can bring its neighbours back
  // from minimal or collapsed, and showing one can shrink them. Nothing is painted here.
  fit_toolbars_();
}
