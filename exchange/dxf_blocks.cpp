// Block definitions of a DXF file: BLOCK and ENDBLK, members, nested inserts.
#include <algorithm>
#include <functional>
#include <map>

#include "engine/zaz_class.h"
#include "exchange/dxf_entities.h"
#include "exchange/dxf_import.h"

namespace exchange_ {
namespace {

// Turns the BLOCK sections of a DXF file into block definitions in the library. Between BLOCK and
// ENDBLK the entity records already created are adopted as members, stored relative to the block's
// base point. Inserts met inside a definition wait in the pending list and become copied members
// once the blocks are known. One number, the running block count, indexes both the name table and
// the library, starting at 1, so 0 can mean no block.
constexpr int32_t max_nesting_ = 64;

// Grows the library when needed, which may move its entries: a pointer obtained earlier must not
// be used after another call.
block_def_rec_* definition(zaz_class_& e, int32_t n) {
  if (n < 1) return nullptr;
  auto& blocks = e.library.blocks;
  if (blocks.size() <= static_cast<size_t>(n)) blocks.resize(static_cast<size_t>(n) + 1);
  return &blocks[static_cast<size_t>(n)];
}

void set_extents(zaz_class_& e, int32_t n) {
  block_def_rec_* d = definition(e, n);
  if (!d) return;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (d->member_count() > 0) e.block_extents_(n, 0, 0, 1, 1, 0, x1, y1, x2, y2);
  // Fetched again because measuring the extents may have touched the library; an empty block keeps
  // a box of zeros.
  d = definition(e, n);
  d->x1 = x1, d->y1 = y1, d->x2 = x2, d->y2 = y2;
}

void make_member(object_rec_& o) {
  o.page = 0;
  o.layer = 0;
  o.selected = false_;
  o.deleted = false_;
}

}  // namespace

void dxf_block_begin_(zaz_class_& e, dxf_import_state_rec_& st) {
  ++st.block_count;
  auto& names = e.exchange.block_names;
  names.resize(static_cast<size_t>(st.block_count) + 1);
  dxf_block_entry_rec_& b = names[static_cast<size_t>(st.block_count)];
  b.name = std::string(dxf_trim_(st.rec.get(2)));
  // Release 12 names the layouts' blocks "$MODEL_SPACE" and "$PAPER_SPACE": as hidden as the
  // later "*Model_Space".
  const std::string upper = dxf_upper_(b.name);
  b.hidden = to_flag_((!b.name.empty() && b.name[0] == '*') || upper == "$MODEL_SPACE" || upper == "$PAPER_SPACE");
  st.base_x = st.rec.f(10);
  st.base_y = st.rec.f(20);
  st.member_count = 0;
  st.block_open = true;
}

void dxf_block_end_(zaz_class_& e, dxf_import_state_rec_& st) {
  if (!st.block_open) return;
  const int32_t n = st.block_count;
  if (block_def_rec_* d = definition(e, n)) {
    const dxf_block_entry_rec_& b = e.exchange.block_names[static_cast<size_t>(n)];
    d->value = 0;
    // The name table keeps the raw trimmed name, which inserts are matched against; only the
    // library gets the decoded one.
    d->name = dxf_kept_text_(st, dxf_name_text_(b.name));
    d->hidden = b.hidden;
    d->folder = 0;
    set_extents(e, n);
  }
  st.block_open = false;
  st.base_x = st.base_y = 0;
}

void dxf_collect_block_member_(zaz_class_& e, dxf_import_state_rec_& st, int32_t record_, bool layer_zero_) {
  if (!st.in_blocks || record_ < 1 || record_ > e.store.counts[0]) return;
  object_rec_& o = e.object_(record_);
  if (!layer_zero_) {
    // The member is about to lose its layer, so a colour taken from that layer is fixed here.
    // Entities on layer "0" keep theirs by layer.
    if (const layer_rec_* l = e.layer_ptr_(o.layer); l && o.draw_color == color_by_layer_) o.draw_color = l->draw_color;
  }
  o.page = 0;
  o.layer = 0;
  if (!st.block_open || st.block_count < 1) return;
  block_def_rec_* d = definition(e, st.block_count);
  d->members.push_back(record_);
  ++st.member_count;
  // With a base point of (10, 5), a point at (12, 5) is stored at (2, 0).
  e.transform_move_(-st.base_x, -st.base_y, record_);
}

// The limit covers all copies of the whole import and grows with the file's entity count, so
// nested inserts cannot multiply without bound.
int64_t dxf_copy_budget_(const dxf_import_state_rec_& st) {
  return std::max(dxf_copy_floor_, dxf_copies_per_record_ * st.entity_records);
}

// Returns false only when the copy budget ran out; an unknown source or a skipped member still
// gives true.
bool dxf_explode_into_(zaz_class_& e, dxf_import_state_rec_& st, int32_t target, int32_t source, float x, float y,
                       float sx, float sy, float rot_rad, float base_x, float base_y) {
  if (source < 1 || static_cast<size_t>(source) >= e.library.blocks.size()) return true;
  // Taken by copy, since adding to the target may reallocate the library.
  const std::vector<int32_t> members = e.library.blocks[static_cast<size_t>(source)].members;
  const float rot_deg = f32_(rot_rad * (180.0 / 3.1415927));
  for (size_t i = 1; i < members.size(); ++i) {
    const int32_t m = members[i];
    if (m < 1 || m > e.store.counts[0] || e.object_(m).index < 1) continue;
    if (st.copies_made >= dxf_copy_budget_(st)) {
      st.copies_left_out = true;
      return false;
    }
    ++st.copies_made;
    const int32_t c = e.transform_copy_(m);
    if (c < 1) continue;
    // Scaling and rotation act about the origin, where the source's base point lies, so the move
    // must come last. An insert at x = 30 in a block based at 10 moves by 20.
    e.transform_scale_(0, 0, sx, sy, c);
    e.transform_rotate_(rot_deg, 0, 0, c);
    e.transform_move_(f32_(double(x) - base_x), f32_(double(y) - base_y), c);
    make_member(e.object_(c));
    definition(e, target)->members.push_back(c);
  }
  return true;
}

// Nested inserts are placed once every block of the file is known, innermost first, so a
// block may insert one defined further down; a block that (indirectly) inserts itself
// receives no copies of itself.
void dxf_resolve_pending_inserts_(zaz_class_& e, dxf_import_state_rec_& st) {
  if (st.pending.empty()) return;
  std::map<int32_t, std::vector<const dxf_pending_insert_*>> by_target;
  for (const dxf_pending_insert_& p : st.pending) by_target[p.target].push_back(&p);
  std::map<int32_t, int> state;  // 1 being resolved, 2 done
  bool budget = true;
  std::function<void(int32_t, int32_t)> resolve = [&](int32_t target, int32_t depth) {
    state[target] = 1;
    const auto it = by_target.find(target);
    if (it != by_target.end()) {
      for (const dxf_pending_insert_* p : it->second) {
        const int32_t src = e.dxf_block_index_(p->name);
        if (src < 1 || state[src] == 1 || !budget) continue;
        // The source must be complete before it is copied: if A inserts B and B inserts C, C goes
        // into B first, then B into A. Beyond the depth limit the source stays unresolved and this
        // insert is skipped.
        if (state[src] == 0 && depth < max_nesting_) resolve(src, depth + 1);
        if (state[src] != 2) continue;
        budget = dxf_explode_into_(e, st, target, src, p->x, p->y, p->sx, p->sy, p->rot, p->base_x, p->base_y);
      }
    }
    // Measured after the copies are in, and also when the budget is spent.
    set_extents(e, target);
    state[target] = 2;
  };
  for (const auto& [target, list] : by_target)
    if (state[target] == 0) resolve(target, 0);
  st.pending.clear();
}

}  // namespace exchange_

// Exact, case-sensitive match on the raw name; the first of duplicate names wins, and 0 means not
// found.
int32_t zaz_class_::dxf_block_index_(const std::string& name_) const {
  const auto& names = exchange.block_names;
  for (size_t i = 1; i < names.size(); ++i)
    if (names[i].name == name_) return static_cast<int32_t>(i);
  return 0;
}
