// DXF export: number and name forms, files checked by an independent reader, round trips
// through our own import, and failures that must leave an existing file alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "engine/zaz_class.h"
#include "exchange/dxf_export.h"
#include "exchange/exchange_fixture.h"
#include "shell/files.h"

namespace {

using exchange_::dxf_number_form_;
using exchange_::dxf_table_name_;

// Binary mode keeps the CR LF pairs that the tests look for. A file that cannot be opened gives an
// empty string, so the comparison that follows fails instead of this helper.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string temp_path(const std::string& name) {
  return temp_folder_() + "export_" + name;  // private to this process
}

// ---- Number and name forms ----------------------------------------------------------

TEST(DxfExportForms, NumbersTakeTheFileForm) {
  // The digits field is the number of significant digits: 7 suits values held as float, 15 those
  // held as double. At 7 digits the float nearest to 0.7 prints as ".7", its error lying further
  // down. The zero before the point is dropped, minus zero loses its sign, and 12345678 needs more
  // than 7 digits, so it turns to the exponent form.
  struct case_ {
    double value;
    int digits;
    const char* text;
    // clang-format off
  } cases[] = {
      {0.7f, 7, ".7"},         {-0.25f, 7, "-.25"},     {90, 7, "90"},
      {-5, 15, "-5"},          {0, 15, "0"},            {-0.0, 15, "0"},
      {12345678.f, 7, "1.234568E+07"}, {1e-5f, 7, "1E-05"}, {3.5, 15, "3.5"},
      {0.1, 15, ".1"},         {1.0 / 3, 7, ".3333333"}, {2.5e-300, 15, "2.5E-300"},
  };
  // clang-format on
  for (const case_& c : cases) EXPECT_EQ(dxf_number_form_(c.value, c.digits), c.text) << c.value;
}

// Letters become capitals, and characters outside letters, digits, "$", "-", "_" and the leading
// "*" become underscores. The two UTF-8 bytes of one accented letter give one underscore, not two.
// An empty name becomes "0", and 40 characters are cut to 31.
TEST(DxfExportForms, TableNamesAreLegalForTheRelease) {
  // clang-format off
  const std::pair<std::string, std::string> cases[] = {
      {"001 - WALLS", "001_-_WALLS"}, {"*U1", "*U1"},        {"012 - door", "012_-_DOOR"},
      {"DASH DOT", "DASH_DOT"},       {"", "0"},            {"a$b-c_d", "A$B-C_D"},
      {"\xC5\x9A" "ciana", "_CIANA"},  {"x<y>:z", "X_Y__Z"}, {std::string(40, 'q'), std::string(31, 'Q')},
  };
  // clang-format on
  for (const auto& [in, out] : cases) EXPECT_EQ(dxf_table_name_(in), out) << in;
}

// A name gets its record number in three digits, which keeps equal titles apart, and loses its
// outer blanks. Layer titles are also capitalised here, while block names keep their case. A block
// name that starts with "*" stays without a number.
TEST(DxfExportForms, LayerAndBlockNames) {
  zaz_class_ e;
  e.file_new_(false_, "");
  e.page_add_("one", 297, 210);
  e.layer_add_("a", true_, true_, color_auto_, color_none_, 0, 1);
  e.layer_add_("walls ", true_, true_, color_auto_, color_none_, 0, 1);
  e.vertex_clear_();
  // Blocks count from 1 and slot 0 is unused, so 13 slots hold blocks 1 to 12. Number 13 is the
  // first one past the end and must give an empty name and no members.
  e.library.blocks.resize(13);
  e.library.blocks[1].name = "*U1";
  e.library.blocks[12].name = " door";
  EXPECT_EQ(e.dxf_layer_name_(2), "002 - WALLS");
  EXPECT_EQ(e.dxf_layer_name_(3), "");
  EXPECT_EQ(e.dxf_block_name_(1), "*U1");
  EXPECT_EQ(e.dxf_block_name_(12), "012 - door");
  EXPECT_EQ(e.dxf_block_name_(13), "");
  EXPECT_EQ(e.block_member_count_(13), 0);
  // CR LF is one break and gives one blank. LF CR is two separate breaks and gives two.
  const std::pair<std::string, std::string> breaks[] = {
      {"a\r\nb", "a b"}, {"a\rb", "a b"}, {"a\nb", "a b"}, {"a\n\rb", "a  b"}, {"ab", "ab"}};
  for (const auto& [in, out] : breaks) EXPECT_EQ(zaz_class_::flatten_line_breaks_(in), out);
}

