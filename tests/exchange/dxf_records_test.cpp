// Where one record of a DXF file ends and the next begins, texts cut into chunks, solids by
// layer, and what the user is told of the records the import and the export leave out.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/zaz_class.h"
#include "exchange_fixture.h"
#include "platform/gdiplus/graphics.h"
#include "platform/window/event_loop.h"
#include "shell/language.h"

namespace {

using dxf_pairs_ = dxf_code_values_;

// Everything of the page objects that the records gave: kind, box, colours, layer, and the
// values of texts and inserts.
std::string made_of(const zaz_class_& e) {
  std::ostringstream s;
  for (int32_t r = 1; r <= e.store.counts[0]; ++r) {
    const object_rec_& o = e.store.live.objects[size_t(r)];
    if (o.deleted != 0 || o.page < 1) continue;
    s << o.type << " [" << o.x1 << " " << o.y1 << " " << o.x2 << " " << o.y2 << "] " << o.draw_color << " "
      << o.fill_color << " " << o.layer;
    if (o.type == ot_text_) {
      const text_rec_& t = e.store.live.texts[size_t(o.index)];
      s << " '" << t.text << "' " << t.height << " " << t.rotation;
    }
    if (o.type == ot_block_insert_) s << " block " << e.store.live.block_inserts[size_t(o.index)].block;
    s << "\n";
  }
  return s.str();
}

// ---- Every code-0 pair ends the record --------------------------------------------------

// Records of kinds the reader does not know, each with values for every group the known kinds
// read, far from the entity's own.
const char* const unknown_kinds_[] = {"MULTILEADER", "ARC_DIMENSION",          "WIPEOUT",          "ACAD_TABLE", "MESH",
                                      "3DLINE",      "LARGE_RADIAL_DIMENSION", "SOME_FUTURE_KIND", "vertex"};

dxf_pairs_ unknown_record(const char* kind) {
  dxf_pairs_ r = {{"0", kind}, {"8", "OTHER"}, {"62", "3"}, {"2", "OTHER"}, {"1", "other text"}, {"3", "chunk"}};
  for (const char* code : {"10", "20", "11", "21", "13", "23", "14", "24", "15", "25", "40", "41", "42", "50", "51"})
    r.emplace_back(code, std::string(code) == "40" ? "0" : "500");
  r.insert(r.end(), {{"70", "8"}, {"71", "9"}, {"90", "2"}, {"210", "0"}, {"220", "0"}, {"230", "-1"}});
  return r;
}

TEST(dxf_records, an_unknown_kind_lends_nothing_to_the_record_before_it) {
  // clang-format off
  const struct {
    const char* kind;
    dxf_pairs_ record;
  } entities[] = {
      {"LINE", {{"0", "LINE"}, {"8", "A"}, {"10", "0"}, {"20", "0"}, {"11", "10"}, {"21", "0"}}},
      {"ARC", {{"0", "ARC"}, {"8", "A"}, {"10", "5"}, {"20", "5"}, {"40", "2"}, {"50", "0"}, {"51", "90"}}},
      {"CIRCLE", {{"0", "CIRCLE"}, {"8", "A"}, {"62", "1"}, {"10", "5"}, {"20", "5"}, {"40", "3"}}},
      {"TEXT", {{"0", "TEXT"}, {"8", "A"}, {"10", "1"}, {"20", "2"}, {"40", "2.5"}, {"1", "Note"}}},
      {"MTEXT", {{"0", "MTEXT"}, {"8", "A"}, {"10", "1"}, {"20", "2"}, {"40", "2.5"}, {"71", "1"}, {"1", "Hello"}}},
      {"DIMENSION", {{"0", "DIMENSION"}, {"8", "A"}, {"70", "1"}, {"10", "0"}, {"20", "5"}, {"13", "0"}, {"23", "0"},
                     {"14", "10"}, {"24", "0"}}},
      {"INSERT", {{"0", "INSERT"}, {"8", "A"}, {"2", "DOOR"}, {"10", "20"}, {"20", "30"}}},
      {"LWPOLYLINE", {{"0", "LWPOLYLINE"}, {"8", "A"}, {"90", "3"}, {"70", "0"}, {"10", "0"}, {"20", "0"},
                      {"10", "4"}, {"20", "0"}, {"10", "4"}, {"20", "3"}}},
      {"POLYLINE", {{"0", "POLYLINE"}, {"8", "A"}, {"70", "0"}, {"0", "VERTEX"}, {"10", "1"}, {"20", "1"},
                    {"0", "VERTEX"}, {"10", "6"}, {"20", "2"}, {"0", "SEQEND"}}},
  };
  // clang-format on
  const std::string tables = dxf_section_text_(
      "TABLES", {{"0", "LAYER"}, {"2", "A"}, {"62", "5"}, {"0", "LAYER"}, {"2", "OTHER"}, {"62", "2"}});
  const std::string blocks = dxf_section_text_("BLOCKS", {{"0", "BLOCK"},
                                                          {"2", "DOOR"},
                                                          {"10", "0"},
                                                          {"20", "0"},
                                                          {"0", "LINE"},
                                                          {"10", "0"},
                                                          {"20", "0"},
                                                          {"11", "1"},
                                                          {"21", "1"},
                                                          {"0", "ENDBLK"},
                                                          {"0", "BLOCK"},
                                                          {"2", "OTHER"},
                                                          {"0", "CIRCLE"},
                                                          {"40", "9"},
                                                          {"0", "ENDBLK"}});
  for (const auto& c : entities) {
    zaz_class_ alone;
    dxf_import_told_(alone, tables + blocks + dxf_section_text_("ENTITIES", c.record));
    const std::string own = made_of(alone);
    ASSERT_FALSE(own.empty()) << c.kind;
    for (const char* kind : unknown_kinds_) {
      SCOPED_TRACE(std::string(c.kind) + " then " + kind);
      dxf_pairs_ body = c.record;
      const dxf_pairs_ next = unknown_record(kind);
      body.insert(body.end(), next.begin(), next.end());
      zaz_class_ e;
      dxf_import_told_(e, tables + blocks + dxf_section_text_("ENTITIES", body));
      EXPECT_EQ(made_of(e), own);
    }
  }
}

// ---- MTEXT chunks --------------------------------------------------------------------------

// The chunks are cut at 250 characters wherever that falls: a blank at either side of a cut
// stays, so no two words are glued together.
TEST(dxf_records, mtext_chunks_join_as_written) {
  std::string words;
  for (int i = 0; words.size() < 600; ++i) words += (i ? " word" : "Bullet") + std::to_string(i);
  words.resize(600);
  // Blanks on both sides of the two cuts: the first chunk ends in one, the last begins with one.
  words[249] = ' ';
  words[500] = ' ';
  ASSERT_NE(words[248], ' ');
  ASSERT_NE(words[501], ' ');
  const std::string text = words.substr(0, 250) + words.substr(250, 250) + words.substr(500);
  ASSERT_EQ(text, words);
  zaz_class_ e;
  dxf_import_told_(e, dxf_section_text_("ENTITIES", {{"0", "MTEXT"},
                                                     {"10", "0"},
                                                     {"20", "0"},
                                                     {"40", "2"},
                                                     {"3", words.substr(0, 250)},
                                                     {"3", words.substr(250, 250)},
                                                     {"1", words.substr(500)}}));
  const auto texts = objects_of_(e, ot_text_);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(e.store.live.texts[size_t(e.object_(texts[0]).index)].text, words);
}

// ---- Escapes exported again ----------------------------------------------------------------

// A text whose escapes became characters is written with those characters in the file's code
// page, never with the escapes.
TEST(dxf_records, decoded_escapes_are_exported_as_characters) {
  zaz_class_ e;
  dxf_import_told_(e, dxf_section_text_("ENTITIES", {{"0", "TEXT"},
                                                     {"10", "0"},
                                                     {"20", "0"},
                                                     {"40", "2"},
                                                     {"1", "Einf\\U+00fcgepunkt"},
                                                     {"0", "TEXT"},
                                                     {"10", "0"},
                                                     {"20", "5"},
                                                     {"40", "2"},
                                                     {"1", "Gr\\U+00F6\\U+00dfe"}}));
  const std::string out = temp_folder_() + "escapes_out.dxf";
  ASSERT_TRUE(e.export_dxf_(out));
  std::ifstream in(out, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(bytes.find("Einf\xFCgepunkt"), std::string::npos);
  EXPECT_NE(bytes.find("Gr\xF6\xDF"
                       "e"),
            std::string::npos);
  EXPECT_EQ(bytes.find("\\U+"), std::string::npos);
}

// ---- SOLID by layer ------------------------------------------------------------------------

// A solid whose colour is by layer is filled with the layer's colour, as one with a colour of
// its own is filled with that, on screen and on paper.
TEST(dxf_records, a_solid_by_layer_is_filled_with_the_layers_colour) {
  constexpr uint32_t red = 0x0000FF, green = 0x00FF00, white = 0xFFFFFF;
  zaz_class_ e;
  dxf_import_told_(
      e, dxf_section_text_("TABLES", {{"0", "LAYER"}, {"2", "WALLS"}, {"62", "1"}}) +
             dxf_section_text_("ENTITIES", {{"0", "SOLID"}, {"8", "WALLS"}, {"10", "10"}, {"20", "10"}, {"11", "40"},
                                            {"21", "10"},   {"12", "10"},   {"22", "40"}, {"13", "40"}, {"23", "40"},
                                            {"0", "SOLID"}, {"8", "WALLS"}, {"62", "3"},  {"10", "60"}, {"20", "10"},
                                            {"11", "90"},   {"21", "10"},   {"12", "60"}, {"22", "40"}, {"13", "90"},
                                            {"23", "40"}}));
  ASSERT_EQ(objects_of_(e, ot_polygon_).size(), 2u);
  // On screen: one pixel per drawing unit, the drawing's origin at the surface's lower left.
  surface_ screen(100, 50);
  dc_ dc(screen);
  e.backcolor_(white);
  e.view_gridvisible_(false_);
  e.page_show_border_(1, false_);
  e.dinit_(&dc);
  e.view_setting_(50, 25, 1, 1);
  screen.fill_colour_(white);
  e.display_(&dc, false_, false_);
  const pixel_point_ by_layer = zaz_class_::map_px_(e.view_transform_(100, 50), 25, 25);
  const pixel_point_ own = zaz_class_::map_px_(e.view_transform_(100, 50), 75, 25);
  EXPECT_EQ(screen.colour_(by_layer.x, by_layer.y), red);
  EXPECT_EQ(screen.colour_(own.x, own.y), green);
  // On paper, the page's first sheet at 96 dots per inch.
  ensure_application_();
  const int32_t page = e.page_active_();
  e.page_posx_(page, 0), e.page_posy_(page, 0);
  e.page_unit_(page, 0), e.page_scale_(page, 0);
  constexpr float px_per_mm = 96 / 25.4f;
  surface_ sheet(int32_t(std::lround(297 * px_per_mm)), int32_t(std::lround(210 * px_per_mm)));
  sheet.fill_colour_(white);
  graphics_ g(sheet);
  e.print_page_renderer_(g, 96, page, 1, 1);
  auto paper = [&](float x, float y) {
    return sheet.colour_(int32_t(std::floor(x * px_per_mm)), int32_t(std::floor((210 - y) * px_per_mm)));
  };
  EXPECT_EQ(paper(25, 25), red);
  EXPECT_EQ(paper(75, 25), green);
}

// ---- What the import leaves out --------------------------------------------------------------

// The kinds the import makes nothing of are named once, in one message, with their counts; the
// records that only close another (SEQEND) or show a view (VIEWPORT) are not, nor are records of
// paper space; a drawing read whole says nothing.
TEST(dxf_records, the_import_names_what_it_left_out) {
  const dxf_pairs_ spline = {{"0", "SPLINE"}, {"10", "1"}, {"20", "1"}};
  const dxf_pairs_ hatch = {{"0", "HATCH"}, {"10", "0"}, {"20", "0"}};
  dxf_pairs_ body = {{"0", "LINE"}, {"11", "1"}};
  for (int i = 0; i < 2; ++i) body.insert(body.end(), spline.begin(), spline.end());
  for (int i = 0; i < 3; ++i) body.insert(body.end(), hatch.begin(), hatch.end());
  // clang-format off
  body.insert(body.end(), {{"0", "INSERT"}, {"2", "TAG"}, {"66", "1"}, {"0", "ATTRIB"}, {"1", "a"},
                           {"0", "ATTRIB"}, {"1", "b"}, {"0", "SEQEND"}, {"0", "VIEWPORT"}, {"0", "SPLINE"},
                           {"67", "1"}, {"0", "POLYLINE"}, {"70", "8"}, {"0", "VERTEX"}, {"0", "SEQEND"},
                           {"0", "DIMENSION"}, {"70", "2"}, {"0", "DIMENSION"}, {"100", "AcDbOrdinateDimension"}});
  // clang-format on
  zaz_class_ e;
  const std::vector<std::string> told = dxf_import_told_(
      e, dxf_section_text_("BLOCKS", {{"0", "BLOCK"}, {"2", "TAG"}, {"0", "ATTDEF"}, {"0", "ENDBLK"}}) +
             dxf_section_text_("ENTITIES", body));
  EXPECT_EQ(told,
            std::vector<std::string>{"message.importleftout|ATTDEF: 1\r\nSPLINE: 2\r\nHATCH: 3\r\nATTRIB: "
                                     "2\r\n" +
                                     lang_text_("message.leftout.paperspace") +
                                     ": 1\r\nPOLYLINE (3D): 1\r\nDIMENSION (ANGULAR): 1\r\nDIMENSION (ORDINATE): 1"});
  EXPECT_EQ(live_objects_(e, ot_line_), 1);
  zaz_class_ whole;
  EXPECT_TRUE(
      dxf_import_told_(whole, dxf_section_text_("ENTITIES", {{"0", "LINE"}, {"11", "1"}, {"0", "VIEWPORT"}})).empty());
}

// ---- What the export leaves out --------------------------------------------------------------

// The kinds the release cannot hold are named once, in one message, with their counts, after
// the file was written; a drawing written whole says nothing.
TEST(dxf_records, the_export_names_what_it_left_out) {
  zaz_class_ e;
  e.page_add_("p", 210, 297);
  e.layer_add_("a", true_, true_, -1, -2, 0, 1);
  e.dimstyle_add_("d");
  ASSERT_GT(e.add_line_(0, 0, 10, 0), 0);
  const std::string out = temp_folder_() + "left_out.dxf";
  std::vector<std::string> told;
  e.message_function_([&](const std::string& key, const std::string& detail) { told.push_back(key + "|" + detail); });
  ASSERT_TRUE(e.export_dxf_(out));
  EXPECT_TRUE(told.empty());
  for (int i = 0; i < 2; ++i) {
    e.vertex_clear_();
    for (auto [x, y] : {std::pair{0.f, 0.f}, {10.f, 0.f}, {10.f, 10.f}, {0.f, 10.f}}) e.vertex_add_(x + 20 * i, y);
    ASSERT_GT(e.add_hatch_(1, 1, 45, 0, color_none_, 0, 1, 1, 0), 0);
  }
  for (int i = 0; i < 3; ++i) ASSERT_GT(e.add_dimh_(1, 0, 0, 10, 0, 5, 5 + i, 0, 0, 0, 1, 1, ""), 0);
  ASSERT_TRUE(e.export_dxf_(out));
  EXPECT_EQ(told, std::vector<std::string>{"message.exportleftout|" + lang_text_("message.leftout.hatch") + ": 2\r\n" +
                                           lang_text_("message.leftout.dim") + ": 3"});
  e.message_function_(nullptr);
}

}  // namespace
