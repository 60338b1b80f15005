// What other programs' DXF files carry at the program's borders: justified texts placed by their
// second point, characters the code page lacks kept as escapes, column breaks, and paper space
// named rather than lost.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/zaz_class.h"
#include "exchange_fixture.h"
#include "shell/language.h"

namespace dxf_borders {

using pairs_ = dxf_code_values_;

std::vector<const text_rec_*> texts_of(const zaz_class_& e) {
  std::vector<const text_rec_*> out;
  for (int32_t r : objects_of_(e, ot_text_)) out.push_back(&e.store.live.texts[size_t(e.object_(r).index)]);
  return out;
}

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The TEXT records of a file as the independent reader sees them: x, y, height, rotation, text.
struct peer_text_ {
  double x = 0, y = 0, height = 0, rotation = 0;
  std::string text;
};

// False when the reader is not installed.
bool peer_texts(const std::string& path, std::vector<peer_text_>& out) {
  if (std::system("/usr/bin/python3 -c 'import ezdxf' > /dev/null 2>&1") != 0) return false;
  const std::string script = std::string(ARVEX_SOURCE_DIR) + "/tests/exchange/export/read_dxf.py";
  const std::string listing = path + ".txt";
  EXPECT_EQ(std::system(("/usr/bin/python3 " + script + " " + path + " > " + listing).c_str()), 0);
  std::istringstream in(file_bytes(listing));
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> f;
    std::stringstream s(line);
    for (std::string v; std::getline(s, v, '\t');) f.push_back(v);
    if (f.size() >= 11 && f[0] == "entity" && f[1] == "TEXT")
      out.push_back({std::stod(f[5]), std::stod(f[6]), std::stod(f[7]), std::stod(f[8]), f[10]});
  }
  return true;
}

// ---- Justified texts ---------------------------------------------------------------------------

