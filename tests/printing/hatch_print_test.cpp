// Printed hatches that list more than placing ever makes print their boundary only.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/zaz_class.h"
#include "platform/gdiplus/graphics.h"
#include "platform/window/event_loop.h"

namespace {

constexpr int32_t hatch_red_ = 0x0000FF;
constexpr uint32_t hatch_white_ = 0xFFFFFF;
constexpr float hatch_px_per_mm_ = 96 / 25.4f;

// Tiles times pattern lines is bounded as the tile count is: up to what placing makes (its
// largest pattern, 108 lines, over the most tiles) the hatch prints, beyond that its boundary.
TEST(printed_hatch, more_lines_than_placing_makes_print_the_boundary) {
  ensure_application_();
  const struct {
    int64_t tiles;
    int32_t lines;
    bool hatched;
  } cases[] = {{40401, 108, true}, {40401, 109, false}, {40401, 999, false}, {4000, 999, true}, {5000, 999, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.tiles) + " tiles, " + std::to_string(c.lines) + " lines");
    auto e = std::make_unique<zaz_class_>();
    e->page_add_("p", 100, 100);
    const int16_t page = int16_t(e->pages_count_());
    e->page_active_(page);
    e->page_posx_(page, 0), e->page_posy_(page, 0);
    e->page_unit_(page, 0), e->page_scale_(page, 0);
    e->page_cx_(page, 1), e->page_cy_(page, 1);
    e->layer_add_("a", true_, true_, -1, -2, 0, 1);
    e->layer_active_(1);
    e->vertex_clear_();
    for (auto [x, y] : {std::pair{40.f, 40.f}, {60.f, 40.f}, {60.f, 60.f}, {40.f, 60.f}}) e->vertex_add_(x, y);
    const int32_t rec = e->add_hatch_(1, 1, 0, hatch_red_, color_none_, 0, 3);
    ASSERT_GT(rec, 0);
    hatch_rec_& h = e->store.live.hatches[size_t(e->object_(rec).index)];
    h.line_count = c.lines;
    h.lines.assign(size_t(c.lines) + 1, hatch_segment_rec_{});  // lines of no length print nothing
    h.lines[1] = {-50, 0, 50, 0};
    h.tile_x.assign(size_t(c.tiles) + 1, 50.f);
    h.tile_y.assign(size_t(c.tiles) + 1, 50.f);
    surface_ sheet(int32_t(std::lround(100 * hatch_px_per_mm_)), int32_t(std::lround(100 * hatch_px_per_mm_)));
    sheet.fill_colour_(hatch_white_);
    {
      graphics_ g(sheet);
      e->print_page_renderer_(g, 96, page, 1, 1);
    }
    auto at = [&](float x, float y) {
      return sheet.colour_(int32_t(std::floor(x * hatch_px_per_mm_)),
                           int32_t(std::floor((100 - y) * hatch_px_per_mm_)));
    };
    EXPECT_EQ(at(50, 50) == uint32_t(hatch_red_), c.hatched);   // the line through the middle
    EXPECT_EQ(at(40, 45) == uint32_t(hatch_red_), !c.hatched);  // the boundary's left side
  }
}

}  // namespace