// ---- A drawing of every kind, read back by ezdxf and by our import ---------------------

struct item_ {
  // The tab-separated fields of one line printed by the reader script: field 0 is the kind of
  // item, field 1 its type or name, and the meaning of the later ones depends on these two.
  std::vector<std::string> f;
  // Both at() and stod throw, so a missing or non-numeric field fails the test instead of yielding
  // a wrong number.
  double num(size_t i) const { return std::stod(f.at(i)); }
};

// Gives each test a two-page drawing in e with one or more objects of every kind the export must
// handle. A test exports e, then either has peer_read turn the file into items and picks from them
// with of(), or imports the file into a second engine and compares the two. The expected counts
// and coordinates in the tests are tied to the objects made in SetUp, so a change there has to be
// carried into them.
class DxfExportDrawing : public ::testing::Test {
 protected:
  // Layers and objects go to the active page, so the order of the calls matters: both layers of
  // page one come before page two is added, and page two gets its layer and line before page one
  // is made active again.
  void SetUp() override {
    e.file_new_(false_, "");
    e.page_add_("one", 297, 210);
    e.layer_add_("Walls ", true_, true_, 0x0000FF, color_none_, 1, 1);
    e.layer_add_("doors", false_, false_, color_auto_, color_none_, 0, 1);
    e.page_add_("two", 297, 210);
    e.layer_add_("Text", true_, true_, color_auto_, color_none_, 0, 1);
    // The only line that starts at x = -1, by which the test on layers recognises the object of
    // page two.
    page2_line = e.add_line_(-1, -2, -3, -4, color_auto_, 0, 1, 1);
    e.page_active_(1);
    e.dimstyle_add_("Main");

    e.add_point_(1, 2, 1, 5, 0x00FF00, 0, 1, 1);
    line = e.add_line_(0, 0, 10, 5, color_by_layer_, -4, 1, 2);
    // A deleted object must stay out of the file. If it were written, the count of LINE entities
    // would be 3 instead of 2.
    const int32_t gone = e.add_line_(7, 7, 8, 8);
    e.object_(gone).deleted = true_;
    e.vertex_clear_();
    for (auto [x, y] : {std::pair{0.f, 0.f}, {5.f, 0.f}, {5.f, 5.f}}) e.vertex_add_(x, y);
    e.add_polyline_(color_auto_, 0, 1, 1);
    e.add_rect_(0, 0, 4, 3);
    e.add_arc_(50, 50, 5, 5, 0, 0, 90);
    // Start and end angle are equal, so the arc has no length. It must still come out as a
    // polyline of two points.
    e.add_arc_(60, 60, 2, 2, 0, 30, 30);
    e.add_circle_(20, 20, 5);
    e.add_ellipse_(30, 30, 5, 3, 0);
    // CR separates the lines of a text, so this one object is written as two TEXT entities. The
    // lone LF two lines further down does not split its text.
    e.add_text_("AB\rCD", 0, 10, 20, 2, 1, 0);
    e.add_text_("007", 0, 40, 40, 1, 1, 0);
    e.add_text_("a\nb", 0, 40, 44, 1, 1, 0);
    e.vertex_clear_();
    // The shift by 100 in x sets the curve apart from the other closed polylines.
    for (auto [x, y] : {std::pair{0.f, 0.f}, {10.f, 0.f}, {10.f, 10.f}, {0.f, 10.f}}) e.vertex_add_(x + 100, y);
    e.add_curve_(true_);
    // A block of one line, inserted once.
    const int32_t member = e.add_line_(70, 70, 72, 71);
    e.select_clear_();
    // block_create_ works on the selection, so the selection is emptied first and then holds just
    // this line. Afterwards the line belongs to the block and no longer counts among the lines of
    // the page.
    e.select_record_(member, true_);
    block = e.block_create_("door", 70, 70, false_);
    e.add_block_(block, 200, 100, 2, 3, 0.5f);
  }