// Each justification puts its reference point of the text where the second point (100, 50) is,
// whatever stale first point the writer left; the export writes the text's own start, which the
// independent reader and our import find again. Aligned and fit texts fill the span from the
// first point to the second. The text reaches below its baseline, so its bottom is its own.
TEST(dxf_justified_texts, lie_where_the_second_point_puts_them) {
  struct case_ {
    int h_just, v_just;
    float first_x, first_y, degrees;
  };
  // Every justification with a stale first point; aligned and fit texts begin at theirs.
  std::vector<case_> cases;
  for (int h = 0; h <= 5; ++h)
    for (int v = 0; v <= 3; ++v)
      cases.push_back({h, v, h == 3 || h == 5 ? 60.f : 3.f, h == 3 || h == 5 ? 50.f : 4.f, 0});
  // clang-format off
  cases.insert(cases.end(), {{1, 3, 3, 4, 30}, {2, 1, -7, 2, 135}, {4, 0, 3, 4, 300},
                             {3, 0, 60, 20, 0}, {5, 2, 130, 90, 0}});
  // clang-format on
  const std::string words = "jpqy Ag";
  const float h = 2.5f;
  pairs_ body;
  for (const case_& c : cases) {
    // clang-format off
    body.insert(body.end(), {{"0", "TEXT"}, {"8", "0"}, {"10", std::to_string(c.first_x)},
                             {"20", std::to_string(c.first_y)}, {"40", "2.5"}, {"50", std::to_string(c.degrees)},
                             {"1", words}, {"72", std::to_string(c.h_just)}, {"73", std::to_string(c.v_just)},
                             {"11", "100"}, {"21", "50"}});
    // clang-format on
  }
  zaz_class_ e;
  dxf_import_told_(e, dxf_section_text_("ENTITIES", body));
  const auto texts = texts_of(e);
  ASSERT_EQ(texts.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const case_& c = cases[i];
    const text_rec_& t = *texts[i];
    SCOPED_TRACE(std::to_string(c.h_just) + "/" + std::to_string(c.v_just) + " at " + std::to_string(c.degrees));
    if (c.h_just == 3 || c.h_just == 5) {
      // From the first point along to the second, the text's ink ending there.
      const double turn = 2 * 3.14159265358979,
                   angle = std::fmod(std::atan2(50.0 - c.first_y, 100.0 - c.first_x) + turn, turn);
      EXPECT_NEAR(t.x, c.first_x, 1e-4);
      EXPECT_NEAR(t.y, c.first_y, 1e-4);
      EXPECT_NEAR(t.rotation, angle, 1e-5);
      float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      e.measure_text_(t.font, t.text, 0, 0, t.height, t.width_factor, 0, x1, y1, x2, y2);
      EXPECT_NEAR(x2, std::hypot(100.0 - c.first_x, 50.0 - c.first_y), 1e-3);
      // An aligned text keeps its width factor and takes the height that fills the span; a
      // fit text keeps its height.
      if (c.h_just == 3) {
        EXPECT_EQ(t.width_factor, 1);
        EXPECT_NE(t.height, h);
      } else {
        EXPECT_EQ(t.height, h);
      }
      continue;
    }
    // The reference point in the text's own frame: along it from its start, across it from
    // its baseline, with the text level at the origin.
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    e.measure_text_(t.font, t.text, 0, 0, t.height, t.width_factor, 0, x1, y1, x2, y2);
    const bool middle = c.h_just == 4;
    const double along = c.h_just == 0 ? 0 : c.h_just == 2 ? x2 : (x1 + x2) / 2.0;
    const double across = middle || c.v_just == 2 ? h / 2.0 : c.v_just == 3 ? h : c.v_just == 1 ? y1 : 0;
    const double a = c.degrees * 3.14159265358979 / 180;
    EXPECT_NEAR(t.rotation, float(a), 1e-5);
    // A left-justified text keeps its first point.
    const bool left = c.h_just == 0 && c.v_just == 0;
    EXPECT_NEAR(t.x + along * std::cos(a) - across * std::sin(a), left ? c.first_x : 100, 1e-3);
    EXPECT_NEAR(t.y + along * std::sin(a) + across * std::cos(a), left ? c.first_y : 50, 1e-3);
  }

  // Written back as a text from its start, found there by the independent reader and by ours.
  const std::string out = temp_folder_() + "justified.dxf";
  ASSERT_TRUE(e.export_dxf_(out));
  std::vector<peer_text_> peer;
  if (peer_texts(out, peer)) {
    ASSERT_EQ(peer.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
      EXPECT_NEAR(peer[i].x, texts[i]->x, 1e-3) << i;
      EXPECT_NEAR(peer[i].y, texts[i]->y, 1e-3) << i;
      EXPECT_NEAR(peer[i].height, texts[i]->height, 1e-6 * texts[i]->height) << i;
    }
  }
  zaz_class_ again;
  ASSERT_TRUE(again.file_import_acdxf_(out));
  const auto back = texts_of(again);
  ASSERT_EQ(back.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(back[i]->x + again.store.origin_x, texts[i]->x, 1e-4);
    EXPECT_NEAR(back[i]->y + again.store.origin_y, texts[i]->y, 1e-4);
    EXPECT_NEAR(back[i]->width_factor, texts[i]->width_factor, 1e-5);
    EXPECT_NEAR(back[i]->rotation, texts[i]->rotation, 1e-5);
  }
}

// ---- Characters outside the code page ------------------------------------------------------------

