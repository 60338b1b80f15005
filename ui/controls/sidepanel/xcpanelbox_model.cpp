// Tables, lookups, item values and snapshots. No member here fails loudly: an invalid id, a
// key nothing has or a full table does nothing and answers 0 or an empty text.
#include <algorithm>

#include "shell/focus_state.h"
#include "ui/controls/sidepanel/panel_text.h"
#include "ui/controls/sidepanel/xcpanelbox.h"

// Builds the panel window with its hidden list window and keeps the tables of groups, items and
// snapshots. Groups and items are counted from 1, so 0 can mean "none" in every id and lookup
// result. An item names its group by number, and keys are turned into ids by a search from the
// start. Ids are positions, so removing or reordering items changes them while keys stay good. The
// setters that take an id repaint that item at once, while those that take a key only store the
// value.
xcpanelbox_::xcpanelbox_(window_& parent, int32_t x, int32_t y, int32_t width, int32_t height) {
  window_options_ o;
  o.kind = window_kind_::child;
  o.parent = &parent;
  o.x = x;
  o.y = y;
  o.width = width;
  o.height = height;
  win = create_window_(o);
  // The drop list starts as a hidden child of the panel, like a picture box on it.
  window_options_ l;
  l.kind = window_kind_::child;
  l.parent = win.get();
  l.width = 1;
  l.height = 1;
  l.takes_focus = false;
  win_ex = create_window_(l);
  win_ex->hide_();  // else it would show with the panel
  // Fills slot 0 with a placeholder, so that the first row pushed lands at index 1 and matches
  // combo_count.
  list_items.resize(1);
  focus_toolbar_ = 0;
  focus_item_ = 0;
  wire_windows_();
  clear_();
}

// An open list is closed first, which releases the capture and clears popup_open_. The handlers
// are cut before the windows go, so that no late event calls into an object being destroyed, and
// the list goes before the panel that is its parent.
xcpanelbox_::~xcpanelbox_() {
  if (list_open_()) hide_winex_();
  if (win_ex) {
    win_ex->on_mouse = nullptr;
    win_ex->on_focus = nullptr;
  }
  if (win) {
    win->on_mouse = nullptr;
    win->on_focus = nullptr;
    win->on_resize = nullptr;
  }
  win_ex.reset();
  win.reset();
}

window_handle_ xcpanelbox_::hwnd() const { return win ? win->handle_() : 0; }

// Returns the new group's number, which add_item_ needs, or 0 when there is no host window or no
// room.
int32_t xcpanelbox_::add_group_(const std::string& key_, const std::string& title_, flag16_ ex_) {
  if (mdi_window_hwnd_ == 0 || group_count >= panel_group_limit_) return 0;
  panel_group_rec_& g = groups[size_t(++group_count)];
  g = panel_group_rec_{};
  g.key = key_;
  g.title = title_;
  g.expanded = ex_;
  return group_count;
}

