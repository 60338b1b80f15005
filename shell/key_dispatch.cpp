// The key dispatcher. It acts only on keys sent to the main window (or a floating tool window
// it owns), whether or not the window manager made it the active one, and never while a modal
// window keeps input from it, so the keys of a dialog, a message box or a file dialog reach that
// window untouched; within the main window the first matching row of the
// interface's table, read from the top, decides where a key goes.
#include "shell/key_dispatch.h"

#include "platform/core/codepage.h"
#include "platform/input/key_codes.h"
#include "platform/input/keyboard.h"
#include "platform/window/window.h"
#include "shell/focus_state.h"
#include "shell/shell_host.h"

namespace {

bool is_view_key(int32_t k) {
  return k == key_up_ || k == key_down_ || k == key_left_ || k == key_right_ || k == key_oem_plus_ ||
         k == key_oem_minus_;
}

void forward_to_dock(shell_host_& h, int16_t keycode, int16_t shift, int16_t keyascii) {
  h.dock_key_event_(keycode, shift, keyascii);
}

void forward_to_panel(shell_host_& h, int16_t keycode, int16_t shift, int16_t keyascii) {
  h.panel_key_event_(keycode, shift, keyascii);
}

// The command box of the classic interface: the docking-toolbar item with key "CMD".
struct cmd_box_ {
  int32_t type = 0, tbid = 0, btn = 0;
  bool exists() const { return type >= 1; }
};

cmd_box_ find_cmd(shell_host_& h) {
  cmd_box_ c;
  c.type = h.dock_getfocus_("CMD", c.tbid, c.btn);
  return c;
}

void focus_cmd(shell_host_& h, const cmd_box_& c) {
  focus_state_code_ = focus_toolbar_box_;
  focus_toolbar_ = c.tbid;
  focus_item_ = c.btn;
  h.dock_refresh_(c.tbid);
}

void cancel_action(shell_host_& h) {
  h.ribbon_hide_winex_();
  h.dock_hide_menu_();
  h.auto_pointer_();
  if (h.ds_tn_() >= 1) {
    h.set_ds_tn_(0);
    h.ref_(0, 0);
  } else {
    h.gocmd_("selectnone");
  }
}

// Arrows pan by a tenth of what is visible (y up); the main keyboard's + and - zoom about the
// centre. The factors are doubles, the results stored as floats.
void view_action(shell_host_& h, int32_t keycode) {
  switch (keycode) {
    case key_up_: h.set_view_posy_(static_cast<float>(h.view_posy_() + 0.1 * h.view_height_())); break;
    case key_down_: h.set_view_posy_(static_cast<float>(h.view_posy_() - 0.1 * h.view_height_())); break;
    case key_left_: h.set_view_posx_(static_cast<float>(h.view_posx_() - 0.1 * h.view_width_())); break;
    case key_right_: h.set_view_posx_(static_cast<float>(h.view_posx_() + 0.1 * h.view_width_())); break;
    case key_oem_plus_: h.set_view_zoom_(static_cast<float>(h.view_zoom_() * 1.25)); break;
    case key_oem_minus_: h.set_view_zoom_(static_cast<float>(h.view_zoom_() / 1.25)); break;
    default: return;
  }
  h.ref_(0, 0);
}

// Whether a text field keeps a key: everything but a Ctrl shortcut, and of those the caret,
// deletion, Tab, Enter and Esc keys and the field's own Ctrl+A, C, V and X. Every other Ctrl
// shortcut is the program's (save, open, print, undo ...), whatever field has the typing.
bool field_keeps(int32_t k, int16_t shift) {
  if (shift != 2 && shift != 3) return true;
  if (k == 0 || k == key_shift_ || k == key_control_ || k == key_menu_ || (k >= key_lshift_ && k <= key_rmenu_))
    return true;
  if (k == key_tab_ || k == key_return_ || k == key_escape_ || k == key_back_ || k == key_delete_ || k == key_insert_ ||
      (k >= key_prior_ && k <= key_down_))
    return true;
  return shift == 2 && (k == 'A' || k == 'C' || k == 'V' || k == 'X');
}

// Whether the ribbon's command line keeps a key to itself: what types a character, Delete and
// Backspace, and its own Ctrl+A, C, V and X. The ribbon's shortcuts of the same keys (Q for the
// pointer, Del, Ctrl+C ...) act on the drawing, not on the text being typed.
bool line_keeps(int32_t k, int16_t shift, int16_t keyascii) {
  if (shift == 2) return k == 'A' || k == 'C' || k == 'V' || k == 'X';
  if (shift == 3) return false;
  return keyascii >= 32 || k == key_delete_ || k == key_back_;
}

// A shortcut goes where it goes with the view focused: the classic menus' items, or the ribbon
// interface's key handler.
void program_shortcut(shell_host_& h, int16_t keycode, int16_t shift) {
  if (h.gui_type_val_() >= 1)
    h.dock_shortcut_(keycode, shift);
  else
    h.common_keydown_(keycode, shift);
}

void panel_key(shell_host_& h, int16_t keycode, int16_t shift, int16_t keyascii) {
  if (!field_keeps(keycode, shift)) {
    program_shortcut(h, keycode, shift);
  } else if (keycode == key_tab_) {
    h.panel_next_(0, to_flag_(shift == 1));  // Shift alone goes back; Ctrl+Shift goes forward
    h.panel_refresh_();
  } else if (keycode == key_escape_) {
    focus_state_code_ = focus_view_;
    focus_toolbar_ = 0;
    focus_item_ = 0;
    h.panel_refresh_();
  } else {
    forward_to_panel(h, keycode, shift, keyascii);
  }
}

void classic_key(shell_host_& h, int16_t keycode, int16_t shift, int16_t keyascii) {
  const int32_t state = focus_state_code_;
  if (state == focus_toolbar_box_) {
    if (keycode == key_tab_) {
      const cmd_box_ c = find_cmd(h);
      if (!c.exists()) {
        forward_to_dock(h, keycode, shift, keyascii);
      } else if (focus_toolbar_ == c.tbid && focus_item_ == c.btn) {
        focus_state_code_ = focus_view_;
        focus_toolbar_ = 0;
        focus_item_ = 0;
        h.dock_refresh_(c.tbid);
      } else {
        focus_cmd(h, c);
      }
    } else if (keycode == key_escape_) {
      const cmd_box_ c = find_cmd(h);
      if (c.exists() && focus_toolbar_ == c.tbid && focus_item_ == c.btn) return;
      cancel_action(h);
    } else if (!field_keeps(keycode, shift)) {
      program_shortcut(h, keycode, shift);
    } else {
      forward_to_dock(h, keycode, shift, keyascii);
    }
    return;
  }
  if (state == focus_panel_item_) return panel_key(h, keycode, shift, keyascii);
  if (state == focus_property_box_) return;
  if (keycode == key_tab_) {
    const cmd_box_ c = find_cmd(h);
    if (c.exists()) focus_cmd(h, c);
  } else if (keycode == key_escape_) {
    cancel_action(h);
  } else if (is_view_key(keycode)) {
    view_action(h, keycode);
  } else {
    forward_to_dock(h, keycode, shift, keyascii);
  }
}

void ribbon_key(shell_host_& h, int16_t keycode, int16_t shift, int16_t keyascii) {
  const int32_t state = focus_state_code_;
  if (state == focus_panel_item_) return panel_key(h, keycode, shift, keyascii);
  // Alt with Ctrl held is no key tip: it may be half of AltGr.
  if (keycode == key_menu_ && (shift == 2 || shift == 3)) return;
  if (state == focus_command_line_) {
    if (!line_keeps(keycode, shift, keyascii)) h.common_keydown_(keycode, shift);
    return;
  }
  if (state == focus_property_box_) return;
  if (h.ribbon_altstate_() != 0) return h.common_keydown_(keycode, shift);
  if (keycode == 0) return;
  if (is_view_key(keycode)) return view_action(h, keycode);
  h.common_keydown_(keycode, shift);
}

// The top-level window a window stands in.
const window_* top_level_of(const window_* w) {
  for (int depth = 0; w && w->kind_() == window_kind_::child && w->parent_() && depth < 64; ++depth) w = w->parent_();
  return w;
}

// Whether keys sent to this top-level window are the main window's: the main window itself and
// the floating tool windows it owns. A dialog's keys stay the dialog's.
bool belongs_to_main(const window_* top, window_handle_ main) {
  if (!top) return false;
  if (top->handle_() == main) return true;
  return top->kind_() == window_kind_::popup && top->owner_() && top->owner_()->handle_() == main;
}

}  // namespace

