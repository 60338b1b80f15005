// The engine's font table, font files, text measuring and painting, text and image adds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/fonts/font_file.h"
#include "engine/zaz_class.h"
#include "platform/core/binary_io.h"
#include "platform/core/file_io.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/surface.h"

namespace fs = std::filesystem;

namespace {

// The bundled fonts are read from the build output, so these tests need the program's fonts folder
// to be in place under ARVEX_BINARY_DIR before they run.
const std::string kFontDir = std::string(ARVEX_BINARY_DIR) + "/bin/fonts/";

// Gives each test a fresh engine with an empty font table and a scratch folder that is deleted
// afterwards. Tests mix bundled fonts with files they write themselves.
class FontEngine : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time from deleting each other's
    // files.
    dir = fs::temp_directory_path() / ("arvex_fonts_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string path(const char* name) const { return (dir / name).string(); }
  // A font file whose record 50 carries `code`.
  std::string file_with_code(const char* name, int32_t code) {
    // The layout is a float height, then 256 records of code, fill flag, contour count and four
    // floats. With zero contours nothing follows a record, so only `code` decides whether the file
    // is valid: 50 gives a good font, 256 or -1 a refused one.
    byte_writer_ w;
    w.put(1.0f);
    for (int32_t i = 0; i < 256; ++i) {
      w.put(i == 50 ? code : i);
      w.put(uint8_t(0));
      w.put(int16_t(0));
      for (int k = 0; k < 4; ++k) w.put(0.0f);
    }
    save_file_atomic_(path(name), w.data());
    return path(name);
  }
  fs::path dir;
  zaz_class_ e;
};

TEST_F(FontEngine, TableGrowsAndKeepsTheActiveFont) {
  EXPECT_EQ(e.font_count_(), 0);
  EXPECT_EQ(e.font_id_(), 0);
  EXPECT_EQ(e.font_add_(kFontDir + "technic_normal"), 1);
  EXPECT_EQ(e.font_count_(), 1);
  EXPECT_EQ(e.font_id_(), 1);
  EXPECT_EQ(e.font_name_(1), "technic_normal");
  // Record 50 carrying code 50 is a well-formed font. This shows that the later refusals come from
  // the code alone, and that adding a font makes it the active one.
  EXPECT_EQ(e.font_add_(file_with_code("plain.fnt", 50)), 2);
  EXPECT_EQ(e.font_name_(2), "plain.fnt");
  EXPECT_EQ(e.font_id_(), 2);
  // Failures leave count and active font alone.
  for (const std::string& bad : {file_with_code("high", 256), file_with_code("low", -1), path("missing")})
    EXPECT_EQ(e.font_add_(bad), 0) << bad;
  EXPECT_EQ(e.font_count_(), 2);
  EXPECT_EQ(e.font_id_(), 2);
  // With two fonts loaded the valid ids are 1 and 2. Selecting any of these three changes nothing,
  // and their names read as empty.
  for (int32_t id : {0, 3, -1}) {
    e.font_id_(id);
    EXPECT_EQ(e.font_id_(), 2) << id;
    EXPECT_EQ(e.font_name_(id), "") << id;
  }
  e.font_id_(1);
  EXPECT_EQ(e.font_id_(), 1);
  e.font_clear_();
  EXPECT_EQ(e.font_count_(), 0);
  EXPECT_EQ(e.font_id_(), 0);
}

TEST_F(FontEngine, DefaultFontsLoadFromTheProgramsFolder) {
  EXPECT_EQ(e.font_load_defaults_(std::string(ARVEX_BINARY_DIR) + "/bin"), 2);
  EXPECT_EQ(e.font_name_(1), "technic_normal");
  EXPECT_EQ(e.font_name_(2), "technic_italic");
  // Loading the defaults ends with the first font active, unlike two plain adds, which would leave
  // 2 active.
  EXPECT_EQ(e.font_id_(), 1);
  zaz_class_ nowhere;
  // The folder was never created, so no default font is found and the table stays empty.
  EXPECT_EQ(nowhere.font_load_defaults_(path("empty")), 0);
  EXPECT_EQ(nowhere.font_count_(), 0);
}

TEST_F(FontEngine, SavingAFontWritesItBackExactly) {
  ASSERT_EQ(e.font_add_(kFontDir + "technic_italic"), 1);
  // A name of nothing but blanks is refused even though font 1 exists.
  EXPECT_FALSE(e.font_save_("   ", nullptr, 1));
  // Id 1 saves a font from the table, so no device context is needed. Id 0 with a context, used in
  // the next test, converts the context's selected font instead.
  ASSERT_TRUE(e.font_save_(path("copy"), nullptr, 1));
  auto original = read_file_bytes_(kFontDir + "technic_italic");
  auto copy = read_file_bytes_(path("copy"));
  ASSERT_TRUE(original && copy);
  EXPECT_EQ(*copy, *original);
  // An unknown font id is refused before the file is touched.
  std::ofstream(path("keep")) << "old";
  EXPECT_FALSE(e.font_save_(path("keep"), nullptr, 2));
  EXPECT_EQ(*read_file_bytes_(path("keep")), "old");
}

TEST_F(FontEngine, SystemFontConvertsThroughTheDeviceContext) {
  if (!fs::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")) GTEST_SKIP() << "no DejaVu";
  surface_ s(8, 8);
  dc_ dc(s);
  font_ f;
  f.face = "DejaVu Sans";
  // As in GDI, a negative height asks for the character height of 24 pixels rather than the line
  // cell height.
  f.height = -24;
  dc.select_font_(f);
  // Whatever the buffer held before is gone after a conversion.
  ASSERT_TRUE(e.font_gettc4_([&] {
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is handed to font_gettc4_.
    std::ofstream(path("g.txt")) << "#032\nL~1: 0,0,5,5\n#0\n";
    return path("g.txt");
  }()));
  ASSERT_TRUE(e.font_save_(path("dejavu sans"), &dc, 0));
  ASSERT_EQ(e.font_add_(path("dejavu sans")), 1);
  EXPECT_EQ(e.font_name_(1), "dejavu sans");
  const font_rec_& font = e.fonts.font_table[1];
  EXPECT_TRUE(font.glyphs[32].contours.empty());
  // Glyphs are indexed by the code page's single byte, not by Unicode value, hence 0xA3 for the
  // Polish letter.
  for (uint8_t code : {uint8_t('O'), uint8_t('X'), uint8_t(0xA3) /* Ł */}) {
    EXPECT_EQ(font.glyphs[code].fill_flag, 1) << int(code);
    EXPECT_FALSE(font.glyphs[code].contours.empty()) << int(code);
  }
  // Capitals are as high as the text, to within the whole tenths of a pixel the box is kept in.
  float x1, y1, x2, y2;
  e.measure_text_(1, "X", 0, 0, 5, 1, 0, x1, y1, x2, y2);
  // The font height is about 175 units, so two units of rounding in a text 5 high come to 5 * 2 /
  // 175, roughly 0.06.
  EXPECT_NEAR(y2 - y1, 5, 5 * 2 / font.height);
  // The expected height is 10 * 24 * 1493 / 2048, about 174.96 tenths of a pixel, and may be off
  // by two tenths.
  EXPECT_NEAR(font.height, 10 * 24 * 1493 / 2048.0, 2);
}

TEST_F(FontEngine, MeasuringUsesTheCodePageGlyphs) {
  ASSERT_EQ(e.font_add_(kFontDir + "technic_normal"), 1);
  float x1, y1, x2, y2;
  // Only font 1 is loaded. For an unknown id the box shrinks to the insertion point (3, 4) instead
  // of keeping stale values.
  for (int32_t id : {0, 2}) {
    e.measure_text_(id, "Żółw", 3, 4, 10, 1, 0, x1, y1, x2, y2);
    EXPECT_EQ(x1, 3);
    EXPECT_EQ(y1, 4);
    EXPECT_EQ(x2, 3);
    EXPECT_EQ(y2, 4);
  }
  float zx1, zy1, zx2, zy2;
  e.measure_text_(1, "Z", 0, 0, 10, 1, 0, zx1, zy1, zx2, zy2);
  e.measure_text_(1, "Ż", 0, 0, 10, 1, 0, x1, y1, x2, y2);
  EXPECT_GT(y2, zy2);  // the dot above
  // Both letters stand on the same baseline, so only the top of the box may move.
  EXPECT_EQ(y1, zy1);
}

TEST_F(FontEngine, DiameterSignsDrawTheDiameterMark) {
  ASSERT_EQ(e.font_add_(kFontDir + "technic_normal"), 1);
  // Returns the width and height of the box, so that two texts can be compared as drawn without
  // comparing their characters.
  auto width = [&](const std::string& text) {
    float x1, y1, x2, y2;
    e.measure_text_(1, text, 0, 0, 10, 1, 0, x1, y1, x2, y2);
    return std::make_pair(x2 - x1, y2 - y1);
  };
  // The literal is split because a hex escape takes every hex digit after it: "\x9B10" would be
  // read as one oversized escape.
  const auto mark = width(
      "\xCB\x9B"
      "10");  // the code page's own character at that code
  EXPECT_EQ(width("\xE2\x8C\x80"
                  "10"),
            mark);  // diameter sign
  EXPECT_EQ(width("\xC3\x98"
                  "10"),
            mark);  // capital O with stroke, typed for it
  // Guards the equalities above: if the signs fell back to a question mark, they could still match
  // each other.
  EXPECT_NE(width("?10"), mark);
}

TEST_F(FontEngine, PaintingStaysInsideTheMeasuredBox) {
  ASSERT_EQ(e.font_add_(kFontDir + "technic_normal"), 1);
  surface_ s(120, 100);
  s.fill_colour_(0xFFFFFF);
  dc_ dc(s);
  // Text at y 10 and 21 high has its baseline on row 80 and its top on row 59, so it fits the
  // 100-row surface.
  const view_transform_rec_ view{0, -90, 1, -1};             // pixel = (x, 90 - y)
  e.draw_text_glyphs_(dc, view, 2, "HI", 10, 10, 21, 1, 0);  // no such font
  e.draw_text_glyphs_(dc, view, 1, "", 10, 10, 21, 1, 0);
  int painted = 0;
  // Both calls above must leave the surface white. The count stays 0 and is then reused for the
  // real text.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 120; ++x) painted += s.colour_(x, y) != 0xFFFFFF;
  EXPECT_EQ(painted, 0);
  e.draw_text_glyphs_(dc, view, 1, "HI", 10, 10, 21, 1, 0);
  float x1, y1, x2, y2;
  e.measure_text_(1, "HI", 10, 10, 21, 1, 0, x1, y1, x2, y2);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 120; ++x) {
      if (s.colour_(x, y) == 0xFFFFFF) continue;
      ++painted;
      EXPECT_GE(x, x1);
      EXPECT_LE(x, x2);
      // Rows count downwards, so 90 - y turns the row back into the text's own y before it is
      // compared with the box.
      EXPECT_GE(90 - y, y1);
      EXPECT_LE(90 - y, y2);
    }
  EXPECT_GE(painted, 3 * 21);  // three full-height strokes at least
}

TEST_F(FontEngine, AddTextStoresAndMeasures) {
  ASSERT_EQ(e.font_add_(kFontDir + "technic_normal"), 1);
  const int32_t before = e.records_();
  struct text_case {
    const char* text;
    int32_t font;
    const char* stored;
  };
  // Each CR LF pair is stored as a single CR, while a lone CR is kept. Otherwise one line break
  // would be laid out as two.
  const text_case cases[] = {
      {"A\r\nB", 1, "A\rB"},
      {"A\rB", 1, "A\rB"},
      {"\r\n\r\n", 1, "\r\r"},
      {"Łódź", 0, "Łódź"},  // no such font: stored, boxed at the insertion point
  };
  for (const text_case& c : cases) {
    // The angle is given in degrees but stored in radians, so 90 becomes about 1.5708. The one
    // colour passed in serves as both draw and fill colour.
    int32_t r = e.add_text_(c.text, c.font, 5, 6, 2.5f, 1.5f, 90, 0x0000FF, 0, 1, 1);
    ASSERT_GT(r, 0) << c.text;
    const object_rec_& o = e.object_(r);
    const text_rec_& t = e.store.live.texts[size_t(o.index)];
    EXPECT_EQ(t.text, c.stored);
    EXPECT_EQ(t.font, c.font);
    EXPECT_EQ(o.type, ot_text_);
    EXPECT_EQ(o.draw_color, 0x0000FF);
    EXPECT_EQ(o.fill_color, 0x0000FF);
    EXPECT_FLOAT_EQ(t.rotation, 3.1415927f / 2);
    EXPECT_EQ(t.width_factor, 1.5f);
    EXPECT_EQ(t.value1, 0);
    float x1, y1, x2, y2;
    // Measuring the stored text with the stored rotation repeats the engine's own input, which is
    // why the boxes can be compared exactly.
    e.measure_text_(c.font, c.stored, 5, 6, 2.5f, 1.5f, t.rotation, x1, y1, x2, y2);
    EXPECT_EQ(o.x1, x1);
    EXPECT_EQ(o.y1, y1);
    EXPECT_EQ(o.x2, x2);
    EXPECT_EQ(o.y2, y2);
  }
  // The last case used font 0, so its box is the single point (5, 6) although the text itself was
  // kept.
  const object_rec_& last = e.object_(e.records_());
  EXPECT_EQ(last.x1, 5);
  EXPECT_EQ(last.y2, 6);
  // A text turned a quarter left grows to the left of its insertion point.
  EXPECT_LT(e.object_(before + 1).x1, 5);
  // Positions this far out are refused with 0 in either axis and sign, and the final count shows
  // that just the four cases added records.
  EXPECT_EQ(e.add_text_("A", 1, 1e7f, 0, 1), 0);
  EXPECT_EQ(e.add_text_("A", 1, 0, -2e7f, 1), 0);
  EXPECT_EQ(e.records_(), before + 4);
}

TEST_F(FontEngine, AddImageNormalisesItsRectangle) {
  // A width of -4 from x 10 spans 6 to 10, and a height of 3 spans y 10 to 13. The blanks around
  // the path are trimmed.
  int32_t r = e.add_image_("  pictures/plan.png ", 10, 10, -4, 3, 2);
  ASSERT_GT(r, 0);
  const object_rec_& o = e.object_(r);
  const image_rec_& im = e.store.live.images[size_t(o.index)];
  EXPECT_EQ(im.path, "pictures/plan.png");
  // The three stored points are the top left, top right and bottom left corners of the normalised
  // rectangle, whatever the signs of the given size.
  EXPECT_EQ(std::make_pair(im.p0x, im.p0y), std::make_pair(6.0f, 13.0f));
  EXPECT_EQ(std::make_pair(im.p1x, im.p1y), std::make_pair(10.0f, 13.0f));
  EXPECT_EQ(std::make_pair(im.p2x, im.p2y), std::make_pair(6.0f, 10.0f));
  EXPECT_EQ(o.x1, 6);
  EXPECT_EQ(o.y1, 10);
  EXPECT_EQ(o.x2, 10);
  EXPECT_EQ(o.y2, 13);
  EXPECT_EQ(o.draw_color, 0);
  EXPECT_EQ(o.line_width, 1);
  EXPECT_EQ(o.layer, 2);
  // A negative height works the same way: -5 from y 0 gives a box from -5 to 0.
  int32_t down = e.add_image_("a", 0, 0, 2, -5);
  EXPECT_EQ(e.object_(down).y1, -5);
  EXPECT_EQ(e.object_(down).y2, 0);
  const int32_t count = e.records_();
  // The limit holds for the size as well as the position, so a huge height at the origin is
  // refused too.
  for (float bad : {1e7f, -1e7f}) {
    EXPECT_EQ(e.add_image_("a", bad, 0, 1, 1), 0);
    EXPECT_EQ(e.add_image_("a", 0, 0, 1, bad), 0);
  }
  // The last argument is the layer, and 256 is refused without adding a record.
  EXPECT_EQ(e.add_image_("a", 0, 0, 1, 1, 256), 0);
  EXPECT_EQ(e.records_(), count);
}

}  // namespace