  // Runs the peer reader over the file; false (test skipped) without it.
  bool peer_read(const std::string& path) {
    const std::string script = std::string(ARVEX_SOURCE_DIR) + "/tests/exchange/export/read_dxf.py";
    // A first run that only imports ezdxf tells a missing library, which returns false, from a
    // script that fails on the file, which is reported as a failed expectation below.
    if (std::system("/usr/bin/python3 -c 'import ezdxf' > /dev/null 2>&1") != 0) return false;
    const std::string out = path + ".txt";
    const int rc = std::system(("/usr/bin/python3 " + script + " " + path + " > " + out).c_str());
    // The script's output went to the file, so it is shown here to explain a non-zero exit code.
    EXPECT_EQ(rc, 0) << slurp(out);
    std::istringstream in(slurp(out));
    for (std::string line; std::getline(in, line);) {
      item_ it;
      std::stringstream s(line);
      for (std::string f; std::getline(s, f, '\t');) it.f.push_back(f);
      // getline yields nothing after a final tab, so an empty last field is added by hand. Without
      // it "a", tab would give one field instead of two, and reading the second would throw.
      if (!line.empty() && line.back() == '\t') it.f.push_back("");
      items.push_back(it);
    }
    return true;
  }
  // An empty type matches every item of the kind. The result holds copies in the order of the
  // script's output.
  std::vector<item_> of(const std::string& kind, const std::string& type = "") const {
    std::vector<item_> r;
    for (const item_& i : items)
      if (i.f[0] == kind && (type.empty() || i.f[1] == type)) r.push_back(i);
    return r;
  }

  zaz_class_ e;
  // Record numbers of objects that tests look up or damage later, set anew by each SetUp.
  int32_t line = 0, page2_line = 0, block = 0;
  // Filled by peer_read, which appends and does not clear, so a second call in one test would mix
  // two files.
  std::vector<item_> items;
};

