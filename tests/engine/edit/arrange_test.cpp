/*
 * Exercises the operations that work on the whole selection: copying it into rectangular or
 * circular arrays, reordering, aligning, resizing and spacing it, and converting shapes to point
 * lists, lines or polygons. A test adds records, flags them as selected, runs one operation and
 * then looks at the record count, the flags and the geometry. New records are appended, so results
 * are found by counting on from the last source. The later array and explode tests stop the work
 * from a host callback and compare saved files to see that the drawing is back in its former
 * state.
 */
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>

#include "edit_fixture.h"
#include "platform/core/file_io.h"

using arrays = drawing_;

// Cell 0 is the source itself, so 3 x 2 cells add five records. Copy k belongs to cell k + 1, at
// column (k + 1) % 3 and row (k + 1) / 3: k = 2 is cell 3, column 0 of row 1, offset (0, 5).
TEST_F(arrays, RectangularCellsInRowOrder) {
  const int32_t src = e->add_line_(0, 0, 1, 0);
  select({src});
  e->transform_array_rect_(3, 2, 10, 5);
  ASSERT_EQ(e->records_(), src + 5);
  const float offsets[5][2] = {{10, 0}, {20, 0}, {0, 5}, {10, 5}, {20, 5}};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(line(src + 1 + k).x1, offsets[k][0]) << k;
    EXPECT_EQ(line(src + 1 + k).y1, offsets[k][1]) << k;
    EXPECT_EQ(obj(src + 1 + k).selected, true_);
  }
  // The selection moves from the source to the copies, so a following command acts on the new
  // objects.
  EXPECT_EQ(obj(src).selected, false_);
  EXPECT_EQ(line(src).x1, 0);
}

TEST_F(arrays, NoCellsNoSelectionAndNoProgressWithoutSources) {
  int calls = 0;
  e->progress_function_([&] { ++calls; });
  const int32_t src = e->add_line_(0, 0, 1, 0);
  e->transform_array_rect_(3, 3, 1, 1);  // nothing selected
  EXPECT_EQ(e->records_(), src);
  EXPECT_EQ(calls, 0);
  for (auto counts : {std::array<int32_t, 2>{1, 1}, std::array<int32_t, 2>{0, 5}}) {
    // Selected anew in each round, because even an array that adds nothing clears the flag. A 1 x
    // 1 grid has just the source cell, and 0 x 5 has no cell at all.
    select({src});
    e->transform_array_rect_(counts[0], counts[1], 1, 1);
    EXPECT_EQ(e->records_(), src);
    EXPECT_EQ(obj(src).selected, false_);
  }
  // Progress reads -1 while no work is running.
  EXPECT_EQ(e->progress_(), -1);
}

TEST_F(arrays, ProgressEveryHundredRows) {
  std::vector<int32_t> reports;
  e->progress_function_([&] { reports.push_back(e->progress_()); });
  select({e->add_point_(0, 0)});
  e->transform_array_rect_(1, 250, 0, 1);
  // Reports come after rows 100 and 200, as 100 / 250 = 40 and 200 / 250 = 80 percent, and a last
  // one of -1 marks the end.
  EXPECT_EQ(reports, (std::vector<int32_t>{40, 80, -1}));
  EXPECT_EQ(e->records_(), 250);
}

// The step is given in degrees while a text stores its rotation in radians. Each copy turns about
// the centre (0, 0) and adds the same turn to its own angle, so the first one moves from (10, 0)
// to (0, 10) with rotation pi / 2.
TEST_F(arrays, CircularTurnsCellsAndTheirAngles) {
  const int32_t t = add_text(10, 0, 0);
  select({t});
  e->transform_array_circ_(0, 0, 1, 4, 0, 90);
  ASSERT_EQ(e->records_(), t + 3);
  const float pi = 3.1415927f;
  const float rot[3] = {pi / 2, pi, 3 * pi / 2};
  const float pos[3][2] = {{0, 10}, {-10, 0}, {0, -10}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_FLOAT_EQ(text(t + 1 + k).rotation, rot[k]);
    EXPECT_NEAR(text(t + 1 + k).x, pos[k][0], 1e-4);
    EXPECT_NEAR(text(t + 1 + k).y, pos[k][1], 1e-4);
  }
}

