// Other programs' texts in their own letters: the file's code page, special codes, dimension
// texts, a binary file told apart from a damaged one, and what the export tells of its names
// and pages.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/dimensions/format.h"
#include "engine/zaz_class.h"
#include "exchange_fixture.h"
#include "shell/language.h"

namespace {

const text_rec_& text_at(const zaz_class_& e, size_t i) {
  return e.store.live.texts[size_t(e.object_(objects_of_(e, ot_text_).at(i)).index)];
}

const dimension_rec_& dimension_at(const zaz_class_& e, size_t i) {
  return e.store.live.dimensions[size_t(e.object_(objects_of_(e, ot_dimension_).at(i)).index)];
}

// What a dimension shows, its text parts one after another.
std::string shown(const dimension_rec_& d) {
  std::string s;
  for (const auto& part : d.parts) s += part.text;
  return s;
}

bool peer_installed() { return std::system("/usr/bin/python3 -c 'import ezdxf' > /dev/null 2>&1") == 0; }

// The texts of the file as the peer library reads them: "codepage\t..." and "text\t..." lines.
std::vector<std::string> peer_texts(const std::string& path) {
  const std::string script = std::string(ARVEX_SOURCE_DIR) + "/tests/exchange/peer_texts.py";
  const std::string out = path + ".txt";
  EXPECT_EQ(std::system(("/usr/bin/python3 " + script + " " + path + " " + out).c_str()), 0);
  std::ifstream in(out);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A file of one release and code page (none when empty) whose layer name, block name, TEXT,
// dimension text and dimension-style override (DIMPOST) hold the same bytes.
std::string codepage_file(const std::string& release, const std::string& codepage, const std::string& bytes) {
  dxf_code_values_ header = {{"9", "$ACADVER"}, {"1", release}};
  if (!codepage.empty()) header.insert(header.end(), {{"9", "$DWGCODEPAGE"}, {"3", codepage}});
  const std::string layer = "L" + bytes, block = "B" + bytes;
  // clang-format off
  return dxf_section_text_("HEADER", header) +
         dxf_section_text_("TABLES", {{"0", "TABLE"}, {"2", "LAYER"}, {"0", "LAYER"}, {"2", layer}, {"62", "1"},
                                      {"0", "ENDTAB"}}) +
         dxf_section_text_("BLOCKS", {{"0", "BLOCK"}, {"2", block}, {"10", "0"}, {"20", "0"}, {"0", "LINE"},
                                      {"8", "0"}, {"11", "1"}, {"21", "1"}, {"0", "ENDBLK"}}) +
         dxf_section_text_("ENTITIES", {
             {"0", "INSERT"}, {"8", layer}, {"2", block}, {"10", "5"}, {"20", "5"},
             {"0", "TEXT"}, {"8", layer}, {"10", "0"}, {"20", "0"}, {"40", "2.5"}, {"1", bytes},
             {"0", "DIMENSION"}, {"8", layer}, {"70", "32"}, {"100", "AcDbRotatedDimension"}, {"1", "<> " + bytes},
             {"10", "100"}, {"20", "20"}, {"13", "0"}, {"23", "0"}, {"14", "100"}, {"24", "0"},
             {"1001", "ACAD"}, {"1000", "DSTYLE"}, {"1002", "{"}, {"1070", "3"}, {"1000", "<>" + bytes},
             {"1002", "}"}});
  // clang-format on
}

// Each file's bytes are read by the code page it names (a file of release 12 that names none by
// Windows-1252, one that names an unknown page too, saying so), kept as the program's text with
// escapes for what Windows-1250 lacks, counted as unshown, and written so that another reader
// gets the same letters back.
TEST(dxf_codepage, texts_layers_and_dimensions_in_the_files_letters) {
  const std::string diameter(dim_diameter_mark_);
  const struct {
    const char* name;
    const char* release;
    const char* codepage;
    std::string bytes;
    std::string kept;  // the layer name as the drawing keeps it
    std::string text;  // TEXT, dimension text and DIMPOST: special characters decoded
    std::string peer;  // the exported TEXT as the peer reads it
    bool unshown;      // the texts are counted as holding characters the fonts cannot show
  } cases[] = {
      // clang-format off
      {"1250", "AC1015", "ANSI_1250", "\xA3\xF3" "d\x9F", "\xC5\x81\xC3\xB3" "d\xC5\xBA",
       "\xC5\x81\xC3\xB3" "d\xC5\xBA", "\xC5\x81\xC3\xB3" "d\xC5\xBA", false},  // Łódź
      {"1251", "AC1015", "ANSI_1251", "\xD8\xD0" "4-1", "\\U+0428\\U+0420" "4-1", "\\U+0428\\U+0420" "4-1",
       "\xD0\xA8\xD0\xA0" "4-1", true},  // ШР4-1
      {"1252", "AC1009", "ANSI_1252", "\xD8" "45,6 m\xB2", "\\U+00D8" "45,6 m\\U+00B2", diameter + "45,6 m\\U+00B2",
       "\xC3\x98" "45,6 m\xC2\xB2", true},  // Ø45,6 m²
      {"1253", "AC1015", "ANSI_1253", "\xC1\xE2", "\\U+0391\\U+03B2", "\\U+0391\\U+03B2", "\xCE\x91\xCE\xB2",
       true},  // Αβ
      {"932", "AC1015", "ANSI_932", "\x83\x5C\x95\x5C", "\\U+30BD\\U+8868", "\\U+30BD\\U+8868",
       "\xE3\x82\xBD\xE8\xA1\xA8", true},  // ソ表, each with a backslash as its second byte
      {"unknown", "AC1015", "XYZ_42", "\xA5" "10", "\\U+00A5" "10", "\\U+00A5" "10", "\xC2\xA5" "10", true},  // ¥10
      {"release 12 naming none", "AC1009", "", "m\xB2", "m\\U+00B2", "m\\U+00B2", "m\xC2\xB2", true},  // m²
      {"release 2007", "AC1021", "ANSI_1252", "\xD0\xA8", "\\U+0428", "\\U+0428", "\xD0\xA8", true},  // Ш
      // clang-format on
  };
  const bool peer = peer_installed();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zaz_class_ e;
    const std::vector<std::string> told = dxf_import_told_(e, codepage_file(c.release, c.codepage, c.bytes));
    EXPECT_EQ(e.layer_title_(1), "L" + c.kept);
    ASSERT_EQ(e.blocks_count_(), 1);
    EXPECT_EQ(e.library.blocks[1].name, "B" + c.kept);
    EXPECT_EQ(objects_of_(e, ot_block_insert_).size(), 1u) << "the insert finds its block";
    ASSERT_EQ(objects_of_(e, ot_text_).size(), 1u);
    EXPECT_EQ(text_at(e, 0).text, c.text);
    ASSERT_EQ(objects_of_(e, ot_dimension_).size(), 1u);
    const dimension_rec_& d = dimension_at(e, 0);
    EXPECT_EQ(shown(d), "100.00 " + c.text + c.text) << "the value, the text, the suffix";
    EXPECT_EQ(d.style.suffix, c.text);
    std::string expect_told;
    if (c.unshown) expect_told = "message.importunshown|4";  // the layer, the block, the text, the dimension
    if (std::string(c.name) == "unknown") expect_told += "\r\n" + lang_text_("message.importcodepage") + "\r\nXYZ_42";
    EXPECT_EQ(told, expect_told.empty() ? std::vector<std::string>{} : std::vector<std::string>{expect_told});

    if (!peer) continue;
    const std::string out = temp_folder_() + "codepage_" + std::to_string(getpid()) + ".dxf";
    ASSERT_TRUE(e.export_dxf_(out));
    EXPECT_EQ(peer_texts(out), (std::vector<std::string>{"codepage\tansi_1250", "text\t" + c.peer}));
  }
  if (!peer) FAIL() << "python3-ezdxf is not installed (scripts/setup installs it): the exports were not read back";
}

// An MTEXT's text is read whole: a writer may cut a two-byte character between two chunks.
TEST(dxf_codepage, mtext_chunks_are_read_together) {
  zaz_class_ e;
  dxf_import_told_(
      e, dxf_section_text_("HEADER", {{"9", "$ACADVER"}, {"1", "AC1015"}, {"9", "$DWGCODEPAGE"}, {"3", "ANSI_932"}}) +
             dxf_section_text_("ENTITIES", {{"0", "MTEXT"},
                                            {"10", "0"},
                                            {"20", "0"},
                                            {"40", "2"},
                                            {"3", "a\x83"},
                                            {"1",
                                             "\x5C"
                                             "b"}}));
  ASSERT_EQ(objects_of_(e, ot_text_).size(), 1u);
  EXPECT_EQ(text_at(e, 0).text, "a\\U+30BDb");
}

// %%p is the plus-minus sign as %%c and %%d are the diameter and degree signs; the export
// writes the diameter sign as %%c, which other readers show as Ø (its byte is another letter).
TEST(dxf_codepage, special_codes_in_and_out) {
  zaz_class_ e;
  // clang-format off
  dxf_import_told_(e, dxf_section_text_("ENTITIES", {
      {"0", "TEXT"}, {"10", "0"}, {"20", "0"}, {"40", "2"}, {"1", "%%c80"},
      {"0", "TEXT"}, {"10", "0"}, {"20", "5"}, {"40", "2"}, {"1", "%%p0.1"},
      {"0", "TEXT"}, {"10", "0"}, {"20", "10"}, {"40", "2"}, {"1", "45%%d %%P1"},
      {"0", "TEXT"}, {"10", "0"}, {"20", "15"}, {"40", "2"}, {"1", "\\U+00D8" "5"},
      {"0", "MTEXT"}, {"10", "0"}, {"20", "20"}, {"40", "2"}, {"1", "{\\fArial;%%p2}"},
      {"0", "DIMENSION"}, {"70", "32"}, {"100", "AcDbRotatedDimension"}, {"1", "<>%%p0.1"},
      {"10", "100"}, {"20", "20"}, {"13", "0"}, {"23", "0"}, {"14", "100"}, {"24", "0"}}));
  // clang-format on
  const std::string diameter(dim_diameter_mark_), plus_minus = "\xC2\xB1", degree = "\xC2\xB0";
  ASSERT_EQ(objects_of_(e, ot_text_).size(), 5u);
  EXPECT_EQ(text_at(e, 0).text, diameter + "80");
  EXPECT_EQ(text_at(e, 1).text, plus_minus + "0.1");
  EXPECT_EQ(text_at(e, 2).text, "45" + degree + " " + plus_minus + "1");
  EXPECT_EQ(text_at(e, 3).text, diameter + "5");
  EXPECT_EQ(text_at(e, 4).text, plus_minus + "2");
  EXPECT_EQ(shown(dimension_at(e, 0)), "100.00" + plus_minus + "0.1");

  if (!peer_installed()) FAIL() << "python3-ezdxf is not installed (scripts/setup installs it)";
  const std::string out = temp_folder_() + "special_" + std::to_string(getpid()) + ".dxf";
  ASSERT_TRUE(e.export_dxf_(out));
  EXPECT_EQ(peer_texts(out), (std::vector<std::string>{"codepage\tansi_1250",
                                                       "text\t\xC3\x98"
                                                       "80",
                                                       "text\t\xC2\xB1"
                                                       "0.1",
                                                       "text\t45\xC2\xB0 \xC2\xB1"
                                                       "1",
                                                       "text\t\xC3\x98"
                                                       "5",
                                                       "text\t\xC2\xB1"
                                                       "2"}));
}

// A dimension's text loses its MTEXT codes once: an escaped backslash before a P stays a
// backslash and the letter, escaped braces stay braces, a paragraph break is a line break.
TEST(dxf_codepage, dimension_texts_are_decoded_once) {
  const struct {
    const char* file;
    const char* shown;
  } cases[] = {
      {"C:\\\\Plans", "C:\\Plans"},
      {"\\{x\\} <>", "{x} 100.00"},
      {"{\\fArial;a}\\\\b", "a\\b"},
      {"C:\\\\Users", "C:\\Users"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    zaz_class_ e;
    dxf_import_told_(e, dxf_section_text_("ENTITIES", {{"0", "DIMENSION"},
                                                       {"70", "32"},
                                                       {"100", "AcDbRotatedDimension"},
                                                       {"1", c.file},
                                                       {"10", "100"},
                                                       {"20", "20"},
                                                       {"13", "0"},
                                                       {"23", "0"},
                                                       {"14", "100"},
                                                       {"24", "0"}}));
    ASSERT_EQ(objects_of_(e, ot_dimension_).size(), 1u);
    EXPECT_EQ(shown(dimension_at(e, 0)), c.shown);
  }
}

// A binary DXF is a sound file in a form the program does not read: the user is told so, and not
// that it is damaged; the open drawing stays.
TEST(dxf_codepage, binary_dxf_is_told_apart_from_a_damaged_file) {
  std::string bytes("AutoCAD Binary DXF\r\n\x1a\0", 22);
  bytes += std::string(
      "\0SECTION\0\x02"
      "ENTITIES\0\0LINE\0",
      25);
  const std::string path = write_temp_("binary.dxf", bytes);
  zaz_class_ e;
  e.file_new_(true_, "");
  ASSERT_GT(e.add_line_(0, 0, 1, 1), 0);
  std::vector<std::string> told;
  e.message_function_([&](const std::string& key, const std::string& detail) { told.push_back(key + "|" + detail); });
  EXPECT_EQ(e.file_open_(path), false_);
  EXPECT_EQ(told, std::vector<std::string>{"message.binarydxf|"});
  EXPECT_TRUE(e.import_refusal_told_());
  EXPECT_EQ(live_objects_(e, ot_line_), 1);
  // So is a binary file of another program.
  const std::string sample = dxf_samples_dir_() + "ezdxf__bin_dxf_r12.dxf";
  if (std::ifstream(sample)) {
    told.clear();
    EXPECT_EQ(e.file_open_(sample), false_);
    EXPECT_EQ(told, std::vector<std::string>{"message.binarydxf|"});
    EXPECT_EQ(live_objects_(e, ot_line_), 1);
  }
  // Files refused for another reason after it (one with the sentinel but not the form) say
  // nothing of the binary form.
  for (const std::string& other : {std::string("2\r\nENTITIES\r\n"), std::string(bytes, 0, 22) + "\xff\xfe garbage"}) {
    told.clear();
    EXPECT_EQ(e.file_open_(write_temp_("other.dxf", other)), false_);
    EXPECT_FALSE(e.import_refusal_told_());
    EXPECT_TRUE(told.empty());
  }
  e.message_function_(nullptr);
}

// The blocks of release 12 layouts are as hidden as those of later releases.
TEST(dxf_codepage, release_12_layout_blocks_are_hidden) {
  zaz_class_ e;
  dxf_code_values_ blocks;
  for (const char* name : {"$MODEL_SPACE", "$Paper_Space", "*Model_Space", "DOOR", "$MODEL_SPACE2"}) {
    blocks.insert(blocks.end(), {{"0", "BLOCK"},
                                 {"2", name},
                                 {"10", "0"},
                                 {"20", "0"},
                                 {"0", "LINE"},
                                 {"8", "0"},
                                 {"10", "0"},
                                 {"20", "0"},
                                 {"11", "1"},
                                 {"21", "1"},
                                 {"0", "ENDBLK"}});
  }
  dxf_import_told_(e, dxf_section_text_("BLOCKS", blocks));
  ASSERT_EQ(e.blocks_count_(), 5);
  const flag16_ hidden[] = {true_, true_, true_, false_, false_};
  for (int32_t n = 1; n <= 5; ++n) EXPECT_EQ(e.library.blocks[size_t(n)].hidden, hidden[n - 1]) << n;
}

// The export tells how many layer, block and dimension style names lost characters the release lacks, how many
// it cut at 31 characters, and how many objects of other pages it wrote into the one model space.
TEST(dxf_codepage, the_export_names_renamed_cut_and_merged) {
  zaz_class_ e;
  e.file_new_(false_, "");
  e.page_add_("one", 297, 210);
  e.layer_add_("\\U+0421\\U+043B\\U+043E\\U+0439-1", true_, true_, color_auto_, color_none_, 0, 1);  // Слой-1
  e.layer_add_("A long layer name that runs on past the limit", true_, true_, color_auto_, color_none_, 0, 1);
  e.layer_add_("Walls 2", true_, true_, color_auto_, color_none_, 0, 1);
  ASSERT_GT(e.add_line_(0, 0, 1, 1, color_auto_, 0, 1, 1), 0);
  const int32_t member = e.add_line_(5, 5, 6, 6, color_auto_, 0, 1, 3);
  e.select_clear_();
  e.select_record_(member, true_);
  ASSERT_GT(e.block_create_("T\xC3\xBCr (1)", 5, 5, false_), 0);  // Tür (1)
  ASSERT_GT(e.dimstyle_add_("\xC5\x9Arednice"), 0);               // Średnice
  e.page_add_("two", 297, 210);
  e.layer_add_("b", true_, true_, color_auto_, color_none_, 0, 1);
  ASSERT_GT(e.add_line_(0, 0, 2, 2, color_auto_, 0, 1, 1), 0);
  ASSERT_GT(e.add_circle_(5, 5, 1, color_auto_, 0, 1, 1), 0);
  e.vertex_clear_();
  for (auto [x, y] : {std::pair{0.f, 0.f}, {10.f, 0.f}, {10.f, 10.f}}) e.vertex_add_(x, y);
  ASSERT_GT(e.add_hatch_(1, 1, 45, 0, color_none_, 0, 1, 1, 0), 0);  // left out, not merged
  e.page_active_(1);
  std::vector<std::string> told;
  e.message_function_([&](const std::string& key, const std::string& detail) { told.push_back(key + "|" + detail); });
  ASSERT_TRUE(e.export_dxf_(temp_folder_() + "renamed.dxf"));
  e.message_function_(nullptr);
  const auto line = [](const char* key, int n) { return lang_text_(key) + ": " + std::to_string(n); };
  EXPECT_EQ(told, std::vector<std::string>{
                      "message.exportleftout|" + line("message.leftout.hatch", 1) + "\r\n" +
                      lang_text_("message.exportchanged") + "\r\n" + line("message.exportchanged.names", 3) + "\r\n" +
                      line("message.exportchanged.cut", 2) + "\r\n" + line("message.exportchanged.pages", 2)});
}

}  // namespace
