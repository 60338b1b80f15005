// The language files shipped beside the program: their format, their agreement with each other and
// with the interface tables, and a scan of the program's sources for keys the files lack.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/core/codepage.h"
#include "platform/core/file_io.h"
#include "shell/language.h"
#include "support/missing_texts.h"

namespace {

// Checks the shipped language files as data, against each other and against the program's sources.
// entries_of loads a file through load_language_ into the shared lang_table_ and copies the
// entries out; table_of turns the copy into a map, on which the tests for placeholders, key tips
// and shortcuts work. key_literals picks quoted keys out of source text, so that the last scan can
// look each one up in both files. The recorder tests call lang_text_ directly and so load the
// language they need first, since every load changes the shared table.
const std::string resources = ARVEX_SOURCE_DIR "/resources/";
// The order matters: tests take index 0 as English and index 1 as Polish.
const char* const languages[] = {"program_en.lang", "program_pl.lang"};

// Key and text of every entry, in file order, as the loader reads them.
std::vector<std::pair<std::string, std::string>> entries_of(const char* file) {
  std::vector<std::pair<std::string, std::string>> out;
  // A file that fails to load gives an empty list, which the callers see as missing entries or
  // keys.
  if (load_language_(resources + file) != true_) return out;
  // Entries are numbered from 1 to count inclusive. They are copied into strings, so the result
  // stays valid when the next file is loaded.
  for (int32_t i = 1; i <= lang_table_.count; ++i)
    out.emplace_back(lang_table_.entries[size_t(i)].key, lang_table_.entries[size_t(i)].text);
  return out;
}

// If a key occurs twice, emplace keeps its first text. Duplicates are therefore invisible here and
// have to be looked for in the list from entries_of.
std::map<std::string, std::string> table_of(const char* file) {
  std::map<std::string, std::string> out;
  for (auto& [key, text] : entries_of(file)) out.emplace(key, text);
  return out;
}

bool ends_with(const std::string& s, std::string_view tail) {
  // The length is compared first, because the unsigned subtraction would wrap around for a text
  // shorter than the tail.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Gives a set, so a translation may reorder or repeat its placeholders without counting as
// different. Exactly one digit is accepted: {0} is found, {10} is not.
std::set<std::string> placeholders(const std::string& text) {
  std::set<std::string> out;
  static const std::regex ph(R"(\{\d\})");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), ph); it != std::sregex_iterator(); ++it)
    out.insert(it->str());
  return out;
}

TEST(language_files, LoadWithOneEntryPerKeyAndTheSameKeysInBoth) {
  std::set<std::string> first_keys;
  for (const char* file : languages) {
    SCOPED_TRACE(file);
    auto entries = entries_of(file);
    ASSERT_FALSE(entries.empty());
    // The limit is strict because a table filled to the cap could not be told from one that lost
    // entries.
    EXPECT_LT(entries.size(), size_t(lang_table_size_));  // the loader drops entries past the cap
    std::set<std::string> keys;
    for (auto& [key, text] : entries) {
      EXPECT_TRUE(keys.insert(key).second) << "duplicate key " << key;
      // Only a shortcut may be empty: an item without one shows nothing at its right.
      if (!ends_with(key, ".sc")) {
        EXPECT_FALSE(text.empty()) << key;
      }
      // lang_text_ answers an unknown key with a percent sign and the key, so a real text
      // beginning with one would look like a missing entry.
      EXPECT_NE(text.substr(0, 1), "%") << key;
    }
    // The first file only supplies the keys to compare with. The second is then checked in both
    // directions, so a key absent from either side is named.
    if (first_keys.empty()) {
      first_keys = keys;
      continue;
    }
    for (const std::string& k : first_keys) EXPECT_TRUE(keys.count(k)) << "only in the first: " << k;
    for (const std::string& k : keys) EXPECT_TRUE(first_keys.count(k)) << "only in this one: " << k;
  }
}