// The radial step is added along x before the turn. The last cell takes (1, 0) to (6, 0) and then
// by 90 degrees to (0, 6); turning first would end at (5, 1).
TEST_F(arrays, CircularShiftsBeforeTurning) {
  const int32_t p = e->add_point_(1, 0);
  const int32_t elsewhere = e->add_point_(9, 9);
  e->page_add_("p2", 10, 10);
  e->layer_add_("a", true_, true_, -1, -2, 0, 1);
  const int32_t other = e->add_point_(0, 0);
  e->page_active_(1);
  select({p});
  // Flagged on the page that is not active. It must be neither copied nor cleared, so three new
  // records come from p alone.
  obj(other).selected = true_;
  e->transform_array_circ_(0, 0, 2, 2, 5, 90);
  const auto& pts = e->store.live.points;
  ASSERT_EQ(e->records_(), other + 3);
  const float want[3][2] = {{6, 0}, {0, 1}, {0, 6}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(pts[obj(other + 1 + k).index].x, want[k][0], 1e-5);
    EXPECT_NEAR(pts[obj(other + 1 + k).index].y, want[k][1], 1e-5);
  }
  EXPECT_EQ(obj(other).selected, true_);
  EXPECT_EQ(obj(elsewhere).selected, false_);
}

using arrange = drawing_;

// Records are renumbered here, so whatever refers to a record by number has to follow. The old
// numbers member 1, a 2, b 3, c 4 become b 1, c 2, member 3, a 4; the block's member entry goes
// from 1 to 3 and the tracking point's owner from 2 to 4.
TEST_F(arrange, OrderRemapsBlockMembersAndTrackingPoints) {
  const int32_t member = e->add_line_(0, 0, 1, 1);
  select({member});
  e->block_create_("b", 0, 0, false_);
  const int32_t a = e->add_line_(0, 0, 2, 2);
  const int32_t b = e->add_line_(0, 0, 3, 3);
  const int32_t c = e->add_line_(0, 0, 4, 4);
  e->hpoint_add_(2, 2, a);
  select({a});
  e->arrange_order_(1);
  // Unselected page objects first (b, c), then everything else in its old order: the
  // block member, then the selection (a).
  const int32_t want[4] = {b, c, member, a};
  // The x2 of each line serves as its identity, since the record numbers themselves change.
  const float ends[4] = {3, 4, 1, 2};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(line(k + 1).x2, ends[k]) << want[k];
  EXPECT_EQ(obj(4).selected, true_);
  EXPECT_EQ(e->library.blocks[1].members[1], 3);
  EXPECT_EQ(e->active_view_().hot_points[1].record, 4);
  // Mode 2 goes the other way and puts the selection first, so a becomes record 1 and its tracking
  // point follows again.
  e->arrange_order_(2);
  EXPECT_EQ(line(1).x2, 2);
  EXPECT_EQ(e->active_view_().hot_points[1].record, 1);
}

TEST_F(arrange, AlignMovesEveryKind) {
  const int32_t low = e->add_line_(0, 0, 2, 0);
  const int32_t frame = e->add_bgroup_(5, 3, 6, 4, "g");
  const int32_t high = e->add_circle_(10, 10, 1);
  select({low, frame, high});
  e->arrange_align_(3);  // top edges
  EXPECT_EQ(obj(low).y2, obj(high).y2);
  EXPECT_EQ(obj(frame).y2, obj(high).y2);
  // A frame keeps its corners in its own entry as well as in the object box, and a move has to
  // change both or they drift apart.
  EXPECT_EQ(group(frame).y2, obj(high).y2);
  e->arrange_align_(1);
  EXPECT_EQ(obj(frame).x1, obj(low).x1);
  EXPECT_EQ(group(frame).x1, 0);
}

