// The tool table: every row's words choose it, and every key, menu item, caption and icon it
// names is one the ribbon and docking-toolbar rows build.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "mainwindow/interface/dock_rows.h"
#include "mainwindow/interface/ribbon_rows.h"
#include "mainwindow/tools/tool_table.h"

namespace {
// Keys the table passes on that no control carries: the block group has no button in either
// interface, and the classic menus list the measuring tools under TOOLS. Choosing the tool
// presses and checks nothing there.
bool known_gap(const std::string& tool, bool ribbon) {
  return tool == "BGROUP" || (!ribbon && (tool == "MES.L" || tool == "MES.A"));
}

bool ribbon_has(ribbon_row_kind_ kind, const std::string& key) {
  for (const ribbon_row_& r : ribbon_rows_())
    if (r.kind == kind && key == r.key) return true;
  return false;
}
bool ribbon_has_text(const std::string& text) {
  for (const ribbon_row_& r : ribbon_rows_())
    if (text == r.text) return true;
  return false;
}
bool ribbon_loads(int32_t gui_fields_rec_::*icon) {
  for (const ribbon_row_& r : ribbon_rows_())
    if (r.kind == ribbon_row_kind_::variant && r.icon_field == icon) return true;
  return false;
}
bool dock_has(const std::string& key, bool button) {
  for (const dock_row_& r : dock_rows_()) {
    const bool is_button = r.kind == dock_row_kind_::button;
    const bool is_item = r.kind == dock_row_kind_::item || r.kind == dock_row_kind_::subitem;
    if ((button ? is_button : is_item) && key == r.key) return true;
  }
  return false;
}
bool dock_loads(int32_t gui_fields_rec_::*icon) {
  for (const dock_row_& r : dock_rows_())
    if (r.icon_field == icon) return true;
  return false;
}
}  // namespace

TEST(tool_table, names_are_unique_and_every_word_chooses_its_row) {
  for (const tool_code_rec_& t : tool_table_()) {
    SCOPED_TRACE(t.tool);
    EXPECT_EQ(tool_record_(t.tool), &t);
    EXPECT_EQ(tool_id_of_(t.tool), t.id);
    EXPECT_STREQ(tool_name_of_(t.id), t.tool);
    std::istringstream words(t.words);
    std::string w;
    int32_t count = 0;
    while (words >> w) {
      EXPECT_EQ(tool_of_word_(w), &t) << w;
      ++count;
    }
    EXPECT_GE(count, 1);
  }
  EXPECT_EQ(tool_record_("NO.TOOL"), nullptr);
  EXPECT_EQ(tool_id_of_(""), tool_id_::none);
  EXPECT_STREQ(tool_name_of_(tool_id_::none), "");
  EXPECT_EQ(tool_of_word_("line2"), nullptr);
}

TEST(tool_table, keys_items_captions_and_icons_exist_in_the_interface_rows) {
  for (const tool_code_rec_& t : tool_table_()) {
    SCOPED_TRACE(t.tool);
    // "" names nothing.
    EXPECT_EQ(!*t.ribbon_key || ribbon_has(ribbon_row_kind_::button, t.ribbon_key), !known_gap(t.tool, true));
    if (known_gap(t.tool, false)) continue;
    EXPECT_TRUE(!*t.classic_key || dock_has(t.classic_key, true)) << t.classic_key;
    EXPECT_TRUE(!*t.sync_button || dock_has(t.sync_button, true)) << t.sync_button;
    EXPECT_TRUE(!*t.menu_item || dock_has(t.menu_item, false)) << t.menu_item;
    EXPECT_TRUE(!*t.sync_item || dock_has(t.sync_item, false)) << t.sync_item;
    // A variant shows its caption and icon on the shared ribbon button, and in the classic
    // interface its icon on the shared toolbar button.
    EXPECT_EQ(*t.caption_key != 0, t.icon != nullptr);
    EXPECT_TRUE(!*t.caption_key || ribbon_has_text(t.caption_key)) << t.caption_key;
    EXPECT_TRUE(!t.icon || ribbon_loads(t.icon));
    if (t.classic_variant) {
      ASSERT_NE(t.icon, nullptr);
      EXPECT_TRUE(dock_loads(t.icon));
      EXPECT_NE(*t.classic_key, 0);
    }
  }
}