TEST_F(DxfExportDrawing, PeerReadsEveryObjectWithoutAuditErrors) {
  const std::string path = temp_path("all.dxf");
  ASSERT_TRUE(e.export_dxf_(path));
  if (!peer_read(path)) FAIL() << "python3-ezdxf is not installed (scripts/setup installs it)";
  ASSERT_FALSE(of("errors").empty());
  EXPECT_EQ(of("errors")[0].f[1], "0") << slurp(path + ".txt");
  EXPECT_EQ(of("version")[0].f[1], "AC1009");

  std::map<std::string, item_> layers;
  for (const item_& l : of("layer")) layers[l.f[1]] = l;
  std::map<std::string, int> kinds;
  // A layer named by an entity but not defined in the file's table counts as an error even if the
  // reader accepts it.
  for (const item_& x : of("entity")) {
    ++kinds[x.f[1]];
    EXPECT_TRUE(layers.count(x.f[2])) << "undefined layer " << x.f[2];
  }
  // clang-format off
  const std::map<std::string, int> expected = {{"POINT", 1},    {"LINE", 2},   {"POLYLINE", 6},
                                               {"CIRCLE", 1},   {"TEXT", 4},   {"INSERT", 1}};
  // clang-format on
  EXPECT_EQ(kinds, expected);

  // Each object names its own page's layer; the layer keeps colour and line type.
  ASSERT_TRUE(layers.count("001_-_WALLS") && layers.count("002_-_DOORS") && layers.count("001_-_TEXT"));
  // The layer was made with 0x0000FF, which is red and colour number 1, and with line type 1,
  // which is written as DASH.
  EXPECT_EQ(layers["001_-_WALLS"].f[2], "1");
  EXPECT_EQ(layers["001_-_WALLS"].f[3], "DASH");
  for (const item_& x : of("entity", "LINE")) {
    const bool on_page_two = x.num(5) == -1;
    EXPECT_EQ(x.f[2], on_page_two ? "001_-_TEXT" : "002_-_DOORS");
    if (!on_page_two) {
      // The line was added with color_by_layer_ and line type -4, and both must be written as
      // taken from the layer, not as the layer's own values.
      EXPECT_EQ(x.f[3] + " " + x.f[4], "256 BYLAYER");
    }
  }
  EXPECT_EQ(of("entity", "POINT")[0].f[3], "3");  // pure green
  EXPECT_EQ(of("entity", "CIRCLE")[0].num(7), 5);

  // Polylines: the open one, the rectangle, the quarter arc ending at its end point, the
  // zero-length arc as two equal points, the ellipse of 126 points, the closed curve.
  int open = 0, rects = 0, quarters = 0, zero_arcs = 0, ellipses = 0, curves = 0;
  // Field 5 is the closed flag, field 6 the number of points, and the coordinates follow in pairs
  // from field 7, so the last pair starts at size - 2. Each shape is recognised by these values
  // alone, as the file does not tell which kind of object a polyline came from.
  for (const item_& p : of("entity", "POLYLINE")) {
    const bool closed = p.f[5] == "1";
    const std::string n = p.f[6];
    const size_t last = p.f.size() - 2;
    if (!closed && n == "3" && p.num(7) == 0 && p.num(11) == 5 && p.num(12) == 5) ++open;
    if (closed && n == "4" && p.num(7) <= 4 && p.num(8) <= 3) ++rects;
    // Centre (50, 50), radius 5 and angles 0 to 90 give a start at (55, 50) and an end at (50,
    // 55). The end is computed by sine and cosine, hence the tolerance.
    if (!closed && p.num(7) == 55 && p.num(8) == 50 && std::fabs(p.num(last) - 50) < 1e-4 &&
        std::fabs(p.num(last + 1) - 55) < 1e-4)
      ++quarters;
    // The fields are compared as text, so the two points must be written identically, not just
    // close together.
    if (!closed && n == "2" && p.f[7] == p.f[9] && p.f[8] == p.f[10]) ++zero_arcs;
    if (closed && n == "126" && p.num(7) == 35 && p.num(8) == 30) ++ellipses;
    if (closed && p.num(7) >= 100) ++curves;
  }
  // Each counter must be exactly 1, so a shape written twice fails as well as one left out.
  EXPECT_EQ(std::vector<int>({open, rects, quarters, zero_arcs, ellipses, curves}), std::vector<int>(6, 1));

  // Texts: two lines 1.5 heights apart, a numeric text kept as typed, a lone LF a blank.
  std::map<std::string, item_> texts;
  // Texts are looked up by their content in field 10, which works because no two texts of the
  // drawing are equal.
  for (const item_& t : of("entity", "TEXT")) texts[t.f[10]] = t;
  ASSERT_TRUE(texts.count("AB") && texts.count("CD") && texts.count("007") && texts.count("a b"));
  EXPECT_NEAR(texts["AB"].num(6), 20, 1e-9);
  // The height is 2, so the second line lies 2 * 1.5 = 3 below the first: 20 - 3 = 17.
  EXPECT_NEAR(texts["CD"].num(6), 17, 1e-6);
  EXPECT_NEAR(texts["CD"].num(5), 10, 1e-6);
  EXPECT_EQ(texts["AB"].f[9], "Arvex");

  // The insert names the block, whose member line lies relative to the base point.
  const item_ ins = of("entity", "INSERT").at(0);
  EXPECT_NEAR(ins.num(8), 2, 1e-6);
  EXPECT_NEAR(ins.num(9), 3, 1e-6);
  // The engine keeps the turn in radians and the file has degrees: 0.5 becomes about 28.65.
  EXPECT_NEAR(ins.num(10), 0.5 * 180 / M_PI, 1e-3);
  const std::vector<item_> blocks = of("block");
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].f[1], ins.f[5]);
  const std::vector<item_> members = of("member", "LINE");
  ASSERT_EQ(members.size(), 1u);
  // Members are numbered from 1, so members[1] is the first. The comparison uses the stored
  // record, whose coordinates were already made relative to the base point (70, 70) when the block
  // was created.
  const line_rec_& m = e.store.live.lines[e.object_(e.library.blocks[block].members[1]).index];
  EXPECT_EQ(members[0].num(5), m.x1);
  EXPECT_EQ(members[0].num(8), m.y2);
}

