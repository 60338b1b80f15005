// Rubber bands painted by the object painters: texts, block inserts, dimensions and
// references. Each must show where the object would be painted and erase without a trace.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "preview_fixture.h"
#include "support/box_font.h"

namespace {

// Draws rubber-band figures through draw_preview_ and checks them in three ways: against the
// pixels the page painter makes for the real object, against the fields the band remembers, and
// against the untouched picture once they are erased. The fixture prepares a font, a dimension
// style and a page without extras, and figure() turns named values into the long argument list.
// Figures are inverted onto the surface, so a new call has to take away the one shown before.
// figure({}), which is kind 0, takes it away and draws nothing else.
class figure_preview_ : public overlay_ {
 protected:
  // The base set-up runs first because the calls below need its engine. Border, coordinates, grid
  // and points are switched off so that page_pixels() finds only the strokes of the object a test
  // adds.
  void SetUp() override {
    overlay_::SetUp();
    e->page_show_border_(1, false_);
    e->page_show_coords_(1, false_);
    e->layer_add_("a", true_, true_, -1, -2, 0, 1);
    e->layer_active_(1);
    e->backcolor_(0xFFFFFF);
    e->view_gridvisible_(false_);
    e->points_on_(false_);
    add_font();
    // The style list is cut down to one template entry before "big" is added, so sid does not
    // depend on styles the base set-up may have left.
    e->styles.styles = {zaz_class_::dimstyle_template_()};
    sid = e->dimstyle_add_("big");
    dimstyle_rec_& s = e->styles.styles[size_t(sid)];
    s.arrow_size = 4;
    s.text_height = 8;
    s.text_back_color = color_none_;
  }
  // Font numbers start at 1: an empty table first gets an unused entry 0, so the number returned
  // is the table size less one. The call in SetUp gives 1, a second call gives 2.
  int32_t add_font() {
    auto& fs = e->fonts;
    if (fs.font_table.empty()) fs.font_table.resize(1);
    fs.font_table.push_back(box_font());
    fs.font_total = int32_t(fs.font_table.size()) - 1;
    return fs.font_total;
  }

  // Fields left out stay zero, and their meaning depends on kind: x2 and y2 are a corner or end
  // point for some kinds but the scale factors of a block insert (11), while number is a font for
  // 10, a block for 11 and a circle or arc record for 13 and 14.
  struct figure_args {
    int32_t kind = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    float rx = 0, ry = 0, aa1 = 0, aa2 = 0, th = 0, ts = 0;
    int32_t number = 0;
    std::string text{};
    float rot = 0;
  };
  void figure(const figure_args& a) {
    e->draw_preview_(a.kind, a.x1, a.y1, a.x2, a.y2, a.x3, a.y3, 0, a.rx, a.ry, a.aa1, a.aa2, a.th, a.ts, a.number,
                     a.text, a.rot, false_, 0, a.x4, a.y4, false_);
  }
  // Pixels the page painter paints on a white client area of the same size.
  std::vector<bool> page_pixels() {
    // A surface of its own keeps the page painter away from the picture that holds the preview and
    // is compared with before.
    surface_ white(w, h);
    white.fill_colour_(0xFFFFFF);
    dc_ page_dc(white);
    e->display_(&page_dc, false_, false_);
    // display_ was given a context that ends with this function, so the engine gets the fixture's
    // context back before returning.
    e->dinit_(dc.get());
    std::vector<bool> p;
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) p.push_back(white.colour_(x, y) != 0xFFFFFF);
    return p;
  }
  // Pixels the preview changed; every one of them must be an exact inversion.
  std::vector<bool> inverted_pixels() const {
    // Filled row by row like the list from page_pixels(), so the same index means the same pixel
    // in both and the two can be compared entry by entry.
    std::vector<bool> p;
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        const bool changed = surface->colour_(x, y) != before[size_t(y * w + x)];
        EXPECT_TRUE(!changed || inverted(x, y)) << x << "," << y;
        p.push_back(changed);
      }
    return p;
  }
  static int32_t count(const std::vector<bool>& p) { return int32_t(std::count(p.begin(), p.end(), true)); }
  // A block of three separate strokes with its base point at the origin.
  int32_t stroke_block() {
    // The strokes keep clear of each other: one along y = 0, one on x = 0 starting at y = 5, one
    // slanting from (10, 10). No pixel is inverted twice, which lets the insert be compared
    // exactly.
    const float lines[3][4] = {{0, 0, 30, 0}, {0, 5, 0, 25}, {10, 10, 25, 20}};
    for (const auto& l : lines) e->object_(e->add_line_(l[0], l[1], l[2], l[3])).selected = true_;
    return e->block_create_("strokes", 0, 0, false_);
  }
  int32_t circle_record(float r) { return e->add_circle_(0, 0, r); }

  int32_t sid = 0;
};

