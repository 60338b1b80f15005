// The DXF reader on small hand-made files: frame, tables, polylines, blocks, dimensions and
// hostile input.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/zaz_class.h"
#include "exchange/dxf_import.h"
#include "exchange_fixture.h"

namespace {

using pairs_ = std::initializer_list<std::pair<const char*, const char*>>;

// Every pair becomes two lines, code first and value second, so {"0", "LINE"} gives "0", a line
// end, "LINE" and a line end. The text always ends with a line end, which lets the results of
// several calls be joined without breaking the alternation of codes and values.
std::string pairs_text_(pairs_ pairs, const char* eol = "\r\n") {
  std::string s;
  for (const auto& [c, v] : pairs) s += std::string(c) + eol + v + eol;
  return s;
}

// The body has to consist of whole pairs, since the ENDSEC pair is joined straight to its end.
std::string section_(const char* name, const std::string& body) {
  return pairs_text_({{"0", "SECTION"}, {"2", name}}) + body + pairs_text_({{"0", "ENDSEC"}});
}

std::string entities_(pairs_ pairs) { return section_("ENTITIES", pairs_text_(pairs)); }

// Adds the closing EOF pair, so callers pass sections and nothing after them. The pair is joined
// directly: text that stops in the middle of a line merges with its "0".
bool import_(zaz_class_& e, const std::string& text, const char* name = "t.dxf") {
  return e.file_import_acdxf_(write_temp_(name, text + pairs_text_({{"0", "EOF"}})));
}

// Null stands both for no polyline and for more than one, so a non-null result also proves that
// exactly one was made. The pointer leads into the store of e and must not outlive it.
const polyline_rec_* only_polyline_(zaz_class_& e) {
  const auto r = objects_of_(e, ot_polyline_);
  return r.size() == 1 ? &e.store.live.polylines[e.object_(r[0]).index] : nullptr;
}

// The same small file is read with each of the three line ends. Its codes and its entity name
// carry blanks around them and the name is in lower case, so trimming and case folding are tested
// along with the line ends.
TEST(dxf_frame, line_ends_and_keywords_in_any_form) {
  const std::string body = "  0 \n line \n 10\n1\n20\n2\n11\n3\n21\n4\n";
  for (const char* eol : {"\r\n", "\n", "\r"}) {
    std::string text = "0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n0\nEOF\n";
    // The search goes on behind the inserted line end. Stepping by less would find the '\n' of a
    // fresh "\r\n" again and never finish.
    for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += std::strlen(eol))
      text.replace(at, 1, eol);
    zaz_class_ e;
    ASSERT_TRUE(e.file_import_acdxf_(write_temp_("eol.dxf", text)));
    const auto lines = objects_of_(e, ot_line_);
    ASSERT_EQ(lines.size(), 1u);
    const line_rec_& l = e.store.live.lines[e.object_(lines[0]).index];
    EXPECT_EQ(l.x1, 1);
    EXPECT_EQ(l.y2, 4);
  }
}

// Code 10 comes twice in the first line, with 1 and then 7, and 7 must be the one stored. The
// unknown code 99999 must not disturb the record. The second line has 67 set to 1, which puts it
// in paper space.
TEST(dxf_frame, last_value_wins_and_defaults_apply) {
  zaz_class_ e;
  // clang-format off
  ASSERT_TRUE(import_(e, entities_({{"0", "LINE"}, {"8", "NOSUCH"}, {"10", "1"}, {"10", "7"},
                                     {"20", "0"}, {"11", "9"}, {"21", "9"}, {"99999", "5"},
                                     {"0", "LINE"}, {"67", "1"}, {"11", "5"}})));
  // clang-format on
  const auto lines = objects_of_(e, ot_line_);
  ASSERT_EQ(lines.size(), 1u) << "the paper-space line makes nothing";
  EXPECT_EQ(e.store.live.lines[e.object_(lines[0]).index].x1, 7);
  // No LAYER record defines NOSUCH, so the line falls back to layer 1, and the count below shows
  // that no layer was made for the name.
  EXPECT_EQ(e.object_(lines[0]).layer, 1);
  EXPECT_EQ(e.object_(lines[0]).draw_color, color_by_layer_);
  EXPECT_EQ(e.layers_count_(), 1) << "the default layer is added at the end";
  EXPECT_EQ(e.dimstyles_count_(), 1);
}

