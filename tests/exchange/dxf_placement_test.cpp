// Where an imported drawing lands and what the open leaves ready: model space moved by what its
// content asks for whatever the header's extents say, aligned and fit texts sized as another
// reader sizes them, and the layer new objects go to.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/zaz_class.h"
#include "exchange_fixture.h"

namespace {

struct placement_point_ {
  double x = 0, y = 0;
};

std::string placement_num_(double v) {
  std::ostringstream s;
  s.precision(17);
  s << v;
  return s.str();
}

// A header with the extents given, if any.
std::string placement_header_(std::optional<placement_point_> extmin, std::optional<placement_point_> extmax) {
  dxf_code_values_ h = {{"9", "$ACADVER"}, {"1", "AC1015"}};
  if (extmin)
    h.insert(h.end(), {{"9", "$EXTMIN"}, {"10", placement_num_(extmin->x)}, {"20", placement_num_(extmin->y)}});
  if (extmax)
    h.insert(h.end(), {{"9", "$EXTMAX"}, {"10", placement_num_(extmax->x)}, {"20", placement_num_(extmax->y)}});
  return dxf_section_text_("HEADER", h);
}

// One object of each kind the move reaches, about the base point b; the points as the file
// holds them, in the order placement_points_ reads them back. Every offset is a whole quarter,
// so the points are exact in single precision millions away.
std::string placement_content_(placement_point_ b, std::vector<placement_point_>& points) {
  const auto at = [&](double dx, double dy) {
    points.push_back({b.x + dx, b.y + dy});
    return std::make_pair(placement_num_(b.x + dx), placement_num_(b.y + dy));
  };
  const auto [l1x, l1y] = at(1.5, 2.25);
  const auto [l2x, l2y] = at(1234.5, 987.75);
  const auto [cx, cy] = at(4500.25, 3000.5);
  const auto [tx, ty] = at(100.5, 200.25);
  const auto [p1x, p1y] = at(10, 10);
  const auto [p2x, p2y] = at(20.5, 10);
  const auto [p3x, p3y] = at(20.5, 30.25);
  const auto [ix, iy] = at(50, 60);
  const std::string blocks = dxf_section_text_("BLOCKS", {{"0", "BLOCK"},
                                                          {"2", "B"},
                                                          {"10", "0"},
                                                          {"20", "0"},
                                                          {"0", "LINE"},
                                                          {"10", "0"},
                                                          {"20", "0"},
                                                          {"11", "5"},
                                                          {"21", "5"},
                                                          {"0", "ENDBLK"}});
  return blocks + dxf_section_text_(
                      "ENTITIES",
                      {{"0", "LINE"},   {"8", "0"},    {"10", l1x}, {"20", l1y},         {"11", l2x},   {"21", l2y},
                       {"0", "CIRCLE"}, {"10", cx},    {"20", cy},  {"40", "10.5"},      {"0", "TEXT"}, {"10", tx},
                       {"20", ty},      {"40", "2.5"}, {"1", "T"},  {"0", "LWPOLYLINE"}, {"90", "3"},   {"10", p1x},
                       {"20", p1y},     {"10", p2x},   {"20", p2y}, {"10", p3x},         {"20", p3y},   {"0", "INSERT"},
                       {"2", "B"},      {"10", ix},    {"20", iy}});
}

// The points of the drawing's objects, in the order placement_content_ lists them.
std::vector<placement_point_> placement_points_(const zaz_class_& e) {
  std::vector<placement_point_> out;
  for (int32_t r : objects_of_(e, ot_line_)) {
    const line_rec_& l = e.store.live.lines[e.object_(r).index];
    out.push_back({l.x1, l.y1}), out.push_back({l.x2, l.y2});
  }
  for (int32_t r : objects_of_(e, ot_circle_)) {
    const arc_rec_& c = e.store.live.circles[e.object_(r).index];
    out.push_back({c.cx, c.cy});
  }
  for (int32_t r : objects_of_(e, ot_text_)) {
    const text_rec_& t = e.store.live.texts[e.object_(r).index];
    out.push_back({t.x, t.y});
  }
  for (int32_t r : objects_of_(e, ot_polyline_)) {
    const polyline_rec_& p = e.store.live.polylines[e.object_(r).index];
    for (int32_t i = 1; i <= p.count; ++i) out.push_back({p.x[i], p.y[i]});
  }
  for (int32_t r : objects_of_(e, ot_block_insert_)) {
    const block_insert_rec_& b = e.store.live.block_inserts[e.object_(r).index];
    out.push_back({b.x, b.y});
  }
  return out;
}

bool placement_import_(zaz_class_& e, const std::string& sections, const char* name) {
  return e.file_import_acdxf_(write_temp_(name, sections + dxf_pairs_text_({{"0", "EOF"}})));
}

struct placement_case_ {
  const char* name;
  std::optional<placement_point_> extmin, extmax;
  placement_point_ base;  // where the content lies
  bool move_x, move_y;    // whether model space is moved on each axis
};

TEST(dxf_placement, model_space_moves_by_what_its_content_asks) {
  // clang-format off
  const placement_case_ cases[] = {
      {"stale far header, content near the origin", placement_point_{-2680430.5, -1672547.25},
       placement_point_{9000, 8000}, {0, 0}, false, false},
      {"stale far header at both ends", placement_point_{-2680430, -1672547},
       placement_point_{-2670000, -1660000}, {0, 0}, false, false},
      {"no header, content near the origin", std::nullopt, std::nullopt, {-20000, 1000}, false, false},
      {"header right, content far", placement_point_{2680001.5, 1670002.25},
       placement_point_{2685000, 1674000}, {2680000, 1670000}, true, true},
      {"no header, content far", std::nullopt, std::nullopt, {2680000, 1670000}, true, true},
      {"header near, content far", placement_point_{0, 0}, placement_point_{100, 100}, {2680000, 1670000}, true, true},
      {"stale header elsewhere, content far below", placement_point_{5000000, 5000000},
       placement_point_{5001000, 5001000}, {-3000000, -45000}, true, true},
      {"far on one axis only", std::nullopt, std::nullopt, {2680000, 0}, true, false},
  };
  // clang-format on
  for (const placement_case_& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<placement_point_> file;
    zaz_class_ e;
    ASSERT_TRUE(
        placement_import_(e, placement_header_(c.extmin, c.extmax) + placement_content_(c.base, file), "m.dxf"));
    const std::vector<placement_point_> got = placement_points_(e);
    ASSERT_EQ(got.size(), file.size());
    // A move is by the content's near end.
    EXPECT_EQ(e.store.origin_x, c.move_x ? float(c.base.x + 1.5) : 0.0f);
    EXPECT_EQ(e.store.origin_y, c.move_y ? float(c.base.y + 2.25) : 0.0f);
    for (size_t i = 0; i < got.size(); ++i) {
      // Moved or not, the content lies near the origin and, with the move added back, where
      // the file puts it: every point here is exact in single precision.
      EXPECT_LT(std::fabs(got[i].x), 32768 + 5000) << i;
      EXPECT_LT(std::fabs(got[i].y), 32768 + 5000) << i;
      EXPECT_EQ(got[i].x + e.store.origin_x, file[i].x) << i;
      EXPECT_EQ(got[i].y + e.store.origin_y, file[i].y) << i;
    }
  }
}

// A drawing whose header is stale comes back from its export as the file held it.
TEST(dxf_placement, a_stale_header_leaves_the_content_to_round_trip) {
  std::vector<placement_point_> file;
  const placement_point_ base{1234.5678, 987.6543};
  zaz_class_ e;
  ASSERT_TRUE(placement_import_(e,
                                placement_header_(placement_point_{-2680430, -1672547}, placement_point_{9000, 8000}) +
                                    placement_content_(base, file),
                                "stale.dxf"));
  const std::string out = temp_folder_() + "stale_out.dxf";
  ASSERT_TRUE(e.export_dxf_(out));
  zaz_class_ back;
  ASSERT_TRUE(back.file_import_acdxf_(out));
  const std::vector<placement_point_> got = placement_points_(back);
  ASSERT_EQ(got.size(), file.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, file[i].x, 1e-6 * std::fabs(file[i].x)) << i;
    EXPECT_NEAR(got[i].y, file[i].y, 1e-6 * std::fabs(file[i].y)) << i;
  }
}