int16_t shift_code_(int32_t bits) {
  const bool shift = (bits & mod_shift_) != 0;
  const bool ctrl = (bits & mod_ctrl_) != 0 && (bits & mod_altgr_) == 0;
  return static_cast<int16_t>(shift && ctrl ? 3 : shift ? 1 : ctrl ? 2 : 0);
}

int16_t typed_char_code_(uint32_t ch) {
  if (ch == 0 || ch > 0x10FFFF) return 0;
  const int code = unicode_to_cp1250_(static_cast<char32_t>(ch));
  return static_cast<int16_t>(code < 0 ? 0 : code);
}

// The control characters the classic keyboard translation gives keys that type no text.
static uint32_t control_char_of(int32_t key_code) {
  switch (key_code) {
    case key_back_: return 8;
    case key_tab_: return 9;
    case key_return_: return 13;
    case key_escape_: return 27;
    default: return 0;
  }
}

bool keyboard_hook_proc_(const key_event_& key) {
  // Key-downs, and the characters an input method or a dead key composed for a routed field.
  const bool composed = key.type == key_type_::character && key.key_code == 0;
  if (key.type != key_type_::down && !composed) return false;
  const uint32_t ch = key.ch != 0 ? key.ch : control_char_of(key.key_code);
  // A character typed with AltGr is text: it reaches a field as typed text, never a shortcut or a
  // key tip by the letter of its key.
  const bool altgr_text = (key.shift & mod_altgr_) != 0 && key.ch >= 0x20;
  const int16_t code = altgr_text ? 0 : static_cast<int16_t>(key.key_code);
  route_shortcut_key_(code, shift_code_(key.shift), typed_char_code_(ch), key.window);
  return false;
}