// A refused file must return false and leave what was open as it was. Each case therefore starts
// with a page and a line of its own and looks for them afterwards.
TEST(dxf_frame, refused_files_leave_the_drawing) {
  // The cases are an empty file, pairs outside a section, a binary DXF heading and text that is
  // not made of pairs. The zero byte is added as a string of its own, because a literal turned
  // into a std::string ends at its first zero.
  const std::string cases[] = {
      "",
      pairs_text_({{"0", "LINE"}, {"10", "1"}}),
      "Writer  Binary DXF\r\n\x1a" + std::string(1, '\0') + "junk",
      "EXTENTS,1\r\n0,0\r\n",
  };
  for (const std::string& text : cases) {
    zaz_class_ e;
    e.page_add_("mine", 100, 100);
    ASSERT_GT(e.add_line_(1, 1, 2, 2), 0);
    EXPECT_FALSE(e.file_import_acdxf_(write_temp_("refused.dxf", text)));
    EXPECT_EQ(e.page_title_(1), "mine");
    EXPECT_EQ(live_objects_(e), 1);
  }
  // A path that cannot be opened is answered with false as well.
  zaz_class_ e;
  EXPECT_FALSE(e.file_import_acdxf_(std::string(ARVEX_BINARY_DIR) + "/no such file.dxf"));
}

// Another program writes the file over while it is read: the reader must not lay down records
// of both versions. A file that held still on the next read opens as it is then; one that
// changes under every read is refused with a word and the open drawing stays.
TEST(dxf_frame, a_file_rewritten_while_it_is_read_is_read_again_or_refused) {
  // Builds a whole file of n level lines at height y. Each line takes 6 pairs and the frame 4, so
  // 300 lines make 1804 pairs and 200 lines make 1204: both versions pass the thousand pairs after
  // which the host is let in.
  const auto lines = [](int n, const char* y) {
    std::string body;
    for (int i = 0; i < n; ++i)
      body += pairs_text_({{"0", "LINE"}, {"8", "0"}, {"10", "0"}, {"20", y}, {"11", "5"}, {"21", y}});
    return section_("ENTITIES", body) + pairs_text_({{"0", "EOF"}});
  };
  // Sizes differ, so that the rewrite shows in the file's size whatever its times' step.
  const std::string first = lines(300, "1"), second = lines(200, "22");
  // With one rewrite the second read finds the file at rest and succeeds. With three, every read
  // the importer is willing to make is spoiled, and it has to give up.
  for (const int rewrites : {1, 3}) {
    const std::string path = write_temp_("rewritten.dxf", first);
    zaz_class_ e;
    e.page_add_("mine", 100, 100);
    ASSERT_GT(e.add_line_(1, 1, 2, 2), 0);
    // A zero interval keeps the clock from holding back the break function, so the rewrite comes
    // at a fixed place in the read and not at one that depends on the speed of the machine.
    e.host.poll_every = std::chrono::milliseconds(0);
    int left = rewrites, n = 0;
    // Links the two callbacks: the progress function raises the flag when a read starts at 0, and
    // the break function lowers it when it rewrites the file. That limits the rewrites to one per
    // read.
    bool fresh_read = false;
    // Each read starts its progress at 0 and lets the host in every thousand pairs: the first
    // such step of a read writes the other version over the file.
    e.progress_function_([&] { fresh_read = fresh_read || e.progress_() == 0; });
    e.break_function_([&] {
      if (left <= 0 || !fresh_read) return;
      fresh_read = false;
      --left;
      // The versions alternate: the first rewrite puts down second, the next one first, then
      // second again. Each rewrite thus really changes the file that is being read.
      write_temp_("rewritten.dxf", ++n % 2 == 1 ? second : first);
    });
    std::vector<std::string> told;
    e.message_function_([&](const std::string& key, const std::string&) { told.push_back(key); });
    const bool opened = e.file_import_acdxf_(path);
    if (rewrites == 1) {
      ASSERT_TRUE(opened);
      EXPECT_TRUE(told.empty());
      // Exactly the 200 lines of the second version: records left from the interrupted read, or
      // the line drawn before the import, would make the count larger.
      EXPECT_EQ(live_objects_(e), 200);
    } else {
      EXPECT_FALSE(opened);
      // One message for the whole import, not one for each read that failed.
      EXPECT_EQ(told, std::vector<std::string>{"message.filechanging"});
      EXPECT_TRUE(e.import_refusal_told_());
      EXPECT_EQ(e.page_title_(1), "mine");
      EXPECT_EQ(live_objects_(e), 1);
    }
  }
}

