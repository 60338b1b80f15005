// Typing on keyboards other than the US one, on a real X server: the layout is switched with
// setxkbmap and the keys are pressed through the server (by their places on the keyboard), so the
// server, the platform's keymap and its compose tables turn them into characters as they do for
// a user. The text dialog opened from the text tool's panel takes what the layout types, dead
// keys and AltGr included, and the text tool places it; so do the panel's own fields and the
// classic command box, which take their keys through the program's key routing rather than as
// the focused window, and so does what an input method commits to them. Needs an X server: elsewhere it is skipped
// (scripts/test runs it under Xvfb).
// The key table presses AltGr letters and the Ctrl shortcuts by the letters printed on the keys
// of US, German, French, Polish and Russian keyboards in every kind of box: the command box of
// each interface, a field of the tool panel and a dialog's text box.
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "command_box_steps.h"
#include "modal_steps.h"
#include "platform/core/codepage.h"
#include "ui/controls/docktb/xdocktb.h"
#include "ui/controls/sidepanel/xcpanelbox.h"
#include "ui/controls/textbox/textbox.h"

namespace {

// X key codes (the evdev keyboard's places) of the keys the rows press.
constexpr uint32_t x_shift = 50, x_ctrl = 37, x_altgr = 108, x_escape = 9, x_a = 38, x_space = 65, x_end = 115;

struct stroke {
  uint32_t key;
  uint32_t held = 0;  // a modifier key held over the press (x_shift, x_altgr), 0 for none
  bool dead = false;  // a dead key: it types nothing itself, the next key completes it
};

bool layout_test_possible(std::string& why) {
  ensure_application_();
  if (platform_name_() != "xcb")
    why = "needs an X server";
  else if (std::system("command -v setxkbmap >/dev/null 2>&1") != 0)
    why = "needs setxkbmap";
  return why.empty();
}
bool set_layout(const std::string& layout) {
  const bool ok = std::system(("setxkbmap " + layout).c_str()) == 0;
  do_events_();
  return ok;
}
bool press(const stroke& s) {
  bool ok = true;
  if (s.held) ok = inject_x_key_(s.held, true);
  ok = ok && inject_x_key_(s.key, true) && inject_x_key_(s.key, false);
  if (s.held) ok = inject_x_key_(s.held, false) && ok;
  return ok;
}
// Presses the keys as a typist does: each next key once the last character shows (`shown`
// counts them, from `typed`), as a composed letter would otherwise overtake the keys still queued
// before it.
bool type_strokes(const std::vector<stroke>& keys, const std::function<int32_t()>& shown, int32_t typed = 0) {
  bool sent = true;
  for (const stroke& s : keys) {
    sent = press(s) && sent;
    if (s.dead) continue;
    ++typed;
    wait_for_([&] { return shown() == typed; });
  }
  return sent;
}

// German "Größe", with the dead acute for "Café" after it, and Polish AltGr letters.
const std::vector<stroke> german_keys = {{42, x_shift}, {27}, {47}, {20},          {26},
                                         {54, x_shift}, {38}, {41}, {21, 0, true}, {26}};
const std::vector<stroke> polish_keys = {{52, x_shift}, {38},          {52, x_altgr},
                                         {32, x_altgr}, {46, x_altgr}, {54, x_altgr}};

class layout_session : public modal_steps {
 protected:
  void SetUp() override {
    std::string why;
    if (!layout_test_possible(why)) GTEST_SKIP() << why;
    modal_steps::SetUp();
    start("0");
    ASSERT_NE(mdi, nullptr);
    engine().view_snap2grid_(false_);
    engine().view_snap2points_(false_);
  }
  void TearDown() override {
    if (platform_name_() == "xcb") set_layout("us");
    modal_steps::TearDown();
  }
};

class layout_fields_session : public command_box_steps {
 protected:
  void SetUp() override {
    std::string why;
    if (!layout_test_possible(why)) GTEST_SKIP() << why;
    command_box_steps::SetUp();
  }
  void TearDown() override {
    if (platform_name_() == "xcb") set_layout("us");
    command_box_steps::TearDown();
  }
  // Clicks into the tool panel's field of the item, where the panel shows it, and selects its
  // text with Ctrl+A; returns the item's id, 0 when the panel has no such field.
  int32_t click_into_field(const std::string& key) {
    const int32_t id = click_panel_field(key);
    if (id == 0) return 0;
    press({x_a, x_ctrl});
    wait_for_([&] { return focus_state_code_ == focus_panel_item_ && focus_toolbar_ == id; });
    return id;
  }
};

TEST_F(layout_fields_session, the_panel_fields_and_the_classic_command_box_take_what_the_layout_types) {
  start("1");
  ASSERT_NE(mdi->docktb(), nullptr);
  type_in_box("text");
  ASSERT_EQ(mdi->tool_name_(), "TEXT");
  xcpanelbox_& panel = mdi->panel();
  const int32_t id = click_into_field("AD_TEXTV");
  ASSERT_GE(id, 1);
  const auto field_chars = [&] { return int32_t(u8_length_(panel.item_(id).text)); };
  // The whole selected text goes with the first character.
  wait_for_([&] { return field_chars() >= 1; });
  ASSERT_TRUE(set_layout("de"));
  press(german_keys[0]);
  wait_for_([&] { return panel.item_(id).text == "G"; });
  ASSERT_TRUE(type_strokes({german_keys.begin() + 1, german_keys.end()}, field_chars, 1))
      << "the X server took no test keys";
  EXPECT_EQ(panel.item_(id).text, "GrößeCafé");
  // What an input method commits (here a Polish word) reaches the field as well.
  ASSERT_TRUE(inject_committed_text_("żółw"));
  settle();
  EXPECT_EQ(panel.item_(id).text, "GrößeCaféżółw");

  // The classic command box on its toolbar.
  const box_place place = command_box_place();
  ASSERT_NE(place.w, nullptr);
  parked_on = 0;  // the pointer went to the panel meanwhile
  const pixel_point_ at = park_on_box(place);
  inject_mouse_(mouse_type_::down, at.x, at.y, button_left_);
  inject_mouse_(mouse_type_::up, at.x, at.y, button_left_);
  settle();
  ASSERT_TRUE(box_takes_keys());
  int32_t t = 0, s = 0;
  ASSERT_GE(mdi->docktb()->getfocus_("CMD", t, s), 1);
  const auto box_text = [&]() -> std::string& { return mdi->docktb()->toolbars[size_t(t)].slots[size_t(s)].text; };
  box_text().clear();
  const auto box_chars = [&] { return int32_t(u8_length_(box_text())); };
  ASSERT_TRUE(type_strokes(german_keys, box_chars));
  EXPECT_EQ(box_text(), "GrößeCafé");
  ASSERT_TRUE(set_layout("pl"));
  box_text().clear();
  ASSERT_TRUE(type_strokes(polish_keys, box_chars));
  EXPECT_EQ(box_text(), "Zażółć");
  ASSERT_TRUE(inject_committed_text_("żółw"));
  settle();
  EXPECT_EQ(box_text(), "Zażółćżółw");
}

TEST_F(layout_session, the_text_dialog_takes_what_each_keyboard_layout_types) {
  struct row {
    const char* layout;
    std::vector<stroke> keys;
    const char* text;
  };
  // clang-format off
  const row rows[] = {
      // German: the letters that lie where the US keyboard has [ ; ' -.
      {"de", {{42, x_shift}, {27}, {47}, {20}, {26}}, "Größe"},
      // German dead acute (right of ß), then e.
      {"de", {{54, x_shift}, {38}, {41}, {21, 0, true}, {26}}, "Café"},
      // French: é on the 2 key, the dead circumflex right of p, then o.
      {"fr", {{54, x_shift}, {34, 0, true}, {32}, {28}, {11}}, "Côté"},
      // Polish: the letters on AltGr.
      {"pl", {{52, x_shift}, {38}, {52, x_altgr}, {32, x_altgr}, {46, x_altgr}, {54, x_altgr}}, "Zażółć"},
      {"us", {{39, x_shift}, {31}, {52}, {26}, {65}, {11}, {61}, {12}}, "Size 2/3"},
  };
  // clang-format on
  mdi->dialogs_.real_in_scripts_ = true;
  ASSERT_TRUE(click_ribbon("TEXT"));
  ASSERT_EQ(mdi->tool_name_(), "TEXT");
  const int32_t id = mdi->panel().key2id_("AD_TEXTV.TEXT");
  ASSERT_GE(id, 1);
  float x = 5;
  for (const row& r : rows) {
    SCOPED_TRACE(std::string(r.layout) + " " + r.text);
    ASSERT_TRUE(set_layout(r.layout));
    bool seen = false, sent = false;
    when_modal_over(
        nullptr,
        [&](window_& w) {
          // The dialog opens with its text box focused and its text selected: typing replaces it.
          // Each key waits for its character to show, as a typist's next key does: a composed
          // letter would otherwise overtake the keys still queued before it.
          sent = type_strokes(r.keys, [&] { return int32_t(u8_length_(mdi->state_().ddraw_text_)); });
          inject_x_key_(x_escape, true);
          inject_x_key_(x_escape, false);
          wait_until([&] { return !w.visible_(); });
        },
        seen);
    mdi->panel().ButtonClick("AD_TEXTV.TEXT", id);
    settle();
    ASSERT_TRUE(seen);
    ASSERT_TRUE(sent) << "the X server took no test keys";
    EXPECT_EQ(mdi->state_().ddraw_text_, r.text);
    // The text tool places what was typed.
    const int32_t texts = live_of_type(ot_text_);
    click_at(x, 5);
    x += 30;
    ASSERT_EQ(live_of_type(ot_text_), texts + 1);
    EXPECT_EQ(engine().store.live.texts[size_t(engine().object_(last_record()).index)].text, r.text);
  }
}

// Where each layout prints the letters the key table presses (X key codes), and what its AltGr
// types on the keys printed Q, A and E. The right Alt of the US and Russian layouts is Alt.
struct printed_keys {
  const char* layout;
  uint32_t q, a, e, z, y;
  const char* altgr_q = nullptr;  // null: the layout has no AltGr
  const char* altgr_a = nullptr;
  const char* altgr_e = nullptr;
};
// clang-format off
const printed_keys keyboards[] = {
    {"us", 24, 38, 26, 52, 29},
    {"de", 24, 38, 26, 29, 52, "@", "æ", "€"},
    {"fr", 38, 24, 26, 25, 29, "@", "æ", "€"},
    {"pl", 24, 38, 26, 52, 29, "π", "ą", "ę"},
    // Cyrillic letters: Ctrl takes the keys by their places, as the US letters lie.
    {"ru", 24, 38, 26, 52, 29},
};
// clang-format on

// Whether the fields that keep Windows-1250 texts take every character of a text.
bool in_code_page(const std::string& text) {
  for (size_t at = 0; at < text.size();)
    if (unicode_to_cp1250_(utf8_next_(text, at)) < 0x20) return false;
  return true;
}

// A box under the key table: how the user gives it the typing, what it shows, and whether the
// program's shortcuts run from it (a dialog's box keeps the drawing out of reach). Every box keeps
// Windows-1250 characters, as the drawing's texts and commands do.
struct box_under_keys {
  std::string name;
  std::function<void()> take_typing;
  std::function<std::string()> text;
  bool runs_shortcuts = true;
};

// Presses the table's keys of one keyboard into a box that has the typing: each AltGr letter, then
// Ctrl with the keys printed Z (undo), Y (redo) and A (select the whole text), each followed by a
// space, which shows that the box still has the typing and that the key typed what it should.
void press_keys_into(const printed_keys& kb, const box_under_keys& box,
                     const std::function<std::vector<std::string>()>& records, const std::vector<std::string>& drawn) {
  SCOPED_TRACE(std::string(kb.layout) + " into " + box.name);
  // End leaves what the box holds unselected, whether or not it took the typing selected.
  press({x_end});
  std::string want = box.text();
  const auto space_shows = [&] {
    press({x_space});
    want += " ";
    return wait_for_([&] { return box.text() == want; });
  };
  if (kb.altgr_q) {
    const std::pair<uint32_t, const char*> letters[] = {{kb.q, kb.altgr_q}, {kb.a, kb.altgr_a}, {kb.e, kb.altgr_e}};
    for (const auto& [key, typed] : letters) {
      ASSERT_TRUE(press({key, x_altgr})) << "the X server took no test keys";
      if (in_code_page(typed)) want += typed;
      EXPECT_TRUE(space_shows()) << "AltGr typed \"" << box.text() << "\", not \"" << want << "\"";
    }
  }
  press({kb.z, x_ctrl});
  if (box.runs_shortcuts) {
    EXPECT_TRUE(wait_for_([&] { return records().empty(); })) << "Ctrl+Z undid nothing";
  }
  want = box.text();  // a panel field shows its tool's value again after an undo
  EXPECT_TRUE(space_shows()) << "after Ctrl+Z: \"" << box.text() << "\"";
  press({kb.y, x_ctrl});
  if (box.runs_shortcuts) {
    EXPECT_TRUE(wait_for_([&] { return records() == drawn; })) << "Ctrl+Y redid nothing";
  }
  want = box.text();
  EXPECT_TRUE(space_shows()) << "after Ctrl+Y: \"" << box.text() << "\"";
  EXPECT_EQ(records(), drawn);
  press({kb.a, x_ctrl});
  want.clear();
  EXPECT_TRUE(space_shows()) << "Ctrl+A selected nothing: \"" << box.text() << "\"";
}

class layout_keys_session : public layout_fields_session {
 protected:
  // The command box and the text tool's text field of the tool panel in one interface, each
  // pressed with every keyboard's keys, on a drawing of one line that undo and redo take and give.
  void keys_in_the_interface(const char* gui) {
    start(gui);
    ASSERT_NE(mdi, nullptr);
    const bool classic = mdi->docktb() != nullptr;
    type_in_box("text");
    ASSERT_EQ(mdi->tool_name_(), "TEXT");
    engine().state_begin_();
    engine().add_line_(0, 0, 30, 0);
    engine().state_save_("line");
    const std::vector<std::string> drawn = records();
    ASSERT_EQ(drawn.size(), 1u);
    int32_t field = 0;
    box_under_keys line{classic ? "the classic command box" : "the ribbon's command box",
                        [&] {
                          parked_on = 0;  // the pointer went to the panel meanwhile
                          click_into_box();
                        },
                        [&]() -> std::string {
                          if (!classic) return mdi->cmd().text();
                          int32_t t = 0, s = 0;
                          mdi->docktb()->getfocus_("CMD", t, s);
                          return mdi->docktb()->toolbars[size_t(t)].slots[size_t(s)].text;
                        }};
    box_under_keys panel{"the tool panel's text field",
                         [&] {
                           field = click_panel_field("AD_TEXTV");
                           ASSERT_GE(field, 1);
                           wait_for_([&] { return focus_state_code_ == focus_panel_item_ && focus_toolbar_ == field; });
                         },
                         [&] { return field >= 1 ? mdi->panel().item_(field).text : std::string(); }};
    for (const printed_keys& kb : keyboards) {
      ASSERT_TRUE(set_layout(kb.layout));
      for (const box_under_keys* box : {&line, &panel}) {
        ASSERT_NO_FATAL_FAILURE(box->take_typing());
        press_keys_into(
            kb, *box, [&] { return records(); }, drawn);
      }
    }
  }
};

TEST_F(layout_keys_session, altgr_letters_and_ctrl_keys_by_their_printed_letters_in_the_ribbon_interface) {
  keys_in_the_interface("0");
}

TEST_F(layout_keys_session, altgr_letters_and_ctrl_keys_by_their_printed_letters_in_the_classic_interface) {
  keys_in_the_interface("1");
}

// The text dialog's box types the AltGr letters and selects with Ctrl+A by the printed letter;
// the drawing behind the modal dialog stays as it was.
TEST_F(layout_session, the_text_dialogs_box_takes_the_key_table) {
  engine().state_begin_();
  engine().add_line_(0, 0, 30, 0);
  engine().state_save_("line");
  const std::vector<std::string> drawn = records();
  mdi->dialogs_.real_in_scripts_ = true;
  ASSERT_TRUE(click_ribbon("TEXT"));
  const int32_t id = mdi->panel().key2id_("AD_TEXTV.TEXT");
  ASSERT_GE(id, 1);
  const box_under_keys dialog{"the text dialog's box", [] {}, [&] { return mdi->state_().ddraw_text_; }, false};
  for (const printed_keys& kb : keyboards) {
    ASSERT_TRUE(set_layout(kb.layout));
    bool seen = false;
    when_modal_over(
        nullptr,
        [&](window_& w) {
          press_keys_into(
              kb, dialog, [&] { return records(); }, drawn);
          press({x_escape});
          wait_until([&] { return !w.visible_(); });
        },
        seen);
    mdi->panel().ButtonClick("AD_TEXTV.TEXT", id);
    settle();
    ASSERT_TRUE(seen) << kb.layout;
  }
}

}  // namespace