// Only kinds that have their own DXF entity are counted. Arcs, ellipses, rectangles and curves are
// written as polylines, so their counts by kind need not match after the import.
TEST_F(DxfExportDrawing, ImportKeepsTheObjects) {
  const std::string path = temp_path("round.dxf");
  ASSERT_TRUE(e.export_dxf_(path));
  zaz_class_ f;
  ASSERT_TRUE(f.file_import_acdxf_(path));
  for (int32_t type : {ot_point_, ot_line_, ot_circle_, ot_text_, ot_block_insert_})
    EXPECT_EQ(live_objects_(f, type), live_objects_(e, type) + (type == ot_text_ ? 1 : 0))
        << "kind " << type;  // the two-line text comes back as two texts
  EXPECT_EQ(f.blocks_count_(), 1);
  // A multiset ignores the order of the records but still notices a line that came back twice. The
  // coordinates are compared exactly, because these values survive the text form without loss.
  std::multiset<std::vector<float>> want, got;
  for (int32_t r : objects_of_(e, ot_line_)) {
    const line_rec_& l = e.store.live.lines[e.object_(r).index];
    want.insert({l.x1, l.y1, l.x2, l.y2});
  }
  for (int32_t r : objects_of_(f, ot_line_)) {
    const line_rec_& l = f.store.live.lines[f.object_(r).index];
    got.insert({l.x1, l.y1, l.x2, l.y2});
  }
  EXPECT_EQ(got, want);
  // The drawing has a single insert, in slot 1 of its table. In the imported drawing it is found
  // through its object record instead, so the test does not depend on the slot it got there.
  const block_insert_rec_& a = e.store.live.block_inserts[1];
  const block_insert_rec_& b = f.store.live.block_inserts[f.object_(objects_of_(f, ot_block_insert_)[0]).index];
  EXPECT_EQ(std::vector<float>({b.x, b.y, b.sx, b.sy}), std::vector<float>({a.x, a.y, a.sx, a.sy}));
  // The angle went to degrees and back, so it gets a tolerance that the other values do not need.
  EXPECT_NEAR(b.rotation, a.rotation, 1e-6);
}

// Dimension units travel through the header and the style table and come back the same.
TEST_F(DxfExportDrawing, DimensionUnitsRoundTrip) {
  for (uint8_t unit = 0; unit <= 4; ++unit) {
    for (uint8_t angle = 0; angle <= 3; ++angle) {
      // Styles 0 and 1 get the same units, so that both ways through the file are tried with all
      // 20 combinations.
      e.styles.styles[0].unit = e.styles.styles[1].unit = unit;
      e.styles.styles[0].angle_unit = e.styles.styles[1].angle_unit = angle;
      const std::string path = temp_path("units.dxf");
      ASSERT_TRUE(e.export_dxf_(path));
      zaz_class_ f;
      ASSERT_TRUE(f.file_import_acdxf_(path));
      // Guards the reads of style 1 below, which would be out of range if no style had been
      // imported.
      ASSERT_GE(f.dimstyles_count_(), 1);
      EXPECT_EQ(f.styles.styles[0].unit, unit);
      EXPECT_EQ(f.styles.styles[0].angle_unit, angle);
      EXPECT_EQ(f.styles.styles[1].unit, unit);
      EXPECT_EQ(f.styles.styles[1].angle_unit, angle);
    }
  }
}