// Out-of-range numbers, a missing block, braces in the wrong order and an override without its
// value must all be survived. The text then stops inside a line: the final "10" joins the "0" of
// the EOF pair added by import_ and becomes code 100 with the value EOF, so the file ends without
// a proper EOF record.
TEST(dxf_frame, hostile_values_give_no_crash) {
  zaz_class_ e;
  // clang-format off
  ASSERT_TRUE(import_(e, entities_({{"0", "LWPOLYLINE"}, {"42", "1"}, {"70", "99999999999"},
                                     {"0", "CIRCLE"}, {"10", "1e300"}, {"40", "5"},
                                     {"0", "CIRCLE"}, {"40", "-1"},
                                     {"0", "ARC"}, {"40", "nan"}, {"51", "1e30"},
                                     {"0", "INSERT"}, {"2", "missing"},
                                     {"0", "DIMENSION"}, {"100", "AcDbRadialDimension"},
                                     {"1002", "}"}, {"1002", "{"}, {"1070", "41"},
                                     {"0", "LINE"}, {"11", "12"}})
                                 // clang-format on
                                 .substr(0, 2000) +
                             "0\nLINE\n10"));
  // Neither circle is kept: one has a centre at 1e300, beyond the range of a float, the other a
  // radius of -1.
  EXPECT_EQ(live_objects_(e, ot_circle_), 0);
}

// All cases use the same three corners. Bit 1 closes the outline by adding a fourth point, also
// when it is combined as in 129 = 128 + 1, while 128 alone leaves three. For POLYLINE the flags 8,
// 16 and 64 make no object at all.
TEST(dxf_polylines, flags_closing_and_vertices) {
  const struct {
    const char* keyword;
    const char* flags;
    size_t points;  // 0: nothing made
    // clang-format off
  } cases[] = {{"LWPOLYLINE", "1", 4},  {"LWPOLYLINE", "129", 4}, {"LWPOLYLINE", "0", 3},
               {"POLYLINE", "1", 4},    {"POLYLINE", "128", 3},   {"POLYLINE", "8", 0},
               {"POLYLINE", "16", 0},   {"POLYLINE", "64", 0},    {"POLYLINE", "2", 3}};
  // clang-format on
  for (const auto& c : cases) {
    zaz_class_ e;
    std::string body;
    if (std::string(c.keyword) == "LWPOLYLINE") {
      // clang-format off
      body = pairs_text_({{"0", "LWPOLYLINE"}, {"70", c.flags}, {"10", "0"}, {"20", "0"},
                          {"10", "10"}, {"20", "0"}, {"10", "10"}, {"20", "10"}});
    } else {
      // The point in the POLYLINE record itself, (0, 0), is a dummy and does not count among the
      // three. The vertices name layer 0 and one of them colour 5, to show that the layer and
      // colour of the polyline record win.
      body = pairs_text_({{"0", "POLYLINE"}, {"8", "WALLS"}, {"62", "1"}, {"70", c.flags},
                          {"10", "0"}, {"20", "0"}, {"0", "VERTEX"}, {"8", "0"}, {"62", "5"},
                          {"70", "0"}, {"10", "0"}, {"20", "0"}, {"0", "VERTEX"}, {"8", "0"},
                          {"10", "10"}, {"20", "0"}, {"0", "VERTEX"}, {"10", "10"},
                          {"20", "10"}, {"0", "SEQEND"}});
    }
    // WALLS is defined second so that its number, 2, differs from that of layer 0, which the
    // vertices name.
    ASSERT_TRUE(import_(e, section_("TABLES", pairs_text_({{"0", "LAYER"}, {"2", "0"},
                                                           {"0", "LAYER"}, {"2", "WALLS"}})) +
                       // clang-format on
                       section_("ENTITIES", body)));
    const polyline_rec_* p = only_polyline_(e);
    if (c.points == 0) {
      EXPECT_EQ(p, nullptr) << c.keyword << " " << c.flags;
      continue;
    }
    ASSERT_NE(p, nullptr) << c.keyword << " " << c.flags;
    EXPECT_EQ(p->count, static_cast<int32_t>(c.points)) << c.keyword << " " << c.flags;
    if (std::string(c.keyword) == "POLYLINE") {
      // Index 0 is valid here because only_polyline_ has already found exactly one polyline.
      const object_rec_& o = e.object_(objects_of_(e, ot_polyline_)[0]);
      EXPECT_EQ(o.layer, 2) << "vertices keep the polyline's layer";
      // Colour 1 is red, and red sits in the low byte.
      EXPECT_EQ(o.draw_color, 0x0000FF) << "and its colour";
    }
  }
}

