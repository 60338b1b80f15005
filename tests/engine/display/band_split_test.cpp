// Where a banded repaint cuts its rows: by the objects the last repaint found in each run of
// rows, carried through a pan or a zoom, and by each thread's speed.
#include "engine/display/band_split.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Work counts for h rows with n objects in each bucket of rows from..to-1, none elsewhere.
std::vector<uint32_t> work_in(int32_t h, int32_t from, int32_t to, uint32_t n) {
  std::vector<uint32_t> w(size_t((h + band_bucket_rows_ - 1) / band_bucket_rows_), 0);
  for (int32_t r = from; r < to; r += band_bucket_rows_) w[size_t(r / band_bucket_rows_)] = n;
  return w;
}

}  // namespace

TEST(band_split, BandsShareTheWorkByTheirWeights) {
  struct case_ {
    const char* name;
    std::vector<uint32_t> work;
    int32_t h;
    std::vector<double> weights;
    std::vector<int32_t> edges;
  };
  const case_ cases[] = {
      {"nothing known: even rows", {}, 800, {}, {0, 200, 400, 600, 800}},
      {"counts of another height: even rows", work_in(400, 0, 400, 10), 800, {}, {0, 200, 400, 600, 800}},
      {"even work: even rows", work_in(800, 0, 800, 10), 800, {}, {0, 200, 400, 600, 800}},
      // Rows 200-399 hold all 25,000 objects and the empty rows weigh a twentieth of the mean
      // (1.5625 a row): a quarter of 26,250 is rows 0-248, three bands share the next 104 rows.
      {"crowded rows get the bands", work_in(800, 200, 400, 1000), 800, {}, {0, 249, 301, 353, 800}},
      {"twice as quick, twice the work", work_in(600, 0, 600, 10), 600, {2, 1, 1}, {0, 300, 450, 600}},
      {"a weight not above 0: even shares", work_in(600, 0, 600, 10), 600, {2, 0, 1}, {0, 200, 400, 600}},
      {"a weight for each band or none", work_in(600, 0, 600, 10), 600, {2, 1}, {0, 200, 400, 600}},
      // All the work in rows 16-23: the middle bands split them, the last takes the rest.
      {"the bands split a crowded bucket", work_in(64, 16, 24, 1000000), 64, {}, {0, 18, 20, 22, 64}},
  };
  for (const case_& c : cases) {
    std::vector<int32_t> edges;
    band_edges_(c.work, c.h, c.weights, int32_t(c.edges.size()) - 1, edges);
    EXPECT_EQ(edges, c.edges) << c.name;
  }
}

TEST(band_split, EveryBandHasARowHoweverTheWorkLies) {
  for (const int32_t bands : {2, 3, 7, 64, 200}) {
    for (const auto& work : {work_in(200, 0, 8, 5000), work_in(200, 192, 200, 5000), work_in(200, 96, 104, 1)}) {
      std::vector<int32_t> edges;
      band_edges_(work, 200, std::vector<double>(size_t(bands), 1.0), bands, edges);
      ASSERT_EQ(edges.size(), size_t(bands) + 1);
      EXPECT_EQ(edges.front(), 0);
      EXPECT_EQ(edges.back(), 200);
      for (size_t b = 1; b < edges.size(); ++b) EXPECT_LT(edges[b - 1], edges[b]) << bands << " bands, edge " << b;
    }
  }
}

// The view maps drawing y to row y * scale - offset.
TEST(band_split, WorkFollowsAPanAndAZoom) {
  const std::vector<uint32_t> found = work_in(80, 16, 24, 7);  // bucket 2: rows 16-23, middle 20
  std::vector<uint32_t> carried;
  carry_band_work_(found, 1, 0, 1, 0, 80, carried);
  EXPECT_EQ(carried, found) << "the same view";
  carry_band_work_(found, 1, 0, 1, -40, 80, carried);  // rows move down by 40: row 60
  EXPECT_EQ(carried, work_in(80, 56, 64, 7)) << "a pan";
  carry_band_work_(found, 1, 0, 2, 0, 80, carried);  // twice the scale: row 40
  EXPECT_EQ(carried, work_in(80, 40, 48, 7)) << "a zoom";
  carry_band_work_(found, 1, 0, 1, -40, 40, carried);  // row 60 of a view 40 rows high
  EXPECT_EQ(carried, std::vector<uint32_t>(5, 0)) << "out of the view";
  carry_band_work_(found, -1, 100, -1, 100, 80, carried);  // rows counted upwards
  EXPECT_EQ(carried, found) << "a view whose rows run against y";
  carry_band_work_(found, 0, 0, 1, 0, 80, carried);
  EXPECT_EQ(carried, std::vector<uint32_t>(10, 0)) << "no scale to go back through";
}
