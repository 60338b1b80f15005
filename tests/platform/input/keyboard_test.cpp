// Keys offscreen: the application hook, focus, key states, characters, caret, pointer files.
#include "platform/input/keyboard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/input/caret.h"
#include "platform/input/cursor.h"
#include "platform/input/key_codes.h"
#include "platform/services/picture_cache.h"
#include "platform/services/picture_file.h"
#include "platform/window/event_loop.h"
#include "platform/window/inject.h"
#include "platform/window/window.h"

namespace {

// Gives each test a fresh window that is shown, active and focused. Its on_key handler writes key
// presses to log and characters to typed, so a test injects keys and then compares those two
// strings of events. Tests that install a key hook append to the same log, which makes the order
// of hook and window visible.
class keyboard_test : public ::testing::Test {
 protected:
  // The application has to exist before the first window is created; once for the whole suite is
  // enough.
  static void SetUpTestSuite() { ensure_application_(); }
  void SetUp() override {
    window_options_ o;
    o.x = 10;
    o.y = 10;
    o.width = 120;
    o.height = 80;
    win = create_window_(o);
    win->show_();
    win->activate_();
    win->set_focus_();
    // Events queued by showing and focusing the window run now, before on_key is set, so they
    // cannot end up in the log.
    do_events_();
    win->on_key = [this](const key_event_& k) {
      if (k.type == key_type_::down) log.push_back("window " + std::to_string(k.key_code));
      if (k.type == key_type_::character) typed += static_cast<char>(k.ch);
    };
  }
  void TearDown() override {
    // The hook belongs to the application, not to the window, and the hooks set here refer to the
    // fixture or to a test's locals. Left installed, it would be called in the next test with
    // references to objects that are gone.
    remove_key_hook_();
    win.reset();
    do_events_();
  }
  std::unique_ptr<window_> win;
  std::vector<std::string> log;
  std::string typed;
};

TEST_F(keyboard_test, focused_window_gets_keys_and_focus_events) {
  ASSERT_EQ(focused_window_(), win.get());
  EXPECT_TRUE(win->has_focus_());
  // No character is passed in, yet typed ends as "a": the injection works out the character from
  // the key itself.
  EXPECT_TRUE(inject_key_(key_type_::down, key_a_));
  inject_key_(key_type_::up, key_a_);
  EXPECT_EQ(log, std::vector<std::string>{"window 65"});
  EXPECT_EQ(typed, "a");

  window_options_ o;
  o.kind = window_kind_::child;
  o.parent = win.get();
  auto box = create_window_(o);
  box->show_();
  std::vector<bool> focus;
  win->on_focus = [&](bool got) { focus.push_back(got); };
  // A child takes the focus away from its parent like any other window, so win first hears false,
  // then true when it gets the focus back.
  box->set_focus_();
  win->set_focus_();
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));
}

TEST_F(keyboard_test, hook_sees_each_key_before_the_focused_window_and_may_swallow_it) {
  set_key_hook_([this](const key_event_& k) {
    if (k.type != key_type_::down) return false;
    log.push_back("hook " + std::to_string(k.key_code) + (k.repeat ? " repeat" : ""));
    // Returning true swallows the key. Escape therefore leaves only the hook's entry in the log,
    // while other keys show the hook's entry first and the window's after it.
    return k.key_code == key_escape_;
  });
  ASSERT_TRUE(key_hook_installed_());
  struct case_ {
    int32_t key;
    bool repeat;
    std::vector<std::string> expect;
  };
  const case_ cases[] = {
      {key_tab_, false, {"hook 9", "window 9"}},
      {key_left_, true, {"hook 37 repeat", "window 37"}},
      {key_oem_plus_, false, {"hook 187", "window 187"}},
      {key_escape_, false, {"hook 27"}},
  };
  for (const case_& c : cases) {
    log.clear();
    inject_key_(key_type_::down, c.key, 0, 0, c.repeat);
    // The release keeps the key from staying down into the next case. It adds nothing to the log,
    // as both hook and window record presses only.
    inject_key_(key_type_::up, c.key);
    EXPECT_EQ(log, c.expect) << c.key;
  }
  remove_key_hook_();
  log.clear();
  inject_key_(key_type_::down, key_escape_);
  inject_key_(key_type_::up, key_escape_);
  EXPECT_EQ(log, std::vector<std::string>{"window 27"});
}

TEST_F(keyboard_test, shift_states_reach_the_hook_and_key_states_follow_presses) {
  std::vector<int32_t> shifts;
  set_key_hook_([&](const key_event_& k) {
    if (k.type == key_type_::down) shifts.push_back(k.shift);
    return false;
  });
  const int32_t states[] = {0, mod_shift_, mod_ctrl_, mod_shift_ | mod_ctrl_, mod_alt_, mod_altgr_};
  for (int32_t s : states) {
    inject_key_(key_type_::down, key_z_, s);
    inject_key_(key_type_::up, key_z_, s);
  }
  EXPECT_EQ(shifts, std::vector<int32_t>(std::begin(states), std::end(states)));

  // The Shift key arrives with its own modifier on the press and without it on the release; both
  // the key state and the shift state have to clear again.
  inject_key_(key_type_::down, key_shift_, mod_shift_);
  EXPECT_TRUE(key_is_down_(key_shift_));
  EXPECT_EQ(shift_state_(), mod_shift_);
  inject_key_(key_type_::up, key_shift_);
  EXPECT_FALSE(key_is_down_(key_shift_));
  EXPECT_EQ(shift_state_(), 0);
}