// A file of a version whose texts are UTF-8: German keeps its letters, which the code page
// holds; Cyrillic, CJK and characters beyond the 16-bit range stay as their escapes, in every kind
// that holds text, and go into the exported file so, never as "?". The user hears how many texts
// hold characters this program cannot show.
TEST(dxf_unshown_characters, are_kept_as_escapes_and_counted) {
  const std::string privet = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";  // Привет
  const std::string privet_escaped = "\\U+041F\\U+0440\\U+0438\\U+0432\\U+0435\\U+0442";
  const std::string groesse =
      "Gr\xC3\xB6\xC3\x9F"
      "e";                                                       // Größe
  const std::string layer = "\xD0\xA1\xD0\xBB\xD0\xBE\xD0\xB9";  // Слой
  const std::string layer_escaped = "\\U+0421\\U+043B\\U+043E\\U+0439";
  const std::string smile = "\xF0\x9F\x98\x80";  // U+1F600
  zaz_class_ e;
  // clang-format off
  const std::vector<std::string> told = dxf_import_told_(e,
      dxf_section_text_("HEADER", {{"9", "$ACADVER"}, {"1", "AC1021"}, {"9", "$DWGCODEPAGE"}, {"3", "ANSI_1252"}}) +
      dxf_section_text_("TABLES", {{"0", "LAYER"}, {"2", layer}, {"62", "1"}}) +
      dxf_section_text_("BLOCKS", {{"0", "BLOCK"}, {"2", "Bl" + privet}, {"10", "0"}, {"20", "0"},
                         {"0", "POINT"}, {"8", "0"}, {"0", "ENDBLK"}}) +
      dxf_section_text_("ENTITIES", {{"0", "TEXT"}, {"8", layer}, {"10", "0"}, {"20", "0"}, {"40", "2"}, {"1", privet},
                           {"0", "MTEXT"}, {"8", layer}, {"10", "0"}, {"20", "10"}, {"40", "2"}, {"1", groesse},
                           {"0", "TEXT"}, {"8", "0"}, {"10", "0"}, {"20", "20"}, {"40", "2"},
                           {"1", "\\U+4E2D " + smile},
                           {"0", "INSERT"}, {"2", "Bl" + privet}, {"10", "5"}, {"20", "5"}}));
  // clang-format on
  const auto texts = texts_of(e);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0]->text, privet_escaped);
  EXPECT_EQ(texts[1]->text, groesse);
  EXPECT_EQ(texts[2]->text, "\\U+4E2D \\U+D83D\\U+DE00");
  EXPECT_EQ(e.layer_title_(1), layer_escaped);
  ASSERT_EQ(e.blocks_count_(), 1);
  EXPECT_EQ(e.library.blocks[1].name, "Bl" + privet_escaped);
  EXPECT_EQ(objects_of_(e, ot_block_insert_).size(), 1u);
  // Two texts, the layer and the block hold characters the fonts lack; "Größe" does not.
  EXPECT_EQ(told, std::vector<std::string>{"message.importunshown|4"});

  const std::string out = temp_folder_() + "unshown.dxf";
  ASSERT_TRUE(e.export_dxf_(out));
  const std::string bytes = file_bytes(out);
  EXPECT_NE(bytes.find("\r\n" + privet_escaped + "\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\nGr\xF6\xDF"
                       "e\r\n"),
            std::string::npos);
  EXPECT_NE(bytes.find("\r\n\\U+4E2D \\U+D83D\\U+DE00\r\n"), std::string::npos);
  EXPECT_EQ(bytes.find('?'), std::string::npos);
  zaz_class_ again;
  ASSERT_TRUE(again.file_import_acdxf_(out));
  const auto back = texts_of(again);
  ASSERT_EQ(back.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(back[i]->text, texts[i]->text);
}

// A text the program made itself with such characters is written with their escapes too.
TEST(dxf_unshown_characters, the_export_writes_escapes_not_question_marks) {
  zaz_class_ e;
  e.file_new_(false_, "");
  e.page_add_("p", 297, 210);
  e.layer_add_("a", true_, true_, color_auto_, color_none_, 0, 1);
  ASSERT_GT(e.add_text_("\xCE\xA9 = 5 \xC5\x81", 1, 0, 0, 2, 1, 0), 0);  // Ω = 5 Ł
  const std::string out = temp_folder_() + "omega.dxf";
  ASSERT_TRUE(e.export_dxf_(out));
  EXPECT_NE(file_bytes(out).find("\r\n\\U+03A9 = 5 \xA3\r\n"), std::string::npos);
}

// ---- Dimension texts and MTEXT breaks ------------------------------------------------------------

// A dimension's own text and its style's suffix decode escapes as TEXT does; MTEXT column breaks
// are line breaks, an escaped backslash before an N is not.
TEST(dxf_dimension_and_mtext_texts, decode_as_texts_do) {
  zaz_class_ e;
  // clang-format off
  const std::vector<std::string> told = dxf_import_told_(e,
      dxf_section_text_("HEADER", {{"9", "$DWGCODEPAGE"}, {"3", "ANSI_1250"}}) +
      dxf_section_text_("TABLES", {{"0", "DIMSTYLE"}, {"2", "S"}, {"3", "<> \\U+00B1\\U+0142"}}) +
      dxf_section_text_("ENTITIES", {{"0", "DIMENSION"}, {"3", "S"}, {"70", "32"}, {"100", "AcDbRotatedDimension"},
                           {"1", "\\U+0141\xF3" "d\x9F <>"}, {"10", "100"}, {"20", "20"}, {"13", "0"},
                           {"23", "0"}, {"14", "100"}, {"24", "0"},
                           {"0", "MTEXT"}, {"10", "0"}, {"20", "0"}, {"40", "2"}, {"1", "one\\Ntwo\\Pthree"},
                           {"0", "MTEXT"}, {"10", "0"}, {"20", "9"}, {"40", "2"}, {"1", "a\\\\Nb"}}));
  // clang-format on
  EXPECT_TRUE(told.empty());
  const auto dims = objects_of_(e, ot_dimension_);
  ASSERT_EQ(dims.size(), 1u);
  const dimension_rec_& d = e.store.live.dimensions[size_t(e.object_(dims[0]).index)];
  std::string shown;
  for (const auto& part : d.parts) shown += part.text + "|";
  EXPECT_NE(shown.find("\xC5\x81\xC3\xB3"
                       "d\xC5\xBA"),
            std::string::npos)
      << shown;  // Łódź
  EXPECT_EQ(shown.find("\\U+"), std::string::npos) << shown;
  EXPECT_EQ(e.styles.styles[1].suffix, "\xC2\xB1\xC5\x82");  // ±ł
  const auto texts = texts_of(e);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->text, "one\rtwo\rthree");
  EXPECT_EQ(texts[1]->text, "a\\Nb");
}

