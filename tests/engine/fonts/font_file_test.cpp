/*
 * Checks the stroke font format from both sides: fonts are written and read back, and hand-built
 * byte images are fed to the reader. The images come from a small builder that shares no code with
 * the font writer, so a mistake made alike in reader and writer still shows. Broken input must be
 * refused with the caller's font left as it was, and a font that does not fit the format must
 * produce no output. The last tests cover real files and the name taken from a path.
 */
#include "engine/fonts/font_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <limits>

#include "platform/core/binary_io.h"
#include "platform/core/file_io.h"

namespace {

// Raw file image built field by field, independent of the writer.
struct font_image {
  byte_writer_ w;
  explicit font_image(float height) { w.put(height); }
  // Writes one 23-byte record header. `contours` is only the announced count: the caller must
  // follow with that many contour() calls, or leave them out on purpose to build a broken image.
  font_image& glyph(int32_t code, uint8_t fill, int16_t contours, float bw = 0, float bh = 0, float ax = 0,
                    float ay = 0) {
    w.put(code);
    w.put(fill);
    w.put(contours);
    w.put(bw);
    w.put(bh);
    w.put(ax);
    w.put(ay);
    return *this;
  }
  // Takes x and y in turn and writes the point count as half the number of values; an empty list
  // writes a count of 0.
  font_image& contour(std::initializer_list<float> xy) {
    w.put(int16_t(xy.size() / 2));
    for (float v : xy) w.put(v);
    return *this;
  }
  // Both ends are included, so empties(0, 255) completes a font.
  font_image& empties(int from, int to) {
    for (int c = from; c <= to; ++c) glyph(c, 0, 0);
    return *this;
  }
  // Returns a copy, so the result outlives the temporary builder that the chained calls work on.
  std::string bytes() const { return std::string(w.data()); }
};

// Covers both fill flags, the highest code, negative coordinates and contours of three, two and
// one points, while all other glyphs stay empty.
font_rec_ sample_font() {
  font_rec_ f;
  f.height = 21;
  f.glyphs[65].fill_flag = 0;
  f.glyphs[65].box_width = 16;
  f.glyphs[65].box_height = 21;
  f.glyphs[65].advance_x = 18;
  f.glyphs[65].advance_y = -2.5f;
  f.glyphs[65].contours = {{{{0, 0}, {8, 21}, {16, 0}}}, {{{3, 7}, {13, 7}}}};
  f.glyphs[255].fill_flag = 1;
  f.glyphs[255].contours = {{{{-1.5f, 2}}}};
  return f;
}

// Compares everything the byte image holds. The name is left out because it is not in the image
// but comes from the file's path.
void expect_same_glyphs(const font_rec_& a, const font_rec_& b) {
  EXPECT_EQ(a.height, b.height);
  for (int c = 0; c < 256; ++c) {
    const glyph_rec_& x = a.glyphs[size_t(c)];
    const glyph_rec_& y = b.glyphs[size_t(c)];
    SCOPED_TRACE(c);
    EXPECT_EQ(x.fill_flag, y.fill_flag);
    EXPECT_EQ(x.box_width, y.box_width);
    EXPECT_EQ(x.box_height, y.box_height);
    EXPECT_EQ(x.advance_x, y.advance_x);
    EXPECT_EQ(x.advance_y, y.advance_y);
    // Must stop here on a mismatch, since the loops below index both fonts by the counts of the
    // first.
    ASSERT_EQ(x.contours.size(), y.contours.size());
    for (size_t i = 0; i < x.contours.size(); ++i) {
      ASSERT_EQ(x.contours[i].points.size(), y.contours[i].points.size());
      for (size_t j = 0; j < x.contours[i].points.size(); ++j) {
        EXPECT_EQ(x.contours[i].points[j].x, y.contours[i].points[j].x);
        EXPECT_EQ(x.contours[i].points[j].y, y.contours[i].points[j].y);
      }
    }
  }
}

}  // namespace

