/*
 * Checks how pages are added, deleted, renumbered and read back, together with the layers, objects
 * and views tied to them. Pages are numbered from 1, and page 0 on an object marks a block member
 * that renumbering must not touch. Views are separate slots that stay put when a page goes. Limits
 * apply at different moments: the active number and paper sizes are checked when set, sheet counts
 * are clamped when read, and properties such as unit and scale are stored as given.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/zaz_class.h"

namespace {

struct Pages : ::testing::Test {
  std::unique_ptr<zaz_class_> e = std::make_unique<zaz_class_>();
  // Three pages, each with one point on layer 1, and one block member on page 0.
  void three_pages() {
    for (int p = 1; p <= 3; ++p) {
      // The widths 100, 200 and 300 and the numbered titles show which page ended up in which
      // slot.
      e->page_add_("page " + std::to_string(p), 100.0f * p, 50);
      e->layer_add_("l", true_, true_, -1, -2, 0, 1);
      e->add_point_(float(p), 0);
    }
    // The point is first added to the active page and then moved to page 0 by hand. On the first
    // call in a test it is record 4.
    const int32_t m = e->add_point_(9, 9);
    e->store.live.objects[m].page = 0;
  }
  const object_rec_& obj(int32_t r) const { return e->store.live.objects[r]; }
};

TEST_F(Pages, AddReturnsPreviousActivePage) {
  // The result is not the new page's number; that comes from page_active_, since a successful add
  // activates the page it made.
  EXPECT_EQ(e->page_add_("a", 297, 210), 0);
  EXPECT_EQ(e->page_active_(), 1);
  EXPECT_EQ(e->page_add_("b", 297, 210), 1);
  EXPECT_EQ(e->page_active_(), 2);
  EXPECT_EQ(e->pages_count_(), 2);
}

TEST_F(Pages, NewPageDefaultsAndCentredView) {
  // Set before the page exists, to show that the add centres the view at 297 / 2 = 148.5 and 210 /
  // 2 = 105 but leaves the slot's zoom alone.
  e->views.views[1].zoom = 3;
  e->page_add_("sheet", 297, 210);
  EXPECT_EQ(e->page_title_(1), "sheet");
  EXPECT_EQ(e->page_width_(1), 297);
  EXPECT_EQ(e->page_height_(1), 210);
  EXPECT_EQ(e->page_cx_(1), 1);
  EXPECT_EQ(e->page_cy_(1), 1);
  EXPECT_EQ(e->page_unit_(1), 0);
  EXPECT_EQ(e->page_scale_(1), 0);
  EXPECT_EQ(e->page_show_border_(1), true_);
  EXPECT_EQ(e->page_show_coords_(1), false_);
  EXPECT_EQ(e->layers_count_(), 0);
  EXPECT_EQ(e->view_posx_(), 148.5f);
  EXPECT_EQ(e->view_posy_(), 105);
  EXPECT_EQ(e->view_zoom_(), 3);  // zoom stays as the slot held it
}

TEST_F(Pages, ZeroSizeAsksThePrinter) {
  // The printer offers both sizes, but just the missing one is taken: the width of 0 becomes 210,
  // while the given height of 100 wins over 297.
  e->printer_page_function_([](float& w, float& h) {
    w = 210;
    h = 297;
    return true;
  });
  e->page_add_("p", 0, 100);
  EXPECT_EQ(e->page_width_(1), 210);
  EXPECT_EQ(e->page_height_(1), 100);
  e->printer_page_function_([](float&, float&) { return false; });
  e->page_add_("q", -5, 0);
  EXPECT_EQ(e->page_width_(2), -5);  // no printer: stored as given
  EXPECT_EQ(e->page_height_(2), 0);
}

TEST_F(Pages, FullTableRefusesInsteadOfOverwritingLastPage) {
  for (int i = 1; i <= 255; ++i) e->page_add_("p" + std::to_string(i), 10, 10);
  e->layer_add_("kept", true_, true_, -1, -2, 0, 1);
  const int32_t r = e->add_point_(1, 1);
  e->page_active_(7);
  // A refused add returns the active page, just as a successful one returns the previous one, so
  // the result alone does not reveal the refusal; the count does.
  EXPECT_EQ(e->page_add_("one too many", 20, 20), 7);
  EXPECT_EQ(e->pages_count_(), 255);
  EXPECT_EQ(e->page_active_(), 7);
  EXPECT_EQ(e->page_title_(255), "p255");
  EXPECT_EQ(e->page_width_(255), 10);
  // Layer titles are read from the active page, so page 255 has to be active to show that its
  // layer survived.
  e->page_active_(255);
  EXPECT_EQ(e->layer_title_(1), "kept");
  EXPECT_EQ(obj(r).page, 255);
  EXPECT_EQ(obj(r).deleted, false_);
}

TEST_F(Pages, DeletingMiddlePageRenumbersAndKeepsViews) {
  three_pages();
  // The arguments are x, y, zoom and view number. The two views get different values so that a
  // shift between slots would be seen.
  e->view_setting_(11, 12, 2, 2);
  e->view_setting_(31, 32, 4, 3);
  e->store.live.objects[2].selected = true_;
  EXPECT_EQ(e->page_delete_(2), 0);
  EXPECT_EQ(e->pages_count_(), 2);
  EXPECT_EQ(e->page_title_(2), "page 3");
  EXPECT_EQ(e->page_width_(2), 300);
  EXPECT_EQ(obj(1).page, 1);
  EXPECT_EQ(obj(2).deleted, true_);
  EXPECT_EQ(obj(2).selected, false_);
  // Number 2 now also names the former page 3, so code that looks for a page's objects has to test
  // the deleted mark as well.
  EXPECT_EQ(obj(2).page, 2);  // keeps its old number
  EXPECT_EQ(obj(3).page, 2);
  EXPECT_EQ(obj(3).deleted, false_);
  EXPECT_EQ(obj(4).page, 0);
  EXPECT_EQ(e->views.views[2].posx, 11);  // the former page 3 shows view 2
  EXPECT_EQ(e->views.views[3].zoom, 4);
}

TEST_F(Pages, DeleteRefusals) {
  e->page_add_("only", 1, 1);
  // A successful deletion returns 0 too, so the page count is what tells the two apart.
  EXPECT_EQ(e->page_delete_(1), 0);
  EXPECT_EQ(e->pages_count_(), 1);
  e->page_add_("second", 1, 1);
  for (int16_t id : {0, 3, -1}) {
    e->page_delete_(id);
    EXPECT_EQ(e->pages_count_(), 2) << id;
  }
}

TEST_F(Pages, ActivePageAfterDeletion) {
  three_pages();
  e->page_delete_(3);  // the active last page goes
  EXPECT_EQ(e->page_active_(), 2);
  // Two pages are left, so the titles now run page 1, page 2, page 1, page 2, page 3.
  three_pages();  // now five pages, the fifth active
  e->page_active_(2);
  // The active number stays 2 and thereby passes to the page that moved down into the slot.
  e->page_delete_(2);
  EXPECT_EQ(e->page_active_(), 2);
  EXPECT_EQ(e->page_title_(2), "page 1");  // the former third page
}

TEST_F(Pages, ActivePageIsClamped) {
  three_pages();
  struct Case {
    int16_t set, got;
  };
  for (Case c : {Case{0, 1}, Case{-4, 1}, Case{2, 2}, Case{9, 3}}) {
    e->page_active_(c.set);
    EXPECT_EQ(e->page_active_(), c.got) << c.set;
  }
}

TEST_F(Pages, SheetCountsReadClamped) {
  e->page_add_("p", 1, 1);
  struct Case {
    int32_t stored, read;
  };
  // Clamping to 1 up to 999 happens in the getter: 5000 reads as 999, yet the field still holds
  // 5000.
  for (Case c : {Case{0, 1}, Case{5000, 999}, Case{12, 12}, Case{-3, 1}}) {
    e->page_cx_(1, c.stored);
    e->page_cy_(1, c.stored);
    EXPECT_EQ(e->page_cx_(1), c.read) << c.stored;
    EXPECT_EQ(e->page_cy_(1), c.read) << c.stored;
    EXPECT_EQ(e->pages.pages[1].cx, c.stored);
  }
}

TEST_F(Pages, SizeSettersKeepOldValueForZeroOrLess) {
  e->page_add_("p", 100, 50);
  // NAN is here because it compares false with everything: a setter that rejected values <= 0
  // would let it through, so the test has to be for values above 0.
  for (float bad : {0.0f, -1.0f, NAN}) {
    e->page_width_(1, bad);
    e->page_height_(1, bad);
  }
  EXPECT_EQ(e->page_width_(1), 100);
  EXPECT_EQ(e->page_height_(1), 50);
  e->page_width_(1, 420);
  EXPECT_EQ(e->page_width_(1), 420);
}

TEST_F(Pages, MissingPageReadsDefaultsAndIgnoresWrites) {
  e->page_add_("p", 100, 50);
  // 0 and 2 lie on either side of the one page. Sheet counts of a missing page read 1, the low end
  // of their range, where the other numbers read 0.
  for (int16_t pid : {0, 2, -1}) {
    e->page_title_(pid, "x");
    e->page_unit_(pid, 3);
    e->page_posx_(pid, 5);
    e->page_show_border_(pid, true_);
    EXPECT_EQ(e->page_title_(pid), "");
    EXPECT_EQ(e->page_unit_(pid), 0);
    EXPECT_EQ(e->page_scale_(pid), 0);
    EXPECT_EQ(e->page_cx_(pid), 1);
    EXPECT_EQ(e->page_cy_(pid), 1);
    EXPECT_EQ(e->page_width_(pid), 0);
    EXPECT_EQ(e->page_posx_(pid), 0);
    EXPECT_EQ(e->page_show_border_(pid), false_);
  }
}

TEST_F(Pages, PropertiesStoreUnchecked) {
  e->page_add_("p", 100, 50);
  e->page_unit_(1, -7);
  e->page_scale_(1, 99999);
  e->page_posx_(1, -3.5f);
  e->page_posy_(1, 8);
  // The flag is not reduced to true or false: 5 comes back as 5.
  e->page_show_coords_(1, 5);
  EXPECT_EQ(e->page_unit_(1), -7);
  EXPECT_EQ(e->page_scale_(1), 99999);
  EXPECT_EQ(e->page_posx_(1), -3.5f);
  EXPECT_EQ(e->page_posy_(1), 8);
  EXPECT_EQ(e->page_show_coords_(1), 5);
}

}  // namespace