TEST_F(keyboard_test, caps_lock_presses_change_what_letters_type) {
  // A real X server keeps the lamp itself, and injected presses never reach it.
  if (platform_name_() != "offscreen") GTEST_SKIP();
  // The lamp may already be on when the test starts, so all expectations are relative to this
  // value, and the last press puts it back.
  const bool was = caps_lock_on_();
  inject_key_(key_type_::down, key_capital_);
  inject_key_(key_type_::up, key_capital_);
  EXPECT_NE(caps_lock_on_(), was);
  inject_key_(key_type_::down, 'Q');
  inject_key_(key_type_::up, 'Q');
  inject_key_(key_type_::down, 'Q', mod_shift_);
  inject_key_(key_type_::up, 'Q', mod_shift_);
  // With the lamp newly on, plain Q types "Q" and Shift turns it back to "q". If it was on before,
  // the first press turned it off and the order is reversed.
  EXPECT_EQ(typed, was ? "qQ" : "Qq");
  inject_key_(key_type_::down, key_capital_);
  inject_key_(key_type_::up, key_capital_);
  EXPECT_EQ(caps_lock_on_(), was);
}

TEST_F(keyboard_test, us_key_positions_type_their_characters) {
  // Caps Lock acts on letters only: Shift and 0 still give a closing bracket with it on. On a
  // letter, Shift and Caps Lock cancel each other. A ch of 0 means that the key types nothing, as
  // with Ctrl held or for arrows and function keys.
  struct case_ {
    int32_t key;
    int32_t shift;
    bool caps;
    uint32_t ch;
  };
  // clang-format off
  const case_ cases[] = {
      {key_a_, 0, false, 'a'},          {key_a_, mod_shift_, false, 'A'},
      {key_a_, 0, true, 'A'},           {key_a_, mod_shift_, true, 'a'},
      {'1', 0, false, '1'},             {'1', mod_shift_, false, '!'},
      {'0', mod_shift_, true, ')'},     {key_oem_plus_, 0, false, '='},
      {key_oem_plus_, mod_shift_, false, '+'}, {key_oem_7_, mod_shift_, false, '"'},
      {key_numpad0_ + 7, 0, false, '7'}, {key_decimal_, 0, false, '.'},
      {key_a_, mod_ctrl_, false, 0},    {key_f1_, 0, false, 0},
      {key_left_, 0, false, 0},         {key_space_, mod_shift_, false, ' '},
  };
  // clang-format on
  for (const case_& c : cases)
    EXPECT_EQ(us_character_of_(c.key, c.shift, c.caps), c.ch) << c.key << " shift " << c.shift;
}

TEST_F(keyboard_test, caret_follows_its_window_and_goes_with_it) {
  // The caret is 2 wide and 14 high and stays hidden until show_caret_ is called.
  create_caret_(*win, 2, 14);
  EXPECT_TRUE(caret_exists_());
  EXPECT_EQ(caret_window_(), win.get());
  EXPECT_FALSE(caret_shown_());
  show_caret_();
  set_caret_pos_(30, 20);
  EXPECT_TRUE(caret_shown_());
  // The caret inverts what the window shows, never the owner's surface.
  win->client_surface_().fill_colour_(rgb_(255, 255, 255));
  surface_ shot;
  ASSERT_TRUE(win->grab_(shot));
  // Placed at (30, 20), the caret covers columns 30 and 31 and rows 20 to 33. So (31, 33) is its
  // last pixel and (32, 20) the first one beside it.
  EXPECT_EQ(shot.colour_(30, 20), 0u);
  EXPECT_EQ(shot.colour_(31, 33), 0u);
  EXPECT_EQ(shot.colour_(32, 20), rgb_(255, 255, 255));
  EXPECT_EQ(win->client_surface_().colour_(30, 20), rgb_(255, 255, 255));
  hide_caret_();
  ASSERT_TRUE(win->grab_(shot));
  EXPECT_EQ(shot.colour_(30, 20), rgb_(255, 255, 255));
  win.reset();
  EXPECT_FALSE(caret_exists_());
  // The caret went with its window, so this call covers destroying when there is none.
  destroy_caret_();
}

