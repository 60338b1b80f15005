/*
 * Checks how a language file becomes a table of keys and texts, and how a lookup turns an entry
 * into the text shown. Most tests write a file into the fixture's folder, load it, and then ask
 * for texts by key, with parameters for the placeholders. Each load replaces the one shared table,
 * so lookups answer from the latest load, and a failed load leaves nothing behind. The last test
 * loads the language files from the source tree instead.
 */
#include <unistd.h>

#include "shell_fixture.h"

namespace {

class language : public shell_fixture {
 protected:
  void SetUp() override {
    shell_fixture::SetUp();
    // The length is passed explicitly because the sample holds a NUL byte, where a plain C string
    // would end; the minus one drops the array's own terminator.
    write("sample.lang", std::string(sample_bytes, sizeof(sample_bytes) - 1));
  }
  // The lines end in CRLF, LF, a lone CR or nothing at all, and each form must end an entry.
  static constexpr char sample_bytes[] =
      "  Mixed.KEY  =  Hello world  \r\n"
      "two=a=b\n"
      "=skipped\r"
      "no equals sign\r\n"
      "\r\n"
      "break=One|{0}\n"
      "nbsp=a_b\n"
      "order={1} before {0}\n"
      "chain=[{0}]\n"
      "dup=first\n"
      "dup=second\n"
      "empty=\n"
      "tabbed=\tx\t\n"
      "nul\0key=v\n"
      "pl=\xAF\xF3\xB3ty \xEA\n"  // Windows-1250
      "last=no line end";
};

TEST_F(language, LooksUpKeysWithParameters) {
  ASSERT_EQ(load_language_("sample.lang"), true_);
  struct lookup {
    const char* key;
    const char* p0;
    const char* p1;
    const char* expected;
  };
  // Keys are trimmed and matched without regard to case, and the first equals sign splits the
  // line. In the file's text "|" becomes a line break and "_" a no-break space, but the parameter
  // "a_b|c" goes in unchanged. Parameters are filled in order, so the "{1}" brought in by the
  // first one is then filled by the second: "[{0}]" becomes "[{1}]", then "[z]". An unknown key
  // comes back trimmed and lowercased behind "%".
  const lookup cases[] = {
      {"MIXED.KEY", "", "", "Hello world"},
      {" mixed.key ", "", "", "Hello world"},
      {"two", "", "", "a=b"},
      {"break", "a_b|c", "", "One\r\na_b|c"},
      {"nbsp", "", "", "a\u00A0b"},
      {"order", "x", "y", "y before x"},
      {"chain", "{1}", "z", "[z]"},
      {"break", "", "", "One\r\n"},
      {"dup", "", "", "first"},
      {"empty", "", "", ""},
      {"tabbed", "", "", "\tx\t"},
      {"nulkey", "", "", "v"},
      {"pl", "", "", "Żółty ę"},
      {"last", "", "", "no line end"},
      {" No.Such.KEY ", "x", "", "%no.such.key"},
      {"", "", "", "%"},
      {"skipped", "", "", "%skipped"},
  };
  for (const lookup& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(lang_text_(c.key, c.p0, c.p1), c.expected);
  }
  // Both "dup" lines are counted, though a lookup finds the first; the line with an empty key, the
  // one without an equals sign and the blank one are not.
  EXPECT_EQ(lang_table_.count, 13);
}

TEST_F(language, FillsAllTenParametersByNumber) {
  // Only {0} to {9} are placeholders; {10} must survive, not be taken for {1} followed by a 0.
  write("p.lang", "all={9}{8}{7}{6}{5}{4}{3}{2}{1}{0}{10}\n");
  ASSERT_EQ(load_language_("p.lang"), true_);
  EXPECT_EQ(lang_text_("all", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"), "9876543210{10}");
}

// A text full of placeholders fills only so many in one lookup, counted across the parameters;
// the rest stay as written, so a hostile language file cannot blow a lookup up.
TEST_F(language, FillsAtMostTheBoundOfPlaceholdersInOneLookup) {
  auto times = [](const std::string& s, int32_t n) {
    std::string out;
    for (int32_t i = 0; i < n; ++i) out += s;
    return out;
  };
  const int32_t most = lang_max_params_;
  // In the third case {0} uses up 40 of the allowance and {1} gets what is left: were the bound
  // 64, 24 would be filled and 16 stay. The expected text holds only for a bound from 40 to 80.
  const struct {
    std::string text, expected;
  } cases[] = {
      {times("{0}", most), times("a", most)},
      {times("{0}", most + 2), times("a", most) + "{0}{0}"},
      {times("{0}", 40) + times("{1}", 40), times("a", 40) + times("b", most - 40) + times("{1}", 80 - most)},
      {times("{1}", 100000), times("b", most) + times("{1}", 100000 - most)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.size());
    write("many.lang", "many=" + c.text + "\n");
    ASSERT_EQ(load_language_("many.lang"), true_);
    EXPECT_EQ(lang_text_("many", "a", "b"), c.expected);
  }
}

TEST_F(language, MissingOrUnreadableFileLeavesAnEmptyTable) {
  // A good table is loaded first, so the failed load has something to clear.
  ASSERT_EQ(load_language_("sample.lang"), true_);
  EXPECT_EQ(load_language_("absent.lang"), false_);
  EXPECT_EQ(lang_text_("two"), "%two");
  // A table its user empties without a load gives nothing of the file read before.
  ASSERT_EQ(load_language_("sample.lang"), true_);
  // Setting the count to zero must be enough to empty the table, so a lookup may not rely on
  // anything else remembered from the load.
  lang_table_.count = 0;
  EXPECT_EQ(lang_text_("two"), "%two");

  // Exists but is not readable as a language file: far beyond any real one.
  ASSERT_EQ(load_language_("sample.lang"), true_);
  write("huge.lang", "");
  // Extends the empty file to 64 MiB without writing its contents.
  ASSERT_EQ(::truncate((dir + "huge.lang").c_str(), off_t(64) << 20), 0);
  EXPECT_EQ(load_language_("huge.lang"), false_);
  EXPECT_EQ(lang_table_.count, 0);
  EXPECT_EQ(lang_text_("two"), "%two");
}

TEST_F(language, KeepsTheFirst2048Entries) {
  std::string many;
  // Numbering starts at 1, so k2048 is the last entry kept and k2049 the first dropped; the load
  // still succeeds.
  for (int i = 1; i <= 2050; ++i) many += "k" + std::to_string(i) + "=v" + std::to_string(i) + "\n";
  write("many.lang", many);
  ASSERT_EQ(load_language_(dir + "many.lang"), true_);  // a path with a folder is used as given
  EXPECT_EQ(lang_table_.count, 2048);
  EXPECT_EQ(lang_text_("k2048"), "v2048");
  EXPECT_EQ(lang_text_("k2049"), "%k2049");
}

TEST_F(language, ReadsUtf8WhenMarked) {
  // The leading bytes are the UTF-8 byte order mark; the unmarked sample above is read as
  // Windows-1250.
  write("u.lang", "\xEF\xBB\xBFpl=Żółty\n");
  ASSERT_EQ(load_language_("u.lang"), true_);
  EXPECT_EQ(lang_text_("pl"), "Żółty");
}

// The files shipped beside the program carry every key the engine and the undo list ask for.
TEST(shipped_language_files, HoldTheKeysTheProgramUses) {
  // clang-format off
  const char* const keys[] = {
      "common.page.new", "common.layer.new", "common.dims.new", "message.toolargehatch",
      "message.cantopenfile", "message.savefilequestion", "message.printerror", "color.auto",
      "color.none", "color.byblock", "color.bylayer", "color.black", "color.red", "color.orange",
      "color.yellow", "color.green", "color.blue", "color.sea", "color.cyan", "color.gray",
      "color.magneta", "color.darkgray", "color.white", "change.draw.line", "change.trn.move",
      "change.arrange.d.vrm", "change.mod.vslash", "change.dimstyle.del", "change.setprop",
      "common.ptextmenu.selectall"};
  // clang-format on
  set_program_dir_(ARVEX_SOURCE_DIR "/resources");
  for (const char* file : {"program_en.lang", "program_pl.lang"}) {
    SCOPED_TRACE(file);
    ASSERT_EQ(load_language_(file), true_);
    // A missing key would come back starting with "%".
    for (const char* key : keys) EXPECT_NE(lang_text_(key).substr(0, 1), "%") << key;
    EXPECT_NE(lang_text_("message.cantopenfile", "/x/y.zaz").find("/x/y.zaz"), std::string::npos);
    // Entries are numbered from 1. U+FFFD is the replacement character, a sign of bytes that could
    // not be decoded.
    for (int32_t i = 1; i <= lang_table_.count; ++i)
      EXPECT_EQ(lang_table_.entries[size_t(i)].text.find("\uFFFD"), std::string::npos);
  }
  // The Polish file was loaded last, so its table is still in place here.
  EXPECT_EQ(lang_text_("color.yellow"), "Żółty");  // Windows-1250 decoded
  set_program_dir_("");
}

}  // namespace