TEST(dxf_polylines, dummy_point_and_bulges) {
  zaz_class_ e;
  // clang-format off
  ASSERT_TRUE(import_(e, entities_({{"0", "POLYLINE"}, {"10", "1"}, {"20", "1"}, {"0", "VERTEX"},
                                     {"10", "5"}, {"20", "5"}, {"0", "VERTEX"}, {"10", "6"},
                                     {"20", "6"}, {"0", "SEQEND"},
                                     {"0", "LWPOLYLINE"}, {"10", "0"}, {"20", "0"}, {"10", "2"},
                                     {"20", "0"}, {"42", "-1"}, {"10", "4"}, {"20", "0"}})));
  // clang-format on
  const polyline_rec_* p = only_polyline_(e);
  // The second outline contains a bulge and is split into a line and an arc, so the first one is
  // still the only polyline.
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->count, 3) << "a dummy point other than (0, 0) stays";
  // Points are counted from 1, so this is the first one, taken from the POLYLINE record itself.
  EXPECT_EQ(p->x[1], 1);
  EXPECT_EQ(live_objects_(e, ot_line_), 1);
  const auto arcs = objects_of_(e, ot_arc_);
  ASSERT_EQ(arcs.size(), 1u);
  // The bulge belongs to the segment from (2, 0) to (4, 0). A bulge is the tangent of a quarter of
  // the arc's angle, so -1 means a half circle: centre x is 3 and the radius 1.
  const arc_rec_& a = e.store.live.arcs[e.object_(arcs[0]).index];
  EXPECT_NEAR(a.cx, 3, 1e-5);
  EXPECT_NEAR(a.rx, 1, 1e-5);
  // The middle angle tells which half was drawn. With centre y 0 and radius 1 the upper half gives
  // 1 here, the lower one would give -1.
  const float mid = (a.a1 + a.a2) / 2;
  EXPECT_NEAR(a.cy + a.ry * std::sin(mid), 1, 1e-4) << "bulge -1 passes above the chord";
}

