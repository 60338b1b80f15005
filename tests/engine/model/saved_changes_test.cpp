// Every value the drawing file keeps marks the drawing changed when it is set to something else,
// undo step or not; setting what it already holds marks nothing, and a new drawing, an open and
// a save leave it unchanged.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/zaz_class.h"

namespace {

// One row of the table below. Its actions run on a new drawing that has page 1, layer 1, dimension
// style 1 and block 1 in place, so a further kept property can be covered by adding a row.
struct setter_case_ {
  const char* name;
  // It must differ from what file_new_ sets up: if a default ever changes to the value used here,
  // the row fails although the setter is right.
  std::function<void(zaz_class_&)> other;  // sets a value the new drawing does not hold
  // Most rows write back what the getter returns, so a reading that differs from the stored value
  // would count as a change. It does nothing for adding a style and deleting a block, where there
  // is no value to repeat.
  std::function<void(zaz_class_&)> same;   // sets the value it holds
};

// The order of rows is free, since each starts from its own new drawing. Dimension styles have a
// row for number 0 besides number 1, because edits to the template must mark the drawing too,
// although it is not counted as a style.
const setter_case_ setter_cases_[] = {
    {"page title", [](zaz_class_& e) { e.page_title_(1, "Plan"); },
     [](zaz_class_& e) { e.page_title_(1, e.page_title_(1)); }},
    {"page unit", [](zaz_class_& e) { e.page_unit_(1, 3); }, [](zaz_class_& e) { e.page_unit_(1, e.page_unit_(1)); }},
    {"page scale", [](zaz_class_& e) { e.page_scale_(1, 5); },
     [](zaz_class_& e) { e.page_scale_(1, e.page_scale_(1)); }},
    {"sheets across", [](zaz_class_& e) { e.page_cx_(1, 3); }, [](zaz_class_& e) { e.page_cx_(1, e.page_cx_(1)); }},
    {"sheets down", [](zaz_class_& e) { e.page_cy_(1, 2); }, [](zaz_class_& e) { e.page_cy_(1, e.page_cy_(1)); }},
    {"paper width", [](zaz_class_& e) { e.page_width_(1, 420); },
     [](zaz_class_& e) { e.page_width_(1, e.page_width_(1)); }},
    {"paper height", [](zaz_class_& e) { e.page_height_(1, 297); },
     [](zaz_class_& e) { e.page_height_(1, e.page_height_(1)); }},
    {"sheet origin x", [](zaz_class_& e) { e.page_posx_(1, 12); },
     [](zaz_class_& e) { e.page_posx_(1, e.page_posx_(1)); }},
    {"sheet origin y", [](zaz_class_& e) { e.page_posy_(1, -4); },
     [](zaz_class_& e) { e.page_posy_(1, e.page_posy_(1)); }},
    {"page border", [](zaz_class_& e) { e.page_show_border_(1, false_); },
     [](zaz_class_& e) { e.page_show_border_(1, e.page_show_border_(1)); }},
    {"page coordinates", [](zaz_class_& e) { e.page_show_coords_(1, true_); },
     [](zaz_class_& e) { e.page_show_coords_(1, e.page_show_coords_(1)); }},
    {"layer name", [](zaz_class_& e) { e.layer_title_(1, "walls"); },
     [](zaz_class_& e) { e.layer_title_(1, e.layer_title_(1)); }},
    {"layer visible", [](zaz_class_& e) { e.layer_atr_vis_(1, false_); },
     [](zaz_class_& e) { e.layer_atr_vis_(1, e.layer_atr_vis_(1)); }},
    {"layer editable", [](zaz_class_& e) { e.layer_atr_edt_(1, false_); },
     [](zaz_class_& e) { e.layer_atr_edt_(1, e.layer_atr_edt_(1)); }},
    {"layer draw colour", [](zaz_class_& e) { e.layer_atr_dcolor_(1, 0x00FF00); },
     [](zaz_class_& e) { e.layer_atr_dcolor_(1, e.layer_atr_dcolor_(1)); }},
    {"layer fill colour", [](zaz_class_& e) { e.layer_atr_fcolor_(1, 0x0000FF); },
     [](zaz_class_& e) { e.layer_atr_fcolor_(1, e.layer_atr_fcolor_(1)); }},
    {"layer line style", [](zaz_class_& e) { e.layer_atr_style_(1, 2); },
     [](zaz_class_& e) { e.layer_atr_style_(1, e.layer_atr_style_(1)); }},
    {"layer line width", [](zaz_class_& e) { e.layer_atr_width_(1, 4); },
     [](zaz_class_& e) { e.layer_atr_width_(1, e.layer_atr_width_(1)); }},
    {"drawing title", [](zaz_class_& e) { e.information_title_("House"); },
     [](zaz_class_& e) { e.information_title_(e.information_title_()); }},
    {"drawing description", [](zaz_class_& e) { e.information_description_("Ground floor"); },
     [](zaz_class_& e) { e.information_description_(e.information_description_()); }},
    {"drawing author", [](zaz_class_& e) { e.information_author_("Ann"); },
     [](zaz_class_& e) { e.information_author_(e.information_author_()); }},
    {"drawing password", [](zaz_class_& e) { e.security_password_("secret"); },
     [](zaz_class_& e) { e.security_password_(e.security_password_()); }},
    {"dimension style name", [](zaz_class_& e) { e.dimstyles_title_(1, "ISO"); },
     [](zaz_class_& e) { e.dimstyles_title_(1, e.dimstyles_title_(1)); }},
    {"dimension style value", [](zaz_class_& e) { e.dimstyles_prop_(1, 3, value_::of(7.25)); },
     [](zaz_class_& e) { e.dimstyles_prop_(1, 3, e.dimstyles_prop_(1, 3)); }},
    {"dimension style template", [](zaz_class_& e) { e.dimstyles_prop_(0, 3, value_::of(9.75)); },
     [](zaz_class_& e) { e.dimstyles_prop_(0, 3, e.dimstyles_prop_(0, 3)); }},
    {"dimension style added", [](zaz_class_& e) { e.dimstyle_add_("second"); }, [](zaz_class_&) {}},
    {"block name", [](zaz_class_& e) { e.blocks_name_(1, "door"); },
     [](zaz_class_& e) { e.blocks_name_(1, e.blocks_name_(1)); }},
    {"block deleted", [](zaz_class_& e) { e.blocks_delete_(1, false_); }, [](zaz_class_&) {}},
};

// A block of one line with no insert, as after a save (the tool that makes it makes a step).
void one_block(zaz_class_& e) {
  e.add_line_(0, 0, 10, 0);
  // block_create_ is given no list of objects, so the selection made here supplies the block's
  // line.
  e.select_all_();
  // A failed assertion leaves this helper but not the calling test, which goes on with its next
  // statement.
  ASSERT_EQ(e.block_create_("plate", 0, 0, false_), 1);
  // Puts the mark back after the drawing work above, so that what file_change_ reports later comes
  // from the row's own call.
  e.file.changed = false_;
}

TEST(saved_changes, every_kept_value_set_anew_marks_the_drawing_and_the_same_value_does_not) {
  zaz_class_ e;
  for (const setter_case_& c : setter_cases_) {
    // The rows share the same assertions, so the name is attached to each failure message to tell
    // which setter it concerns.
    SCOPED_TRACE(c.name);
    // One engine serves the whole table, and this wipes what the previous row changed.
    e.file_new_(true_, "");
    one_block(e);
    ASSERT_EQ(e.file_change_(), false_);
    // The same value has to go first: once the other value has set the mark, a wrong mark from
    // this call could no longer be seen.
    c.same(e);
    EXPECT_EQ(e.file_change_(), false_);
    c.other(e);
    EXPECT_EQ(e.file_change_(), true_);
    // With no step recorded, the mark cannot be derived from the undo history; the setter has to
    // raise it itself.
    EXPECT_EQ(e.states_count_(), 0);  // no undo step was made
  }
}

TEST(saved_changes, a_new_drawing_an_open_and_a_save_leave_the_drawing_unchanged) {
  // The process number in the folder name keeps test runs going on at the same time from writing
  // to each other's files.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("arvex_saved_changes_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "plan.zaz").string();
  zaz_class_ e;
  e.file_new_(true_, "");
  // Changed before the save, so that the value 4 read after reopening proves it came from the
  // file.
  e.page_cx_(1, 4);
  // With false_ as the last argument the file becomes the drawing's own and the mark is cleared;
  // the later call with true_ writes a copy and leaves the mark set.
  ASSERT_EQ(e.file_save_(path, 1, false_), true_);
  EXPECT_EQ(e.file_change_(), false_);
  // Raises the mark again after the save, since the copy written next needs a pending change to
  // keep.
  e.layer_atr_width_(1, 3);
  ASSERT_EQ(e.file_change_(), true_);
  // A copy written aside keeps the mark: the drawing's own file still lacks the change.
  ASSERT_EQ(e.file_save_((dir / "copy.zaz").string(), 1, true_), true_);
  EXPECT_EQ(e.file_change_(), true_);
  // Opens the first file and not the copy. The mark is still set at this point, so the check that
  // follows shows that opening clears it.
  ASSERT_EQ(e.file_open_(path), true_);
  EXPECT_EQ(e.file_change_(), false_);
  EXPECT_EQ(e.page_cx_(1), 4);
  // The open left the drawing unchanged, so this raises the mark once more to give file_new_
  // something to clear.
  e.information_author_("Bo");
  e.file_new_(true_, "");
  EXPECT_EQ(e.file_change_(), false_);
  std::filesystem::remove_all(dir);
}

}  // namespace
