// The button store, tool windows, menu items, properties, key2id_ and mix_color_.
#include "docktb_fixture.h"
#include "shell/ui_metrics.h"

namespace {

using docktb_model = docktb_host;

// Adds a button with defaults that suit most tests and returns its id, or 0 when it is refused.
// The key is copied first because add_button_ writes the normalised key back into its argument.
int32_t add(xdocktb_& tb, int32_t t, const std::string& key, int32_t type = 1, int32_t icon = 3,
            const std::string& tip = "", bool check = false, const std::string& key2 = "") {
  std::string k = key, text = "text of " + key;
  return tb.add_button_(t, k, text, type, &icon, false, tip, check, false, 100, 0, 0, key2);
}

// Counts the end-button rows of one tool window; rfind from position 0 matches only keys that
// begin with the prefix.
int32_t exbtn_items(const xdocktb_& tb, int32_t t) {
  int32_t n = 0;
  for (const auto& it : tb.button_(-t).items) n += it.key.rfind("EXBTN_", 0) == 0;
  return n;
}

TEST_F(docktb_model, a_key_added_twice_is_one_button_that_keeps_its_first_entry) {
  const int32_t t = tb_->add_toolbar_("Draw");
  std::string k = " line ", text = "Line";
  int32_t icon = 7;
  const int32_t id = tb_->add_button_(t, k, text, 3, &icon, false, "  Draws lines ", true);
  EXPECT_EQ(k, "LINE");  // written back normalised
  ASSERT_EQ(id, 1);
  // Type, icon, tip and check all differ from the first call, so any field taken over from the
  // second would show below.
  const int32_t again = add(*tb_, t, "LINE", 5, 9, "other", false);
  EXPECT_EQ(again, id);
  const dock_button_rec_& b = tb_->button_(id);
  EXPECT_EQ(b.type, 3);
  EXPECT_EQ(b.icon, 7);
  EXPECT_EQ(b.tip, "Draws lines");
  EXPECT_EQ(b.check, true_);
  // No second key was given, so the first key stands in for it.
  EXPECT_EQ(b.key2, "LINE");
  EXPECT_EQ(tb_->button_count, 1);
  EXPECT_EQ(exbtn_items(*tb_, t), 1);
  // The button and its end-button row are shared, but each call still adds a slot.
  EXPECT_EQ(tb_->toolbars[size_t(t)].slot_count, 2);
  const auto& item = tb_->button_(-t).items[0];
  EXPECT_EQ(item.key, "EXBTN_LINE");
  EXPECT_EQ(item.value, id);
  EXPECT_EQ(item.check, true_);
}

TEST_F(docktb_model, tables_refuse_at_their_limits) {
  for (int i = 1; i <= 64; ++i) ASSERT_EQ(tb_->add_toolbar_("tb" + std::to_string(i)), i);
  EXPECT_EQ(tb_->add_toolbar_("one too many"), 0);
  EXPECT_EQ(tb_->tbcount_(), 64);
  for (int i = 1; i <= 64; ++i) ASSERT_GT(add(*tb_, 1, "K" + std::to_string(i)), 0);
  // Here the tool window's 64 slots are the limit, as the button store itself holds far more.
  EXPECT_EQ(add(*tb_, 1, "K65"), 0);
  EXPECT_EQ(tb_->toolbars[1].slot_count, 64);
  // Tool windows are numbered 1 to 64, so 0 and 65 lie just outside on either side.
  EXPECT_EQ(add(*tb_, 0, "X"), 0);
  EXPECT_EQ(add(*tb_, 65, "X"), 0);
}

TEST_F(docktb_model, a_full_button_store_adds_no_slot) {
  // Sixteen bars of 64 slots fill the store's 1024 places, and the seventeenth stays empty for the
  // refusal.
  for (int t = 1; t <= 17; ++t) tb_->add_toolbar_("tb");
  int32_t added = 0;
  for (int t = 1; t <= 16; ++t)
    for (int i = 1; i <= 64; ++i) added += add(*tb_, t, "B" + std::to_string(added + 1)) > 0;
  ASSERT_EQ(tb_->button_count, 1024);
  EXPECT_EQ(add(*tb_, 17, "ONE_MORE"), 0);
  EXPECT_EQ(tb_->toolbars[17].slot_count, 0);
  // A refused button must not leave a row in the end-button list either.
  EXPECT_TRUE(tb_->button_(-17).items.empty());
  // A key already in the store still gets its slot.
  EXPECT_EQ(add(*tb_, 17, "b5"), 5);
  EXPECT_EQ(tb_->toolbars[17].slot_count, 1);
}

TEST_F(docktb_model, add_toolbar_normalises_its_arguments) {
  // Before dock_ no area exists: a left tool window is stored floating.
  EXPECT_EQ(tb_->add_toolbar_(" Left ", 3, 0, -1, -1, false, 5), 1);
  EXPECT_EQ(tb_->toolbars[1].dock, 0);
  // Row 0 is raised to 1, and the unsupported snap of 5 becomes 0; the second tool window shows
  // that a snap of 2 is kept.
  EXPECT_EQ(tb_->toolbars[1].row, 1);
  EXPECT_EQ(tb_->toolbars[1].snap, 0);
  EXPECT_EQ(tb_->toolbars[1].title, "Left");
  dock_all();
  EXPECT_EQ(tb_->add_toolbar_("L", 3, 300, 0, 0, false, 2, true), 2);
  EXPECT_EQ(tb_->toolbars[2].dock, 3);
  EXPECT_EQ(tb_->toolbars[2].row, 255);  // rows beyond the table join the last one
  EXPECT_EQ(tb_->toolbars[2].snap, 2);
  EXPECT_EQ(tb_->tbclose_(2), true_);
  EXPECT_EQ(area_[1]->client_width_(), main_w);  // the host stretched what dock_ emptied
}

TEST_F(docktb_model, add_button_normalises_sizes_keys_and_icons) {
  const int32_t t = tb_->add_toolbar_("t");
  std::string k = "box", text = "Box";
  int32_t icon = 7;
  const int32_t id = tb_->add_button_(t, k, text, 5, &icon, false, "", false, false, 10, 0, 0, "  ");
  // The icon is passed by pointer and written back too: for this type 5 button, 7 becomes 0 both
  // in the caller's variable and in the store.
  EXPECT_EQ(icon, 0);
  EXPECT_EQ(tb_->button_(id).icon, 0);
  // The requested size of 10 is raised to 24.
  EXPECT_EQ(tb_->button_(id).csize, 24);
  EXPECT_EQ(tb_->button_(id).key2, "BOX");
  EXPECT_EQ(add(*tb_, t, "other", 1, 3, "", false, " second "), 2);
  EXPECT_EQ(tb_->button_(2).key2, "SECOND");
  EXPECT_EQ(tb_->button_text_(t, 1), "Box");
  EXPECT_EQ(tb_->button_text_(t, 0), "");
}

TEST_F(docktb_model, menu_items_stack_their_rows_and_sub_items_start_again) {
  const int32_t t = tb_->add_toolbar_("m");
  const int32_t b = add(*tb_, t, "file", 5);
  EXPECT_EQ(tb_->add_menu_(b, " open ", " Open "), 1);
  EXPECT_EQ(tb_->add_menu_(b, "sep", "  -  "), 2);
  EXPECT_EQ(tb_->add_menu_(b, "save", "Save", " Ctrl+S "), 3);
  // Held by reference, so the later additions to this button show up through it.
  const auto& items = tb_->button_(b).items;
  EXPECT_EQ(items[0].key, "OPEN");
  EXPECT_EQ(items[0].text, "Open");
  // Four characters of 7 pixels plus 10 make 38. The separator counts no text and keeps just the
  // 10.
  EXPECT_EQ(items[0].width, 4 * 7 + 10);
  EXPECT_EQ(items[0].height, ui_metrics_.list_row_h_);
  EXPECT_EQ(items[0].y, 2);
  EXPECT_EQ(items[1].width, 10);
  EXPECT_EQ(items[1].height, 3);
  // Each row starts where the one before it ends, beginning at 2; a separator moves the next row
  // down by only 3.
  EXPECT_EQ(items[1].y, 2 + ui_metrics_.list_row_h_);
  EXPECT_EQ(items[2].y, items[1].y + 3);
  EXPECT_EQ(items[2].shortcut, "Ctrl+S");
  EXPECT_EQ(tb_->add_submenu_(b, 1, "recent1", "a.arx"), 1);
  EXPECT_EQ(tb_->add_submenu_(b, 1, "recent2", "b.arx"), 2);
  EXPECT_EQ(items[0].subs[0].y, 2);
  EXPECT_EQ(items[0].subs[1].y, 2 + ui_metrics_.list_row_h_);
  // Item 0 stands for the button's own list, and a higher number for the sub-items of that item.
  EXPECT_EQ(tb_->icount_menu_(b, 0), 3);
  EXPECT_EQ(tb_->icount_menu_(b, 1), 2);
  EXPECT_EQ(tb_->icount_menu_(b, 9), 0);
  EXPECT_EQ(tb_->add_submenu_(b, 9, "nowhere", "x"), 0);  // no item 9 to hold it
  // Only button 1 exists, so both 0 and 2 are refused.
  EXPECT_EQ(tb_->add_menu_(0, "k", "t"), 0);
  EXPECT_EQ(tb_->add_menu_(2, "k", "t"), 0);
  // With an item number only that item's sub-items go and the item stays; with 0 the whole list is
  // emptied.
  tb_->erase_menu_(b, 1);
  EXPECT_EQ(tb_->icount_menu_(b, 1), 0);
  EXPECT_EQ(tb_->icount_menu_(b, 0), 3);
  tb_->erase_menu_(b, 0);
  EXPECT_EQ(tb_->icount_menu_(b, 0), 0);
}

TEST_F(docktb_model, properties_read_neutral_values_out_of_range_and_store_unchanged) {
  const int32_t t = tb_->add_toolbar_("t");
  const int32_t b = add(*tb_, t, "line");
  tb_->toolbar_title_(t, "  spaced  ");
  EXPECT_EQ(tb_->toolbar_title_(t), "  spaced  ");
  // The property stores the text as given, blanks and case included, whereas add_button_
  // normalises it.
  tb_->button_key_(b, " low ");
  EXPECT_EQ(tb_->button_key_(b), " low ");
  EXPECT_EQ(tb_->key2id_("LOW"), b);  // searches normalise the stored key
  tb_->button_ckeck_(b, true_);
  EXPECT_EQ(tb_->button_ckeck_(b), true_);
  // 2 is one past the only button, and -1 would name an end-button list, which these properties do
  // not serve.
  for (int32_t bad : {0, 2, -1}) {
    EXPECT_EQ(tb_->button_ckeck_(bad), 0);
    EXPECT_EQ(tb_->button_key_(bad), "");
    EXPECT_EQ(tb_->button_ico_(bad), 0);
    tb_->button_ico_(bad, 9);
  }
  EXPECT_EQ(tb_->toolbar_title_(2), "");
  EXPECT_EQ(tb_->tbtitle_(0), "");
  EXPECT_EQ(tb_->tbtitle_(65), "");
  EXPECT_EQ(tb_->tbclose_(0), 0);
}

TEST_F(docktb_model, key2id_finds_keys_or_second_keys) {
  const int32_t t = tb_->add_toolbar_("t");
  add(*tb_, t, "LINE", 1, 1, "", false, "line2");
  add(*tb_, t, "ARC");
  EXPECT_EQ(tb_->key2id_(" line "), 1);
  // Without the flag only first keys are searched, so a second key is not found.
  EXPECT_EQ(tb_->key2id_("line2"), 0);
  EXPECT_EQ(tb_->key2id_("LINE2", true), 1);
  // ARC was added without a second key, so its own key answers this search as well.
  EXPECT_EQ(tb_->key2id_("arc", true), 2);
  EXPECT_EQ(tb_->key2id_("EXBTN_LINE"), 0);  // end-button entries are not searched
}

TEST_F(docktb_model, mix_color_blends_per_channel_with_a_clamped_factor) {
  struct row {
    int32_t c1, c2;
    // The share of c2, held to 0..1. For 0.25 in the table, 255 falls to 191.25, which is BF, and
    // 0 rises to 63.75, which rounds to 40.
    float m;
    int32_t want;
  };
  // clang-format off
  const row rows[] = {
      {0x000000, 0xFFFFFF, 0.5f, 0x808080},  // 127.5 rounds to the even 128
      {0x102030, 0xFFFFFF, 2.0f, 0xFFFFFF},
      {0x102030, 0xFFFFFF, -1.0f, 0x102030},
      {0x0000FF, 0x00FF00, 0.25f, 0x0040BF},
      {0x000001, 0x000002, 0.5f, 0x000002},  // 1.5 to 2
      {0x000002, 0x000003, 0.5f, 0x000002},  // 2.5 to 2
  };
  // clang-format on
  for (const row& r : rows) EXPECT_EQ(xdocktb_::mix_color_(r.c1, r.c2, r.m), r.want) << std::hex << r.c1;
  // A factor that is not a number counts as 0 and gives the first colour; it needs its own check
  // because NaN fails every ordered comparison.
  EXPECT_EQ(xdocktb_::mix_color_(0x102030, 0xFFFFFF, std::nanf("")), 0x102030);
}

}  // namespace