// Each box grows about its own centre. Line a is 2 x 1 about (1, 0.5), so at 10 x 3 it spans -4 to
// 6 and -1 to 2. The flat line supplies the largest width, but its zero height cannot be scaled up
// to 3, so it stays as it is.
TEST_F(arrange, ResizeAboutTheBoxCentre) {
  const int32_t a = e->add_line_(0, 0, 2, 1);
  const int32_t b = e->add_line_(10, 10, 14, 13);
  const int32_t flat = e->add_line_(20, 5, 30, 5);
  select({a, b, flat});
  e->arrange_resize_(4);  // largest width (10) and height (3)
  const std::array<float, 4> want_a{-4, -1, 6, 2}, want_b{7, 10, 17, 13}, want_flat{20, 5, 30, 5};
  for (auto [r, want] : {std::pair{a, want_a}, std::pair{b, want_b}, std::pair{flat, want_flat}})
    EXPECT_EQ((std::array<float, 4>{obj(r).x1, obj(r).y1, obj(r).x2, obj(r).y2}), want) << r;
}

// Objects are lined up by their centres, here 2, 10, 10 and 24, and not by record number or by the
// order of selection.
TEST_F(arrange, SpaceEdgeToEdgeThenRecentre) {
  // Widths 4, 8, 6; equal-centred pair keeps record order.
  const int32_t a = e->add_line_(0, 0, 4, 0);
  const int32_t c = e->add_line_(20, 0, 28, 0);
  const int32_t b = e->add_line_(7, 1, 13, 1);
  const int32_t tie = e->add_line_(9, 2, 11, 2);
  select({a, b, c, tie});
  e->arrange_space_(2);
  // Row a, b, tie, c with gaps of 10 from x = 0, then shifted so its centre stays at 14.
  const float row[4][2] = {{0, 4}, {14, 20}, {30, 32}, {42, 50}};
  // The new row spans 0 to 50 with centre 25, while the old extent 0 to 28 had centre 14, so
  // everything moves by -11 and a ends up at -11 to -7.
  const double shift = 14 - 25;
  const int32_t order[4] = {a, b, tie, c};
  for (int k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(obj(order[k]).x1, row[k][0] + shift) << k;
    EXPECT_FLOAT_EQ(obj(order[k]).x2, row[k][1] + shift) << k;
  }
}

using convert = drawing_;

// A full circle becomes a closed polygon and an arc an open polyline, appended in the order of
// their sources. The half arc has 126 segments and so 127 points; the circle has twice as many
// segments, 252, and so 253 points.
TEST_F(convert, CirclesAndArcsToPointLists) {
  const int32_t c = e->add_circle_(0, 0, 10, 255, -2, 1, 2, 2);
  const int32_t half = e->add_arc_(0, 0, 5, 5, 0, 0, 180);
  select({c, half});
  e->conv2pl_(false_);
  EXPECT_EQ(obj(c).deleted, true_);
  EXPECT_EQ(obj(half).deleted, true_);
  const int32_t pg = half + 1, pl = half + 2;
  ASSERT_EQ(obj(pg).type, ot_polygon_);
  ASSERT_EQ(obj(pl).type, ot_polyline_);
  const polygon_rec_& g = e->store.live.polygons[obj(pg).index];
  EXPECT_EQ(g.count, 253);
  // Point lists count from 1, so entry 253 is the last point and repeats the first to close the
  // shape.
  EXPECT_NEAR(g.x[253], g.x[1], 1e-4);
  EXPECT_NEAR(g.y[253], g.y[1], 1e-4);
  EXPECT_EQ(std::tie(obj(pg).draw_color, obj(pg).fill_color, obj(pg).layer, obj(pg).selected),
            std::make_tuple(int32_t{255}, int32_t{-2}, uint8_t{2}, true_));
  EXPECT_EQ(e->store.live.polylines[obj(pl).index].count, 127);
}

