// Characters the fonts cannot show, kept in texts as "\U+XXXX" escapes: each is measured,
// painted, extended and exploded as one replacement box the size of "X", never as its escape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/zaz_class.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/surface.h"

namespace {

const std::string escape_font_dir_ = std::string(ARVEX_BINARY_DIR) + "/bin/fonts/";

struct escape_box_ {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const escape_box_&) const = default;
};

class text_escapes_ : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(e.font_add_(escape_font_dir_ + "technic_normal"), 1);
    ASSERT_EQ(e.font_add_(escape_font_dir_ + "technic_italic"), 2);
  }
  escape_box_ measure(int32_t font, const std::string& text, float wf = 1, float angle = 0) {
    escape_box_ b;
    e.measure_text_(font, text, 10, 20, 5, wf, angle, b.x1, b.y1, b.x2, b.y2);
    return b;
  }
  // The box of the pixels the text paints, in pixels; all zero when it paints none.
  escape_box_ painted(const std::string& text, float wf = 1) {
    surface_ s(400, 120);
    s.fill_colour_(0xFFFFFF);
    dc_ dc(s);
    const view_transform_rec_ view{0, -100, 4, -4};  // 4 pixels a unit, y up from 25 units
    e.draw_text_glyphs_(dc, view, 1, text, 2, 5, 12, wf, 0);
    escape_box_ b{1e9f, 1e9f, -1e9f, -1e9f};
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 400; ++x)
        if (s.colour_(x, y) != 0xFFFFFF)
          b = {std::min(b.x1, float(x)), std::min(b.y1, float(y)), std::max(b.x2, float(x)), std::max(b.y2, float(y))};
    return b.x1 > b.x2 ? escape_box_{} : b;
  }
  zaz_class_ e;
};

// Each escape takes the room of one "X": the text measures as the same text with an "X" for it.
TEST_F(text_escapes_, an_escape_measures_as_one_character) {
  struct case_ {
    const char* text;
    const char* as;
  };
  // clang-format off
  const case_ cases[] = {
      {"\\U+041F\\U+0435\\U+0440\\U+0432.", "XXXX."},  // a Russian word
      {"A\\U+041FB", "AXB"},
      {"\\U+041f", "X"},                                // digits in either case
      {"\\U+041F\r\\U+0435 \\U+0440", "X\rX X"},        // lines and spaces keep their place
      {"\\U+D83D\\U+DE00!", "X!"},                      // one character in two surrogates: one box
      {"\\U+0007b", "Xb"},                              // a control character never breaks the line
      {"\xD0\x9F\\U+0435", "?X"},                       // an unescaped character stays as before
  };
  // clang-format on
  for (const case_& c : cases) {
    SCOPED_TRACE(c.text);
    for (int32_t font : {1, 2})
      for (float wf : {1.0f, 0.5f}) EXPECT_EQ(measure(font, c.text, wf), measure(font, c.as, wf));
    // Turned, the box's corners reach a little beyond the strokes of "X", never a character.
    const escape_box_ turned = measure(1, c.text, 1, 0.7f), as = measure(1, c.as, 1, 0.7f);
    for (float d : {turned.x1 - as.x1, turned.y1 - as.y1, turned.x2 - as.x2, turned.y2 - as.y2})
      EXPECT_LT(std::fabs(d), 1.0f);
  }
}

// An escape of a character the fonts hold draws that character; what is no escape stays text.
TEST_F(text_escapes_, escapes_of_shown_characters_and_near_misses) {
  EXPECT_EQ(measure(1, "\\U+0104x"), measure(1, "\xC4\x84x"));  // Ą
  EXPECT_EQ(measure(1,
                    "\\U+00D8"
                    "80"),
            measure(1,
                    "\xE2\x8C\x80"
                    "80"));  // the diameter mark
  for (const char* near_miss : {"\\U+041", "\\u+041F", "\\U041F", "\\U+04G1"}) {
    SCOPED_TRACE(near_miss);
    EXPECT_GT(measure(1, near_miss).x2 - measure(1, near_miss).x1, measure(1, "X").x2 - measure(1, "X").x1);
  }
}