// Adds an item to an existing group and returns its id. Refusals come before the count is raised,
// so a refused call leaves the tables as they were.
int32_t xcpanelbox_::add_item_(int32_t gid_, const std::string& key_, panel_item_kind_code_ type_,
                               const std::string& title_, flag16_, const std::string& deftxt_, int32_t ico_,
                               int32_t px_, int32_t py_, int32_t sx_, int32_t sy_, int32_t margin_,
                               int32_t bottom_margin_, int32_t exheight_, int32_t combo_value_, flag16_ nosave_,
                               const std::string& tooltip_, flag16_ enabled_) {
  if (mdi_window_hwnd_ == 0 || item_count >= panel_item_limit_ || !valid_group_(gid_)) return 0;
  // A size below 1 is measured from the title. A title 60 wide with an icon gives 60 + 8 + 25 =
  // 93; one 16 high gives 24, and one 12 high gives the minimum of 22.
  if (sx_ < 1) sx_ = panel_text_width_(title_) + 8 + (ico_ >= 1 ? 25 : 0);
  if (sy_ < 1) sy_ = std::max(22, panel_text_height_(title_) + 8);
  panel_item_rec_& it = items[size_t(++item_count)];
  // Clears what an earlier item may have left in the slot, including fields not set below.
  it = panel_item_rec_{};
  it.group_id = gid_;
  it.key = key_;
  it.kind = type_;
  it.title = title_;
  it.text = deftxt_;
  it.enabled = enabled_;
  it.px = px_;
  it.py = py_;
  it.sx = sx_;
  it.sy = sy_;
  it.margin = margin_;
  it.bottom_margin = bottom_margin_;
  it.combo_value = combo_value_;
  it.icon = ico_;
  it.nosave = nosave_;
  it.tooltip = tooltip_;
  panel_group_rec_& g = groups[size_t(gid_)];
  // bottom only grows, while last_bottom follows the latest item even if it sits higher. With py_
  // 30, sy_ 22 and exheight_ 10, bottom is at least 62 and last_bottom is 52.
  g.bottom = std::max(g.bottom, py_ + sy_ + exheight_);
  g.last_bottom = py_ + sy_;
  return item_count;
}

// Removes the group's items but keeps the group itself, ready to be filled again. The others close
// up in order: with groups 1, 2, 1, erasing group 2 turns item 3 into item 2, so ids taken before
// the call no longer hold.
void xcpanelbox_::erase_group_(const std::string& key_) {
  const int32_t gid = group2gid_(key_);
  if (gid == 0) return;
  int32_t kept = 0;
  // An item that stays where it is is not moved onto itself, which would empty its texts.
  for (int32_t i = 1; i <= item_count; ++i)
    if (items[size_t(i)].group_id != gid && ++kept != i) items[size_t(kept)] = std::move(items[size_t(i)]);
  // Resets the slots behind the last kept item, which still hold moved-from or erased entries.
  for (int32_t i = kept + 1; i <= item_count; ++i) items[size_t(i)] = panel_item_rec_{};
  item_count = kept;
  groups[size_t(gid)].bottom = 0;
  groups[size_t(gid)].last_bottom = 0;
}

// Brings the group's items to the front, keeping the order within both parts. Ids change, and with
// them the painting order and which of two equal keys is found first. Slot 0 is left out of the
// move.
void xcpanelbox_::move2begin_(const std::string& group_) {
  const int32_t gid = group2gid_(group_);
  if (gid == 0) return;
  std::stable_partition(items.begin() + 1, items.begin() + 1 + item_count,
                        [gid](const panel_item_rec_& it) { return it.group_id == gid; });
}

// List rows and snapshots stay, so restore_settings_ can still give a rebuilt panel its earlier
// values.
void xcpanelbox_::clear_() {
  for (auto& g : groups) g = panel_group_rec_{};
  for (auto& it : items) it = panel_item_rec_{};
  group_count = 0;
  item_count = 0;
}

// Compares exactly, without trimming blanks; of duplicate keys the lowest id wins.
int32_t xcpanelbox_::key2id_(const std::string& key_) const {
  for (int32_t i = 1; i <= item_count; ++i)
    if (items[size_t(i)].key == key_) return i;
  return 0;
}

std::string xcpanelbox_::id2key_(int32_t id_) const { return valid_item_(id_) ? items[size_t(id_)].key : ""; }

int32_t xcpanelbox_::group2gid_(const std::string& key_) const {
  for (int32_t g = 1; g <= group_count; ++g)
    if (groups[size_t(g)].key == key_) return g;
  return 0;
}

std::string xcpanelbox_::id2group_(int32_t id_) const {
  if (!valid_item_(id_) || !valid_group_(items[size_t(id_)].group_id)) return "";
  return groups[size_t(items[size_t(id_)].group_id)].key;
}

// Lets a caller place the next item below the one added last.
int32_t xcpanelbox_::lastbottom_(int32_t gid_) const {
  return valid_group_(gid_) ? groups[size_t(gid_)].last_bottom : 0;
}