// Windows-1250 bytes only, every line "key=text" ended by CR LF.
TEST(language_files, AreWindows1250WithCrLfLines) {
  for (const char* file : languages) {
    SCOPED_TRACE(file);
    auto bytes = read_file_bytes_(resources + file);
    ASSERT_TRUE(bytes.has_value());
    const std::string& b = *bytes;
    ASSERT_GE(b.size(), 2u);
    // These three bytes are the UTF-8 byte order mark, which would become part of the first key.
    EXPECT_NE(b.substr(0, 3), "\xEF\xBB\xBF");
    // Lines are checked when their LF is reached, so a last line without an ending would otherwise
    // go unchecked.
    EXPECT_EQ(b.substr(b.size() - 2), "\r\n");
    size_t line_start = 0;
    int line = 1;
    for (size_t i = 0; i < b.size(); ++i) {
      // The conversion to unsigned is needed because char may be signed, and bytes from 0x80 up
      // would then compare as negative.
      auto c = uint8_t(b[i]);
      if (c == '\r') {
        EXPECT_TRUE(i + 1 < b.size() && b[i + 1] == '\n') << "bare CR on line " << line;
        // Skips the control byte check below, which would otherwise reject each CR; the LF branch
        // leaves early for the same reason.
        continue;
      }
      if (c == '\n') {
        EXPECT_TRUE(i > 0 && b[i - 1] == '\r') << "bare LF on line " << line;
        // The search may run on into later lines, so eq < i confirms that the sign belongs to this
        // one, and eq > line_start that the key is not empty. In "ab=c" with CR LF, line_start is
        // 0, eq is 2 and i is 5.
        size_t eq = b.find('=', line_start);
        EXPECT_TRUE(eq != std::string::npos && eq > line_start && eq < i) << "line " << line;
        line_start = i + 1;
        ++line;
        continue;
      }
      // A tab is below 0x20 and is refused as well.
      EXPECT_FALSE(c < 0x20 || c == 0x7F) << "control byte " << int(c) << " on line " << line;
      if (c >= 0x80) {
        // A result of 0 is taken to mean that the code page has no character for the byte.
        EXPECT_NE(cp1250_to_unicode_(c), 0u) << "byte " << int(c) << " on line " << line;
      }
    }
  }
}

TEST(language_files, GiveEveryKeyTheSamePlaceholdersInBothLanguages) {
  auto en = table_of(languages[0]);
  auto pl = table_of(languages[1]);
  for (auto& [key, text] : en) {
    if (!pl.count(key)) continue;  // reported by the key-set test
    EXPECT_EQ(placeholders(text), placeholders(pl[key])) << key;
  }
  // The callers fill these; a text without the placeholder would drop the caller's value.
  const std::pair<const char*, std::set<std::string>> filled[] = {
      {"message.cantopenfile", {"{0}"}},
      {"message.removepagequestion", {"{0}"}},
      {"message.removelayerquestion", {"{0}"}},
      {"message.dimstyledel", {"{0}"}},
      {"message.calclengthis", {"{0}", "{1}"}},
      {"message.calcareais", {"{0}", "{1}"}},
      {"window.layers.title", {"{0}", "{1}"}},
      {"window.xlib.defblockname", {"{0}"}},
      {"window.xlib.deffoldername", {"{0}"}},
      {"window.xlib.pop.move2", {"{0}"}},
      {"common.page.nr", {"{0}"}},
      {"common.layer.nr", {"{0}"}},
      {"common.dims.nr", {"{0}"}},
  };
  // A key missing from the file yields an empty text and no placeholders, so it fails here, as
  // none of the expected sets is empty. Checking English is enough, since the loop above ties
  // Polish to it.
  for (auto& [key, expected] : filled) EXPECT_EQ(placeholders(en[key]), expected) << key;
}

// Key tips: the ribbon appends each typed letter and presses the first sibling whose tip equals
// what was typed, so a tip that equals or begins another sibling's makes that one unreachable.
struct sibling_set {
  // One group of tips that are on screen together and so compete for the same typed letters. A key
  // beginning with "=" is not looked up: the rest of it is the tip itself.
  const char* name;
  std::vector<std::string> keys;  // language keys of the tips
};