TEST(dxf_tables, layers_linetypes_and_header) {
  zaz_class_ e;
  // clang-format off
  const std::string header = pairs_text_({{"9", "$EXTMIN"}, {"10", "500000"}, {"20", "-900"},
                                          {"9", "$EXTMAX"}, {"10", "500100"}, {"20", "900"},
                                          {"9", "$DIMLUNIT"}, {"70", "2"}, {"9", "$DIMAUNIT"},
                                          {"70", "2"}, {"9", "$DIMASZ"}, {"40", "3"},
                                          {"9", "$GRIDMODE"}, {"70", "1"}, {"9", "$GRIDUNIT"},
                                          {"10", "0"}});
  // In the 49 values a positive length is a dash, a negative one a gap and zero a dot. The
  // patterns range from two to six elements.
  const std::string tables = pairs_text_(
      {{"0", "LTYPE"}, {"2", "DASH"}, {"49", "0.5"}, {"49", "-0.25"},
       {"0", "LTYPE"}, {"2", "DASHDOT"}, {"49", "0.5"}, {"49", "-0.25"}, {"49", "0"}, {"49", "-0.25"},
       {"0", "LTYPE"}, {"2", "DOT"}, {"49", "0"}, {"49", "-0.25"},
       {"0", "LTYPE"}, {"2", "DDOT"}, {"49", "0.5"}, {"49", "-0.25"}, {"49", "0"}, {"49", "-0.25"}, {"49", "0"},
       {"0", "LTYPE"}, {"2", "SIX"}, {"49", "0.5"}, {"49", "-0.25"}, {"49", "0"}, {"49", "-0.25"}, {"49", "0"}, {"49", "-0.25"},
       {"0", "LAYER"}, {"2", "OFF"}, {"62", "-3"},
       {"0", "LAYER"}, {"2", "AUTO"},
       {"0", "DIMSTYLE"}, {"2", "S1"}, {"277", "5"}, {"275", "1"}});
  // clang-format on
  ASSERT_TRUE(import_(e, section_("HEADER", header) + section_("TABLES", tables) +
                             // clang-format off
                             section_("BLOCKS", pairs_text_({{"0", "BLOCK"}, {"2", "B"}, {"10", "0"},
                                                             {"20", "0"}, {"0", "POINT"}, {"10", "500010"},
                                                             {"20", "0"}, {"0", "ENDBLK"}})) +
                             // clang-format on
                             entities_({{"0", "POINT"}, {"10", "500010"}, {"20", "5"}})));
  const struct {
    const char* name;
    int32_t style;
  } types[] = {{"DASH", 1}, {"DASHDOT", 3}, {"DOT", 2}, {"DDOT", 4}, {"SIX", 0}, {"NONE", 0}};
  // The style follows from the pattern, not from the name. DDOT with five elements is recognised
  // as 4, but SIX, which only adds a last gap, gets 0, the same answer as the undefined name NONE.
  for (const auto& t : types) EXPECT_EQ(e.dxf_linetype_index_(t.name), t.style) << t.name;
  const layer_rec_* off = e.layer_ptr_(1);
  EXPECT_EQ(off->visible, false_);
  // The minus sign of -3 switches the layer off and the colour itself remains 3, which is green.
  EXPECT_EQ(off->draw_color, 0x00FF00);
  EXPECT_EQ(e.layer_ptr_(2)->draw_color, color_auto_);
  EXPECT_EQ(e.view_gridvisible_(), true_);
  // A grid step of 0 is not taken over; the size is 1, as it is for a file that gives no step.
  EXPECT_EQ(e.view_gridsize_(), 1.0f);
  // The extents in x run from 500000 to 500100, so the origin moves there and 500010 is stored as
  // 10. In y they run from -900 to 900 and nothing is moved.
  EXPECT_EQ(e.store.origin_x, 500000) << "far from the origin: offset";
  EXPECT_EQ(e.store.origin_y, 0) << "near the origin: none";
  // Style 0 receives the dimension variables of the header. The linear unit is stored one lower
  // than in the file: 2 becomes 1 here, and 5 becomes 4 for S1.
  EXPECT_EQ(e.styles.styles[0].unit, 1);
  // Angle units are not simply shifted: 1 stays 1, 2 becomes 3 for grads, and 3 becomes 2 for
  // radians.
  EXPECT_EQ(e.styles.styles[0].angle_unit, 3) << "grads";
  const dimstyle_rec_& s1 = e.styles.styles[static_cast<size_t>(e.dxf_dimstyle_index_("S1"))];
  EXPECT_EQ(s1.unit, 4);
  EXPECT_EQ(s1.angle_unit, 1);
  // The arrow size 3 from $DIMASZ must not leak into a style that has its own record in the table.
  EXPECT_EQ(s1.arrow_size, 0.25f) << "absent group 41: the table's own default";
  const auto pts = objects_of_(e, ot_point_);
  // The point inside block B is not listed here, only the one from the entities section.
  ASSERT_EQ(pts.size(), 1u);
  EXPECT_EQ(e.store.live.points[e.object_(pts[0]).index].x, 10) << "entities lose the offset";
  // Blocks and their members are both counted from 1.
  const block_def_rec_& b = e.library.blocks[1];
  ASSERT_EQ(b.member_count(), 1);
  EXPECT_EQ(e.store.live.points[e.object_(b.members[1]).index].x, 500010) << "blocks keep it";
}