// ---- Paper space ---------------------------------------------------------------------------------

// Paper space stays out of the drawing, its entities named with their count in the message that
// names the kinds left out; invisible entities and the sheets' viewports need no word.
TEST(dxf_paper_space, is_named_with_its_count) {
  const pairs_ line = {{"10", "0"}, {"20", "0"}, {"11", "10"}, {"21", "0"}};
  pairs_ blocks = {{"0", "BLOCK"},         {"2", "$PAPER_SPACE"}, {"0", "POINT"}, {"0", "ENDBLK"}, {"0", "BLOCK"},
                   {"2", "*Paper_Space0"}, {"10", "0"},           {"20", "0"},    {"0", "LINE"}};
  blocks.insert(blocks.end(), line.begin(), line.end());
  // clang-format off
  blocks.insert(blocks.end(), {{"0", "CIRCLE"}, {"10", "5"}, {"20", "5"}, {"40", "1"}, {"0", "ENDBLK"},
                               {"0", "BLOCK"}, {"67", "1"}, {"2", "*Paper_Space"}, {"0", "ENDBLK"}, {"67", "1"},
                               {"0", "BLOCK"}, {"2", "MODEL"}, {"0", "LINE"}});
  blocks.insert(blocks.end(), line.begin(), line.end());
  blocks.push_back({"0", "ENDBLK"});
  pairs_ entities = {{"0", "LINE"}};
  entities.insert(entities.end(), line.begin(), line.end());
  entities.insert(entities.end(), {{"0", "LINE"}, {"67", "1"}, {"11", "3"}, {"0", "TEXT"}, {"67", "1"}, {"1", "Sheet"},
                                   {"40", "2"}, {"0", "VIEWPORT"}, {"67", "1"}, {"0", "LINE"}, {"60", "1"},
                                   {"11", "4"}, {"0", "HATCH"}, {"10", "0"}, {"0", "INSERT"}, {"2", "MODEL"}});
  // clang-format on
  zaz_class_ e;
  const std::vector<std::string> told =
      dxf_import_told_(e, dxf_section_text_("BLOCKS", blocks) + dxf_section_text_("ENTITIES", entities));
  EXPECT_EQ(told, std::vector<std::string>{"message.importleftout|" + lang_text_("message.leftout.paperspace") +
                                           ": 5\r\nHATCH: 1"});
  EXPECT_EQ(live_objects_(e), 2) << "the model line and the insert";
  EXPECT_EQ(live_objects_(e, ot_line_), 1);
  ASSERT_GE(e.dxf_block_index_("MODEL"), 1);
  EXPECT_EQ(e.library.blocks[size_t(e.dxf_block_index_("MODEL"))].member_count(), 1);
  EXPECT_EQ(e.library.blocks[size_t(e.dxf_block_index_("*Paper_Space0"))].member_count(), 0);

  // A drawing whose sheet holds only its viewport loses nothing: nothing is said.
  zaz_class_ plain;
  entities = {{"0", "LINE"}};
  entities.insert(entities.end(), line.begin(), line.end());
  entities.insert(entities.end(), {{"0", "VIEWPORT"}, {"67", "1"}, {"0", "LINE"}, {"60", "1"}});
  EXPECT_TRUE(dxf_import_told_(plain, dxf_section_text_("ENTITIES", entities)).empty());
}

}  // namespace dxf_borders
