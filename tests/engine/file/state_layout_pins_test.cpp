// The undo state file's layout held to the format's tables: a step over a drawing whose every
// stored field has a value of its own is written as the sections and images the tables give, in
// their order, and a file written out field by field in the test takes the drawing back to
// either side of the step. A writer and a reader that agree with each other are not enough.
#include <gtest/gtest.h>

#include <map>

#include "platform/core/file_io.h"
#include "stored_layout.h"

namespace {

// One side of a step as the state file holds it, section by section, and the image of every
// record.
struct side_bytes {
  layout::bytes_ counts, selection, pages, blocks;
  std::map<int32_t, layout::bytes_> images;
};

side_bytes side_of(const zaz_class_& e, uint8_t kind) {
  side_bytes s;
  layout::state_counts(s.counts, e);
  layout::state_selection(s.selection, e);
  layout::state_pages(s.pages, e);
  layout::state_blocks(s.blocks, e);
  for (int32_t r = 1; r <= e.store.counts[0]; ++r) layout::state_image(s.images[r], e, kind, r);
  return s;
}

// The state file of a step from `before` to `after` that changed every record of `before` and
// added the rest.
layout::bytes_ state_file(const side_bytes& before, const side_bytes& after) {
  layout::bytes_ b;
  for (const auto* part : {&before.counts, &after.counts, &before.selection, &after.selection, &before.pages,
                           &after.pages, &before.blocks, &after.blocks})
    b.append(*part);
  for (const auto& [r, image] : after.images) {
    if (const auto it = before.images.find(r); it != before.images.end()) b.append(it->second);
    b.append(image);
  }
  return b;
}

// "" when the drawing holds what `want` describes, else the first section that differs.
std::string differs(const zaz_class_& e, const side_bytes& want, uint8_t kind) {
  const side_bytes got = side_of(e, kind);
  const struct {
    const char* name;
    const layout::bytes_& want;
    const layout::bytes_& got;
  } sections[] = {{"counters", want.counts, got.counts},
                  {"selection", want.selection, got.selection},
                  {"pages", want.pages, got.pages},
                  {"blocks", want.blocks, got.blocks}};
  for (const auto& s : sections)
    if (std::string d = s.want.differs(s.got.data()); !d.empty()) return std::string(s.name) + ": " + d;
  for (const auto& [r, image] : want.images) {
    const auto it = got.images.find(r);
    if (it == got.images.end()) return "no record " + std::to_string(r);
    if (std::string d = image.differs(it->second.data()); !d.empty()) return d;
  }
  return "";
}

// A step that changes every field of every record, the selection, the pages and the blocks, and
// adds records and a block.
void change_everything(zaz_class_& e, layout::distinct_& d) {
  const int32_t records = e.store.counts[0];
  for (int32_t r = 1; r <= records; ++r) {
    object_rec_& o = e.store.live.objects[size_t(r)];
    o.x1 = d.f(), o.y1 = d.f(), o.x2 = d.f(), o.y2 = d.f();
    o.layer = d.u(), o.draw_color = d.l(), o.fill_color = d.l(), o.line_style = d.i(), o.line_width = d.i();
    o.selected = d.i(), o.group = d.l();
    layout::fill_entry(e.store.live, o.type, size_t(o.index), d, r % 2 == 0);
  }
  e.store.live.objects[5].deleted = true_;
  layout::add_record(e, ot_line_, 1, d);
  layout::add_record(e, ot_text_, 3, d);
  const int32_t member = layout::add_record(e, ot_hatch_, 0, d);
  e.pages.pages[1].title = d.s();
  e.pages.pages[3].layers.assign(2, layer_rec_{});
  e.pages.pages[3].layers[1] = {d.l(), d.l(), d.l(), d.l(), d.i(), d.i(), d.s(), {d.s(), d.s(), d.s()}};
  e.pages.pages[3].active_layer = 1;
  e.pages.active = 3;
  library_state_& lib = link_library_(e);
  lib.blocks[1].name = d.s();
  lib.blocks[1].value = d.l();
  lib.blocks.push_back({d.l(), d.s(), d.f(), d.f(), d.f(), d.f(), d.i(), 2, {0, member}});
}

TEST(state_layout_pins, a_step_is_written_and_read_as_the_format_lays_it_out) {
  for (const bool whole : {false, true}) {
    layout::distinct_ d;
    zaz_class_ e;
    layout::every_field_drawing(e, d);
    e.file.undo_whole_state = whole;
    const side_bytes before = side_of(e, 0);
    e.state_begin_();
    change_everything(e, d);
    ASSERT_EQ(e.state_save_("every field"), e.store.counts[0]) << "every record is in the step";
    const side_bytes after = side_of(e, 1);
    const layout::bytes_ want = state_file(before, after);
    ASSERT_EQ(e.file.states.size(), 1u);
    const std::string path = e.file.states[0].file;
    EXPECT_EQ(want.differs(read_file_bytes_(path).value_or("")), "") << "written, whole " << whole;

    // Read from the file the format describes, whatever the writer made of it.
    ASSERT_TRUE(save_file_atomic_(path, want.data()));
    e.state_undo_(1);
    EXPECT_EQ(e.state_active_(), 0);
    EXPECT_EQ(differs(e, before, 0), "") << "undone, whole " << whole;
    e.state_undo_(2);
    EXPECT_EQ(e.state_active_(), 1);
    EXPECT_EQ(differs(e, after, 1), "") << "redone, whole " << whole;
  }
}

}  // namespace
