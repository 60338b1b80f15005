/*
 * Tests what file_new_ leaves in an engine that already held a drawing, and a few file and colour
 * helpers. The drawing tests first put something into the engine or a file on disk, then start
 * anew and check what was reset, what was kept and what came from the template. Templates are
 * written by a second engine in an inner scope, so it is gone before its file is read. Files made
 * through temp_path are removed at the end of the test that made them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "drawing_fixture.h"
#include "platform/core/file_io.h"

namespace {

namespace fs = std::filesystem;

// The process id keeps test programs running side by side off each other's files. Within one
// process the same name gives the same path again.
std::string temp_path(const std::string& name) {
  return (fs::temp_directory_path() / ("arvex-new-" + std::to_string(::getpid()) + "-" + name)).string();
}

TEST(NewDrawing, DefaultsReplaceWhateverWasThere) {
  zaz_class_ e;
  std::mt19937 rng(3);
  fixture::build_rich_drawing(e, rng);
  for (int i = 0; i < 3; ++i) e.page_add_("x", 1, 1);
  e.widths.widths[3] = 0.7f;
  e.widths.widths[20] = 3.3f;
  // Leaves an undo step behind, so that the later check for zero states has something to prove.
  e.state_begin_();
  e.state_save_("step");

  e.file_new_(true_, "");
  EXPECT_EQ(e.pages_count_(), 1);
  EXPECT_EQ(e.page_title_(1), link_lang_text_("common.page.new"));
  EXPECT_FLOAT_EQ(e.page_width_(1), 297);
  EXPECT_FLOAT_EQ(e.page_height_(1), 210);
  EXPECT_EQ(e.layers_count_(), 1);
  EXPECT_EQ(e.layer_title_(1), link_lang_text_("common.layer.new"));
  EXPECT_EQ(e.dimstyles_count_(), 1);
  EXPECT_EQ(e.styles.styles[0].name, "<>");
  EXPECT_EQ(e.styles.active, 1);
  EXPECT_EQ(e.page_active_(), 1);
  // The view starts at the middle of the sheet: 297 / 2 = 148.5 and 210 / 2 = 105.
  EXPECT_FLOAT_EQ(e.view_posx_(), 148.5f);
  EXPECT_FLOAT_EQ(e.view_posy_(), 105.0f);
  EXPECT_FLOAT_EQ(e.view_zoom_(), 1.5f);
  EXPECT_EQ(link_backcolor_(e), 0);
  EXPECT_EQ(e.records_(), 0);
  EXPECT_EQ(link_library_(e).block_count(), 0);
  EXPECT_EQ(link_library_(e).dir_count(), 0);
  EXPECT_EQ(e.states_count_(), 0);
  EXPECT_EQ(e.state_active_(), 0);
  EXPECT_EQ(e.file_change_(), false_);
  EXPECT_EQ(e.file_name_(), "");
  EXPECT_EQ(e.docinfo.title, "");
  // Width 3 was set to 0.7 above and comes back as 0.5, while width 20 keeps its 3.3: a new
  // drawing resets just part of the table.
  EXPECT_FLOAT_EQ(e.widths.widths[3], 0.5f);
  EXPECT_FLOAT_EQ(e.widths.widths[20], 3.3f);
  // The two default fonts come from the files the build puts beside the program (and its tests).
  ASSERT_TRUE(file_exists_path_(program_folder_() + "fonts/technic_normal"));
  ASSERT_TRUE(file_exists_path_(program_folder_() + "fonts/technic_italic"));
  // With both files known to exist, a wrong count here points to the loading and not to the build.
  EXPECT_EQ(link_font_count_(e), 2);
  EXPECT_EQ(link_font_active_(e), 1);
}

TEST(NewDrawing, EmptyDrawingHasOnlyTheTemplateStyle) {
  zaz_class_ e;
  e.file_new_(true_, "");
  // The default drawing made first gives this call pages, fonts and a style to clear away.
  e.file_new_(false_, "");
  EXPECT_EQ(e.pages_count_(), 0);
  EXPECT_EQ(e.page_active_(), 0);
  EXPECT_EQ(link_font_count_(e), 0);
  EXPECT_EQ(link_font_active_(e), 0);
  EXPECT_EQ(e.dimstyles_count_(), 0);
  EXPECT_EQ(e.styles.styles[0].name, "<>");
}

// The current hatch pattern and the tracking lines on screen belong to the drawing being
// edited: a new drawing, one from a template or one opened from a file starts without them.
TEST(NewDrawing, CurrentPatternAndTrackingLinesStartCleared) {
  std::string saved = temp_path("hatch.zaz");
  {
    zaz_class_ t;
    t.file_new_(true_, "");
    // The saved drawing has pattern 7 and the engine under test has 12, so neither a value read
    // from the file nor one left over can pass for the expected 0.
    t.hatch_active_(7);
    ASSERT_TRUE(is_set_(t.file_save_(saved, 1, false_)));
  }
  // An ASSERT inside one of these functions leaves just that function, so the checks in the loop
  // still run and name the case.
  struct Case {
    const char* name;
    std::function<void(zaz_class_&)> start;
  } cases[] = {
      {"new default", [](zaz_class_& e) { e.file_new_(true_, ""); }},
      {"new empty", [](zaz_class_& e) { e.file_new_(false_, ""); }},
      {"new from template", [&](zaz_class_& e) { e.file_new_(true_, saved); }},
      {"opened", [&](zaz_class_& e) { ASSERT_TRUE(is_set_(e.file_open_(saved))); }},
  };
  for (const auto& c : cases) {
    zaz_class_ e;
    e.file_new_(true_, "");
    e.hatch_active_(12);
    e.pick.vline_shown = e.pick.hline_shown = true_;
    // Both positions are moved off -99, the value expected after the start, so that an untouched
    // field would show.
    e.pick.vline_x = 40;
    e.pick.hline_y = 30;
    c.start(e);
    EXPECT_EQ(e.hatch_active_(), 0) << c.name;
    EXPECT_EQ(e.pick.vline_shown, false_) << c.name;
    EXPECT_EQ(e.pick.hline_shown, false_) << c.name;
    EXPECT_EQ(e.pick.vline_x, -99) << c.name;
    EXPECT_EQ(e.pick.hline_y, -99) << c.name;
  }
  remove_file_(saved);
}

TEST(NewDrawing, TemplateGivesContentButNoIdentity) {
  std::string tpl = temp_path("tpl.zaz");
  {
    zaz_class_ t;
    t.file_new_(true_, "");
    t.page_add_("second", 420, 297);
    t.add_line_(0, 0, 10, 10);
    t.docinfo.title = "T";
    t.docinfo.author = "A";
    t.docinfo.password_stored = "7a";
    ASSERT_TRUE(is_set_(t.file_save_(tpl, 1, false_)));
  }
  zaz_class_ e;
  e.file_new_(true_, tpl);
  EXPECT_EQ(e.pages_count_(), 2);
  EXPECT_EQ(e.page_title_(2), "second");
  // The one record is the line added to the template.
  EXPECT_EQ(e.records_(), 1);
  EXPECT_EQ(e.docinfo.title, "");
  EXPECT_EQ(e.docinfo.author, "");
  EXPECT_EQ(e.docinfo.password_stored, "");
  EXPECT_EQ(e.file_name_(), "");
  EXPECT_EQ(e.file_change_(), false_);
  remove_file_(tpl);
}

TEST(NewDrawing, UnreadableTemplateFallsBackToTheDefaultDrawing) {
  std::string tpl = temp_path("bad.zaz");
  // The mark is one that file_type_ takes for a drawing (kind 1), but a single byte follows it, so
  // the failure comes while the content is read.
  ASSERT_TRUE(save_file_atomic_(tpl, "ArvV2\x01"));
  // Without a template false_ gives no pages at all. With an unreadable one both flags must end in
  // the default drawing and its one page.
  for (flag16_ a : {true_, false_}) {
    zaz_class_ e;
    e.file_new_(a, tpl);
    EXPECT_EQ(e.pages_count_(), 1);
    EXPECT_EQ(e.layers_count_(), 1);
    EXPECT_EQ(e.dimstyles_count_(), 1);
    EXPECT_EQ(e.file_name_(), "");
  }
  remove_file_(tpl);
}

TEST(EngineHelpers, TitlesBlendsAndTemporaryFiles) {
  struct {
    // The title is what follows the last separator, backslash or slash, so a path that ends in one
    // has an empty title.
    std::string path, title;
  } titles[] = {{"c:\\a\\b.zaz", "b.zaz"}, {"b.zaz", "b.zaz"}, {"c:\\a\\", ""}, {"/home/u/p.zaz", "p.zaz"}};
  for (const auto& t : titles) EXPECT_EQ(zaz_class_::file_title_(t.path), t.title);

  // The share t is held to 0..1: 2.0 gives the second colour and a NaN the first. Halfway from
  // 0xFF to 0 is 127.5 in each channel, which comes out as 128, or 0x80.
  struct {
    int32_t a, b;
    float t;
    int32_t out;
    // clang-format off
  } blends[] = {{0xFFFFFF, 0, 0.5f, 0x808080}, {0xFFFFFF, 0, 2.0f, 0}, {0x102030, 0x405060, 0, 0x102030},
                {0x102030, 0x405060, 1, 0x405060}, {0x0000FF, 0xFF0000, std::nanf(""), 0x0000FF}};
  // clang-format on
  for (const auto& b : blends) EXPECT_EQ(zaz_class_::engine_blend_color_(b.a, b.b, b.t), b.out);

  std::string kept;
  {
    zaz_class_ e;
    std::string a = e.engine_temp_file_(), b = e.engine_temp_file_();
    EXPECT_NE(a, b);
    // rfind from position 0 can match only at the start, so this asks whether the path begins with
    // the folder.
    EXPECT_EQ(a.rfind(e.engine_temp_folder_(), 0), 0u);
    EXPECT_TRUE(file_exists_path_(a));
    kept = b;
  }
  EXPECT_FALSE(file_exists_path_(kept));  // the engine's end deletes its files
}

TEST(EngineHelpers, FileKindOfFilesOnDisk) {
  zaz_class_ e;
  std::string p = temp_path("k.dxf");
  ASSERT_TRUE(save_file_atomic_(p, "  0\nsection\n"));
  // Leading spaces before the 0 and a lower-case section name still make a DXF text.
  EXPECT_EQ(e.file_type_(p), 2);
  EXPECT_EQ(e.file.last_magic, "  0\ns");
  ASSERT_TRUE(save_file_atomic_(p, ""));
  EXPECT_EQ(e.file_type_(p), 0);
  EXPECT_EQ(e.file_type_(p + ".missing"), 0);
  // Kinds marked in the first bytes, and one a DXF text tells only past them.
  const std::string sentinel("AutoCAD Binary DXF\r\n\x1a\0", 22);
  const std::string filler(100, 'x');
  // The explicit lengths keep the zero bytes inside the literals. The binary mark is 22 bytes
  // long, so with the 10 bytes of the second binary case the file has 32. SECTIONS shows that the
  // whole word must match.
  const struct {
    std::string bytes;
    int32_t kind;
  } files[] = {
      {"Arvex" + filler, 1},
      {"ArvV2" + filler, 1},
      {"GrafZAZ" + filler, 4},
      {sentinel + std::string("\0SECTION\0", 9) + filler, 2},
      {sentinel + std::string("\0\0SECTION\0", 10), 2},  // the mark fills the first bytes exactly
      {"999\n" + filler + "\n  0\nSECTION\n", 2},
      {"999\n" + filler + "\n  0\nSECTIONS\n", 0},
      {filler, 0},
  };
  for (const auto& f : files) {
    ASSERT_TRUE(save_file_atomic_(p, f.bytes));
    EXPECT_EQ(e.file_type_(p), f.kind) << f.bytes.substr(0, 12);
    EXPECT_EQ(e.file.last_magic, f.bytes.substr(0, 5));
  }
  std::string out = temp_path("k.out");
  // A lone line feed and a lone carriage return each become the pair, so four bytes turn into six.
  ASSERT_TRUE(save_file_atomic_(p, "a\nb\r"));
  EXPECT_EQ(e.normalize_line_ends_(p, out, -1, -1), true_);
  EXPECT_EQ(read_file_bytes_(out).value_or(""), "a\r\nb\r\n");
  EXPECT_EQ(e.normalize_line_ends_(p + ".missing", out, -1, -1), false_);
  remove_file_(p);
  remove_file_(out);
}

}  // namespace
