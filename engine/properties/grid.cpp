// The property grid's model, layout and hit test. Every member works on whatever it is given:
// numbers outside the tables are ignored or answer empty, and the tables never grow past
// 64 groups and 256 rows (a further add is refused with 0).
#include <algorithm>
#include <cctype>

#include "engine/properties/grid_text.h"
#include "engine/zaz_class.h"

namespace {

// The grid is built in a fixed order: edit_clear_ empties it, edit_add_group_ returns the number
// that edit_add_item_ needs, and edit_recalc_ then gives headers and rows their rectangles.
// edit_click_ tests a point against those stored rectangles, so it needs a layout that is up to
// date. A hit on a row selects it and copies it to grid.current, from which edit_itn_ takes its
// upper-case key. The colour, style, width and arrow tables are filled separately and survive
// edit_clear_.
std::string lower_(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

edit_choice_rec_* choice_(std::array<edit_choice_rec_, 2 * edit_code_limit_ + 1>& t, int32_t code) {
  if (code < -edit_code_limit_ || code > edit_code_limit_) return nullptr;
  // The offset makes room for negative codes: -255 is slot 0, code 0 is slot 255 and 255 is slot
  // 510.
  return &t[static_cast<size_t>(code + edit_code_limit_)];
}
const edit_choice_rec_* choice_(const std::array<edit_choice_rec_, 2 * edit_code_limit_ + 1>& t, int32_t code) {
  return choice_(const_cast<std::array<edit_choice_rec_, 2 * edit_code_limit_ + 1>&>(t), code);
}

// All four edges count as inside. Neighbouring rows still don't overlap, because edit_recalc_
// makes a rectangle end 20 below its top and starts the next one 21 below it.
bool inside_(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b) {
  return l <= x && x <= r && t <= y && y <= b;
}

// Rows whose value the editor gets as stored: the coded kinds the lists and flags show.
bool raw_value_type_(int32_t type) {
  switch (type) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 17:
    case 20:
    case 21:
    case 22:
    case 23:
    case 111: return true;
    default: return false;
  }
}

}  // namespace

// The selected row number and the copy in grid.current stay as they were, so a grid rebuilt with
// the same rows keeps its selection. The vertex number goes back to 1 only on request. The
// rectangles are empty until edit_recalc_ runs.
void zaz_class_::edit_clear_(int32_t x_, int32_t y_, int32_t w_, int32_t h_, int32_t c0_, int32_t c1_, int32_t c2_,
                             int32_t c3_, int32_t ct0_, int32_t ct1_, int32_t csel_, flag16_ reset_def_values_) {
  grid.groups.fill({});
  grid.items.fill({});
  grid.group_count = grid.item_count = 0;
  grid.x = x_, grid.y = y_, grid.w = w_, grid.h = h_;
  grid.c0 = c0_, grid.c1 = c1_, grid.c2 = c2_, grid.c3 = c3_;
  grid.ct0 = ct0_, grid.ct1 = ct1_, grid.csel = csel_;
  if (is_set_(reset_def_values_)) grid.vertex = 1;
}

int32_t zaz_class_::edit_add_group_(const std::string& name_, const std::string& text_, int16_t collapsed_) {
  if (grid.group_count >= edit_groups_max_) return 0;
  // The count is raised before it is used as index, so the number returned is the slot itself and
  // slot 0 is never handed out.
  edit_group_rec_& g = grid.groups[static_cast<size_t>(++grid.group_count)];
  g = {};
  g.key = lower_(edit_trim_(name_));
  g.caption = edit_trim_(text_);
  g.collapsed = collapsed_;
  return grid.group_count;
}

int32_t zaz_class_::edit_add_item_(int32_t group_, const std::string& name_, const std::string& text_, int32_t type_,
                                   const std::string& value_) {
  // The group must already exist, so groups are added before their rows.
  if (group_ < 1 || group_ > grid.group_count) return 0;
  const std::string key = edit_trim_(name_), caption = edit_trim_(text_);
  // The test comes after trimming, so a name or caption of blanks alone is refused too.
  if (key.empty() || caption.empty() || grid.item_count >= edit_items_max_) return 0;
  edit_item_rec_& it = grid.items[static_cast<size_t>(++grid.item_count)];
  it = {};
  it.group = group_;
  it.key = lower_(key);
  it.caption = caption;
  it.type = type_;
  it.value = value_;
  return grid.item_count;
}