TEST_F(convert, LineModeAndObjectsThatStay) {
  const int32_t c = e->add_circle_(0, 0, 10);
  const int32_t l = e->add_line_(0, 0, 1, 1);
  const int32_t bad = e->add_arc_(0, 0, 5, 5, 0, 0, 90);
  arc(bad).a1 = 2, arc(bad).a2 = 1;  // end before start: one point, nothing to build
  select({c, l, bad});
  const int32_t before = e->records_();
  e->conv2pl_(true_);
  // With true_ each segment becomes a line of its own. The 253 points of the circle give 252
  // lines, and neither the line nor the arc adds any.
  EXPECT_EQ(e->records_(), before + 252);
  EXPECT_EQ(obj(c).deleted, true_);
  EXPECT_EQ(obj(l).deleted, false_);
  // A line has nothing to be converted to, so it loses its flag but is not deleted.
  EXPECT_EQ(obj(l).selected, false_);
  EXPECT_EQ(obj(bad).deleted, false_);  // kept: nothing replaced it
}

TEST_F(convert, OtherPagesAreNotConverted) {
  const int32_t c = e->add_circle_(0, 0, 10);
  obj(c).selected = true_;
  e->page_add_("p2", 10, 10);
  const int32_t before = e->records_();
  e->conv2pl_(false_);
  e->conv2pg_();
  EXPECT_EQ(e->records_(), before);
  EXPECT_EQ(obj(c).deleted, false_);
  EXPECT_EQ(obj(c).selected, true_);
}