// Lists the groups by hand, so a button added to the ribbon is covered only once its key is added
// here too.
std::vector<sibling_set> ribbon_key_tips() {
  const std::vector<std::string> select_edit = {"mdi.tool.home.selection.select.key", "mdi.tool.home.edit.key"};
  // Puts the select and edit tips in front of the tab's own, since both appear on every tab and
  // must not clash with any of its items.
  auto tab = [&](const char* name, std::vector<std::string> items) {
    items.insert(items.begin(), select_edit.begin(), select_edit.end());
    return sibling_set{name, items};
  };
  // Builds full keys from short names: "clipboard.cut" with the prefix "mdi.tool.home." becomes
  // "mdi.tool.home.clipboard.cut.key".
  auto tips = [](const std::string& prefix, std::vector<std::string> names) {
    for (auto& n : names) n = prefix + n + ".key";
    return names;
  };
  std::vector<sibling_set> sets;
  // Level 1: the application button, the tabs and the about button's fixed "A".
  sets.push_back({"tabs",
                  {"mdi.mainmenu.key", "mdi.tabs.home.key", "mdi.tabs.draw.key", "mdi.tabs.dim.key",
                   "mdi.tabs.view.key", "mdi.tabs.arrange.key", "=A"}});
  sets.push_back(
      {"application menu",
       {"mdi.mainmenu.new.key", "mdi.mainmenu.open.key", "mdi.mainmenu.nesavew.key", "mdi.mainmenu.saveas.key",
        "mdi.mainmenu.print.key", "mdi.mainmenu.setprnt.key", "mdi.mainmenu.properties.key"}});
  auto std_items =
      tips("mdi.tool.home.", {"clipboard.pastespecial", "clipboard.cut", "clipboard.copy", "clipboard.paste", "setup",
                              "pagemove", "pagesize", "pageorient", "printpage"});
  // This key has a different prefix, so it is added whole instead of going through tips; the VIEW
  // tab does the same.
  std_items.push_back("mdi.toolbar.home.pages.choose.key");
  sets.push_back(tab("STD", std_items));
  auto draw_items =
      tips("mdi.tool.draw.",
           {"transform.move",   "transform.rotate", "transform.mirror", "transform.scale",   "transform.array",
            "transform.delete", "modline.eline",    "modline.vslash",   "modline.cutobj",    "drawing.point",
            "drawing.line",     "drawing.pline",    "drawing.curve",    "drawing.rectangle", "drawing.polygon",
            "drawing.ellipse",  "drawing.pattern",  "drawing.text",     "drawing.image",     "blocks.add",
            "blocks.conv",      "blocks.break",     "blocks.show"});
  draw_items.push_back("mdi.tool.draw.drawing.arc.key");
  draw_items.push_back("mdi.tool.draw.drawing.circle.key");
  sets.push_back(tab("DRAW", draw_items));
  // clang-format off
  sets.push_back(
      tab("DIM", tips("mdi.tool.draw.",
                      {"dimstyles", "dim.dist.free", "dim.dist.horiz", "dim.dist.vert",
                       "dim.dist.base", "dim.dist.mult", "dim.ref", "dim.angle", "dim.center",
                       "dim.radius", "dim.dimeter", "meas.dist", "meas.area"})));
  // clang-format on
  auto view_items = tips("mdi.tool.view.", {"layers.list", "layers.set", "move", "zoom", "area", "zin", "zout", "all"});
  view_items.push_back("mdi.toolbar.home.pages.choose.key");
  sets.push_back(tab("VIEW", view_items));
  // The shrink buttons reuse the text keys of the grow buttons, so each key stands once here.
  // clang-format off
  sets.push_back(
      tab("ARRANGE", tips("mdi.tool.draw.arrange.",
                          {"front", "back", "left", "vmid", "right", "top", "hmid", "bottom",
                           "sizeh", "sizev", "sizeb", "dist.h.eq", "dist.h.eqc", "dist.h.del",
                           "dist.v.eq", "dist.v.eqc", "dist.v.del"})));
  // clang-format on
  return sets;
}