// Stacks headers and visible rows downwards from grid.y in steps of 21. With y 0 and an open group
// of two rows, the header is at 0..20, the rows at 21..41 and 42..62, and the next header starts
// at 63. It must run again after rows are added or a group is folded.
void zaz_class_::edit_recalc_() {
  int32_t top = grid.y;
  for (int32_t g = 1; g <= grid.group_count; ++g) {
    edit_group_rec_& gr = grid.groups[static_cast<size_t>(g)];
    gr.left = grid.x, gr.top = top, gr.right = grid.x + grid.w, gr.bottom = top + 20;
    top += 21;
    // All rows are scanned for each group, so rows of different groups may be added in mixed
    // order; within a group they keep the order of adding.
    for (int32_t i = 1; i <= grid.item_count; ++i) {
      edit_item_rec_& it = grid.items[static_cast<size_t>(i)];
      if (it.group != g) continue;
      if (is_set_(gr.collapsed)) {
        // Hidden rows lose their old rectangle and take no height, so the groups below move up.
        it.left = it.top = it.right = it.bottom = 0;
      } else {
        it.left = grid.x + 20, it.top = top, it.right = grid.x + grid.w, it.bottom = top + 20;
        top += 21;
      }
    }
  }
}

// Returns 0 for a miss, 1 for a header, 2 for a header whose fold box was hit, 3 for the caption
// part of a row and 4 for its value part. The outputs are zeroed first, so a miss leaves nothing
// from an earlier click; grid.current is emptied too, but grid.selected keeps its row.
int32_t zaz_class_::edit_click_(int32_t x_, int32_t y_, int32_t& g_, int32_t& i_, int32_t& xe_, int32_t& ye_,
                                int32_t& we_, int32_t& he_, std::string& value_, int32_t& type_) {
  grid.current = {};
  value_.clear();
  g_ = i_ = xe_ = ye_ = we_ = he_ = 0;
  type_ = 0;
  for (int32_t g = 1; g <= grid.group_count; ++g) {
    edit_group_rec_& gr = grid.groups[static_cast<size_t>(g)];
    if (inside_(x_, y_, gr.left, gr.top, gr.right, gr.bottom)) {
      g_ = g;
      int32_t result = 1;
      // The fold box is centred 10 pixels in from the header's left and top; 6 pixels to each side
      // make a target of 13 by 13.
      if (std::abs(x_ - (gr.left + 10)) <= 6 && std::abs(y_ - (gr.top + 10)) <= 6) {
        gr.collapsed = is_set_(gr.collapsed) ? false_ : true_;
        result = 2;
      }
      // Folding moves everything below this header, so the rectangles are renewed before the next
      // click or painting uses them.
      edit_recalc_();
      return result;
    }
    // Rows of a folded group have zero rectangles, which would otherwise catch a click at (0, 0).
    if (is_set_(gr.collapsed)) continue;
    for (int32_t i = 1; i <= grid.item_count; ++i) {
      const edit_item_rec_& it = grid.items[static_cast<size_t>(i)];
      if (it.group != g || !inside_(x_, y_, it.left, it.top, it.right, it.bottom)) continue;
      i_ = i;
      grid.selected = i;
      // The editor starts where edit_draw_ starts the value text. A row from 20 to 200 gives xe_
      // 122 and we_ 77.
      xe_ = it.left + 102;
      ye_ = it.top;
      we_ = it.right - xe_ - 1;
      he_ = it.bottom - it.top;
      value_ = raw_value_type_(it.type) ? it.value : edit_value_text_(it.type, it.value);
      // This is a copy, so a later edit_value_ on the row does not change it.
      grid.current = it;
      type_ = it.type;
      return x_ < it.left + 100 ? 3 : 4;
    }
  }
  return 0;
}

