// The ribbon interface: the whole command surface built once at start, its events joined to the
// main window's handlers (mainwindow/ribbon_events/), and the wheel routed through the ribbon in
// both interfaces.
#include "engine/zaz_class.h"
#include "mainwindow/interface/build_ribbon.h"
#include "mainwindow/mdi.h"
#include "mainwindow/ribbon_events/ribbon_events.h"
#include "ui/controls/combo/combo.h"
#include "ui/controls/ribbon/ribbon_control.h"
#include "ui/controls/scrollbox/scrollbox.h"
#include "ui/controls/sidepanel/xcpanelbox.h"
#include "ui/frame/frame_proc.h"

namespace {

// Creates the ribbon, joins its events to MDI_ and lists the controls that are offered the mouse
// wheel. An event runs from the ribbon's model through a lambda set here to an xribbon_ handler,
// and most handlers pass it on with command_host() to a free function that does the work. The
// classic interface calls make_ribbon_ too, so its hidden ribbon is wired in the same way. The
// lambdas hold the window by reference, so it must outlive the ribbon's last event.
void connect_events_(MDI_& m, xribbon_& r) {
  r.UserDraw = [&m](dc_* hdc, const std::string& key, const std::string& text, int32_t x, int32_t y, int32_t w,
                    int32_t h, int32_t value) { m.xribbon_UserDraw(hdc, key, text, x, y, w, h, value); };
  r.ButtonClick = [&m](const std::string& key, int16_t i) { m.xribbon_ButtonClick(key, i); };
  r.PopupMenuClick = [&m](const std::string& key, int32_t i) { m.xribbon_PopupMenuClick(key, i); };
  r.MainButtonClick = [&m](int16_t b) { m.xribbon_MainButtonClick(b); };
  r.MainMenuClick = [&m](const std::string& key) { m.xribbon_MainMenuClick(key); };
  r.QuickButtonClick = [&m](const std::string& key) { m.xribbon_QuickButtonClick(key); };
  r.ListItemClick = [&m](const std::string& key, int32_t i, int32_t x, int32_t y) {
    m.xribbon_ListItemClick(key, i, x, y);
  };
  r.ToolbarExBtnClick = [&m](const std::string& key) { m.xribbon_ToolbarExBtnClick(key); };
  r.ControlHotChange = [&m](uint8_t kind, int32_t index, int32_t id) { m.xribbon_ControlHotChange(kind, index, id); };
  r.HelpButtonClick = [&m] { m.xribbon_HelpButtonClick(); };
  r.ShowEx = [&m] { m.xribbon_ShowEx(); };
  r.TabButtonClick = [&m](const std::string& key) { m.xribbon_TabButtonClick(key); };
  r.MouseScroll = [&m](int16_t v) { m.xribbon_MouseScroll(v); };
}

}  // namespace

// Called by both interface builders before they touch ribbon_. The events are joined before any
// content is added, so whatever a builder or build_popup_menus_ adds later already has its
// handlers.
void MDI_::make_ribbon_() {
  ribbon_ = std::make_unique<xribbon_control_>(*form_, 0, 0, 850, 120);
  connect_events_(*this, ribbon_->model());
}

void MDI_::build_ribbon_gui_() {
  make_ribbon_();
  xribbon_& r = ribbon_->model();
  ribbon_build_ctx_ c;
  c.ribbon = &r;
  c.fields = &gui_fields_;
  // Copied at this point, so the icon must be in st_ before the build starts; a later change there
  // does not reach the context.
  c.print_icon = st_.icons_.print_icons_[0];
  c.set_ribbon_visible = [this](bool on) { on ? ribbon_->bar().show_() : ribbon_->bar().hide_(); };
  // The docks are numbered from 1 to 4, so dock_[1] goes into the first place of the list.
  c.docks = {dock_[1].get(), dock_[2].get(), dock_[3].get(), dock_[4].get()};
  c.build_popup_menus = [this] { build_popup_menus_(); };
  c.panel = panel_.get();
  build_ribbon_(c);
  // Must follow build_ribbon_, which gets gui_fields_ through the context; copying earlier would
  // miss what it puts there. The order counts: the _v_ icon is at index 0, the _h_ icon at index
  // 1.
  st_.icons_.orient_icons_ = {gui_fields_.tool_icon_pageorient_v_, gui_fields_.tool_icon_pageorient_h_};
}

