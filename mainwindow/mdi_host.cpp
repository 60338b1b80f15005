// The main window's answers to the shell's key dispatcher, forwarded to its controls and engine.
#include "mainwindow/mdi_host.h"

#include "engine/zaz_class.h"
#include "mainwindow/commands/command_entry.h"
#include "mainwindow/commands/command_host.h"
#include "ui/controls/docktb/xdocktb.h"
#include "ui/controls/ribbon/ribbon_control.h"
#include "ui/controls/sidepanel/xcpanelbox.h"

// Lets the key dispatcher reach the window through two objects: h_, the command host, for the
// controls, the tool step and the view, and commands_ for running command words. The toolbar
// control and the ribbon may be absent, so each call tests for them and otherwise does nothing or
// gives a zero or false_ answer. The panel and the engine come as references and are used without
// a test.
window_handle_ mdi_host_::main_window_handle_() { return h_.form_().handle_(); }
// 0 ribbon, 1 classic: the two interface types a run has.
int32_t mdi_host_::gui_type_val_() { return h_.classic_() ? 1 : 0; }

// Without a toolbar control both outputs are set to 0 as well as the result, so the caller never
// reads stale ids.
int32_t mdi_host_::dock_getfocus_(const std::string& key, int32_t& tbid, int32_t& btn) {
  if (!h_.docktb_()) return tbid = btn = 0;
  return h_.docktb_()->getfocus_(key, tbid, btn);
}
// The three values are passed by reference, so changes made by the control reach the dispatcher;
// without a control they stay as they were.
void mdi_host_::dock_key_event_(int16_t& keycode, int16_t& shift, int16_t& keyascii) {
  if (h_.docktb_()) h_.docktb_()->key_event_(keycode, shift, keyascii);
}
void mdi_host_::dock_shortcut_(int16_t keycode, int16_t shift) {
  if (h_.docktb_()) h_.docktb_()->match_shortcut_(keycode, shift);
}
void mdi_host_::dock_refresh_(int32_t tbid) {
  if (h_.docktb_()) h_.docktb_()->refresh(tbid);
}
void mdi_host_::dock_hide_menu_() {
  if (h_.docktb_()) h_.docktb_()->hide_menu_();
}
void mdi_host_::panel_next_(flag16_ selectall, flag16_ back) { h_.tool_panel_().next_(selectall, back); }
void mdi_host_::panel_key_event_(int16_t& keycode, int16_t& shift, int16_t& keyascii) {
  h_.tool_panel_().key_event_(keycode, shift, keyascii);
}
void mdi_host_::panel_refresh_() { h_.tool_panel_().refresh_(); }
void mdi_host_::ribbon_hide_winex_() {
  if (h_.ribbon_()) h_.ribbon_()->hide_winex_();
}
// Tests for the ribbon itself, not for the interface type, since the classic interface has a
// hidden ribbon too.
flag16_ mdi_host_::ribbon_altstate_() { return h_.ribbon_() ? h_.ribbon_()->model().altstate_() : false_; }
void mdi_host_::auto_pointer_() { h_.auto_pointer_(); }
int32_t mdi_host_::ds_tn_() { return h_.ds_().tool_step_; }
void mdi_host_::set_ds_tn_(int32_t steps) { h_.ds_().tool_step_ = steps; }
void mdi_host_::ref_(flag16_ fast, flag16_ resize) { h_.ref_(fast, resize); }
void mdi_host_::gocmd_(const std::string& command) { commands_.gocmd_(command); }
float mdi_host_::view_posx_() { return h_.engine_().view_posx_(); }
// Hands the value to the engine and does not call ref_ itself, like the other view setters below.
void mdi_host_::set_view_posx_(float x) { h_.engine_().view_posx_(x); }
float mdi_host_::view_posy_() { return h_.engine_().view_posy_(); }
void mdi_host_::set_view_posy_(float y) { h_.engine_().view_posy_(y); }
float mdi_host_::view_zoom_() { return h_.engine_().view_zoom_(); }
void mdi_host_::set_view_zoom_(float zoom) { h_.engine_().view_zoom_(zoom); }
float mdi_host_::view_width_() { return h_.engine_().view_width_(); }
float mdi_host_::view_height_() { return h_.engine_().view_height_(); }