// The header's last variable takes effect with the values that follow it, as every other one
// does, whether the section ends with ENDSEC or the file ends inside it.
TEST(dxf_tables, last_header_variable_applies) {
  // clang-format off
  const std::string header = pairs_text_({{"9", "$GRIDMODE"}, {"70", "1"}, {"9", "$EXTMIN"}, {"10", "500000"},
                                          {"20", "400000"}, {"9", "$EXTMAX"}, {"10", "500100"}, {"20", "400100"}});
  // clang-format on
  const std::string point = entities_({{"0", "POINT"}, {"10", "500010"}, {"20", "400005"}});
  // Kept apart from the other variables so that a case can put it last, where no further variable
  // follows to set it off.
  const std::string grid = pairs_text_({{"9", "$GRIDUNIT"}, {"10", "5"}});
  // The third case has no ENDSEC: the EOF pair from import_ follows the last variable directly. It
  // has no entities either.
  const struct {
    const char* name;
    std::string text;
    float origin_x, origin_y, grid;
  } cases[] = {
      {"extents last", section_("HEADER", header) + point, 500000, 400000, 1},
      {"grid last", section_("HEADER", header + grid) + point, 500000, 400000, 5},
      {"no end of section", pairs_text_({{"0", "SECTION"}, {"2", "HEADER"}}) + header + grid, 500000, 400000, 5},
  };
  for (const auto& c : cases) {
    zaz_class_ e;
    ASSERT_TRUE(import_(e, c.text)) << c.name;
    EXPECT_EQ(e.store.origin_x, c.origin_x) << c.name;
    EXPECT_EQ(e.store.origin_y, c.origin_y) << c.name;
    EXPECT_EQ(e.view_gridsize_(), c.grid) << c.name;
    EXPECT_EQ(e.view_gridvisible_(), true_) << c.name;
    // A loop instead of a fixed count, since the third case has no point to look at. For the
    // others, 500010 - 500000 = 10 and 400005 - 400000 = 5.
    for (int32_t r : objects_of_(e, ot_point_)) {
      EXPECT_EQ(e.store.live.points[e.object_(r).index].x, 10) << c.name;
      EXPECT_EQ(e.store.live.points[e.object_(r).index].y, 5) << c.name;
    }
  }
}

// Block A inserts itself and also B, which is defined after it, and B inserts A again. The import
// has to come to an end in spite of both cycles.
TEST(dxf_blocks, members_relative_to_base_and_recursive_inserts_end) {
  zaz_class_ e;
  // clang-format off
  const std::string blocks = pairs_text_(
      {{"0", "BLOCK"}, {"2", "A"}, {"10", "10"}, {"20", "5"},
       {"0", "LINE"}, {"8", "0"}, {"10", "10"}, {"20", "5"}, {"11", "20"}, {"21", "5"},
       {"0", "INSERT"}, {"2", "B"}, {"10", "10"}, {"20", "5"},
       {"0", "INSERT"}, {"2", "A"},
       {"0", "ENDBLK"},
       {"0", "BLOCK"}, {"2", "B"}, {"10", "0"}, {"20", "0"},
       {"0", "CIRCLE"}, {"10", "0"}, {"20", "0"}, {"40", "1"},
       {"0", "INSERT"}, {"2", "A"},
       {"0", "ENDBLK"},
       {"0", "BLOCK"}, {"2", "*HIDDEN"}, {"0", "ENDBLK"}});
  // clang-format on
  ASSERT_TRUE(import_(e, section_("BLOCKS", blocks) +
                             // clang-format off
                             entities_({{"0", "INSERT"}, {"2", "*HIDDEN"}, {"41", "0"}, {"42", "-2"},
                                        {"50", "90"}, {"0", "INSERT"}, {"2", "a"}})));
  // clang-format on
  ASSERT_EQ(e.blocks_count_(), 3);
  const block_def_rec_& a = e.library.blocks[1];
  // Only a lower bound, because the test leaves open how many members the cyclic inserts
  // contribute.
  EXPECT_GE(a.member_count(), 2);
  // The base point (10, 5) is subtracted from the members: the line from (10, 5) to (20, 5)
  // becomes (0, 0) to (10, 0).
  const line_rec_& l = e.store.live.lines[e.object_(a.members[1]).index];
  EXPECT_EQ(l.x1, 0);
  EXPECT_EQ(l.x2, 10);
  EXPECT_EQ(l.y2, 0);
  // The leading '*' in the name marks the block as hidden, yet it can still be inserted.
  EXPECT_EQ(e.library.blocks[3].hidden, true_);
  const auto inserts = objects_of_(e, ot_block_insert_);
  ASSERT_EQ(inserts.size(), 1u) << "a name differing in case finds no block";
  const block_insert_rec_& ins = e.store.live.block_inserts[e.object_(inserts[0]).index];
  EXPECT_EQ(ins.block, 3);
  // A scale of 0 would flatten the block, so 1 takes its place. The negative scale in y is kept,
  // as it mirrors the block.
  EXPECT_EQ(ins.sx, 1);
  EXPECT_EQ(ins.sy, -2);
  // The file gives 90 degrees; the record holds radians.
  EXPECT_FLOAT_EQ(ins.rotation, 1.5707964f);
}