TEST(language_files, GiveRibbonSiblingsDistinctKeyTipsThatNeverBeginAnother) {
  // One or two capital letters, matched against the whole tip. An empty tip, which is also what a
  // missing key gives, is refused.
  static const std::regex tip_form("[A-Z]{1,2}");
  for (const char* file : languages) {
    SCOPED_TRACE(file);
    auto table = table_of(file);
    for (const sibling_set& set : ribbon_key_tips()) {
      SCOPED_TRACE(set.name);
      std::vector<std::pair<std::string, std::string>> tips;  // tip, key
      for (const std::string& key : set.keys) {
        std::string tip = key[0] == '=' ? key.substr(1) : table[key];
        EXPECT_TRUE(std::regex_match(tip, tip_form)) << key << " = \"" << tip << "\"";
        tips.emplace_back(tip, key);
      }
      // Compares each pair in both directions. Leaving out equal keys skips only the entry itself,
      // so two keys with the same tip are still reported.
      for (auto& [a, ka] : tips) {
        for (auto& [b, kb] : tips) {
          if (ka != kb) {
            // rfind with position 0 tests only whether b begins with a. "P" beside "PS" fails,
            // because typing P already presses the first button; "PS" beside "PT" is fine.
            EXPECT_NE(b.rfind(a, 0), 0u) << ka << " \"" << a << "\" hides " << kb;
          }
        }
      }
    }
  }
}

// Shortcut texts of the classic menus: in the form the docking control builds from a key press,
// never one combination for two commands, and the same combination as the ribbon for the same
// command. F5 to F9 switch the ribbon's tabs.
TEST(language_files, GiveEachShortcutOneCommandAgreeingWithTheRibbon) {
  // The whole text must match, with the modifiers spelled and ordered as here: "Ctrl+Shift+F12"
  // passes, while "Shift+Ctrl+A", "Ctrl+n" and "F13" do not.
  static const std::regex form(R"(((Shift|Ctrl|Ctrl\+Shift)\+)?(F([1-9]|1[0-2])|[A-Z0-9]|ESC|DEL))");
  // Pairs a ribbon shortcut with the menu key that must own it. An empty key means that no menu
  // item may use the combination.
  const std::pair<const char*, const char*> ribbon[] = {
      {"Ctrl+N", "tb.file.new.sc"},
      {"Ctrl+O", "tb.file.open.sc"},
      {"Ctrl+S", "tb.file.save.sc"},
      {"Ctrl+P", "tb.file.printp.sc"},
      {"Ctrl+X", "tb.edit.cut.sc"},
      {"Ctrl+C", "tb.edit.copy.sc"},
      {"Ctrl+V", "tb.edit.paste.sc"},
      {"Ctrl+A", "tb.edit.select.all.sc"},
      {"Ctrl+I", "tb.edit.select.inv.sc"},
      {"ESC", "tb.edit.select.none.sc"},
      {"Ctrl+T", "tb.edit.select.ex.sc"},
      {"Q", "tb.trans.pointer.sc"},
      {"Ctrl+B", "tb.tools.blocks.sc"},
      {"Ctrl+J", "tb.trans.order.front.sc"},
      {"Ctrl+K", "tb.trans.order.back.sc"},
      {"Ctrl+Z", "tb.edit.undo.sc"},
      {"Ctrl+Y", "tb.edit.redo.sc"},
      {"F5", ""},
      {"F6", ""},
      {"F7", ""},
      {"F8", ""},
      {"F9", ""},
  };
  for (const char* file : languages) {
    SCOPED_TRACE(file);
    auto table = table_of(file);
    // Upper case is used on both sides, so that spellings differing only in case, such as Ctrl+N
    // and CTRL+N, count as one combination.
    std::map<std::string, std::string> owner;  // upper-cased shortcut -> its key
    for (auto& [key, text] : table) {
      if (!ends_with(key, ".sc") || text.empty()) continue;
      EXPECT_TRUE(std::regex_match(text, form)) << key << " = \"" << text << "\"";
      std::string up = text;
      std::transform(up.begin(), up.end(), up.begin(), ::toupper);
      // The first key in alphabetical order keeps the shortcut; a later one with the same shortcut
      // is reported together with it.
      auto [it, fresh] = owner.emplace(up, key);
      EXPECT_TRUE(fresh) << text << " is the shortcut of " << it->second << " and " << key;
    }
    for (auto& [shortcut, key] : ribbon) {
      std::string up = shortcut;
      std::transform(up.begin(), up.end(), up.begin(), ::toupper);
      // Without an owner the left side is empty, so F5 to F9 pass only when unused, and the other
      // rows fail if their shortcut is missing.
      EXPECT_EQ(owner.count(up) ? owner[up] : "", key) << shortcut;
    }
    // A tooltip that names a shortcut names the one its command has.
    for (auto& [key, text] : table) {
      // A closing bracket at the end is read as naming a shortcut. Other tooltips, and those whose
      // command has no .sc entry, are left out.
      if (!ends_with(key, ".tip") || text.empty() || text.back() != ')') continue;
      std::string sc = key.substr(0, key.size() - 4) + ".sc";
      if (!table.count(sc)) continue;
      size_t open = text.rfind('(');
      // Takes what stands between the last brackets. For "Open (Ctrl+O)" the bracket is at 5 and
      // the length is 13, so 13 - 5 - 2 = 6 characters from position 6 give "Ctrl+O".
      EXPECT_EQ(text.substr(open + 1, text.size() - open - 2), table[sc]) << key;
    }
  }
}