TEST_F(keyboard_test, cursor_file_hot_spot_is_read_only_from_well_formed_files) {
  // Builds the directory of a cursor file: a 6-byte header, then 16 bytes for each entry. count is
  // what the header claims and entries is what really follows, so the two can be made to disagree.
  auto cur = [](uint16_t type, uint16_t count, uint16_t hx, uint16_t hy, size_t entries) {
    std::string b;
    auto u16 = [&](uint16_t v) {
      b += char(v & 0xFF);
      b += char(v >> 8);
    };
    u16(0), u16(type), u16(count);
    for (size_t i = 0; i < entries; ++i) {
      // The length is given because the text contains zero bytes; without it the string would end
      // before the first of them.
      b += std::string("\x20\x20\x00\x00", 4);
      // These two fields hold the hot spot only in a cursor. An icon uses the same place for
      // colour planes and bits per pixel, which is why type 1 has to be refused.
      u16(hx), u16(hy);
      b += std::string(8, '\0');
    }
    return b;
  };
  struct case_ {
    // The 9-byte case keeps the header and only 3 bytes of its entry, so the hot spot lies beyond
    // the end.
    std::string bytes;
    bool ok;
    int32_t x, y;
  };
  // clang-format off
  const case_ cases[] = {
      {cur(2, 1, 7, 9, 1), true, 7, 9},
      {cur(2, 2, 0, 31, 2), true, 0, 31},
      {cur(1, 1, 7, 9, 1), false, 0, 0},      // an icon has no hot spot
      {cur(2, 0, 7, 9, 0), false, 0, 0},      // no image
      {cur(2, 3, 7, 9, 2), false, 0, 0},      // directory longer than the file
      {cur(2, 1, 7, 9, 1).substr(0, 9), false, 0, 0},
      {"", false, 0, 0},
  };
  // clang-format on
  for (const case_& c : cases) {
    int32_t x = -1, y = -1;
    EXPECT_EQ(read_cursor_hotspot_(c.bytes, x, y), c.ok) << c.bytes.size();
    // The coordinates are compared only after success; what they hold after a refusal is left
    // open.
    if (c.ok) {
      EXPECT_EQ(x, c.x);
      EXPECT_EQ(y, c.y);
    }
  }
  EXPECT_EQ(load_cursor_file_("/nonexistent/zaz.cur.01.0.cur"), 0);
}

// A pointer file is decoded once and kept in the picture cache: later starts take the kept
// picture (the same pixels and hot spot) while the file is unchanged, and decode it again once
// it changes.
TEST_F(keyboard_test, a_pointer_comes_from_the_picture_cache_as_it_was_decoded) {
  const std::string dir = ::testing::TempDir() + "pointer_cache/", path = dir + "p.cur";
  // Clears what an earlier run may have left, so that no kept picture is there at the start.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  auto pattern = [](uint32_t colour) {
    picture_image_rec_ im;
    im.width = im.height = 32;
    // Pixels 0, 3, 6 and so on are transparent and the rest have the colour, so lost transparency
    // shows as well as wrong colours.
    for (int32_t i = 0; i < 32 * 32; ++i) im.argb.push_back(i % 3 ? colour : 0u);
    return im;
  };
  struct look_ {
    std::vector<uint32_t> argb;
    int32_t width = 0, x = -1, y = -1;
    // Compares every field, so one check covers pixels, width and hot spot.
    bool operator==(const look_&) const = default;
  };
  // Loads, reads and frees the pointer on each call, so each result comes from a new load and not
  // from a handle still held.
  auto look = [&] {
    look_ l;
    const cursor_handle_ c = load_cursor_file_(path);
    EXPECT_TRUE(cursor_picture_(c, l.argb, l.width, l.x, l.y));
    free_cursor_(c);
    return l;
  };
  ASSERT_TRUE(save_cursor_file_(path, pattern(0xFF2040A0u), 5, 7));
  const look_ decoded = look();  // the cache off
  ASSERT_EQ(decoded.width, 32);
  EXPECT_EQ(decoded.argb, pattern(0xFF2040A0u).argb);
  EXPECT_EQ(decoded.x, 5);
  EXPECT_EQ(decoded.y, 7);
  set_picture_cache_folder_(dir + "cache");
  struct cache_off_at_end {  // also when an assertion ends the test early
    ~cache_off_at_end() { set_picture_cache_folder_(""); }
  } off_at_end;
  EXPECT_EQ(look(), decoded);  // decoded and kept
  picture_cache_key_ key;
  ASSERT_TRUE(picture_cache_key_of_(path, "pointer", key));
  // A kept file on disk shows that the load above stored its picture; equal pixels alone would
  // also come from decoding twice.
  EXPECT_TRUE(std::filesystem::exists(picture_cache_file_(key)));
  // Other pixels of the same size and time: the kept picture is what the pointer gets.
  const auto time = std::filesystem::last_write_time(path);
  ASSERT_TRUE(save_cursor_file_(path, pattern(0xFF10C020u), 5, 7));
  // Saving gave the file a new time, which would make the cache decode it again. Putting the old
  // time back makes the changed file look unchanged.
  std::filesystem::last_write_time(path, time);
  EXPECT_EQ(look(), decoded);
  // A new time: the file's own pixels.
  std::filesystem::last_write_time(path, time + std::chrono::seconds(7));
  EXPECT_EQ(look().argb, pattern(0xFF10C020u).argb);
}

}  // namespace