TEST(dxf_blocks, nested_inserts_are_bounded) {
  // Each block inserts the previous one ten times: copies grow tenfold per level.
  std::string blocks = pairs_text_({{"0", "BLOCK"}, {"2", "B0"}, {"0", "POINT"}, {"0", "ENDBLK"}});
  for (int b = 1; b <= 9; ++b) {
    // Both strings have to live through the calls below, as pairs_ holds bare pointers to their
    // characters.
    const std::string name = "B" + std::to_string(b), prev = "B" + std::to_string(b - 1);
    blocks += pairs_text_({{"0", "BLOCK"}, {"2", name.c_str()}});
    for (int i = 0; i < 10; ++i) blocks += pairs_text_({{"0", "INSERT"}, {"2", prev.c_str()}});
    blocks += pairs_text_({{"0", "ENDBLK"}});
  }
  zaz_class_ e;
  ASSERT_TRUE(import_(e, section_("BLOCKS", blocks)));
  // Block 2 is B1, with ten copies of the one point in B0: the limit must not cut short what is
  // still small.
  EXPECT_EQ(e.library.blocks[2].member_count(), 10);
  // Expanded in full, B9 alone would need 10^9 points, so the import has to stop copying well
  // before that and still return true.
  EXPECT_LE(e.store.counts[0], 5'000'000);
}

// The first dimension is linear, with type 32 and two subclass markers, the rotated one last. The
// next three go by type alone: 4 is a radius, 3 a diameter, 2 an angle. The ACAD data of the first
// changes its arrow size to 2.5 and its angle unit to 3.
TEST(dxf_dimensions, kinds_by_marker_or_type_and_overrides) {
  zaz_class_ e;
  const std::string tables = pairs_text_({{"0", "DIMSTYLE"}, {"2", "S"}, {"41", "1"}});
  // clang-format off
  const std::string ents = pairs_text_(
      {{"0", "DIMENSION"}, {"3", "S"}, {"70", "32"}, {"10", "100"}, {"20", "20"}, {"13", "0"},
       {"23", "0"}, {"14", "100"}, {"24", "0"}, {"100", "AcDbAlignedDimension"},
       {"100", "AcDbRotatedDimension"}, {"1001", "ACAD"}, {"1000", "DSTYLE"}, {"1002", "{"},
       {"1070", "41"}, {"1040", "2.5"}, {"1070", "275"}, {"1070", "3"}, {"1002", "}"},
       {"0", "DIMENSION"}, {"3", "S"}, {"70", "4"}, {"10", "0"}, {"20", "0"}, {"15", "5"}, {"25", "0"},
       {"0", "DIMENSION"}, {"3", "S"}, {"70", "3"}, {"10", "0"}, {"20", "0"}, {"15", "8"}, {"25", "0"},
       {"0", "DIMENSION"}, {"3", "s"}, {"70", "2"}, {"10", "0"}, {"20", "0"}});
  // clang-format on
  ASSERT_TRUE(import_(e, section_("TABLES", tables) + section_("ENTITIES", ents)));
  const auto dims = objects_of_(e, ot_dimension_);
  ASSERT_EQ(dims.size(), 3u) << "the angular one makes nothing";
  const dimension_rec_& lin = e.store.live.dimensions[e.object_(dims[0]).index];
  EXPECT_EQ(lin.kind, 0);
  // The dimension line runs at the height of (100, 20) above the measured points (0, 0) and (100,
  // 0), so it goes from (0, 20) to (100, 20).
  EXPECT_NEAR(lin.x3, 0, 1e-4);
  EXPECT_NEAR(lin.y3, 20, 1e-4);
  EXPECT_NEAR(lin.x4, 100, 1e-4);
  EXPECT_EQ(lin.style.arrow_size, 2.5f);
  EXPECT_EQ(lin.style.angle_unit, 2) << "radians";
  const dimension_rec_& rad = e.store.live.dimensions[e.object_(dims[1]).index];
  EXPECT_EQ(rad.kind, 1);
  EXPECT_EQ(rad.style.arrow_size, 1) << "overrides act on their own record only";
  EXPECT_EQ(e.store.live.dimensions[e.object_(dims[2]).index].kind, 2);
  // The style S in the table keeps its size of 1 too: the override changed the dimension's own
  // copy.
  EXPECT_EQ(e.styles.styles[1].arrow_size, 1);
}