TEST(StrokeFontFile, EmptyFontHasItsExactSizeAndLoadsBack) {
  font_rec_ empty;
  empty.height = 10;
  std::string image = write_stroke_font_(empty);
  // 4 bytes of height plus 256 records of 23 bytes (4 + 1 + 2 + 4 * 4) make 5892.
  EXPECT_EQ(image.size(), 5892u);
  EXPECT_EQ(image, font_image(10).empties(0, 255).bytes());
  font_rec_ back;
  ASSERT_TRUE(read_stroke_font_(image, back));
  expect_same_glyphs(empty, back);
}

TEST(StrokeFontFile, WrittenFontReadsBackUnchanged) {
  font_rec_ f = sample_font();
  font_rec_ back;
  ASSERT_TRUE(read_stroke_font_(write_stroke_font_(f), back));
  expect_same_glyphs(f, back);
}

TEST(StrokeFontFile, RecordsArePlacedByTheirCode) {
  // All 256 records say 65: the last one wins and every other glyph stays empty.
  font_image img(5);
  for (int i = 0; i < 255; ++i) img.glyph(65, 0, 1, float(i)).contour({1, 2});
  // This record must replace glyph 65 rather than add to it: two contours are expected at the end,
  // not those of the earlier records as well.
  img.glyph(65, 1, 2, 7, 8, 9, 10).contour({1, 2, 3, 4}).contour({5, 6});
  img.w.bytes("trailing bytes are ignored");
  font_rec_ f;
  ASSERT_TRUE(read_stroke_font_(img.bytes(), f));
  const glyph_rec_& g = f.glyphs[65];
  EXPECT_EQ(g.fill_flag, 1);
  EXPECT_EQ(g.box_width, 7);
  EXPECT_EQ(g.advance_y, 10);
  ASSERT_EQ(g.contours.size(), 2u);
  EXPECT_EQ(g.contours[0].points.size(), 2u);
  EXPECT_EQ(g.contours[1].points[0].y, 6);
  for (int c = 0; c < 256; ++c) {
    if (c == 65) continue;
    EXPECT_TRUE(f.glyphs[size_t(c)].contours.empty()) << c;
  }
}

TEST(StrokeFontFile, NegativeCountsMeanNone) {
  // No contour data follows the count of -3, so the reader must go straight on to record 1;
  // treating -3 as a large unsigned count would run past the data.
  std::string img = font_image(1).glyph(0, 0, -3).glyph(1, 0, 1).contour({}).empties(2, 255).bytes();
  // A contour whose point count is negative has no points.
  std::string neg = font_image(1).glyph(0, 0, 1).bytes();
  byte_writer_ w;
  w.bytes(neg);
  w.put(int16_t(-7));
  // Dropping the first 4 bytes removes the second image's height, leaving records 1 to 255 to
  // follow the hand-written count of -7.
  w.bytes(font_image(0).empties(1, 255).bytes().substr(4));
  for (const std::string& bytes : {img, std::string(w.data())}) {
    font_rec_ f;
    ASSERT_TRUE(read_stroke_font_(bytes, f));
    for (const glyph_rec_& g : f.glyphs)
      for (const glyph_contour_rec_& c : g.contours) EXPECT_TRUE(c.points.empty());
  }
}

TEST(StrokeFontFile, InvalidCodesAreRefused) {
  for (int32_t bad : {256, -1, 1 << 30}) {
    // The bad code takes the place of record 100, so the image still has 256 full records and
    // nothing but the code can cause the refusal.
    std::string img = font_image(3).empties(0, 99).glyph(bad, 0, 0).empties(101, 255).bytes();
    font_rec_ f = sample_font();
    EXPECT_FALSE(read_stroke_font_(img, f)) << bad;
    expect_same_glyphs(f, sample_font());  // untouched
  }
}

TEST(StrokeFontFile, TruncationAtEveryOffsetFailsCleanly) {
  // The image is 5946 bytes: 5892 for the records, 44 for the contours of glyph 65 and 10 for that
  // of glyph 255. Each shorter prefix is tried.
  std::string image = write_stroke_font_(sample_font());
  for (size_t n = 0; n < image.size(); ++n) {
    font_rec_ f = sample_font();
    // Differs from the 21 in the image, so a reader that stored the height before failing would be
    // caught.
    f.height = 99;
    EXPECT_FALSE(read_stroke_font_(std::string_view(image).substr(0, n), f)) << n;
    EXPECT_EQ(f.height, 99);
  }
}