// Lines are chained by matching ends, whichever way they were drawn: cb runs from (10, 10) to (10,
// 0) and has to be walked backwards. The polygon repeats its first corner, so four lines give five
// points.
TEST_F(convert, ChainOfLinesToPolygon) {
  const int32_t ab = e->add_line_(0, 0, 10, 0, 255, 0, 1, 1);
  const int32_t cb = e->add_line_(10, 10, 10, 0);
  const int32_t cd = e->add_line_(10, 10, 0, 10);
  const int32_t da = e->add_line_(0, 10, 0, 0, 77, 2, 3, 2);
  const int32_t loose = e->add_line_(50, 50, 60, 60);
  select({ab, cb, cd, da, loose});
  e->conv2pg_();
  const int32_t pg = loose + 1;
  ASSERT_EQ(e->records_(), pg);
  const polygon_rec_& g = e->store.live.polygons[obj(pg).index];
  const float want[5][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  ASSERT_EQ(g.count, 5);
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ((std::array<float, 2>{g.x[k + 1], g.y[k + 1]}), (std::array<float, 2>{want[k][0], want[k][1]}));
  // The attributes are those of da, the last line in the chain, and its draw colour also serves as
  // the fill colour.
  EXPECT_EQ(std::tie(obj(pg).draw_color, obj(pg).fill_color, obj(pg).line_style, obj(pg).layer, obj(pg).selected),
            std::make_tuple(int32_t{77}, int32_t{77}, int16_t{2}, uint8_t{2}, false_));
  for (int32_t r : {ab, cb, cd, da}) EXPECT_EQ(obj(r).deleted, true_);
  EXPECT_EQ(obj(loose).deleted, false_);
  EXPECT_EQ(obj(loose).selected, true_);
  e->conv2pg_();  // one line alone makes nothing
  EXPECT_EQ(e->records_(), pg);
  EXPECT_EQ(obj(loose).deleted, false_);
}

using smooth = drawing_;

// Vertices come in runs of 101. Three or four points give two runs, 202 vertices, while a count of
// -3 gives three runs, 303. A count larger than the list gives an empty result, so nothing is read
// past its end.
TEST_F(smooth, FlatteningCountsAndEnds) {
  auto pts = [](std::initializer_list<std::array<float, 2>> l) {
    std::vector<vertex_rec_> v;
    for (auto p : l) v.push_back({p[0], p[1], 0});
    return v;
  };
  struct {
    std::vector<vertex_rec_> in;
    int32_t count, flattened;
  } cases[] = {
      {{}, 0, 0},
      {pts({{0, 0}}), 1, 101},
      {pts({{0, 0}, {10, 0}}), 2, 101},
      {pts({{0, 0}, {1, 1}, {2, 0}}), 3, 202},
      {pts({{0, 0}, {1, 1}, {2, 0}, {3, 3}}), 4, 202},
      {pts({{0, 0}, {1, 1}, {2, 0}}), -3, 303},
      {pts({{0, 0}}), 5, 0},  // promises more points than given
  };
  for (const auto& c : cases) {
    e->curve_to_vertices_(c.in, c.count);
    EXPECT_EQ(e->vertex_count_(true_), c.flattened) << c.count;
  }
  e->curve_to_vertices_(pts({{0, 0}, {10, 0}}), 2);
  EXPECT_EQ(e->vertex_px_(1, true_), 0);
  // Index 0 reads the last vertex, while the list itself starts at 1.
  EXPECT_EQ(e->vertex_px_(0, true_), 10);
  for (int32_t i = 1; i <= 101; ++i) ASSERT_EQ(e->vertex_py_(i, true_), 0);
  // Midpoints are whole units, half to even: mid(2, 3) = 2 starts the second segment.
  e->curve_to_vertices_(pts({{0, 0}, {2, 0}, {3, 0}, {5, 0}}), 4);
  // The first run fills vertices 1 to 101, so 102 is where the second one starts.
  EXPECT_EQ(e->vertex_px_(102, true_), 2);
}

// The two ends lie 0.07 apart. They join at zoom 1 in a window 800 wide, but not at zoom 0.05, nor
// when the window width is 0.
TEST_F(convert, EndsMatchWithinTheZoomToleranceOnlyWithAWindow) {
  struct {
    int32_t window;
    float zoom;
    bool joined;
  } cases[] = {{0, 1, false}, {800, 0.05f, false}, {800, 1, true}};
  for (const auto& c : cases) {
    e->views.window_width = c.window;
    e->active_view_().zoom = c.zoom;
    const int32_t a = e->add_line_(0, 0, 10, 0);
    const int32_t b = e->add_line_(10.07f, 0, 10, 10);
    const int32_t before = e->records_();
    // Lines that stayed unjoined in an earlier case lie at the same coordinates and would
    // otherwise join the chain.
    e->select_clear_();
    select({a, b});
    e->conv2pg_();
    EXPECT_EQ(e->records_() > before, c.joined) << c.zoom;
    EXPECT_EQ(obj(a).deleted == true_, c.joined) << c.zoom;
  }
}

// A stopped or refused array leaves the drawing as it found it: the saved file has the same
// bytes, the selection and the tracking points are those from before.
namespace {
// Compares whole drawings by way of their saved form, so a leftover in any saved table shows up.
// The process id in the name keeps test processes that run side by side from writing to the same
// path.
std::string saved_bytes(zaz_class_& e, const std::string& name) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("arvex-array-" + std::to_string(::getpid()) + "-" + name + ".zaz"))
          .string();
  EXPECT_TRUE(is_set_(e.file_save_(path, 1, false_)));
  std::string bytes = read_file_bytes_(path).value_or("");
  std::filesystem::remove(path);
  return bytes;
}
}  // namespace