struct layer_case_ {
  const char* name;
  std::vector<const char*> layers;  // in file order
  const char* clayer;               // nullptr: no $CLAYER
  const char* active;
};

// New objects go to the layer the file had current, else to layer "0", never to Defpoints,
// which other programs do not print.
TEST(dxf_placement, the_current_layer_is_the_files_never_defpoints) {
  // clang-format off
  const layer_case_ cases[] = {
      {"named", {"0", "Walls", "Defpoints"}, "Walls", "Walls"},
      {"named in another case", {"0", "Walls", "Defpoints"}, "WALLS", "Walls"},
      {"naming no layer", {"0", "Walls", "Defpoints"}, "Doors", "0"},
      {"none", {"Walls", "0", "Defpoints"}, nullptr, "0"},
      {"Defpoints", {"0", "Walls", "Defpoints"}, "Defpoints", "0"},
      {"Defpoints without layer 0", {"Walls", "Roof", "DEFPOINTS"}, "DEFPOINTS", "Walls"},
      {"no layer 0", {"Walls", "Roof"}, nullptr, "Roof"},
  };
  // clang-format on
  for (const layer_case_& c : cases) {
    SCOPED_TRACE(c.name);
    dxf_code_values_ header = {{"9", "$ACADVER"}, {"1", "AC1015"}};
    if (c.clayer) header.insert(header.end(), {{"9", "$CLAYER"}, {"8", c.clayer}});
    dxf_code_values_ table = {{"0", "TABLE"}, {"2", "LAYER"}};
    for (const char* l : c.layers) table.insert(table.end(), {{"0", "LAYER"}, {"2", l}, {"62", "7"}});
    table.push_back({"0", "ENDTAB"});
    zaz_class_ e;
    ASSERT_TRUE(
        placement_import_(e, dxf_section_text_("HEADER", header) + dxf_section_text_("TABLES", table), "l.dxf"));
    EXPECT_EQ(e.layer_title_(e.layer_active_()), c.active);
  }
}