TEST_F(figure_preview_, EveryKindMovedAndErasedLeavesThePixels) {
  const int32_t block = stroke_block();
  const int32_t circle = circle_record(30);
  // These two vertices are the fixed part of the reference leader; kind 16 adds the cursor point
  // x1, y1 as its last point.
  e->vertex_add_(-70, 30);
  e->vertex_add_(-40, 35);
  const figure_args kinds[] = {
      {.kind = 10, .x1 = -60, .y1 = -10, .th = 12, .ts = 1, .number = 1, .text = "AB", .rot = 0.3f},
      {.kind = 11, .x1 = -20, .y1 = -20, .x2 = 1.5f, .y2 = 1, .number = block, .rot = 0.5f},
      {.kind = 12, .x1 = -50, .y1 = -30, .x2 = 40, .y2 = -30, .x3 = -50, .y3 = 0, .x4 = 40, .y4 = 0},
      {.kind = 13, .x1 = 40, .y1 = 30, .number = circle},
      {.kind = 14, .x1 = 40, .y1 = 30, .number = circle},
      {.kind = 15, .x1 = -10, .y1 = -20, .rx = 40, .ry = 40, .aa1 = 0.2f, .aa2 = 1.4f},
      {.kind = 16, .x1 = 10, .y1 = 0, .text = "REF"},
  };
  for (const figure_args& k : kinds) {
    SCOPED_TRACE(k.kind);
    figure(k);
    EXPECT_GT(changed(), 0);
    figure_args moved = k;
    // One set of shifts serves the whole table, since each kind listed reads at least x1 and y1.
    // The angular figure also changes size and sweep: rx goes from 40 to 45 and aa2 from 1.4 to
    // 1.1.
    moved.x1 += 6, moved.y1 -= 4, moved.x3 += 3, moved.rx += 5, moved.aa2 -= 0.3f;
    figure(moved);
    // Repeating the same values must leave one figure standing. If the second call only inverted
    // again, the two would cancel and the count below would be 0.
    figure(moved);
    EXPECT_GT(changed(), 0);
    figure({});
    EXPECT_EQ(pixels(), before);
    EXPECT_EQ(e->preview.band.kind, 0);
  }
}

TEST_F(figure_preview_, AChangeOfKindErasesTheFigureShown) {
  const int32_t circle = circle_record(30);
  const figure_args figures[] = {
      {.kind = 1, .x1 = -60, .y1 = -20, .x2 = 40, .y2 = 30},
      {.kind = 10, .x1 = -60, .y1 = -10, .th = 12, .ts = 1, .number = 1, .text = "AB"},
      {.kind = 13, .x1 = 40, .y1 = 30, .number = circle},
      {.kind = 12, .x1 = -50, .y1 = -30, .x2 = 40, .y2 = -30, .x3 = -50, .y3 = 0, .x4 = 40, .y4 = 0},
      {.kind = 16, .x1 = 10, .y1 = 0, .text = "REF"},
      {.kind = 15, .x1 = -10, .y1 = -20, .rx = 40, .ry = 40, .aa1 = 0.2f, .aa2 = 1.4f},
      {.kind = 5, .x1 = -50, .y1 = -30, .x2 = 20, .y2 = 25},
  };
  // There is no erase between the figures, so each call has to remove a figure of another kind
  // with the values remembered for that kind. Kind 16 finds no vertices here and shows nothing,
  // which covers changing to and from an invisible figure.
  for (const figure_args& f : figures) {
    SCOPED_TRACE(f.kind);
    figure(f);
  }
  // Only the last figure is shown: erasing it restores every pixel.
  figure({});
  EXPECT_EQ(pixels(), before);
}