flag16_ xcpanelbox_::item_checked_(const std::string& key_) const {
  const int32_t id = key2id_(key_);
  return id ? items[size_t(id)].checked : 0;
}

void xcpanelbox_::item_checked_(const std::string& key_, flag16_ chkval_) {
  if (const int32_t id = key2id_(key_)) items[size_t(id)].checked = chkval_;
}

flag16_ xcpanelbox_::item_enabled_(const std::string& key_) const {
  const int32_t id = key2id_(key_);
  return id ? items[size_t(id)].enabled : 0;
}

void xcpanelbox_::item_enabled_(const std::string& key_, flag16_ value_) {
  if (const int32_t id = key2id_(key_)) items[size_t(id)].enabled = value_;
}

void xcpanelbox_::clear_checked_(const std::string& group_) {
  const int32_t gid = group2gid_(group_);
  if (gid == 0) return;
  for (int32_t i = 1; i <= item_count; ++i)
    if (items[size_t(i)].group_id == gid) items[size_t(i)].checked = 0;
}

std::string xcpanelbox_::labelv_(int32_t id_) const { return valid_item_(id_) ? items[size_t(id_)].title : ""; }
void xcpanelbox_::labelv_(int32_t id_, const std::string& nval_) {
  if (!valid_item_(id_)) return;
  items[size_t(id_)].title = nval_;
  // Group -1 matches no group, so no title or background is drawn, and only this item is
  // repainted.
  paint_panel_(-1, id_);
}

std::string xcpanelbox_::textv_(int32_t id_) const { return valid_item_(id_) ? items[size_t(id_)].text : ""; }
void xcpanelbox_::textv_(int32_t id_, const std::string& nval_) {
  if (!valid_item_(id_)) return;
  items[size_t(id_)].text = nval_;
  paint_panel_(-1, id_);
}

flag16_ xcpanelbox_::chkv_(int32_t id_) const { return valid_item_(id_) ? items[size_t(id_)].checked : 0; }
void xcpanelbox_::chkv_(int32_t id_, flag16_ nval_) {
  if (!valid_item_(id_)) return;
  items[size_t(id_)].checked = nval_;
  paint_panel_(-1, id_);
}

// Saving under a name already in use replaces that snapshot.
flag16_ xcpanelbox_::save_settings_(const std::string& name_) {
  auto s =
      std::find_if(snapshots.begin(), snapshots.end(), [&](const panel_snapshot_rec_& x) { return x.name == name_; });
  if (s == snapshots.end()) s = snapshots.insert(snapshots.end(), panel_snapshot_rec_{});
  s->name = name_;
  s->item_count = item_count;
  // Slot 0 is not copied, so the snapshot counts its items from 0, unlike the panel.
  s->items.assign(items.begin() + 1, items.begin() + 1 + item_count);
  return true_;
}

// Matches items by key, so it works after they were reordered or rebuilt. Items without a saved
// match keep their values, an unknown name answers false_, and nothing is repainted here.
flag16_ xcpanelbox_::restore_settings_(const std::string& name_) {
  auto s =
      std::find_if(snapshots.begin(), snapshots.end(), [&](const panel_snapshot_rec_& x) { return x.name == name_; });
  if (s == snapshots.end()) return false_;
  for (int32_t i = 1; i <= item_count; ++i) {
    panel_item_rec_& it = items[size_t(i)];
    for (const panel_item_rec_& kept : s->items) {
      // The nosave flag that counts is the one stored in the snapshot, not the item's present one.
      if (kept.key != it.key || kept.nosave != 0) continue;
      it.checked = kept.checked;
      // This is a row's position in list_items, so it means the same choice only while the rows
      // keep their ids.
      it.combo_value = kept.combo_value;
      it.text = kept.text;
      it.enabled = kept.enabled;
      break;
    }
  }
  return true_;
}