// Aligned and fit texts against the peer library's rule, given the width our font gives a
// text: an aligned text keeps its width factor and scales its height with its width to fill
// the span; a fit text keeps its height.
TEST(dxf_placement, aligned_and_fit_texts_fill_their_span_as_the_peer_sizes_them) {
  const char* python = "/usr/bin/python3";
  if (std::system((std::string(python) + " -c 'import ezdxf' > /dev/null 2>&1").c_str()) != 0)
    FAIL() << "python3-ezdxf is not installed (scripts/setup installs it)";
  zaz_class_ fonts;
  ASSERT_EQ(fonts.font_add_(std::string(ARVEX_BINARY_DIR) + "/bin/fonts/technic_normal"), 1);
  struct text_ {
    const char* text;
    int align;  // 3 aligned, 5 fit
    double x1, y1, x2, y2, height, width;
  };
  const text_ texts[] = {
      {"Aligned", 3, 10, 20, 70, 20, 2.5, 0.8},
      {"Turned", 3, 0, 0, 30, 40, 3, 1},
      {"Squeezed aligned text", 3, 5, 5, 20, 5, 4, 1.2},
      {"Fitted text here", 5, 5, 50, 45, 50, 2, 1},
  };
  std::string script =
      "import sys, ezdxf\n"
      "from ezdxf.enums import TextEntityAlignment as A\n"
      "from ezdxf.math import Vec3\n"
      "from ezdxf.tools.text import TextLine\n"
      "from ezdxf.tools.fonts import MonospaceFont\n"
      "class Ours(MonospaceFont):\n"
      "    def __init__(self, h, w, unit):\n"
      "        super().__init__(h, w)\n"
      "        self.unit = unit\n"
      "    def text_width(self, text):\n"
      "        return self.unit * self.measurements.cap_height * self._width_factor\n"
      "doc = ezdxf.new('R2000')\n"
      "msp = doc.modelspace()\n"
      "out = open(sys.argv[1] + '.expect', 'w')\n"
      "texts = [\n";
  for (const text_& t : texts) {
    float x1, y1, x2, y2;
    fonts.measure_text_(1, t.text, 0, 0, 1, 1, 0, x1, y1, x2, y2);  // the width per unit of height
    script += "  ('" + std::string(t.text) + "', " + std::to_string(t.align) + ", " + placement_num_(t.x1) + ", " +
              placement_num_(t.y1) + ", " + placement_num_(t.x2) + ", " + placement_num_(t.y2) + ", " +
              placement_num_(t.height) + ", " + placement_num_(t.width) + ", " + placement_num_(x2) + "),\n";
  }
  script +=
      "]\n"
      "for text, align, x1, y1, x2, y2, h, w, unit in texts:\n"
      "    a = A.ALIGNED if align == 3 else A.FIT\n"
      "    msp.add_text(text, dxfattribs={'height': h, 'width': w}).set_placement((x1, y1), (x2, y2), align=a)\n"
      "    line = TextLine(text, Ours(h, w, unit))\n"
      "    line.stretch(a, Vec3(x1, y1), Vec3(x2, y2))\n"
      "    out.write('%s|%.9g %.9g %.9g\\n' % (text, line.font_measurements().cap_height, line.width, w * (1 if align "
      "== "
      "3 else line.width / (unit * h * w))))\n"
      "doc.saveas(sys.argv[1])\n";
  const std::string folder = temp_folder_();
  std::ofstream(folder + "aligned.py") << script;
  const std::string dxf = folder + "aligned.dxf";
  ASSERT_EQ(std::system((std::string(python) + " " + folder + "aligned.py " + dxf).c_str()), 0);
  zaz_class_ e;
  ASSERT_TRUE(e.file_import_acdxf_(dxf));
  std::ifstream expect(dxf + ".expect");
  int32_t checked = 0;
  for (std::string line; std::getline(expect, line);) {
    const std::string text = line.substr(0, line.find('|'));
    std::istringstream s(line.substr(line.find('|') + 1));
    double height = 0, width = 0, factor = 0;
    s >> height >> width >> factor;
    SCOPED_TRACE(text);
    const text_rec_* found = nullptr;
    for (int32_t r : objects_of_(e, ot_text_))
      if (e.store.live.texts[e.object_(r).index].text == text) found = &e.store.live.texts[e.object_(r).index];
    ASSERT_NE(found, nullptr);
    EXPECT_NEAR(found->height, height, 1e-5 * height);
    EXPECT_NEAR(found->width_factor, factor, 1e-5 * factor);
    float x1, y1, x2, y2;
    e.measure_text_(found->font, found->text, 0, 0, found->height, found->width_factor, 0, x1, y1, x2, y2);
    EXPECT_NEAR(x2, width, 1e-5 * width) << "the text reaches the second point";
    ++checked;
  }
  EXPECT_EQ(checked, 4);
}

}  // namespace
