// Which key code a key carries on each keyboard layout, and when Ctrl and Alt together type.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/input/key_codes.h"
#include "platform/input/keyboard.h"
#include "platform/window/event_loop.h"
#include "platform/window/inject.h"
#include "platform/window/window.h"

namespace {

// A key as the layout names it and where it lies on a US keyboard (0: a letter of another script,
// or a place the platform does not tell), and the code the program gets.
TEST(key_layout_test, a_latin_letter_is_the_printed_one_else_the_place_counts) {
  struct row {
    const char* what;
    int32_t by_layout, by_place, code;
  };
  // clang-format off
  const row rows[] = {
      {"us Z",                         'Z',            'Z',              'Z'},
      {"de: the key printed Z",        'Z',            'Y',              'Z'},
      {"de: the key printed Y",        'Y',            'Z',              'Y'},
      {"fr: the key printed A",        'A',            'Q',              'A'},
      {"fr: the key printed Q",        'Q',            'A',              'Q'},
      {"fr: the key printed W",        'W',            'Z',              'W'},
      {"fr: the key printed Z",        'Z',            'W',              'Z'},
      {"fr: M right of L",             'M',            key_oem_1_,       'M'},
      {"fr: the comma where US has M", key_oem_comma_, 'M',              key_oem_comma_},
      {"fr: & on the 1 key",           '7',            '1',              '1'},
      {"de: AltGr+Q types @",          '2',            'Q',              'Q'},
      {"pl: AltGr+A types a-ogonek",   0,              'A',              'A'},
      {"ru: the key of Cyrillic es",   0,              'C',              'C'},
      {"el: the key of Greek zeta",    0,              'Z',              'Z'},
      {"de: o-umlaut where US has ;",  0,              key_oem_1_,       key_oem_1_},
      {"no place told: Q",             'Q',            0,                'Q'},
      {"no place told: F5",            key_f1_ + 4,    0,                key_f1_ + 4},
      {"a letter of another script",   0,              0,                0},
  };
  // clang-format on
  for (const row& r : rows) EXPECT_EQ(key_code_of_layout_(r.by_layout, r.by_place), r.code) << r.what;
}

TEST(key_layout_test, ctrl_and_alt_over_a_typed_character_are_altgr) {
  struct row {
    int32_t shift;
    uint32_t ch;
    int32_t bits;
  };
  // clang-format off
  const row rows[] = {
      {mod_ctrl_ | mod_alt_,              U'@',  mod_ctrl_ | mod_alt_ | mod_altgr_},
      {mod_ctrl_ | mod_alt_ | mod_shift_, U'Ę',  mod_ctrl_ | mod_alt_ | mod_shift_ | mod_altgr_},
      {mod_ctrl_ | mod_alt_,              0x11,  mod_ctrl_ | mod_alt_},  // Ctrl+Alt+Q on a US keyboard
      {mod_ctrl_ | mod_alt_,              0,     mod_ctrl_ | mod_alt_},
      {mod_ctrl_,                         U'@',  mod_ctrl_},
      {mod_alt_,                          U'q',  mod_alt_},
      {mod_altgr_,                        U'ą',  mod_altgr_},
  };
  // clang-format on
  for (const row& r : rows) EXPECT_EQ(typing_shift_bits_(r.shift, r.ch), r.bits) << r.shift << " " << r.ch;
}

// A key that Ctrl and Alt type a character with reaches the window and the key hook as AltGr.
TEST(key_layout_test, ctrl_alt_typing_reaches_window_and_hook_as_altgr) {
  ensure_application_();
  window_options_ o;
  o.width = 120;
  o.height = 80;
  std::unique_ptr<window_> win = create_window_(o);
  win->show_();
  win->activate_();
  win->set_focus_();
  do_events_();
  std::vector<int32_t> seen;
  win->on_key = [&](const key_event_& k) {
    if (k.type == key_type_::down) seen.push_back(k.shift);
  };
  std::vector<int32_t> hooked;
  set_key_hook_([&](const key_event_& k) {
    if (k.type == key_type_::down) hooked.push_back(k.shift);
    return false;
  });
  inject_key_(key_type_::down, 'Q', mod_ctrl_ | mod_alt_, U'@');
  inject_key_(key_type_::up, 'Q', mod_ctrl_ | mod_alt_);
  inject_key_(key_type_::down, 'Q', mod_ctrl_ | mod_alt_, 0x11);
  inject_key_(key_type_::up, 'Q', mod_ctrl_ | mod_alt_);
  remove_key_hook_();
  const std::vector<int32_t> expect = {mod_ctrl_ | mod_alt_ | mod_altgr_, mod_ctrl_ | mod_alt_};
  EXPECT_EQ(seen, expect);
  EXPECT_EQ(hooked, expect);
}

}  // namespace
