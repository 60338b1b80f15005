/*
 * Lays out linear, radius and diameter dimensions through the engine and compares the stored
 * record with strings and coordinates worked out by hand. Each test changes the fixture's shared
 * dimension style, adds a dimension, and reads back its parts, text box, text angle or arrow flag.
 * The style has to be set before the dimension is added, because the layout is made during that
 * call. The last tests run the layout step again on a record, either a copy or one named by its
 * number, to show what a rebuild keeps and what it loses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dim_fixture.h"
#include "engine/dimensions/format.h"

namespace {

const std::string pm = "\xC2\xB1";  // the symmetric tolerance sign
const std::string dia(dim_diameter_mark_);

// Texts of a dimension measured as 10 with tolerances and a second unit at factor 2.
struct text_case {
  const char* name;
  bool tol, limits, alt;
  // The lower tolerance counts downwards: 0.1 prints as "-0.10" and -0.1 as "+0.10". The upper one
  // keeps its own sign.
  float upper, lower;
  std::vector<std::string> texts;  // visible parts in order; the rest must be invisible
  std::vector<float> heights;      // in text heights
};

class linear_texts_ : public dims_, public testing::WithParamInterface<text_case> {};

// Equal tolerances share one part with the value, while unequal ones become a separate stacked
// part at 0.75 of the text height, its two lines split by "\r". Limits replace the value by the
// sums: 10 + 0.2 gives 10.20 and 10 - 0.1 gives 9.90. The second unit doubles value and tolerances
// alike, so +0.2 prints as "+0.4" and the limits as 20.4 and 19.8.
TEST_P(linear_texts_, PartsFollowTheToleranceAndUnitSwitches) {
  const text_case& c = GetParam();
  style().tol_show = c.tol ? true_ : false_;
  style().tol_limits = c.limits ? true_ : false_;
  style().alt_show = c.alt ? true_ : false_;
  style().tol_upper = c.upper;
  style().tol_lower = c.lower;
  // The measured length stays at the fixture's default of 10 although the line is drawn 100 long,
  // so the texts come from the length handed in and not from the points.
  const int32_t r = linear(0, 0, 100, 0);
  ASSERT_NE(r, 0);
  const auto& parts = dim(r).parts;
  // Runs past the expected texts on purpose: a part left visible, or with an old string or height,
  // would fail here.
  for (size_t i = 0; i < 8; ++i) {
    if (i < c.texts.size()) {
      EXPECT_EQ(parts[i].visible, true_) << i;
      EXPECT_EQ(parts[i].text, c.texts[i]) << i;
      EXPECT_FLOAT_EQ(parts[i].height, c.heights[i] * 2.5f) << i;
    } else {
      EXPECT_EQ(parts[i].visible, false_) << i;
      EXPECT_EQ(parts[i].text, "") << i;
      EXPECT_EQ(parts[i].height, 0) << i;
    }
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    cases, linear_texts_,
    testing::Values(
        text_case{"plain", false, false, false, 0, 0, {"10.00"}, {1}},
        text_case{"second_unit", false, false, true, 0, 0, {"10.00", "[20.0]"}, {1, 1}},
        text_case{"symmetric", true, false, false, 0.1f, 0.1f, {"10.00 " + pm + "0.10"}, {1}},
        text_case{"deviation", true, false, false, 0.2f, 0.1f, {"10.00", "+0.20\r-0.10"}, {1, 0.75f}},
        text_case{"both_below", true, false, false, -0.1f, 0.3f, {"10.00", "-0.10\r-0.30"}, {1, 0.75f}},
        text_case{"both_above", true, false, false, 0.2f, -0.1f, {"10.00", "+0.20\r+0.10"}, {1, 0.75f}},
        text_case{"symmetric_second", true, false, true, 0.1f, 0.1f,
                  {"10.00 " + pm + "0.10 [20.0 " + pm + "0.2]"}, {1}},
        text_case{"deviation_second", true, false, true, 0.2f, 0.1f,
                  {"10.00", "+0.20\r-0.10", "[", "20.0", "+0.4\r-0.2", "]"}, {1, 0.75f, 2, 1, 0.75f, 2}},
        text_case{"limits", true, true, false, 0.2f, 0.1f, {"10.20\r9.90"}, {1}},
        text_case{"limits_second", true, true, true, 0.2f, 0.1f,
                  {"10.20\r9.90", "[", "20.4\r19.8", "]"}, {1, 3, 1, 3}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(dims_, SurroundingTextsFramePerLineAndUserTextsReplaceOrWrapTheValue) {
  style().prefix = "R";
  style().suffix = "mm";
  style().tol_show = style().tol_limits = true_;
  style().tol_upper = 0.2f, style().tol_lower = 0.1f;
  // Prefix and suffix go around each limit line, not once around the pair.
  EXPECT_EQ(dim(linear(0, 0, 100, 0)).parts[0].text, "R10.20mm\rR9.90mm");

  style().prefix.clear(), style().suffix.clear();
  style().tol_show = style().tol_limits = false_;
  style().alt_show = true_;
  struct {
    const char* user;
    std::string main, second;
  } cases[] = {
      {"", "10.00", "[20.0]"},         {"<>", "10.00", "[20.0]"},
      {"TYP", "TYP", "[TYP]"},         {"<> TYP", "10.00 TYP", "[20.0 TYP]"},
      {"2x<>", "2x10.00", "[2x20.0]"},
  };
  // User text without "<>" replaces the value in both units, and with "<>" it wraps each unit's
  // own number: "2x<>" gives 2x10.00 and, inside the brackets, 2x20.0.
  for (const auto& c : cases) {
    const auto& parts = dim(linear(0, 0, 100, 0, 10, c.user)).parts;
    EXPECT_EQ(parts[0].text, c.main) << c.user;
    EXPECT_EQ(parts[1].text, c.second) << c.user;
  }
}

TEST_F(dims_, FeetAndInchesCarryARoundedFootIntoTheFeet) {
  style().unit = 2;
  style().accuracy = 1;
  // 23.99 is 1 foot and 11.99 inches. At one decimal the inches round to 12.0, which must show as
  // a further foot and not as 1'-12.0".
  EXPECT_EQ(dim(linear(0, 0, 100, 0, 23.99f)).parts[0].text, "2'-0.0\"");
  EXPECT_EQ(dim(linear(0, 0, 100, 0, 30)).parts[0].text, "2'-6.0\"");
}

TEST_F(dims_, LengthFactorScalesTheValueButNotTheTolerances) {
  style().length_factor = 2;
  style().tol_show = true_;
  style().tol_upper = 0.2f, style().tol_lower = 0.1f;
  const auto& parts = dim(linear(0, 0, 100, 0)).parts;
  // The measured 10 is doubled by the factor, yet the upper tolerance still prints as 0.20.
  EXPECT_EQ(parts[0].text, "20.00");
  EXPECT_EQ(parts[1].text, "+0.20\r-0.10");
}

// Where the text block lands for placements along a horizontal line (0, 0) -> (100, 0).
struct place_case {
  const char* name;
  float x3, y3, x4, y4;
  uint8_t h28, v29;
  float cx, cy;  // expected centre of the text box
  float angle;   // expected text angle
};

class linear_place_ : public dims_, public testing::WithParamInterface<place_case> {};

TEST_P(linear_place_, TextBlockCentreAndAngle) {
  const place_case& c = GetParam();
  style().text_adj_h = c.h28;
  style().text_adj_v = c.v29;
  // The points passed here are the ends of the dimension line. The helper puts the measured points
  // 5 below them, so both extension lines run straight up.
  const dimension_rec_& d = dim(linear(c.x3, c.y3, c.x4, c.y4));
  float x = 0, y = 0;
  centre(d.text_box, x, y);
  EXPECT_NEAR(x, c.cx, 1e-4);
  EXPECT_NEAR(y, c.cy, 1e-4);
  EXPECT_NEAR(d.text_angle, c.angle, 1e-6);
  // The box keeps the measured size of "10.00" and its text starts at the box's corner 0.
  EXPECT_NEAR(side(d.text_box[0], d.text_box[3]), text_width(5, 2.5f), 1e-4);
  // Corners 0 and 1 span the text height, corners 0 and 3 its width. Other checks in these tests
  // rely on that order.
  EXPECT_NEAR(side(d.text_box[0], d.text_box[1]), 2.5f, 1e-4);
  EXPECT_NEAR(d.parts[0].x, d.text_box[0].x, 1e-4);
  EXPECT_NEAR(d.parts[0].y, d.text_box[0].y, 1e-4);
}

// th 2.5, text distance 1, arrow 2.5, box 9.5 x 2.5; raised text sits 1.25 + 1 off the line.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    cases, linear_place_,
    testing::Values(
        place_case{"centred", 0, 0, 100, 0, 0, 0, 50, 0, 0},
        place_case{"raised_left_to_right", 0, 0, 100, 0, 0, 1, 50, 2.25f, 0},
        place_case{"raised_only_at_angle_zero", 100, 0, 0, 0, 0, 1, 50, 0, 0},
        place_case{"above_left_of_direction", 0, 0, 100, 0, 0, 2, 50, 2.25f, 0},
        place_case{"left_of_direction_is_below", 100, 0, 0, 0, 0, 2, 50, -2.25f, 0},
        // Beyond the first end when its half of the line is shown: 4.75 - 1.25 - (9.5 + 0.625).
        place_case{"beyond_first_end", 0, 0, 100, 0, 1, 0, -6.625f, 0, 0},
        place_case{"beyond_second_end", 0, 0, 100, 0, 2, 0, 106.625f, 0, 0},
        place_case{"first_end_raised_no_shift", 0, 0, 100, 0, 1, 2, 3.5f, 2.25f, 0},
        place_case{"straight_up_reads_up", 0, 0, 0, 100, 0, 0, 0, 50, pi_f / 2},
        place_case{"straight_down_turns_up", 0, 100, 0, 0, 0, 0, 0, 50, pi_f / 2}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(dims_, HalfLineHiddenMovesTheTextInsideInstead) {
  // With the same placement and both halves shown, the text of this line is centred at -6.625.
  // Hiding the first half brings it back between the ends, to 4.75.
  style().text_adj_h = 1;
  style().dimline_show1 = false_;
  float x = 0, y = 0;
  centre(dim(linear(0, 0, 100, 0)).text_box, x, y);
  EXPECT_NEAR(x, 3.5f + 1.25f, 1e-4);  // W/2 - a/2 from the end, then half a text height on
}

TEST_F(dims_, FrameWidensTheBoxByAFifthOfTheTextHeight) {
  // Taken by value, since adding the second dimension may move the table that a reference would
  // point into.
  const dimension_rec_ plain = dim(linear(0, 0, 100, 0));
  style().text_frame = true_;
  const dimension_rec_& framed = dim(linear(0, 0, 100, 0));
  EXPECT_NEAR(side(framed.text_box[0], framed.text_box[3]), side(plain.text_box[0], plain.text_box[3]) + 1.0f, 1e-4);
  // The margin is 2.5 / 5 = 0.5 on each side, so both box sides grow by 1.0 and corner 0 moves by
  // 0.5 in x and in y.
  EXPECT_NEAR(side(framed.text_box[0], framed.text_box[1]), 2.5f + 1.0f, 1e-4);
  EXPECT_NEAR(framed.text_box[0].x, plain.text_box[0].x - 0.5f, 1e-4);
  EXPECT_NEAR(framed.text_box[0].y, plain.text_box[0].y - 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(framed.parts[0].x, plain.parts[0].x);  // the text itself does not move
}

TEST_F(dims_, HorizontalTextOnlyForPlacementsAlongTheLine) {
  style().text_inside = true_;
  // A slanted line from (0, 0) to (30, 40): on it the text turns level about its centre.
  const dimension_rec_& on_line = dim(linear(0, 0, 30, 40));
  // Without the switch the text would follow the slope of the line. The centre must stay at the
  // line's midpoint (15, 20), so the turn is about the centre and not about a corner.
  EXPECT_EQ(on_line.text_angle, 0);
  float x = 0, y = 0;
  centre(on_line.text_box, x, y);
  EXPECT_NEAR(x, 15, 1e-4);
  EXPECT_NEAR(y, 20, 1e-4);
  EXPECT_NEAR(on_line.text_box[0].y, on_line.text_box[3].y, 1e-4);
  // Along the extension line the text keeps that line's direction (straight up here).
  style().text_adj_h = 3;
  // The switch for level text is still on here, so this also shows that it has no effect on this
  // placement.
  EXPECT_NEAR(dim(linear(0, 0, 30, 40)).text_angle, pi_f / 2, 1e-6);
}

TEST_F(dims_, RoomTestComparesTheFreeLengthWithThreeArrows) {
  // Box length 9.5 + 2.5 / 4 = 10.125; three arrows 7.5.
  struct {
    float length;
    uint8_t h28;
    flag16_ outside;
  } cases[] = {
      {17.625f, 0, true_}, {17.75f, 0, false_}, {7.5f, 3, true_}, {7.75f, 3, false_}, {10, 4, false_},
  };
  // Placement 0 puts the text on the line, which uses up room: 17.625 - 10.125 = 7.5 does not
  // exceed three arrows, so they go outside, while 17.75 leaves 7.625 and they stay inside.
  // Placement 3 takes no room from the line, so its length is compared directly, and a length
  // equal to three arrows again counts as too short.
  for (const auto& c : cases) {
    style().text_adj_h = c.h28;
    EXPECT_EQ(dim(linear(0, 0, c.length, 0)).arrows_outside, c.outside) << c.length << " " << int(c.h28);
  }
}

TEST_F(dims_, ShortLineMovesTheTextAQuarterHeightTowardsItsEnd) {
  style().text_adj_h = 1;
  float x = 0, y = 0;
  centre(dim(linear(0, 0, 10, 0)).text_box, x, y);
  // The free length is 10 - 10.125, below zero. The text is then centred at 4.125, where a line of
  // 100 has it at -6.625.
  EXPECT_NEAR(x, 3.5f + 0.625f, 1e-4);
}

TEST_F(dims_, SizeFactorScalesTextAndDistanceButNotArrowGaps) {
  style().size_factor = 2;
  style().text_adj_v = 2;
  const dimension_rec_& d = dim(linear(0, 0, 100, 0));
  EXPECT_FLOAT_EQ(d.text_height, 5);
  EXPECT_FLOAT_EQ(d.parts[0].height, 5);
  float x = 0, y = 0;
  centre(d.text_box, x, y);
  // Half the doubled text height plus the doubled gap of 1 gives 4.5 above the line.
  EXPECT_NEAR(y, 2.5f + 2, 1e-4);
  // Room: 24 - (19 + 1.25) = 3.75 and 28 - 20.25 = 7.75 against three unscaled arrows, 7.5.
  EXPECT_EQ(dim(linear(0, 0, 24, 0)).arrows_outside, true_);
  EXPECT_EQ(dim(linear(0, 0, 28, 0)).arrows_outside, false_);
}

TEST_F(dims_, RadiusTextOutsideLiesBeyondThePickedPoint) {
  const int32_t c = e->add_circle_(0, 0, 10);
  style().text_adj_v = 2;
  const dimension_rec_& d = dim(e->add_dimr_(sid, c, 30, 0, 0, -1, 0, 1, 1, ""));
  float x = 0, y = 0;
  centre(d.text_box, x, y);
  // This is 10 + 4.75 + 2.5 = 17.25. The vertical placement that lifts text off a linear dimension
  // has no effect here, as y stays 0.
  EXPECT_NEAR(x, 10 + text_width(5, 2.5f) / 2 + 2.5f, 1e-3);
  EXPECT_NEAR(y, 0, 1e-3);
  EXPECT_EQ(d.parts[0].text, "10.00");
}

TEST_F(dims_, DiameterTextCarriesTheDiameterMark) {
  const int32_t c = e->add_circle_(0, 0, 10);
  EXPECT_EQ(dim(e->add_dimd_(sid, c, 30, 0, 0, -1, 0, 1, 1, "")).parts[0].text, dia + "20.00");
}

TEST_F(dims_, BuildsFromTheRecordAloneAndAgainTheSame) {
  const int32_t r = linear(0, 0, 100, 0, 10, "<> TYP");
  // A copy, so that the rebuilds below leave the stored record as a reference to compare with.
  dimension_rec_ copy = dim(r);
  e->dim_build_linear_(copy, "<> TYP");
  EXPECT_EQ(copy.parts[0].text, dim(r).parts[0].text);
  EXPECT_FLOAT_EQ(copy.text_box[2].x, dim(r).text_box[2].x);
  // A rebuild without the user text shows the plain value.
  e->dim_build_linear_(copy, "");
  EXPECT_EQ(copy.parts[0].text, "10.00");
}

TEST_F(dims_, RebuildByRecordNumberFollowsAChangedKind) {
  const int32_t r = linear(10, 0, -10, 0, 20, "<> TYP");
  dim(r).kind = 2;
  // The rebuild by number takes no user text, so " TYP" is gone afterwards. The new kind 2 puts
  // the diameter mark before the measured 20.
  e->dim_build_linear_(r);
  EXPECT_EQ(dim(r).parts[0].text, dia + "20.00");
  // The object's own bounds must be renewed along with the layout. Here the top corners of the
  // text are the highest points.
  EXPECT_FLOAT_EQ(obj(r).y2, std::max(dim(r).text_box[1].y, dim(r).text_box[2].y));
  const int32_t line = e->add_line_(0, 0, 1, 1);
  // Covers zero, a negative number, a record that is no dimension and a number past the last
  // record.
  for (int32_t bad : {0, -3, line, line + 1}) e->dim_build_linear_(bad);  // left alone, no fault
  EXPECT_EQ(e->records_(), line);
}

TEST_F(dims_, UnmeasurableTextStillCompletesTheLayout) {
  // The fixture loads a single font, so 99 names none. The strings are still written, and the text
  // box shrinks to the middle of the line.
  style().font = 99;
  const dimension_rec_& d = dim(linear(0, 0, 100, 0));
  EXPECT_EQ(d.parts[0].text, "10.00");
  for (const auto& c : d.text_box) {
    EXPECT_NEAR(c.x, 50, 1e-4);
    EXPECT_NEAR(c.y, 0, 1e-4);
  }
}

}  // namespace