// What is painted is the box: no wider than "X", inside the measured box, its corners inked.
TEST_F(text_escapes_, the_box_is_painted_in_the_room_of_one_character) {
  // A line leaves out its last pixel: the strokes of "X" may end a pixel short of the box.
  const auto near = [](const escape_box_& a, const escape_box_& b) {
    return std::fabs(a.x1 - b.x1) <= 1 && std::fabs(a.y1 - b.y1) <= 1 && std::fabs(a.x2 - b.x2) <= 1 &&
           std::fabs(a.y2 - b.y2) <= 1;
  };
  const escape_box_ box = painted("A\\U+041FB"), x = painted("AXB");
  ASSERT_NE(box, escape_box_{});
  EXPECT_TRUE(near(box, x));
  EXPECT_TRUE(near(painted("\\U+041F\\U+0435", 0.5f), painted("XX", 0.5f)));
  EXPECT_GT(painted("\\U+0418\\U+0418").x2, painted("XX").x2 - 2);
  EXPECT_LT(painted("\\U+0418\\U+0418").x2, painted("XXX").x2 - 20) << "never wider than its characters";
  // The box alone: its four corners and the middle of each side inked, its middle blank.
  surface_ s(100, 100);
  s.fill_colour_(0xFFFFFF);
  dc_ dc(s);
  const view_transform_rec_ view{0, -100, 4, -4};
  e.draw_text_glyphs_(dc, view, 1, "\\U+041F", 2, 5, 12, 1, 0);
  const escape_box_ b = painted("\\U+041F");
  const int l = int(b.x1), r = int(b.x2), t = int(b.y1), d = int(b.y2);
  for (auto [px, py] : {std::pair{l, t}, {r, t}, {l, d}, {r, d}, {(l + r) / 2, t}, {(l + r) / 2, d}, {l, (t + d) / 2}})
    EXPECT_NE(s.colour_(px, py), 0xFFFFFFu) << px << "," << py;
  EXPECT_EQ(s.colour_((l + r) / 2, (t + d) / 2), 0xFFFFFFu);
}

// The object's box, which view-all and picking use, is the box of one character too; the text
// keeps its escape for export and editing.
TEST_F(text_escapes_, the_object_keeps_the_escape_and_the_room_of_one_character) {
  e.page_add_("p", 297, 210);
  e.layer_add_("a", true_, true_, -1, -2, 0, 1);
  const int32_t rec = e.add_text_("\\U+041F\\U+0435\\U+0440\\U+0432", 1, 10, 20, 5, 1, 0, 0, 0, 1, 1);
  ASSERT_GT(rec, 0);
  const object_rec_& o = e.object_(rec);
  EXPECT_EQ(e.store.live.texts[size_t(o.index)].text, "\\U+041F\\U+0435\\U+0440\\U+0432");
  EXPECT_EQ((escape_box_{o.x1, o.y1, o.x2, o.y2}), measure(1, "XXXX"));
  // Turned into outlines: one closed box per escape, where the measured box says.
  e.text_explode_(rec);
  int32_t boxes = 0;
  for (int32_t r = rec + 1; r <= e.records_(); ++r) {
    const object_rec_& p = e.object_(r);
    if (p.deleted || p.type != ot_polyline_) continue;
    const polyline_rec_& pl = e.store.live.polylines[size_t(p.index)];
    if (pl.count == 5 && pl.x[1] == pl.x[5] && pl.y[1] == pl.y[5]) ++boxes;
    EXPECT_GE(p.x1, o.x1 - 1e-4f);
    EXPECT_LE(p.x2, o.x2 + 1e-4f);
  }
  EXPECT_EQ(boxes, 4);
}

}  // namespace