TEST_F(arrays, StoppedOrRefusedArrayLeavesTheDrawingAsItWas) {
  const int32_t a = e->add_line_(0, 0, 1, 0), b = add_text(5, 5, 0), gone = e->add_point_(3, 3);
  const int32_t d = e->add_line_(0, 2, 1, 2);  // three sources: the largest grid passes 64 bits
  e->add_circle_(20, 20, 4);
  select({a, b, gone, d});
  obj(gone).deleted = true_;  // a deleted record still flagged: the array drops its flag, a stop restores it
  const std::string before = saved_bytes(*e, "before");
  // A copy and not a reference, since the runs below change the live counts.
  const record_counts_rec_ counts = e->store.counts;
  struct case_rec {
    const char* name;
    int32_t cols, rows;
    bool circular;
    int32_t end;
  };
  // The host is let in at every step and stops at the thousandth: far from the end of these
  // counts on any machine, and the memory a copy takes keeps the copies made by then small.
  const case_rec cases[] = {
      {"rect stopped", 1, 3000000, false, work_stopped_},
      {"circ stopped", 1500000, 2, true, work_stopped_},
      {"too many", 2147483647, 2, false, work_refused_},
      {"too many circ", 65536, 65536, true, work_refused_},
      {"past any count", 2147483647, 2147483647, false, work_refused_},
  };
  // An interval of zero calls the host at each step, which makes the number of calls exact and
  // independent of the machine's speed.
  e->host.poll_every = std::chrono::milliseconds(0);
  for (const case_rec& c : cases) {
    int32_t breaks = 0;
    e->break_function_([&] {
      if (++breaks == 1000) e->work_stop_();
    });
    if (c.circular)
      e->transform_array_circ_(0, 0, c.cols, c.rows, 2, 10);
    else
      e->transform_array_rect_(c.cols, c.rows, 2, 3);
    EXPECT_EQ(e->work_end_(), c.end) << c.name;
    // A refused array is turned down before its first step, so the host is never called. A stopped
    // one does not call again after the call that asked for the stop.
    EXPECT_EQ(breaks, c.end == work_stopped_ ? 1000 : 0) << c.name;
    EXPECT_EQ(e->store.counts, counts) << c.name;
    for (int32_t r : {a, b, gone, d}) EXPECT_EQ(obj(r).selected, true_) << c.name << " " << r;
    EXPECT_TRUE(saved_bytes(*e, "after") == before) << c.name;
  }
  // Once more without a stop: the array runs to its end.
  e->break_function_(nullptr);
  e->transform_array_rect_(2, 2, 2, 3);
  EXPECT_EQ(e->work_end_(), work_done_);
  // Three live sources times three new cells of the 2 x 2 grid make nine records; the deleted one
  // is not copied.
  EXPECT_EQ(e->records_(), counts[0] + 9);
}

// Exploding many inserts stops when the host asks, and takes back what it had done.
using explode = drawing_;

// The block holds one line, so each insert that is exploded would append one record and delete the
// insert. After the stop both effects have to be undone, which the counts and the saved bytes
// check together.
TEST_F(explode, StoppedExplodeLeavesTheDrawingAsItWas) {
  e->select_record_(e->add_line_(0, 0, 1, 0), true_);
  const int32_t bid = e->block_create_("b", 0, 0, false_);
  ASSERT_EQ(bid, 1);
  // The host is let in at every insert and stops at the thousandth, far from the end.
  for (int32_t i = 0; i < 200000; ++i) e->select_record_(e->add_block_(bid, float(i % 500), float(i / 500)), true_);
  const std::string before = saved_bytes(*e, "explode-before");
  const record_counts_rec_ counts = e->store.counts;
  int32_t breaks = 0;
  // Set only after the inserts are built and the first file is saved, so the calls counted are
  // those of the explode.
  e->host.poll_every = std::chrono::milliseconds(0);
  e->break_function_([&] {
    if (++breaks == 1000) e->work_stop_();
  });
  e->blocks_break_();
  EXPECT_EQ(breaks, 1000);
  EXPECT_EQ(e->work_end_(), work_stopped_);
  EXPECT_EQ(e->store.counts, counts);
  EXPECT_TRUE(saved_bytes(*e, "explode-after") == before);
}
