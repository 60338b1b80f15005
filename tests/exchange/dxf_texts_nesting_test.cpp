// The DXF reader on texts other programs write (embedded parts of MTEXT, character escapes in
// texts and names) and on blocks that insert one another over and over.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/zaz_class.h"
#include "exchange_fixture.h"

namespace {

using dxf_pairs_ = std::vector<std::pair<std::string, std::string>>;

std::string dxf_text_of_(const dxf_pairs_& pairs) {
  std::string s;
  for (const auto& [c, v] : pairs) s += c + "\r\n" + v + "\r\n";
  return s;
}

std::string dxf_section_of_(const char* name, const dxf_pairs_& body) {
  return dxf_text_of_({{"0", "SECTION"}, {"2", name}}) + dxf_text_of_(body) + dxf_text_of_({{"0", "ENDSEC"}});
}

bool dxf_import_text_(zaz_class_& e, const std::string& text) {
  return e.file_import_acdxf_(write_temp_("texts_nesting.dxf", text + dxf_text_of_({{"0", "EOF"}})));
}

std::vector<const text_rec_*> dxf_texts_of_(const zaz_class_& e) {
  std::vector<const text_rec_*> out;
  for (int32_t r : objects_of_(e, ot_text_))
    out.push_back(&e.store.live.texts[size_t(e.store.live.objects[size_t(r)].index)]);
  return out;
}

// ---- MTEXT with an embedded-object part ---------------------------------------------------

// Its own values stand: the part after group 101 repeats 10, 11, 40, 50 ... with other
// meanings, and the text lies exactly where the same MTEXT without that part lies.
TEST(dxf_mtext_embedded, own_values_stand) {
  // clang-format off
  const dxf_pairs_ embedded = {{"101", "Embedded Object"}, {"70", "1"}, {"10", "1.0"}, {"20", "0.0"},
                               {"11", "25.6"}, {"21", "59.9"}, {"40", "80"}, {"41", "0"}, {"42", "27.98"},
                               {"43", "5.43"}, {"50", "30"}, {"71", "2"}, {"72", "1"}, {"44", "48.3"},
                               {"45", "1.0"}, {"73", "0"}, {"74", "0"}, {"46", "0.0"}, {"1", "other"}};
  // clang-format on
  const struct {
    const char* what;
    dxf_pairs_ own;
    float height, degrees;
    // clang-format off
  } cases[] = {
      {"plain", {{"10", "10"}, {"20", "20"}, {"40", "7.5"}, {"71", "1"}, {"1", "Note"}}, 7.5f, 0},
      {"turned", {{"10", "-4"}, {"20", "3"}, {"11", "0"}, {"21", "1"}, {"40", "2.5"}, {"71", "5"}, {"1", "Up"}}, 2.5f, 90},
      {"chunks", {{"10", "0"}, {"20", "0"}, {"40", "3"}, {"71", "7"}, {"3", "long "}, {"1", "tail"}}, 3, 0},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dxf_pairs_ bare = {{"0", "MTEXT"}, {"8", "0"}};
    bare.insert(bare.end(), c.own.begin(), c.own.end());
    dxf_pairs_ with_part = bare;
    with_part.insert(with_part.end(), embedded.begin(), embedded.end());
    zaz_class_ a, b;
    ASSERT_TRUE(dxf_import_text_(a, dxf_section_of_("ENTITIES", bare)));
    ASSERT_TRUE(dxf_import_text_(b, dxf_section_of_("ENTITIES", with_part)));
    const auto ta = dxf_texts_of_(a), tb = dxf_texts_of_(b);
    ASSERT_EQ(ta.size(), 1u);
    ASSERT_EQ(tb.size(), 1u);
    EXPECT_EQ(tb[0]->height, c.height);
    EXPECT_NEAR(tb[0]->rotation, c.degrees * 3.1415927f / 180, 1e-6);
    EXPECT_EQ(tb[0]->text, ta[0]->text);
    EXPECT_EQ(tb[0]->x, ta[0]->x);
    EXPECT_EQ(tb[0]->y, ta[0]->y);
    EXPECT_EQ(tb[0]->width_factor, 1);
  }
}

// A sample written by another program holds two such MTEXTs, both 2 units high and level.
TEST(dxf_mtext_embedded, sample_texts_keep_their_height) {
  const std::string path = dxf_samples_dir_() + "ezdxf__hatches_2.dxf";
  if (!std::ifstream(path)) FAIL() << "sample missing: " << path << " (set ARVEX_DXF_SAMPLES)";
  zaz_class_ e;
  ASSERT_TRUE(e.file_import_acdxf_(path));
  const auto texts = dxf_texts_of_(e);
  ASSERT_EQ(texts.size(), 2u);
  for (const text_rec_* t : texts) {
    SCOPED_TRACE(t->text);
    EXPECT_FLOAT_EQ(t->height, 2);
    EXPECT_EQ(t->rotation, 0);
  }
}

// The program's own text style divides the stored width by 0.7, whatever the case of its
// name: earlier exports wrote "ARVEX". Another style keeps the width as stored.
TEST(dxf_text_style, the_programs_style_gives_back_the_width_in_any_case) {
  const struct {
    const char* style;
    float width;
  } cases[] = {{"Arvex", 1}, {"ARVEX", 1}, {"arvex", 1}, {"Standard", 0.7f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    zaz_class_ e;
    // clang-format off
    ASSERT_TRUE(dxf_import_text_(e, dxf_section_of_("ENTITIES", {{"0", "TEXT"}, {"8", "0"}, {"10", "1"}, {"20", "2"},
                                                                 {"40", "2.5"}, {"41", "0.7"}, {"7", c.style},
                                                                 {"1", "abc"}})));
    // clang-format on
    const auto texts = dxf_texts_of_(e);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NEAR(texts[0]->width_factor, c.width, 1e-5);
  }
}

// ---- \U+XXXX escapes ---------------------------------------------------------------------

// An escape whose character the drawing's code page holds becomes that character, its digits
// in either case; any other (outside the code page, a control character, too short, not hex)
// stays as written.
TEST(dxf_unicode_escapes, become_characters_the_code_page_holds) {
  const struct {
    const char* in;
    std::string out;
    // clang-format off
  } cases[] = {
      {"Gr\\U+00FC\\U+00DFe", "Gr\xC3\xBC\xC3\x9F" "e"},
      {"\\U+00E4rger", "\xC3\xA4rger"},
      {"\\U+0104 \\U+0105", "\xC4\x84 \xC4\x85"},
      {"\\U+00B0\\U+00A7", "\xC2\xB0\xC2\xA7"},
      {"\\U+4E2D", "\\U+4E2D"},
      {"\\U+000D", "\\U+000D"},
      {"\\U+00fc", "\xC3\xBC"},
      {"Einf\\U+00fcgepunkt", "Einf\xC3\xBCgepunkt"},
      {"Gr\\U+00f6\\U+00dfe", "Gr\xC3\xB6\xC3\x9F" "e"},
      {"\\U+015b\\U+015B\\U+00fC", "\xC5\x9B\xC5\x9B\xC3\xBC"},
      {"\\U+00g1", "\\U+00g1"},
      {"\\U+00F", "\\U+00F"},
      {"a\\U+00FCb\\U+20ACc\\U+2603", "a\xC3\xBC" "b\xE2\x82\xAC" "c\\U+2603"},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    zaz_class_ e;
    const std::string layer = std::string("L") + c.in, block = std::string("B") + c.in;
    ASSERT_TRUE(dxf_import_text_(
        e, dxf_section_of_("TABLES", {{"0", "LAYER"}, {"2", "other"}, {"0", "LAYER"}, {"2", layer}}) +
               dxf_section_of_("BLOCKS", {{"0", "BLOCK"}, {"2", block}, {"0", "POINT"}, {"0", "ENDBLK"}}) +
               // clang-format off
               dxf_section_of_("ENTITIES", {{"0", "TEXT"}, {"8", layer}, {"40", "1"}, {"1", c.in},
                                            {"0", "MTEXT"}, {"8", layer}, {"40", "1"}, {"1", std::string("{\\fArial;") + c.in + "}"},
                                            {"0", "INSERT"}, {"2", block}})));
    // clang-format on
    const auto texts = dxf_texts_of_(e);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, c.out) << "TEXT";
    EXPECT_EQ(texts[1]->text, c.out) << "MTEXT";
    ASSERT_EQ(e.layers_count_(), 2);
    EXPECT_EQ(e.layer_title_(2), "L" + c.out);
    for (int32_t r : objects_of_(e, ot_text_)) EXPECT_EQ(e.object_(r).layer, 2) << "the texts keep their layer";
    ASSERT_EQ(e.blocks_count_(), 1);
    EXPECT_EQ(e.library.blocks[1].name, "B" + c.out);
    EXPECT_EQ(objects_of_(e, ot_block_insert_).size(), 1u) << "the insert finds its block";
  }
}

// ---- Blocks that insert one another ----------------------------------------------------------

// Each of `levels` blocks inserts the next one twice, once as a 10 x 10 array (one insert), the
// last block holds one line; the drawing inserts the first block.
std::string dxf_fan_out_(int levels) {
  dxf_pairs_ blocks;
  for (int b = 0; b < levels; ++b) {
    const std::string name = "B" + std::to_string(b), next = "B" + std::to_string(b + 1);
    blocks.insert(blocks.end(), {{"0", "BLOCK"}, {"2", name}, {"10", "0"}, {"20", "0"}});
    if (b + 1 < levels) {
      // clang-format off
      blocks.insert(blocks.end(), {{"0", "INSERT"}, {"2", next}, {"10", "0"}, {"20", "0"},
                                   {"0", "INSERT"}, {"2", next}, {"10", "5"}, {"20", "0"}, {"70", "10"},
                                   {"71", "10"}, {"44", "1"}, {"45", "1"}});
      // clang-format on
    } else {
      blocks.insert(blocks.end(), {{"0", "LINE"}, {"8", "0"}, {"10", "0"}, {"20", "0"}, {"11", "1"}, {"21", "1"}});
    }
    blocks.insert(blocks.end(), {{"0", "ENDBLK"}});
  }
  return dxf_section_of_("BLOCKS", blocks) + dxf_section_of_("ENTITIES", {{"0", "INSERT"}, {"2", "B0"}});
}

// A small file whose copies would grow beyond a few times its own size gets only so many, and
// the user hears that some were left out; one that nests modestly is copied whole, silently.
TEST(dxf_nested_inserts, copies_are_bounded_and_the_user_is_told) {
  const struct {
    int levels;
    bool cut;
  } cases[] = {{4, false}, {12, false}, {40, true}, {25, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.levels);
    zaz_class_ e;
    std::vector<std::string> told;
    e.message_function_([&](const std::string& key, const std::string&) { told.push_back(key); });
    const std::string text = dxf_fan_out_(c.levels);
    ASSERT_TRUE(dxf_import_text_(e, text));
    if (c.cut) {
      // A few kilobytes may not become more than a few hundred thousand objects.
      EXPECT_LE(e.store.counts[0], 250'000) << text.size() << " bytes";
      EXPECT_EQ(told, std::vector<std::string>{"message.blockcopiesleftout"});
    } else {
      // Block b holds 2^(levels - 1 - b) copies of the line.
      EXPECT_EQ(e.library.blocks[1].member_count(), 1 << (c.levels - 1));
      EXPECT_TRUE(told.empty());
    }
    e.message_function_(nullptr);
  }
}

// Every sample drawing of other programs is read whole: none of them loses a copy.
TEST(dxf_nested_inserts, samples_lose_no_copies) {
  const std::string dir = dxf_samples_dir_();
  if (!std::ifstream(dir + "README.md")) FAIL() << "sample folder missing: " << dir << " (set ARVEX_DXF_SAMPLES)";
  for (const char* file : {"libredwg__example_r14.dxf", "qcad__entities.dxf", "qcad__flange.dxf",
                           "ezdxf__dimension_in_block.dxf", "librecad__dim_sample.dxf", "libredwg__r10_entities.dxf",
                           "libredwg__2000_entities-2d.dxf", "ezdxf__ASCII_R12.dxf", "ezdxf__hatches_2.dxf",
                           "libredwg__r2.6_dim.dxf", "ezdxf__duplicate_handles.dxf", "ezdxf__text_alignments.dxf"}) {
    SCOPED_TRACE(file);
    zaz_class_ e;
    std::vector<std::string> told;
    e.message_function_([&](const std::string& key, const std::string& detail) { told.push_back(key + detail); });
    EXPECT_TRUE(e.file_import_acdxf_(dir + file));
    // Kinds the import does not read may be named, the block copies never.
    for (const std::string& t : told) EXPECT_EQ(t.find("blockcopiesleftout"), std::string::npos) << t;
    e.message_function_(nullptr);
  }
}

}  // namespace