// A radius or diameter dimension keeps the text its writer gave it.
TEST(dxf_dimensions, radial_kinds_keep_their_text) {
  for (const char* type : {"4", "3"}) {
    zaz_class_ e;
    ASSERT_TRUE(import_(e, section_("ENTITIES",
                                    // clang-format off
                                    pairs_text_({{"0", "DIMENSION"}, {"70", type}, {"1", "<> custom"},
                                                 {"10", "0"}, {"20", "0"}, {"15", "5"}, {"25", "0"}}))));
    // clang-format on
    const auto dims = objects_of_(e, ot_dimension_);
    ASSERT_EQ(dims.size(), 1u) << type;
    const dimension_rec_& d = e.store.live.dimensions[e.object_(dims[0]).index];
    bool kept = false;
    // The text is stored in parts and "<>" stands for the measured value, so the written word may
    // be in any of them.
    for (const auto& part : d.parts) kept = kept || part.text.find("custom") != std::string::npos;
    EXPECT_TRUE(kept) << type;
  }
}

// A value that empties a filled slot, first thing in a record: the record stays consistent.
TEST(dxf_frame, emptied_values_clear_cleanly) {
  exchange_::dxf_record_rec_ r;
  r.set(8, "B");
  r.set(10, "5");
  r.set(8, "");  // nothing newly listed: must not drop the listing of code 10
  r.clear();
  EXPECT_FALSE(r.present(8));
  EXPECT_FALSE(r.present(10));
  zaz_class_ e;
  // The same sequence through the importer: layer X is emptied again, and the next record begins
  // after it.
  EXPECT_TRUE(import_(e, entities_({{"0", "LINE"}, {"8", "X"}, {"8", ""}, {"11", "3"}, {"0", "LINE"}})));
}

// A record's values sit side by side in one buffer, each slot rewritten in place while the new
// text fits it: every code must read back the text it was given last, and its number.
TEST(dxf_frame, record_values_read_back_as_last_given) {
  exchange_::dxf_record_rec_ r;
  const std::string long_text(40, 'x');
  // Chosen so that values grow, shrink, become empty and are filled again. Code 1 goes from 40
  // characters to 5 and then to 80, more than its slot has held before.
  const std::pair<int32_t, std::string> steps[] = {{10, "1.5"},
                                                   {20, "-3"},
                                                   {10, "12345678901234567.25"},
                                                   {10, "7"},
                                                   {62, "1"},
                                                   {1, long_text},
                                                   {20, ""},
                                                   {230, "-1"},
                                                   {1, "short"},
                                                   {20, "0.000001"},
                                                   {1, long_text + long_text},
                                                   {10, "+.5e1"}};
  for (int round = 0; round < 2; ++round) {  // the second record reuses the first one's room
    r.reset();
    // What a new record holds before anything is set: colour 256, which is by layer, and the
    // extrusion direction (0, 0, 1).
    std::map<int32_t, std::string> want = {{62, "256"}, {210, "0"}, {220, "0"}, {230, "1"}};
    auto check = [&](const char* when) {
      // Every code given so far is read again after each step, so a value that runs over into its
      // neighbour is noticed at once.
      for (const auto& [code, text] : want) {
        EXPECT_EQ(r.get(code), text) << when << " code " << code;
        EXPECT_EQ(r.present(code), !text.empty()) << when << " code " << code;
        const double got = r.num(code), expect = dxf_number_(text);
        // Compares the bits, which tells -0 from 0 and lets a NaN equal itself; == would do
        // neither.
        EXPECT_EQ(std::memcmp(&got, &expect, sizeof got), 0) << when << " code " << code;
      }
    };
    check("new record");
    // Matters in the second round, where code 10 was filled in the first and must be gone after
    // the reset.
    EXPECT_FALSE(r.present(10));
    for (const auto& [code, text] : steps) {
      r.set(code, text);
      want[code] = text;
      check(text.c_str());
    }
    // Enough codes to outgrow the buffer the record starts with.
    for (int32_t code = 1000; code < 1200; ++code) {
      // Each value has 4 + 1 + 12 = 17 characters, so the 200 codes add 3400. They are checked
      // together afterwards, when the earlier values must have survived the growth of the buffer.
      r.set(code, std::to_string(code) + "." + long_text.substr(0, 12));
      want[code] = std::to_string(code) + "." + long_text.substr(0, 12);
    }
    check("many codes");
  }
}

}  // namespace