// Records that point past what they hold still give a file the peer accepts.
TEST_F(DxfExportDrawing, DamagedRecordsStillGiveAValidFile) {
  e.object_(line).layer = 9;               // the page has no layer 9
  e.store.live.polylines[1].count = 1000;  // more points claimed than held
  const std::string path = temp_path("damaged.dxf");
  ASSERT_TRUE(e.export_dxf_(path));
  // The line with the impossible layer number falls back to layer "0", which therefore has to be
  // defined in the layer table.
  EXPECT_NE(slurp(path).find("0\r\nLAYER\r\n2\r\n0\r\n"), std::string::npos);
  if (!peer_read(path)) FAIL() << "python3-ezdxf is not installed (scripts/setup installs it)";
  EXPECT_EQ(of("errors").at(0).f[1], "0") << slurp(path + ".txt");
  int on_zero = 0, three_points = 0;
  for (const item_& x : of("entity")) {
    on_zero += x.f[2] == "0";
    three_points += x.f[1] == "POLYLINE" && x.f[5] == "0" && x.f[6] == "3";
  }
  // Just the damaged line may move to layer "0"; the other entities keep their own layers.
  EXPECT_EQ(on_zero, 1);
  // The open polyline is written with the 3 points it holds, not the 1000 it claims.
  EXPECT_EQ(three_points, 1);
}

// ---- Failures leave what is on disk --------------------------------------------------

TEST_F(DxfExportDrawing, ReplacesAnExistingFileWhole) {
  const std::string path = temp_path("replace.dxf");
  // The filler shows whether old bytes remain: if the export only wrote over the start of a longer
  // file, some "#" would be left at the end.
  std::ofstream(path, std::ios::binary) << std::string(100000, '#');  // no character of the export
  ASSERT_TRUE(e.export_dxf_(path));
  const std::string s = slurp(path);
  // rfind with position 0 looks only at the start of the string, so this tests a prefix. The 8
  // bytes compared next are the length of the closing EOF record.
  EXPECT_EQ(s.rfind("0\r\nSECTION\r\n", 0), 0u);
  EXPECT_EQ(s.substr(s.size() - 8), "0\r\nEOF\r\n");
  EXPECT_EQ(s.find('#'), std::string::npos);
}

// Each case damages the drawing so that the export has to give up, and the file already at the
// path must then still have its old bytes.
TEST_F(DxfExportDrawing, FailureKeepsTheOldFile) {
  const std::string path = temp_path("keep.dxf");
  const std::string old = "old contents";
  struct case_ {
    const char* what;
    std::function<void(zaz_class_&)> spoil;
  } cases[] = {
      {"coordinate not finite", [&](zaz_class_& d) { d.store.live.lines[d.object_(line).index].x1 = NAN; }},
      {"entry missing", [&](zaz_class_& d) { d.object_(line).index = 100000; }},
      {"arc too long to sample", [&](zaz_class_& d) { d.store.live.arcs[1].a2 = 1e30f; }},
  };
  for (const case_& c : cases) {
    // Builds the drawing again, so each case has only its own damage. The lambdas read the line
    // number when they are called and thus get the new one.
    SetUp();
    c.spoil(e);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << old;
    EXPECT_FALSE(e.export_dxf_(path)) << c.what;
    EXPECT_EQ(slurp(path), old) << c.what;
  }
  // The folder does not exist, so the file cannot be created, and this too must come back as
  // false.
  EXPECT_FALSE(e.export_dxf_(temp_path("no/such/folder/x.dxf")));
}

}  // namespace

