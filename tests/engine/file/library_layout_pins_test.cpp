// The block library's file held to the drawing file's layout, and the block key held to what it
// is meant to compare: a library written out field by field in the test opens into its own
// fields and saves back to the same bytes, and a save that merges the other copy's file takes a
// block in again exactly when one of the fields that draw it differs. The folder of a block and
// the layer and group of its members are each copy's own: a block that differs only in those is
// the same block.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/file/library_file.h"
#include "platform/core/file_io.h"
#include "stored_layout.h"

namespace {

namespace fs = std::filesystem;

class library_layout_pins : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("arvex-library-pins-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    path = (dir / "library.zaz").string();
  }
  void TearDown() override { fs::remove_all(dir); }

  // The library every copy starts from: every field a value of its own. Block 1 holds one
  // member of each kind, record k of kind k.
  static void library(zaz_class_& e) {
    layout::distinct_ d;
    layout::every_field_drawing(e, d);
  }

  fs::path dir;
  std::string path;
};

TEST_F(library_layout_pins, a_library_file_opens_into_its_fields_and_saves_back_to_its_bytes) {
  zaz_class_ model;
  library(model);
  ASSERT_TRUE(save_file_atomic_(path, layout::drawing_file(model, 2).data()));
  layout::clear_selection(model);
  const layout::bytes_ want = layout::drawing_file(model, 2);
  zaz_class_ lib;
  lib.file_new_(true_, "");
  ASSERT_EQ(library_file_open_(lib, path), true_);
  EXPECT_EQ(want.differs(layout::drawing_file(lib, 2).data()), "");
  EXPECT_EQ(library_file_save_(lib, path).kind, library_save_kind_::saved);
  EXPECT_EQ(want.differs(read_file_bytes_(path).value_or("")), "");
}

// The other copy saves the library with one field of block 1 changed; this copy's save takes that
// block in as a block of its own only when the field is one that draws it.
TEST_F(library_layout_pins, the_block_key_counts_what_draws_a_block_and_nothing_of_a_copys_own) {
  const int32_t line = ot_line_, text = ot_text_, hatch = ot_hatch_;  // member records of block 1
  const struct {
    const char* field;
    std::function<void(zaz_class_&)> change;
    int32_t blocks_added;
  } cases[] = {
      {"a member's layer", [](zaz_class_& e) { e.store.live.objects[1].layer += 1; }, 0},
      {"a member's group", [](zaz_class_& e) { e.store.live.objects[1].group += 1; }, 0},
      {"the block's folder", [](zaz_class_& e) { link_library_(e).blocks[1].folder = 1; }, 0},
      {"a member's x1", [](zaz_class_& e) { e.store.live.objects[1].x1 += 1; }, 1},
      {"a member's y2", [](zaz_class_& e) { e.store.live.objects[1].y2 += 1; }, 1},
      {"a member's draw colour", [](zaz_class_& e) { e.store.live.objects[1].draw_color += 1; }, 1},
      {"a member's fill colour", [](zaz_class_& e) { e.store.live.objects[1].fill_color += 1; }, 1},
      {"a member's line style", [](zaz_class_& e) { e.store.live.objects[1].line_style += 1; }, 1},
      {"a member's line width", [](zaz_class_& e) { e.store.live.objects[1].line_width += 1; }, 1},
      {"the line member's y1", [&](zaz_class_& e) { e.store.live.lines[size_t(e.object_(line).index)].y1 += 1; }, 1},
      {"the text member's font", [&](zaz_class_& e) { e.store.live.texts[size_t(e.object_(text).index)].font += 1; },
       1},
      {"the hatch member's scale",
       [&](zaz_class_& e) { e.store.live.hatches[size_t(e.object_(hatch).index)].scale += 1; }, 1},
      {"the block's first value", [](zaz_class_& e) { link_library_(e).blocks[1].value += 1; }, 1},
      {"the block's extents", [](zaz_class_& e) { link_library_(e).blocks[1].x2 += 1; }, 1},
      {"the block's hidden flag", [](zaz_class_& e) { link_library_(e).blocks[1].hidden += 1; }, 1},
      {"the block's name", [](zaz_class_& e) { link_library_(e).blocks[1].name += "x"; }, 1},
  };
  for (const auto& c : cases) {
    zaz_class_ first;
    library(first);
    ASSERT_TRUE(save_file_atomic_(path, layout::drawing_file(first, 2).data()));
    zaz_class_ ours;
    ours.file_new_(true_, "");
    ASSERT_EQ(library_file_open_(ours, path), true_) << c.field;

    zaz_class_ theirs;
    library(theirs);
    c.change(theirs);
    ASSERT_TRUE(save_file_atomic_(path, layout::drawing_file(theirs, 2).data()));

    const library_save_rec_ saved = library_file_save_(ours, path);
    EXPECT_EQ(saved.kind, library_save_kind_::merged) << c.field;
    EXPECT_EQ(saved.blocks_added, c.blocks_added) << c.field;
  }
}

}  // namespace