TEST_F(figure_preview_, CoversThePixelsThePagePainterPaints) {
  const int32_t block = stroke_block();
  e->vertex_add_(-70, 30);
  e->vertex_add_(-40, 35);
  // Preview rotations are in radians. add_text_ takes degrees, so the text row passes 20 there and
  // about 0.349 to the preview; the insert row passes 30 * deg, about 0.524, to both.
  const float deg = float(3.1415927f) / 180.f;
  struct row {
    const char* what;
    // Stored as a function so that the object comes into being inside the loop, after the record
    // count has been noted.
    std::function<void()> add;
    // Has to describe the object made by add. The angular row's legs end 40 units to the right of
    // and above its vertex (-10, -20), hence rx and ry of 40.
    figure_args preview;
    bool exact;  // no strokes of the figure meet
  };
  // clang-format off
  const row rows[] = {
      {"text", [&] { e->add_text_("AB1", 1, -60, -10, 12, 1.5f, 20); },
       {.kind = 10, .x1 = -60, .y1 = -10, .th = 12, .ts = 1.5f, .number = 1, .text = "AB1",
        .rot = f32_(double(3.1415927f) / 180.0 * 20)},
       true},
      {"insert", [&] { e->add_block_(block, -20, -20, 1.5f, 1, 30 * deg); },
       {.kind = 11, .x1 = -20, .y1 = -20, .x2 = 1.5f, .y2 = 1, .number = block, .rot = 30 * deg},
       true},
      {"linear", [&] { e->add_dimf_(sid, -50, -30, 40, -30, -50, 0, 40, 0, 0, -1, 0, 1, 1, ""); },
       {.kind = 12, .x1 = -50, .y1 = -30, .x2 = 40, .y2 = -30, .x3 = -50, .y3 = 0, .x4 = 40, .y4 = 0},
       false},
      {"angular", [&] { e->add_dima_(sid, -10, -20, 30, -20, -10, 20, 0, -1, 0, 1, 1, ""); },
       {.kind = 15, .x1 = -10, .y1 = -20, .rx = 40, .ry = 40,
        .aa1 = e->calc_angle_(-10, -20, 30, -20, false_, 0),
        .aa2 = e->calc_angle_(-10, -20, -10, 20, false_, 0)},
       false},
      {"reference",
       [&] {
         // The stored reference needs the end point in the vertex buffer, while the preview
         // appends it from x1, y1. Vertex 3 is therefore deleted again after add_ref_; otherwise
         // the preview would get (10, 0) twice.
         e->vertex_add_(10, 0);
         e->add_ref_(sid, "REF", -1, 0, 1, 1);
         e->vertex_delete_(3);
       },
       {.kind = 16, .x1 = 10, .y1 = 0, .text = "REF"},
       false},
  };
  // clang-format on
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    const int32_t first = e->records_() + 1;
    r.add();
    ASSERT_GE(e->records_(), first);
    const std::vector<bool> page = page_pixels();
    // The page has been captured by now. Deleting the whole range from first on, however many
    // records the row added, keeps this object out of the next row's page.
    for (int32_t rec = first; rec <= e->records_(); ++rec) e->object_(rec).deleted = true_;
    figure(r.preview);
    const std::vector<bool> shown = inverted_pixels();
    EXPECT_GT(count(shown), 20);
    // Inverting twice shows nothing, so where lines of one figure cross or overlap the
    // preview may leave out what the page painter paints; it never shows anything else.
    int32_t outside = 0, missing = 0;
    // outside counts preview pixels the page lacks, missing counts page pixels the preview lacks.
    for (size_t i = 0; i < page.size(); ++i) outside += shown[i] && !page[i], missing += page[i] && !shown[i];
    EXPECT_EQ(outside, 0);
    if (r.exact) {
      EXPECT_EQ(missing, 0);
    }
    // Less than a fifth of the page's pixels may be missing: of 100, 19 pass and 20 fail.
    EXPECT_LT(missing * 5, count(page));
    figure({});
    EXPECT_EQ(pixels(), before);
  }
}