namespace {

// Every kind of text the export writes (one line, several lines, a block member), turned and
// stretched, comes back from our own import with its width factor, height and place.
TEST(DxfExportTexts, RoundTripKeepsWidthHeightAndPlace) {
  // The texts of the cases, and the single lines within them, are all different, because the
  // imported texts are found by their content.
  struct case_ {
    const char* text;
    float x, y, height, width, degrees;
  } cases[] = {
      {"one", 10, 20, 2, 1, 0},
      {"wide", -35.25f, 12.5f, 3.5f, 1.3f, 30},
      {"narrow", 80.125f, 60.5f, 0.8f, 0.45f, 0},
      {"l1\rl2\rl3", 5, 5, 2.5f, 0.8f, 90},
      {"steep", 1, 2, 1.25f, 2.5f, 217.5f},
  };
  zaz_class_ e;
  e.file_new_(false_, "");
  e.page_add_("one", 297, 210);
  e.layer_add_("Text", true_, true_, color_auto_, color_none_, 0, 1);
  for (const case_& c : cases) ASSERT_GT(e.add_text_(c.text, 1, c.x, c.y, c.height, c.width, c.degrees), 0);
  // Lies at (3, 1) from the base point (70, 70) used below, with a size, stretch and turn of its
  // own.
  const int32_t member = e.add_text_("member", 1, 73, 71, 1.2f, 1.7f, 45);
  e.select_clear_();
  e.select_record_(member, true_);
  const int32_t block = e.block_create_("tag", 70, 70, false_);
  ASSERT_GE(block, 1);
  e.add_block_(block, 200, 100);
  const std::string path = temp_path("texts.dxf");
  ASSERT_TRUE(e.export_dxf_(path));
  zaz_class_ f;
  ASSERT_TRUE(f.file_import_acdxf_(path));

  // Holds pointers into the text table of f, so nothing may be added to f while the map is in use.
  std::map<std::string, const text_rec_*> got;
  for (int32_t r : objects_of_(f, ot_text_)) {
    const text_rec_& t = f.store.live.texts[size_t(f.object_(r).index)];
    got[t.text] = &t;
  }
  const std::vector<int32_t> sent = objects_of_(e, ot_text_);
  // The text that went into the block is not on a page, so only the texts of the cases are left.
  ASSERT_EQ(sent.size(), std::size(cases));
  for (int32_t r : sent) {
    const text_rec_& want = e.store.live.texts[size_t(e.object_(r).index)];
    std::vector<std::string> lines;
    std::string s = want.text;
    // Cuts off one line per pass at each CR. What remains after the last CR, or a text without
    // any, is added after the loop.
    for (size_t at; (at = s.find('\r')) != std::string::npos; s.erase(0, at + 1)) lines.push_back(s.substr(0, at));
    lines.push_back(s);
    for (size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE(lines[i]);
      ASSERT_TRUE(got.count(lines[i]));
      const text_rec_& t = *got[lines[i]];
      // Further lines run at right angles to the text, a quarter turn clockwise from its
      // direction. For "l3", turned by 90 degrees, across is 0 and step is 2.5 * 1.5 * 2 = 7.5, so
      // it is expected at (12.5, 5).
      const double across = double(want.rotation) - 1.5707963705, step = double(want.height) * 1.5 * double(i);
      EXPECT_NEAR(t.width_factor, want.width_factor, 1e-5);
      EXPECT_NEAR(t.height, want.height, 1e-5);
      // The import may store coordinates relative to an origin, which is added back before
      // comparing with the drawing that was sent.
      EXPECT_NEAR(double(t.x) + f.store.origin_x, want.x + step * std::cos(across), 1e-5);
      EXPECT_NEAR(double(t.y) + f.store.origin_y, want.y + step * std::sin(across), 1e-5);
      EXPECT_NEAR(t.rotation, want.rotation, 1e-5);
    }
  }
  ASSERT_EQ(f.blocks_count_(), 1);
  const block_def_rec_& def = f.library.blocks[1];
  ASSERT_EQ(def.member_count(), 1);
  const block_def_rec_& was = e.library.blocks[size_t(block)];
  const text_rec_& a = e.store.live.texts[size_t(e.object_(was.members[1]).index)];
  const text_rec_& b = f.store.live.texts[size_t(f.object_(def.members[1]).index)];
  EXPECT_EQ(b.text, "member");
  EXPECT_NEAR(b.width_factor, a.width_factor, 1e-5);
  EXPECT_NEAR(b.height, a.height, 1e-5);
  // Members are stored relative to their block's base point, so they are compared directly,
  // without the origin.
  EXPECT_NEAR(b.x, a.x, 1e-5);
  EXPECT_NEAR(b.y, a.y, 1e-5);
}

}  // namespace
