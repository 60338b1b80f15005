/*
 * Builds the built-in hatch patterns by code and compares the resulting segments with known
 * counts, coordinates and shapes. All builders write into the one buffer hatch_pattern_buf_, which
 * holds a single pattern at a time, so the tests that inspect segments first copy them out through
 * a helper. Codes 0 to 28 give a pattern, and the codes tried outside that range leave the count
 * at zero. The last test ties the constant for the largest pattern to the counts the builder
 * really yields.
 */
#include "engine/hatch/hatch_pattern.h"
#include "engine/hatch/hatch_place.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

// Returns a copy, because the next build overwrites the shared buffer. Only the first count
// entries belong to the current pattern, so the range stops there and not at the end of the array.
std::vector<hatch_segment_rec_> build(int32_t code) {
  hatch_build_pattern_(code);
  return {hatch_pattern_buf_.segments.begin(), hatch_pattern_buf_.segments.begin() + hatch_pattern_buf_.count};
}

void expect_segment(const hatch_segment_rec_& s, float x1, float y1, float x2, float y2) {
  EXPECT_NEAR(s.x1, x1, 1e-4);
  EXPECT_NEAR(s.y1, y1, 1e-4);
  EXPECT_NEAR(s.x2, x2, 1e-4);
  EXPECT_NEAR(s.y2, y2, 1e-4);
}

TEST(HatchPattern, EveryPatternHasItsSize) {
  const int32_t sizes[29] = {6,  4,   2,  2,   6,  8,  16, 12, 4,  3, 10, 14, 22, 25, 13,
                             14, 108, 24, 101, 21, 11, 13, 46, 30, 8, 52, 4,  25, 9};
  for (int32_t code = 0; code <= 28; ++code) EXPECT_EQ(build(code).size(), size_t(sizes[code])) << code;
}

TEST(HatchPattern, CodesWithoutPatternAreEmpty) {
  for (int32_t code : {-1, 29, 1000, INT32_MIN, INT32_MAX}) {
    // Code 16 fills the buffer with 108 segments first, so a count of 0 afterwards proves that the
    // call itself emptied it.
    build(16);
    hatch_build_pattern_(code);
    EXPECT_EQ(hatch_pattern_buf_.count, 0) << code;
  }
}

TEST(HatchPattern, SecondHalfBuildsOnlyItsOwnPatterns) {
  for (int32_t code : {22, 23, 24}) {
    hatch_build_pattern_ext_(code);
    EXPECT_EQ(hatch_pattern_buf_.count, int32_t(build(code).size())) << code;
  }
  for (int32_t code : {0, 21, 25, 28, -1, 29}) {
    build(16);
    hatch_build_pattern_ext_(code);
    EXPECT_EQ(hatch_pattern_buf_.count, 0) << code;
  }
}

TEST(HatchPattern, ListedPatternsKeepTheirValuesAndOrder) {
  std::vector<hatch_segment_rec_> p0 = build(0);
  expect_segment(p0[0], 0, 0, 100, 0);
  expect_segment(p0[2], 50, 50, 75, 50);
  expect_segment(p0[5], 50, 50, 50, 75);
  std::vector<hatch_segment_rec_> p16 = build(16);
  expect_segment(p16[0], 55.28f, 91.5f, 66.32f, 91.5f);
  expect_segment(p16[107], 88.41f, 91.5f, 82.89f, 99.83f);
  // Segments are not clipped to the tile.
  std::vector<hatch_segment_rec_> p20 = build(20);
  expect_segment(p20[9], 50, 57.3f, 52, 102);
  std::vector<hatch_segment_rec_> p17 = build(17);
  float min_x = 100;
  for (const auto& s : p17) min_x = std::min({min_x, s.x1, s.x2});
  EXPECT_FLOAT_EQ(min_x, -0.51f);
}