std::string zaz_class_::edit_itn_() const {
  std::string k = edit_trim_(grid.current.key);
  for (char& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return k;
}

std::string zaz_class_::edit_value_(int32_t i_) const {
  // The limit is the table's size, not the number of rows: an unused slot can be read and normally
  // answers empty.
  if (i_ < 0 || i_ > edit_items_max_) return {};
  return grid.items[static_cast<size_t>(i_)].value;
}

void zaz_class_::edit_value_(int32_t i_, const std::string& value_) {
  if (i_ < 0 || i_ > edit_items_max_) return;
  // A value written past the last row is lost once edit_add_item_ takes that slot, since it resets
  // the slot first.
  grid.items[static_cast<size_t>(i_)].value = value_;
}

int32_t zaz_class_::edit_selected_() const { return grid.selected; }

// The pointer leads into the grid's own table, so what it shows changes when edit_clear_ or a
// later add reuses the slot.
const edit_group_rec_* zaz_class_::edit_group_(int32_t g) const {
  return g >= 1 && g <= grid.group_count ? &grid.groups[static_cast<size_t>(g)] : nullptr;
}
const edit_item_rec_* zaz_class_::edit_item_(int32_t i) const {
  return i >= 1 && i <= grid.item_count ? &grid.items[static_cast<size_t>(i)] : nullptr;
}

void zaz_class_::edit_s_c_set_(int32_t cid_, const std::string& txt_, int32_t ico_) {
  // Text and icon are replaced together; a code outside -255..255 is ignored.
  if (auto* c = choice_(grid.colors, cid_)) *c = {txt_, ico_};
}
void zaz_class_::edit_stl_set_(int32_t cid_, const std::string& txt_, int32_t ico_) {
  if (auto* c = choice_(grid.styles, cid_)) *c = {txt_, ico_};
}
void zaz_class_::edit_wid_set_(int32_t cid_, const std::string& txt_, int32_t ico_) {
  if (auto* c = choice_(grid.widths, cid_)) *c = {txt_, ico_};
}
std::string zaz_class_::edit_s_c_gettxt_(int32_t cid_) const {
  const auto* c = choice_(grid.colors, cid_);
  // A code outside the table and an entry never set look the same to the caller: both give an
  // empty text.
  return c ? edit_trim_(c->text) : std::string();
}
std::string zaz_class_::edit_stl_gettxt_(int32_t cid_) const {
  const auto* c = choice_(grid.styles, cid_);
  return c ? edit_trim_(c->text) : std::string();
}
std::string zaz_class_::edit_wid_gettxt_(int32_t cid_) const {
  const auto* c = choice_(grid.widths, cid_);
  return c ? edit_trim_(c->text) : std::string();
}
int32_t zaz_class_::edit_s_c_getico_(int32_t cid_) const {
  const auto* c = choice_(grid.colors, cid_);
  return c ? c->icon : 0;
}
int32_t zaz_class_::edit_stl_getico_(int32_t cid_) const {
  const auto* c = choice_(grid.styles, cid_);
  return c ? c->icon : 0;
}
int32_t zaz_class_::edit_wid_getico_(int32_t cid_) const {
  const auto* c = choice_(grid.widths, cid_);
  return c ? c->icon : 0;
}

void zaz_class_::set_arrow1_icon_(int32_t arrow_, int32_t icon_id_) {
  if (arrow_ >= 0 && arrow_ < edit_arrows_) grid.arrow1[static_cast<size_t>(arrow_)] = icon_id_;
}
void zaz_class_::set_arrow2_icon_(int32_t arrow_, int32_t icon_id_) {
  if (arrow_ >= 0 && arrow_ < edit_arrows_) grid.arrow2[static_cast<size_t>(arrow_)] = icon_id_;
}

// An empty function is allowed and turns icons off, because edit_draw_ tests it before each call.
void zaz_class_::edit_icon_painter_(std::function<void(dc_&, int32_t, int32_t, int32_t)> painter_) {
  grid.icon_painter = std::move(painter_);
}