// The wheel reaches the main window through the ribbon (hidden in the classic interface), which
// keeps it while a drop-down is open; the scroll bars, which take no turns here, and the property
// editor's value list, while its list is open, come after it.
void MDI_::register_wheel_controls_() {
  // Captures the raw pointer by value, so each scroll box must exist when this runs and stay alive
  // while its entry is registered.
  auto bar = [](xcscrollbox_* b) {
    return wheel_control_{wheel_control_kind_::scroll_box, [b](int16_t v) { return b->call_mscroll_(v); }};
  };
  std::vector<wheel_control_> controls;
  // Looks ribbon_ up again at each turn instead of keeping a pointer, so a missing ribbon just
  // answers false_. The model's answer is turned into a flag16_ value.
  controls.push_back({wheel_control_kind_::ribbon,
                      [this](int16_t v) { return ribbon_ && ribbon_->model().call_mscroll_(v) ? true_ : false_; }});
  for (xcscrollbox_* b : {hscroll_.get(), vscroll_.get(), p2vsc_.get()}) controls.push_back(bar(b));
  // The combo box is optional: without one, no entry is added and the list ends with the scroll
  // bars.
  if (xccombobox_* c = cedit_.get())
    controls.push_back({wheel_control_kind_::combo_box, [c](int16_t v) { return c->call_mscroll_(v); }});
  set_form_wheel_controls_(form_->handle_(), std::move(controls));
}

// The ribbon's events (mainwindow/ribbon_events/) reach the window through the command entry's
// host alone.
void MDI_::xribbon_MainMenuClick(const std::string& m_key_) { ribbon_main_menu_click_(command_host(), m_key_); }
void MDI_::xribbon_MainButtonClick(int16_t btn_) { ribbon_main_button_click_(command_host(), btn_); }
void MDI_::xribbon_QuickButtonClick(const std::string& q_key_) { ribbon_quick_button_click_(command_host(), q_key_); }
// Of the item's index and position only x_ is passed on, beside the key.
void MDI_::xribbon_ListItemClick(const std::string& lt_key_, int32_t, int32_t x_, int32_t) {
  ribbon_list_item_click_(command_host(), lt_key_, x_);
}
void MDI_::xribbon_ToolbarExBtnClick(const std::string& tbExKey_) { ribbon_corner_click_(command_host(), tbExKey_); }
void MDI_::xribbon_ControlHotChange(uint8_t object_type_, int32_t control_index_, int32_t) {
  ribbon_hot_change_(command_host(), object_type_, control_index_);
}
// Runs the command word instead of calling a ribbon_events function, so the button does the same
// as the word given to gocmd_.
void MDI_::xribbon_HelpButtonClick() { gocmd_("help"); }
// The counterpart of mdi_host_::ribbon_hide_winex_: here the ribbon's event makes the panel call
// its hide_winex_, there the call goes to the ribbon.
void MDI_::xribbon_ShowEx() { panel_->hide_winex_(); }
void MDI_::xribbon_TabButtonClick(const std::string&) {}
void MDI_::xribbon_ButtonClick(const std::string& c_key_, int16_t bgIndex_) {
  ribbon_button_click_(command_host(), c_key_, bgIndex_);
}
void MDI_::xribbon_MouseScroll(int16_t scroll_val_) { ribbon_wheel_(command_host(), scroll_val_); }
void MDI_::xribbon_PopupMenuClick(const std::string& pm_key_, int32_t) { ribbon_popup_item_(command_host(), pm_key_); }