// Words in double quotes that are spelled like language keys: lower-case words joined by dots
// whose first word is one of the files' key families. File names and the dotted command words of
// the main window are not keys.
std::set<std::string> key_literals(const std::string& source, const std::set<std::string>& families) {
  // The closing quote must follow the last word directly, so a prefix such as "change." that is
  // joined to another word at run time does not match.
  static const std::regex literal(R"re("([a-z][a-z0-9_]*(\.[a-z0-9_]+)+)")re");
  static const std::regex file_name(R"(.*\.(ico|cur|lang|zaz|dxf|ini|dat|png|pdf|skin|txt|h|cpp))");
  static const std::set<std::string> command_words = {"blocks.ins"};
  std::set<std::string> out;
  size_t pos = 0;
  while (pos < source.size()) {
    size_t end = source.find('\n', pos);
    if (end == std::string::npos) end = source.size();
    std::string line = source.substr(pos, end - pos);
    pos = end + 1;
    size_t first = line.find_first_not_of(" \t");
    // Lines that are blank, start as a // comment or include a header hold no keys, although their
    // quoted words might look like some.
    if (first == std::string::npos || line.compare(first, 2, "//") == 0 || line.compare(first, 8, "#include") == 0)
      continue;
    // Cuts a trailing comment. The blank after the slashes is required, so slashes inside a
    // string, as in a web address, do not end the line.
    if (size_t comment = line.find("// "); comment != std::string::npos) line.resize(comment);
    for (auto it = std::sregex_iterator(line.begin(), line.end(), literal); it != std::sregex_iterator(); ++it) {
      std::string word = (*it)[1];
      // The first word decides whether a dotted word can be a key at all; this drops setting
      // sections and other names with dots.
      if (!families.count(word.substr(0, word.find('.')))) continue;
      if (std::regex_match(word, file_name) || command_words.count(word)) continue;
      out.insert(word);
    }
  }
  return out;
}

// Takes the part of each key before its first dot; a key without a dot is its own family.
std::set<std::string> families_of(const std::map<std::string, std::string>& table) {
  std::set<std::string> out;
  for (auto& [key, text] : table) out.insert(key.substr(0, key.find('.')));
  return out;
}

