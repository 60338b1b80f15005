// The tool panel as the main window builds it: its groups in each interface, the attribute
// items and lists, the view buttons, and how the property editor shows special values.
#include "engine/zaz_class.h"
#include "mainwindow/panel/attr_lists.h"
#include "panel_fixture.h"
#include "shell/language.h"

using panel_build = panel_fixture;

TEST_F(panel_build, ribbon_has_rows_attributes_and_view_buttons_in_order) {
  open("0");
  xcpanelbox_& p = panel();
  EXPECT_EQ(group_keys(), (std::vector<std::string>{"ADRAW", "ATTRS", "ZOOM"}));
  EXPECT_EQ(p.group_(1).title, lang_text_("adraw.title"));
  EXPECT_EQ(p.group_(3).title, lang_text_("zoomtb.title"));

  // Eight attribute items in 40-pixel bands: a label, its list 15 pixels lower.
  const char* keys[] = {"LABEL_1", "AT_DCOLOR", "LABEL_2", "AT_FCOLOR", "LABEL_3", "AT_STYLE", "LABEL_4", "AT_WIDTH"};
  // Even places are labels, odd ones their lists. For i = 3, the list AT_FCOLOR, the top is 1 * 40
  // + 15 = 55.
  for (int32_t i = 0; i < 8; ++i) {
    const int32_t id = p.key2id_(keys[i]);
    // key2id_ gives 0 for a key the panel does not have, so the id is checked before it is used to
    // fetch the item.
    ASSERT_GE(id, 1) << keys[i];
    const panel_item_rec_& it = p.item_(id);
    EXPECT_EQ(p.id2group_(id), "ATTRS");
    EXPECT_EQ(it.kind, i % 2 ? panel_combo_ : panel_label_) << keys[i];
    EXPECT_EQ(it.py, (i / 2) * 40 + (i % 2) * 15) << keys[i];
    // Three values checked as one number: 5 from the left, 105 wide and 22 high give 5000 + 1050 +
    // 22 = 6072.
    EXPECT_EQ(it.px * 1000 + it.sx * 10 + it.sy, 5 * 1000 + 1050 + 22) << keys[i];
    EXPECT_EQ(it.nosave, true_) << keys[i];
  }
  EXPECT_EQ(p.item_(p.key2id_("AT_STYLE")).tooltip, lang_text_("attributes.style.tip"));

  const char* zoom[] = {"ZOOM_MOVE", "ZOOM_ZOOM", "ZOOM_AREA", "ZOOM_ALL"};
  for (int32_t i = 0; i < 4; ++i) {
    const panel_item_rec_& it = p.item_(p.key2id_(zoom[i]));
    // Buttons of 25 x 25 pixels side by side without a gap, at 0, 25, 50 and 75.
    EXPECT_EQ(it.px, 25 * i) << zoom[i];
    EXPECT_EQ(it.sx * 100 + it.sy, 2525) << zoom[i];
    EXPECT_GT(it.icon, 0) << zoom[i];
  }

  // The rows stay the panel's first items after a tool switch.
  ASSERT_TRUE(mdi->gocmd_("line"));
  // The line tool's rows take the ids 1 to 3, and the attribute items follow from 4.
  EXPECT_EQ(p.id2key_(1), "AD_LENGTH");
  EXPECT_EQ(p.id2key_(3), "AD_MLINE");
  EXPECT_EQ(p.id2group_(4), "ATTRS");
}

TEST_F(panel_build, lists_hold_their_items_in_order) {
  open("0");
  xcpanelbox_& p = panel();
  // The rows of all lists stand in one array counted from 1, each with the key of its list. This
  // picks out those of one list and keeps their order, separators included.
  auto rows_of = [&](const std::string& combo) {
    std::vector<std::string> keys;
    for (int32_t i = 1; i < int32_t(p.combo_count_()) + 1; ++i)
      if (p.list_item_(i).owner_key == combo) keys.push_back(p.list_item_(i).key);
    return keys;
  };
  const std::vector<std::string> fill = rows_of("AT_FCOLOR");
  ASSERT_EQ(fill.size(), 14u);
  // The fill list opens with "no fill" and a separator and ends with the row for a free colour.
  // The drawing colours start with the layer's colour and have no separator.
  EXPECT_EQ(fill[0], "FC.EMPTY");
  EXPECT_EQ(fill[1], "-");
  EXPECT_EQ(fill[13], "FC.RGB");
  const std::vector<std::string> draw = rows_of("AT_DCOLOR");
  ASSERT_EQ(draw.size(), 12u);
  EXPECT_EQ(draw[0], "DC.BYLAYER");
  EXPECT_EQ(std::count(draw.begin(), draw.end(), "-"), 0);
  EXPECT_EQ(rows_of("AT_STYLE"),
            (std::vector<std::string>{"ST.BYLAYER", "ST.BYBLOCK", "ST.0", "ST.1", "ST.2", "ST.3", "ST.4"}));
  EXPECT_EQ(rows_of("AT_WIDTH").back(), "WI.5");
  // Palette rows carry their colour and no icon; icon rows the other way round.
  for (int32_t i = 1; i <= p.combo_count_(); ++i) {
    const panel_list_item_rec_& r = p.list_item_(i);
    if (r.key == "DC.ORANGE") {
      // Red is the lowest byte of a colour and blue the highest, so 0x0096FF is red 255, green
      // 150, blue 0.
      EXPECT_EQ(r.colour, 0x0096FF);
      EXPECT_LE(r.icon, 0);
    }
    if (r.key == "WI.3") {
      // The icon arrays are indexed by code + 5, which makes room for the negative special codes:
      // width 3 is at 8, and the by-layer code -4 at 1.
      EXPECT_EQ(r.icon, mdi->state_().icons_.width_icons_[3 + 5]);
    }
  }
  EXPECT_GT(mdi->state_().icons_.width_icons_[3 + 5], 0);
  EXPECT_GT(mdi->state_().icons_.style_icons_[-4 + 5], 0);
}