TEST(StrokeFontFile, CraftedCountsBeyondTheDataFail) {
  // Huge counts with almost nothing behind them must not allocate or read past the end.
  std::string many_contours = font_image(1).glyph(0, 0, 32767).contour({1, 2}).bytes();
  std::string many_points = font_image(1).glyph(0, 0, 1).bytes();
  // These two bytes are 32767 in little-endian order. That many points need 262136 bytes, but only
  // 64 follow.
  many_points += std::string("\xff\x7f", 2) + std::string(64, '\0');
  for (const std::string& img : {many_contours, many_points}) {
    font_rec_ f;
    EXPECT_FALSE(read_stroke_font_(img, f));
  }
}

TEST(StrokeFontFile, NonFiniteNumbersAreRefused) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  // The bad value sits in turn in the height, a box width, an advance and a point. Each image is
  // otherwise complete, so it cannot fail for being too short.
  const std::string cases[] = {
      font_image(nan).empties(0, 255).bytes(),
      font_image(1).glyph(0, 0, 0, inf).empties(1, 255).bytes(),
      font_image(1).glyph(0, 0, 0, 0, 0, 0, nan).empties(1, 255).bytes(),
      font_image(1).glyph(0, 0, 1).contour({1, 2, nan, 4}).empties(1, 255).bytes(),
  };
  for (const std::string& img : cases) {
    font_rec_ f;
    EXPECT_FALSE(read_stroke_font_(img, f));
  }
}

TEST(StrokeFontFile, WriterRefusesCountsTheFormatCannotHold) {
  font_rec_ f;
  // Counts are stored as int16, so 32767 is the most that fits and 32768 is one too many. The
  // writer reports this with an empty result.
  f.glyphs[7].contours.resize(32768);
  EXPECT_TRUE(write_stroke_font_(f).empty());
  font_rec_ g;
  g.glyphs[7].contours.resize(1);
  g.glyphs[7].contours[0].points.resize(32768);
  EXPECT_TRUE(write_stroke_font_(g).empty());
}

TEST(StrokeFontFile, SaveAndLoadThroughFiles) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("arvex_font_file_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "technic_test").string();
  ASSERT_TRUE(save_stroke_font_(path, sample_font()));
  font_rec_ f;
  ASSERT_TRUE(load_stroke_font_(path, f));
  // The name is set on loading from the last part of the path, since sample_font() gives none.
  EXPECT_EQ(f.name, "technic_test");
  expect_same_glyphs(f, sample_font());
  // A font the format cannot hold leaves the old file in place.
  font_rec_ bad;
  bad.glyphs[1].contours.resize(40000);
  EXPECT_FALSE(save_stroke_font_(path, bad));
  // Loading again after the refused save must still find the two contours of glyph 65 from the
  // first save.
  ASSERT_TRUE(load_stroke_font_(path, f));
  EXPECT_EQ(f.glyphs[65].contours.size(), 2u);
  EXPECT_FALSE(load_stroke_font_((dir / "missing").string(), f));
  fs::remove_all(dir);
}

TEST(StrokeFontFile, TitleIsTheTextAfterTheLastSeparator) {
  // Both kinds of slash count on every platform and the later one wins, so "c:\\x/y\\font.dat"
  // gives "font.dat" with its extension kept. A path ending in a separator has an empty title.
  const std::pair<const char*, const char*> cases[] = {
      {"fonts\\technic_normal", "technic_normal"},
      {"/opt/arvex/fonts/technic_italic", "technic_italic"},
      {"c:\\x/y\\font.dat", "font.dat"},
      {"plain", "plain"},
      {"dir/", ""},
  };
  for (auto [path, title] : cases) EXPECT_EQ(font_file_title_(path), title) << path;
}