TEST(language_files, KeyScanFindsKeyLiteralsOnly) {
  const std::string source =
      "#include \"window.h\"\n"
      "// \"mdi.in.a.comment\" is prose\n"
      "auto a = lang_text_(\"message.cantopenfile\", path);  // then \"tb.file.noise\"\n"
      "add_icon_(folder, \"about.ico\", \"\");\n"
      "get_setting_(\"kalvinor.common\", \"GUI\", \"Lang\");\n"
      "load_language_(\"program_en.lang\"); gocmd_(\"blocks.ins\");\n"
      "b = \"Tb.File.New\"; c = \"change.\" + word; d = {\"tb.edit.cut.sc\", "
      "\"mdi.tabs.home.key\"};\n";
  // about, blocks and change are listed on purpose: the family check lets their words through, so
  // the rules for file names, command words and unfinished prefixes must do the rejecting.
  const std::set<std::string> families = {"message", "tb", "mdi", "about", "window", "blocks", "change"};
  EXPECT_EQ(key_literals(source, families),
            (std::set<std::string>{"message.cantopenfile", "tb.edit.cut.sc", "mdi.tabs.home.key"}));
}

TEST(language_files, HoldEveryKeyTheProgramSpellsOut) {
  auto en = table_of(languages[0]);
  auto pl = table_of(languages[1]);
  ASSERT_FALSE(en.empty());
  // Families come from the English file, so a quoted word is checked only if its first word
  // already begins some English key.
  auto families = families_of(en);
  std::set<std::string> used;
  for (const char* folder : {"engine", "exchange", "printing", "shell", "ui", "mainwindow", "dialogs"}) {
    std::filesystem::path root = std::filesystem::path(ARVEX_SOURCE_DIR) / folder;
    // A folder that does not exist is passed over; the check on used at the end fails if nothing
    // was scanned at all.
    if (!std::filesystem::exists(root)) continue;
    for (auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      auto bytes = read_file_bytes_(entry.path().string());
      ASSERT_TRUE(bytes.has_value()) << entry.path();
      for (const std::string& key : key_literals(*bytes, families)) {
        used.insert(key);
        EXPECT_TRUE(en.count(key)) << key << " (" << entry.path().string() << ") missing from English";
        EXPECT_TRUE(pl.count(key)) << key << " (" << entry.path().string() << ") missing from Polish";
      }
    }
  }
  EXPECT_FALSE(used.empty());  // the scan reached the sources
}

TEST(missing_texts_recorder, RecordsEachMissedKeyOnceAndRestoresTheHook) {
  // Loads English explicitly, because the table may still hold whatever an earlier test loaded and
  // "Yes" is expected below.
  ASSERT_EQ(load_language_(resources + languages[0]), true_);
  {
    missing_texts_recorder outer;
    {
      missing_texts_recorder inner;
      EXPECT_EQ(lang_text_("common.yes"), "Yes");
      // The key is trimmed and lower-cased before the lookup, so this call and the next miss the
      // same key, and the recorder lists it once.
      EXPECT_EQ(lang_text_(" No.Such.Key "), "%no.such.key");
      lang_text_("no.such.key");
      lang_text_("other.missing");
      EXPECT_EQ(inner.keys(), (std::vector<std::string>{"no.such.key", "other.missing"}));
      // Clears the list, since a recorder that still holds keys when it is destroyed fails the
      // test.
      inner.forget();
    }
    // The inner recorder passed its misses on, so the outer one has the same list, and forgetting
    // in one does not clear the other.
    EXPECT_EQ(outer.keys(), (std::vector<std::string>{"no.such.key", "other.missing"}));
    outer.forget();
  }
  // Checked after both scopes have closed: the last recorder to go must leave the hook empty, as
  // it was before.
  EXPECT_FALSE(lang_missing_key_hook_);
}

TEST(missing_texts_recorder, FailsTheTestNamingEachKeyItDidNotForget) {
  ASSERT_EQ(load_language_(resources + languages[1]), true_);
  // Expects exactly one non-fatal failure containing the given text. It arises when texts is
  // destroyed at the end of the block; the existing key mdi.tabs.home must not add a second one.
  EXPECT_NONFATAL_FAILURE(
      {
        missing_texts_recorder texts;
        lang_text_("mdi.tabs.home");
        lang_text_("tb.file.nosuchitem");
      },
      "\"tb.file.nosuchitem\"");
  // The hook has to be released even when the recorder reported a failure, or later lookups would
  // still call it.
  EXPECT_FALSE(lang_missing_key_hook_);
}

}  // namespace