TEST_F(panel_build, classic_holds_only_the_rows_group_and_still_registers_editor_values) {
  open("1");
  xcpanelbox_& p = panel();
  EXPECT_EQ(group_keys(), std::vector<std::string>{"ADRAW"});
  EXPECT_EQ(p.group_(1).title, "");
  // The classic panel has neither the attribute lists nor the view buttons, and 0 is the answer
  // for a missing key. The property editor still needs the texts and icons of those values, so the
  // checks below ask the engine for them.
  EXPECT_EQ(p.key2id_("AT_DCOLOR"), 0);
  EXPECT_EQ(p.key2id_("ZOOM_MOVE"), 0);
  EXPECT_EQ(engine->edit_s_c_gettxt_(-5), lang_text_("color.none"));
  EXPECT_EQ(engine->edit_s_c_getico_(-5), mdi->state_().icons_.icon_none_);
  EXPECT_EQ(engine->edit_s_c_gettxt_(-3), lang_text_("color.byblock"));
  EXPECT_EQ(engine->edit_stl_gettxt_(3), lang_text_("style.dashdot"));
  EXPECT_EQ(engine->edit_wid_gettxt_(-4), lang_text_("width.bylayer"));
  // With the icons the classic toolbars loaded, and the arrows the engine was given.
  for (int32_t code : {-4, -3, 0, 4}) {
    EXPECT_GT(engine->edit_stl_getico_(code), 0) << code;
    EXPECT_EQ(engine->edit_stl_getico_(code), mdi->state_().icons_.style_icons_[size_t(code + 5)]) << code;
  }
  for (int32_t code : {-4, -3, 1, 5}) {
    EXPECT_GT(engine->edit_wid_getico_(code), 0) << code;
    EXPECT_EQ(engine->edit_wid_getico_(code), mdi->state_().icons_.width_icons_[size_t(code + 5)]) << code;
  }
  EXPECT_EQ(engine->grid.arrow1[3], mdi->state_().icons_.arrow1_icons_[3]);
  EXPECT_GT(engine->grid.arrow2[19], 0);
  // The rows of a tool show in the classic panel as well.
  ASSERT_TRUE(mdi->gocmd_("circle"));
  EXPECT_EQ(p.id2key_(1), "AD_RADIUS");
}

TEST_F(panel_build, ribbon_registers_the_list_icons_with_the_property_editor) {
  open("0");
  // The same icons must reach the editor when the ribbon is in use: code -1 is the automatic
  // colour, and width 5 sits at index 10, the highest code checked.
  EXPECT_EQ(engine->edit_s_c_getico_(-1), mdi->state_().icons_.icon_auto_);
  EXPECT_EQ(engine->edit_stl_getico_(0), mdi->state_().icons_.style_icons_[0 + 5]);
  EXPECT_EQ(engine->edit_wid_getico_(5), mdi->state_().icons_.width_icons_[5 + 5]);
  EXPECT_EQ(engine->edit_wid_gettxt_(5), lang_text_("width.5"));
}

// attr_pick_ turns the key of a list row into the list it belongs to and the code to set. Colours
// give their value, for instance 255 for DC.RED, while special rows give negative codes such as -2
// for FC.EMPTY. FC.RGB has no fixed colour and gives attr_ask_colour_.
TEST(attr_pick, every_list_key_gives_its_code_and_separators_none) {
  struct row {
    const char* key;
    int32_t list, code;
  };
  // clang-format off
  const row rows[] = {{"DC.RED", attr_dcolor_list_, 255},      {"DC.BLUE", attr_dcolor_list_, 0xFF0000},
                      {"FC.EMPTY", attr_fcolor_list_, -2},      {"FC.AUTO", attr_fcolor_list_, -1},
                      {"DC.AUTO", attr_dcolor_list_, -1},       {"FC.SEA", attr_fcolor_list_, 0xFFC800},
                      {"ST.BYBLOCK", attr_style_list_, -3},     {"ST.4", attr_style_list_, 4},
                      {"WI.1", attr_width_list_, 1},            {"WI.BYLAYER", attr_width_list_, -4},
                      {"FC.RGB", attr_fcolor_list_, attr_ask_colour_}};
  // clang-format on
  for (const row& r : rows) {
    // Set anew for every row, so that a result from the row before cannot pass for this one.
    int32_t list = -1, code = 0;
    ASSERT_TRUE(attr_pick_(r.key, list, code)) << r.key;
    EXPECT_EQ(list, r.list) << r.key;
    EXPECT_EQ(code, r.code) << r.key;
  }
  int32_t list = -1, code = 0;
  // A separator, a width that is not in the list and a key in small letters are all refused: keys
  // must match exactly, case included.
  EXPECT_FALSE(attr_pick_("-", list, code));
  EXPECT_FALSE(attr_pick_("WI.0", list, code));
  EXPECT_FALSE(attr_pick_("dc.red", list, code));
}