TEST(HatchPattern, MirroredPatternsFlipEveryY) {
  std::vector<hatch_segment_rec_> p12 = build(12);
  expect_segment(p12[0], 0, 100, 10, 90);
  expect_segment(p12[20], 0, 100, 0, 0);
  for (const auto& s : p12) {
    EXPECT_TRUE(s.y1 >= 0 && s.y1 <= 100 && s.y2 >= 0 && s.y2 <= 100);
  }
  // Segments 0 to 9 and 10 to 19 form the chains. Each start must equal the previous end exactly,
  // without a tolerance, and the first segment of each chain has no predecessor to compare with.
  for (int chain : {0, 10})  // two chains of ten chords, each continuous
    for (int i = chain + 1; i < chain + 10; ++i) {
      EXPECT_EQ(p12[size_t(i)].x1, p12[size_t(i - 1)].x2) << i;
      EXPECT_EQ(p12[size_t(i)].y1, p12[size_t(i - 1)].y2) << i;
    }
  std::vector<hatch_segment_rec_> p13 = build(13);
  expect_segment(p13[0], 0, 100, 0, 65);
  expect_segment(p13[12], 0, 0, 5, 0);
}

TEST(HatchPattern, RowsAreSqueezedIntoNineTenths) {
  std::vector<hatch_segment_rec_> p23 = build(23);
  expect_segment(p23[0], 0, 50.5f, 16.67f, 5.5f);
  expect_segment(p23[15], 0, 100, 16.67f, 55);
  for (size_t i = 0; i < p23.size(); ++i) {
    // The 30 segments fall into two rows of 15. Each row spans 45 units, nine tenths of half a
    // tile: 5.5 to 50.5 for the first and 55 to 100 for the second.
    const float lo = i < 15 ? 5.5f : 55.0f, hi = i < 15 ? 50.5f : 100.0f;
    for (float y : {p23[i].y1, p23[i].y2}) {
      EXPECT_GE(y, lo - 1e-4f) << i;
      EXPECT_LE(y, hi + 1e-4f) << i;
    }
  }
}

TEST(HatchPattern, TicksGrowFromTheirStartPoints) {
  std::vector<hatch_segment_rec_> p27 = build(27);
  expect_segment(p27[0], 89.6f, 22.25f, 90.6f, 23.25f);
  for (const auto& s : p27) {
    EXPECT_EQ(s.x2, s.x1 + 1.0f);
    EXPECT_EQ(s.y2, s.y1 + 1.0f);
  }
  std::set<std::pair<float, float>> starts;
  for (const auto& s : build(28)) {
    EXPECT_EQ(s.x2, s.x1 + 1.0f);
    EXPECT_EQ(s.y2, s.y1);
    starts.insert({s.x1, s.y1});
  }
  std::set<std::pair<float, float>> grid;
  for (float y : {0.0f, 33.0f, 66.0f})
    for (float x : {0.0f, 33.0f, 66.0f}) grid.insert({x, y});
  // Code 28 has nine segments and the grid nine points, so equal sets also mean that no start
  // point occurs twice.
  EXPECT_EQ(starts, grid);
}

TEST(HatchPattern, SixthsAreWholeSixthsOfTheTile) {
  std::vector<hatch_segment_rec_> p21 = build(21);
  // The tolerance of 1e-4 tells a true sixth, 16.66667, from a value rounded to 16.67, which would
  // be off by 0.0033.
  expect_segment(p21[0], 0, 33.33333f, 16.66667f, 33.33333f);
  expect_segment(p21[5], 100, 33.33333f, 100, 0);
  expect_segment(p21[12], 50, 16.66667f, 50, 83.33333f);
}

TEST(HatchPattern, RepeatedBuildsAgree) {
  for (int32_t code = 0; code <= 28; ++code) {
    std::vector<hatch_segment_rec_> a = build(code);
    // Builds a different pattern in between, since a shift of 7 modulo 29 cannot give the same
    // code; code 25, for example, is followed by 3. The second copy therefore cannot just be what
    // the first build left behind.
    build((code + 7) % 29);
    std::vector<hatch_segment_rec_> b = build(code);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
      EXPECT_TRUE(a[i].x1 == b[i].x1 && a[i].y1 == b[i].y1 && a[i].x2 == b[i].x2 && a[i].y2 == b[i].y2);
  }
}

}  // namespace

namespace {

// The painters' bound on tiles times lines rests on the largest built-in pattern.
TEST(hatch_patterns, most_segments_is_the_largest_pattern) {
  int32_t most = 0;
  for (int32_t code = hatch_pattern_first_; code <= hatch_pattern_last_; ++code) {
    hatch_build_pattern_(code);
    most = std::max(most, hatch_pattern_buf_.count);
  }
  // Demands equality, so the constant has to change whenever the largest pattern grows or shrinks.
  EXPECT_EQ(most, hatch_pattern_most_segments_);
}

}  // namespace
