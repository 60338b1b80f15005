/*
 * Covers the line width table, the listing of attributes in use on a page, and the switch for
 * showing points. Widths are held per id and limited to a range when read back. The listing walks
 * the records in order and joins the distinct values with semicolons; its argument chooses the
 * attribute, and an unknown one gives an empty string.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/zaz_class.h"

namespace {

struct Widths : ::testing::Test {
  std::unique_ptr<zaz_class_> e = std::make_unique<zaz_class_>();
};

TEST_F(Widths, NewEngineTable) {
  const float want[] = {0.01f, 0.12f, 0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 2.5f};
  for (int id = 0; id <= 10; ++id) EXPECT_EQ(e->line_width_(id), want[id]) << id;
  EXPECT_EQ(e->line_width_(20), 0.01f);  // never set: 0 reads as the minimum
}

// Results stay within 0.01 to 9.99. NaN comes back as the upper limit, not the lower one. Id 3 is
// overwritten by each case in turn.
TEST_F(Widths, ValuesAreLimited) {
  struct Case {
    float set, read;
  };
  for (Case c : {Case{0, 0.01f}, Case{-1, 0.01f}, Case{25, 9.99f}, Case{0.7f, 0.7f}, Case{NAN, 9.99f}}) {
    e->line_width_(3, c.set);
    EXPECT_EQ(e->line_width_(3), c.read) << c.set;
  }
}

// Writes to these ids are dropped without an error, and reads give the minimum, just as for an id
// that was not set.
TEST_F(Widths, IdsOutsideTheTable) {
  for (int32_t id : {33, -1, 40}) {
    e->line_width_(id, 5);
    EXPECT_EQ(e->line_width_(id), 0.01f) << id;
  }
  EXPECT_EQ(e->line_width_(32), 0.01f);
}

// Ids 0 to 10 return to the starting table, so id 3 is 0.5 again, while a width given to id 20
// outlives the drawing.
TEST_F(Widths, NewDrawingResetsOnlyFirstEleven) {
  e->line_width_(3, 0.7f);
  e->line_width_(20, 3);
  e->new_empty_drawing_();
  EXPECT_EQ(e->line_width_(3), 0.5f);
  EXPECT_EQ(e->line_width_(20), 3);
}

// Page 2 is active after this setup, so objects added without switching pages belong to it.
struct UsedAttrs : ::testing::Test {
  std::unique_ptr<zaz_class_> e = std::make_unique<zaz_class_>();
  void SetUp() override {
    e->page_add_("a", 10, 10);
    e->page_add_("b", 10, 10);
  }
};

// Colour 255 occurs twice but is listed once, at its first position. Argument 1 selects the draw
// colour and 6 the kind of object.
TEST_F(UsedAttrs, DistinctValuesInRecordOrder) {
  for (int32_t c : {255, -4, 255, 0}) e->add_line_(0, 0, 1, 1, c, 0, 1, 1);
  EXPECT_EQ(e->get_used_attrs_(1), "255;-4;0");
  EXPECT_EQ(e->get_used_attrs_(4), "1");
  EXPECT_EQ(e->get_used_attrs_(5), "1");
  EXPECT_EQ(e->get_used_attrs_(6), "2");
  for (int32_t toa : {0, 7, -1}) EXPECT_EQ(e->get_used_attrs_(toa), "") << toa;
}

// The curve's 7 and the dimension's 8 are left out of the fill list, yet both objects still appear
// in the list of kinds. The dimension is a rectangle whose type is overwritten.
TEST_F(UsedAttrs, FillSkipsKindsWithoutFill) {
  e->add_rect_(0, 0, 1, 1, -1, 5);
  e->add_circle_(0, 0, 1, -1, 6);
  e->vertex_add_(0, 0);
  e->vertex_add_(1, 1);
  e->add_curve_(false_, -1, 7);
  e->add_point_(0, 0);
  const int32_t dim = e->add_rect_(0, 0, 1, 1, -1, 8);
  e->store.live.objects[dim].type = ot_dimension_;
  EXPECT_EQ(e->get_used_attrs_(2), "5;6");
  EXPECT_EQ(e->get_used_attrs_(6), "5;7;3;1;12");
}

// Four lines fail one condition each: deleted, page 0, layer 0, or the other page. Colours 1, 2
// and 3 therefore appear in neither list.
TEST_F(UsedAttrs, OnlyLiveObjectsOfActivePageOnALayer) {
  const int32_t gone = e->add_line_(0, 0, 1, 1, 1);
  e->store.live.objects[gone].deleted = true_;
  const int32_t member = e->add_line_(0, 0, 1, 1, 2);
  e->store.live.objects[member].page = 0;
  e->add_line_(0, 0, 1, 1, 3, 0, 1, 0);  // layer 0
  e->add_line_(0, 0, 1, 1, 4);
  e->page_active_(1);
  e->add_line_(0, 0, 1, 1, 5);
  EXPECT_EQ(e->get_used_attrs_(1), "5");
  e->page_active_(2);
  EXPECT_EQ(e->get_used_attrs_(1), "4");
}

TEST_F(Widths, PointDisplaySwitch) {
  EXPECT_EQ(e->points_on_(), false_);
  e->points_on_(true_);
  e->new_empty_drawing_();
  EXPECT_EQ(e->points_on_(), true_);
}

}  // namespace