// The panel's fields and the classic command box are drawn by their controls and take their
// keys through this dispatcher, so the window the keys go to takes composed text for them.
static bool keys_go_to_a_field_(window_handle_ receiver) {
  shell_host_* h = shell_host_in_use_();
  if (!h || h->main_window_handle_() == 0) return false;
  const window_* to = top_level_of(find_window_(receiver));
  if (!belongs_to_main(to, h->main_window_handle_()) || input_blocked_(*to)) return false;
  if (focus_state_code_ == focus_panel_item_) return true;
  return h->gui_type_val_() >= 1 && focus_state_code_ == focus_toolbar_box_;
}

void install_keyboard_hook_() {
  set_key_hook_(keyboard_hook_proc_);
  set_routes_text_(keys_go_to_a_field_);
}
void remove_keyboard_hook_() {
  remove_key_hook_();
  set_routes_text_(nullptr);
}

void route_shortcut_key_(int16_t keycode, int16_t shift, int16_t keyascii, int32_t receiver) {
  shell_host_* h = shell_host_in_use_();
  if (!h || h->main_window_handle_() == 0) return;
  // A key typed into a message box or file dialog is that window's alone.
  if (receiver == key_to_platform_window_) return;
  const window_* to = receiver ? top_level_of(find_window_(receiver)) : active_window_();
  if (!belongs_to_main(to, h->main_window_handle_()) || input_blocked_(*to)) return;
  if (h->gui_type_val_() >= 1)
    classic_key(*h, keycode, shift, keyascii);
  else
    ribbon_key(*h, keycode, shift, keyascii);
}