TEST_F(figure_preview_, RadiusAndDiameterTakeTheOutlinePointNearestTheCursor) {
  const int32_t circle = circle_record(30);
  const int32_t arc = e->add_arc_(0, 0, 30, 30, 0, 0, 90);  // the first quadrant only
  // Radius and diameter previews fill the same record as linear dimensions. The reference stays
  // bound to it, so each row reads what its own figure() call wrote.
  const dimension_rec_& d = e->preview.band.linear_dim;
  struct row {
    int32_t kind, record;
    float cx, cy;  // cursor
    int32_t dim_kind;
    float length;
  };
  // The cursors lie 50 units from the centre, so (40, 30) gives the outline point (24, 18). The
  // arc row points away from the drawn quadrant and still expects (-24, -18), which means the full
  // outline counts, not just the arc's span.
  const row rows[] = {{13, circle, 40, 30, 1, 30}, {14, circle, 40, 30, 2, 60}, {13, arc, -40, -30, 1, 30}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.kind);
    figure({.kind = r.kind, .x1 = r.cx, .y1 = r.cy, .number = r.record});
    EXPECT_GT(changed(), 0);
    // On the ray from the centre through the cursor, to within the sampling.
    const float ux = r.cx / 50, uy = r.cy / 50;
    EXPECT_EQ(d.kind, r.dim_kind);
    EXPECT_NEAR(d.x1, 30 * ux, 0.05f);
    EXPECT_NEAR(d.y1, 30 * uy, 0.05f);
    EXPECT_NEAR(d.length, r.length, 1e-3f);
    // The second end is the centre for a radius and the opposite outline point for a diameter:
    // (-24, -18) for the cursor (40, 30), which gives length 60.
    const float far = r.dim_kind == 1 ? 0.f : -30.f;
    EXPECT_NEAR(d.x2, far * ux, 0.05f);
    EXPECT_NEAR(d.y2, far * uy, 0.05f);
    EXPECT_EQ(d.style_id, sid);
    // A radius has no arrowhead at the centre; a diameter keeps the style's.
    EXPECT_EQ(d.style.arrow2, r.dim_kind == 1 ? 0 : e->styles.styles[size_t(sid)].arrow2);
    figure({});
    EXPECT_EQ(pixels(), before);
  }
}

TEST_F(figure_preview_, BadRecordNumbersDrawAndRememberNothing) {
  const int32_t line = e->add_line_(-40, -40, 40, 40);
  const int32_t circle = circle_record(30);
  e->object_(circle).index = 1 << 28;  // a damaged entry index
  const int32_t block = stroke_block();
  const figure_args bad[] = {
      {.kind = 10, .x1 = -60, .y1 = -10, .th = 12, .ts = 1, .number = 0, .text = "AB"},
      {.kind = 10, .x1 = -60, .y1 = -10, .th = 12, .ts = 1, .number = 2, .text = "AB"},
      {.kind = 11, .x1 = -20, .y1 = -20, .x2 = 1, .y2 = 1, .number = block + 1},
      {.kind = 11, .x1 = -20, .y1 = -20, .x2 = 1, .y2 = 1, .number = -3},
      {.kind = 13, .x1 = 40, .y1 = 30, .number = 0},
      {.kind = 13, .x1 = 40, .y1 = 30, .number = line},
      {.kind = 14, .x1 = 40, .y1 = 30, .number = circle},
      {.kind = 14, .x1 = 40, .y1 = 30, .number = e->records_() + 1},
      {.kind = 14, .x1 = 40, .y1 = 30, .number = 1 << 30},
  };
  for (const figure_args& f : bad) {
    SCOPED_TRACE(testing::Message() << f.kind << " " << f.number);
    figure(f);
    EXPECT_EQ(pixels(), before);
    // An erase draws the remembered figure again, so remembering a refused one would make it
    // appear at the next figure({}).
    EXPECT_EQ(e->preview.band.font, 0);
    EXPECT_EQ(e->preview.band.linear_dim.x1, 0.f);
    figure({});
    EXPECT_EQ(pixels(), before);
  }
  // A font that appears after the call does not make its erase draw a text never shown.
  figure(bad[1]);
  // The new font must get number 2, the one bad[1] asked for, or the erase below would prove
  // nothing.
  ASSERT_EQ(add_font(), 2);
  figure({});
  EXPECT_EQ(pixels(), before);
}

