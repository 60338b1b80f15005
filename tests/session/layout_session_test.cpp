// Typing on keyboards other than the US one, on a real X server: the layout is switched with
// setxkbmap and the keys are pressed through the server (by their places on the keyboard), so the
// server, the platform's keymap and its compose tables turn them into characters as they do for
// a user. The text dialog opened from the text tool's panel takes what the layout types, dead
// keys and AltGr included, and the text tool places it. Needs an X server: elsewhere it is
// skipped (scripts/test runs it under Xvfb).
#include <cstdlib>
#include <string>
#include <vector>

#include "modal_steps.h"
#include "ui/controls/sidepanel/xcpanelbox.h"
#include "ui/controls/textbox/textbox.h"

namespace {

// X key codes (the evdev keyboard's places) of the keys the rows press.
constexpr uint32_t x_shift = 50, x_altgr = 108, x_escape = 9;

struct stroke {
  uint32_t key;
  uint32_t held = 0;  // a modifier key held over the press (x_shift, x_altgr), 0 for none
  bool dead = false;  // a dead key: it types nothing itself, the next key completes it
};

class layout_session : public modal_steps {
 protected:
  void SetUp() override {
    ensure_application_();
    if (platform_name_() != "xcb") GTEST_SKIP() << "needs an X server";
    if (std::system("command -v setxkbmap >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs setxkbmap";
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
  static bool set_layout(const std::string& layout) {
    const bool ok = std::system(("setxkbmap " + layout).c_str()) == 0;
    do_events_();
    return ok;
  }
  static bool press(const stroke& s) {
    bool ok = true;
    if (s.held) ok = inject_x_key_(s.held, true);
    ok = ok && inject_x_key_(s.key, true) && inject_x_key_(s.key, false);
    if (s.held) ok = inject_x_key_(s.held, false) && ok;
    return ok;
  }
};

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
          sent = true;
          int32_t typed = 0;
          for (const stroke& s : r.keys) {
            sent = press(s) && sent;
            if (s.dead) continue;
            ++typed;
            wait_until([&] { return u8_length_(mdi->state_().ddraw_text_) == typed; });
          }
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

}  // namespace
