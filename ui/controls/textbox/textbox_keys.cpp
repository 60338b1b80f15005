// The text box's keyboard: a key types the character the keyboard layout gives it (AltGr, dead
// keys and compose included), and what an input method commits is typed as it comes; the box's
// own keys (Ctrl shortcuts, caret moves, Enter, Delete, Backspace) stay its own. The table of key
// positions is left for the keypad's decimal key, which types the locale's separator.
#include <algorithm>

#include "platform/core/codepage.h"
#include "platform/input/key_codes.h"
#include "platform/services/clipboard.h"
#include "platform/services/screen.h"
#include "shell/language.h"
#include "ui/controls/textbox/textbox.h"

namespace {

std::function<std::string()>& decimal_source() {
  static std::function<std::string()> f;
  return f;
}

char32_t decimal_char() {
  const std::string s = decimal_source() ? decimal_source()() : decimal_separator_();
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return U'.';
  size_t at = b;
  return utf8_next_(s, at);
}

bool is_punctuation(int32_t k) { return (k >= 186 && k <= 192) || (k >= 219 && k <= 222); }

// Keys whose row in the handler types (or tries to) and then collapses the selection.
bool is_typing_key(int32_t k) {
  return (k >= key_0_ && k <= key_9_) || (k >= key_a_ && k <= key_z_) || k == key_space_ || is_punctuation(k) ||
         k == key_decimal_ || k == key_divide_ || k == key_multiply_ || k == key_separator_ || k == key_subtract_ ||
         (k >= key_numpad0_ && k <= key_numpad9_);
}

// The character a key's layout typed, when the box takes it as typed text: printable, and not
// under Ctrl or Alt (shortcuts); AltGr (6, 7) types.
char32_t typed_text(char32_t typed, int32_t shift) {
  if (typed < 32 || typed == 127 || (typed >= 0x80 && typed < 0xA0)) return 0;
  return shift == 0 || shift == 1 || shift == 6 || shift == 7 ? typed : 0;
}

}  // namespace

std::function<std::string()> set_textbox_decimal_source_(std::function<std::string()> source) {
  std::function<std::string()> before = decimal_source();
  decimal_source() = std::move(source);
  return before;
}

void load_textbox_menu_captions_() {
  static constexpr const char* keys[5] = {"common.ptextmenu.undo", "common.ptextmenu.cut", "common.ptextmenu.copy",
                                          "common.ptextmenu.paste", "common.ptextmenu.selectall"};
  for (size_t i = 0; i < 5; ++i) textbox_menu_captions_[i] = lang_text_(keys[i]);
}

int32_t textbox_shift_of_(int32_t bits) {
  if (bits & mod_altgr_) return 6 | (bits & mod_shift_);
  return bits & (mod_shift_ | mod_ctrl_ | mod_alt_);
}

void xctextbox_::text_insert_char_(char32_t c) {
  if (st_.enabled != true_) return;
  if (st_.sel_length >= 1) text_delete_selection_();
  textbox_insert_(st_, c);
  text_paint_();
}

xctextbox_::keyed_scope_::keyed_scope_(xctextbox_& b) : box(&b) {
  b.keyed_ = true;
  // The selection as a focused box counts it, before the key acts on it.
  if (window_* w = b.win_(); w && focused_window_() != w) b.text_paint_();
}

void xctextbox_::type_committed_(char32_t c) {
  if (st_.enabled != true_ || typed_text(c, 0) == 0) return;
  keyed_scope_ keyed(*this);
  textbox_clamp_lines_(st_);
  text_insert_char_(c);
  textbox_select_to_caret_(st_, 0);
  text_show_caret_();
}

// The caret line kept in the text and in view, then the box painted and a change told.
void xctextbox_::text_show_caret_() {
  text_last_visible_();
  st_.caret_line = std::max(st_.caret_line, 1);
  if (st_.caret_line < st_.top_line) st_.top_line = st_.caret_line;
  st_.caret_line = std::min(st_.caret_line, st_.line_count);
  if (st_.caret_line > st_.last_visible) st_.top_line += st_.caret_line - st_.last_visible;
  text_paint_();
  text_check_change_();
}

void xctextbox_::text_delete_selection_() {
  if (st_.enabled != true_) return;
  const std::string rest = textbox_text_without_selection_(st_);
  text(rest);
  textbox_select_to_caret_(st_, 0);
}

void xctextbox_::key_down_(int32_t key, int32_t shift, char32_t typed) {
  typed = typed_text(typed, shift);
  if (st_.enabled != true_) return;
  keyed_scope_ keyed(*this);
  textbox_clamp_lines_(st_);
  textbox_move_caret_(st_, key, shift);
  textbox_clamp_lines_(st_);

  if (key == key_control_ || key == key_shift_ || key == key_escape_) {
    // nothing
  } else if (key == 'C' && shift == 2) {
    if (st_.sel_length >= 1) copy_selection_();
  } else if (key == 'X' && shift == 2) {
    if (st_.sel_length >= 1) {
      copy_selection_();
      text_delete_selection_();
    }
  } else if (key == 'V' && shift == 2) {
    text_paste_();
  } else if (key == key_delete_ || key == key_back_) {
    if (st_.sel_length >= 1)
      text_delete_selection_();
    else if (key == key_delete_)
      textbox_delete_forward_(st_);
    else
      textbox_delete_backward_(st_);
  } else if (key == 'A' && shift == 2) {
    st_.anchor_line = 1;
    st_.anchor_col = 0;
    st_.extent_line = st_.line_count;
    st_.extent_col = u8_length_(textbox_display_line_(st_, st_.line_count));
  } else if (key == key_return_) {
    if (st_.multi_line == true_) {
      if (st_.sel_length >= 1) text_delete_selection_();
      if (!textbox_split_line_(st_)) control_beep_();
      textbox_select_to_caret_(st_, 0);
    }
  } else if (is_typing_key(key) || typed != 0) {
    // The layout has already applied Caps Lock to what it typed.
    if (key == key_decimal_)
      text_insert_char_(decimal_char());
    else if (typed != 0)
      text_insert_char_(typed);
    textbox_select_to_caret_(st_, 0);
  } else {
    textbox_select_to_caret_(st_, shift);
  }

  text_show_caret_();
  keyed.end();
  raise_(KeyDown, int16_t(key), int16_t(shift));
}

void xctextbox_::on_key_(const key_event_& k) {
  switch (k.type) {
    case key_type_::down: key_down_(k.key_code, textbox_shift_of_(k.shift), k.ch); break;
    case key_type_::character:
      // Text an input method committed comes without a key: it is typed here.
      if (k.key_code == 0) type_committed_(k.ch);
      raise_(KeyPress, int16_t(k.ch));
      break;
    case key_type_::up: raise_(KeyUp, int16_t(k.key_code), int16_t(textbox_shift_of_(k.shift))); break;
  }
}