TEST_F(figure_preview_, DegenerateFiguresShowNothing) {
  const figure_args empty[] = {
      {.kind = 10, .x1 = -60, .y1 = -10, .th = 12, .ts = 1, .number = 1, .text = ""},
      {.kind = 12, .x1 = 5, .y1 = 5, .x2 = 5, .y2 = 5, .x3 = -50, .y3 = 0, .x4 = 40, .y4 = 0},
      {.kind = 16, .x1 = 10, .y1 = 0, .text = "REF"},  // the vertex buffer is empty
  };
  for (const figure_args& f : empty) {
    SCOPED_TRACE(f.kind);
    figure(f);
    EXPECT_EQ(pixels(), before);
    figure({});
    EXPECT_EQ(pixels(), before);
  }
  figure(empty[2]);
  // With an empty vertex buffer the leader consists of the cursor point alone; it is remembered,
  // but a single point gives no line to draw.
  EXPECT_EQ(e->preview.band.point_count, 1);
  EXPECT_EQ(e->preview.band.reference.count, 1);
}

TEST_F(figure_preview_, ExtremeInputStaysInsideItsBuffersAndErases) {
  const int32_t circle = circle_record(30);
  // Five vertices more than the band can hold, even before the cursor point is added. Their x
  // values run from -60 to -11.
  for (int32_t i = 0; i < preview_points_max_ + 5; ++i) e->vertex_add_(float(i % 50) - 60, float(i % 7));
  // huge is close to the largest float, about 3.4e38, so even doubling it overflows to infinity.
  const float huge = 3e38f, nan = std::nanf("");
  const figure_args odd[] = {
      {.kind = 16, .x1 = 10, .y1 = 0, .text = "REF"},
      {.kind = 10, .x1 = huge, .y1 = -huge, .th = huge, .ts = 1, .number = 1, .text = "AB"},
      {.kind = 10, .x1 = nan, .y1 = 0, .th = 12, .ts = nan, .number = 1, .text = "AB"},
      {.kind = 12, .x1 = -huge, .y1 = 0, .x2 = huge, .y2 = nan, .x3 = -50, .y3 = huge, .x4 = 40, .y4 = 0},
      {.kind = 13, .x1 = nan, .y1 = huge, .number = circle},
      {.kind = 15, .x1 = 0, .y1 = 0, .rx = huge, .ry = huge, .aa1 = -huge, .aa2 = huge},
      {.kind = 15, .x1 = 0, .y1 = 0, .rx = 40, .ry = 40, .aa1 = nan, .aa2 = 1},
  };
  for (const figure_args& f : odd) {
    SCOPED_TRACE(f.kind);
    // What these values show is left open; only the erase is checked, and it must restore the
    // picture exactly.
    figure(f);
    figure({});
    EXPECT_EQ(pixels(), before);
  }
  // The leader keeps as many points as the memory holds, the cursor point last.
  figure(odd[0]);
  EXPECT_EQ(e->preview.band.point_count, preview_points_max_);
  EXPECT_EQ(e->preview.band.reference.count, preview_points_max_);
  // The band's points count from 0, so this is the last slot. The value 10 can only be the cursor,
  // as no vertex has a positive x.
  EXPECT_EQ(e->preview.band.x[size_t(preview_points_max_ - 1)], 10.f);
}

TEST_F(figure_preview_, OnlyTheRecordOfTheLastKindIsRemembered) {
  e->vertex_add_(-70, 30);
  figure({.kind = 16, .x1 = 10, .y1 = 0, .text = "REF"});
  EXPECT_EQ(e->preview.band.reference.count, 2);
  EXPECT_FLOAT_EQ(e->preview.band.x[1], 10);
  figure({.kind = 12, .x1 = -50, .y1 = -30, .x2 = 40, .y2 = -30, .x3 = -50, .y3 = 0, .x4 = 40, .y4 = 0});
  // A new kind clears the record of the one before, so no stale leader is left to be drawn at a
  // later erase.
  EXPECT_EQ(e->preview.band.reference.count, 0);
  // From x = -50 to x = 40.
  EXPECT_FLOAT_EQ(e->preview.band.linear_dim.length, 90);
  EXPECT_EQ(e->preview.band.linear_dim.style_id, sid);
  figure({.kind = 15, .x1 = -10, .y1 = -20, .rx = 40, .ry = 40, .aa1 = 0.2f, .aa2 = 1.4f});
  EXPECT_EQ(e->preview.band.linear_dim.x1, 0.f);
  EXPECT_FLOAT_EQ(e->preview.band.angular_dim.rx, 40);
  figure({});
  EXPECT_EQ(e->preview.band.angular_dim.rx, 0.f);
  EXPECT_EQ(pixels(), before);
}

}  // namespace
