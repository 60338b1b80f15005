// The classic interface: the docking toolbar control filled by the classic builder (beside the
// hidden ribbon that hosts the popup menus), wired to the main window's event handlers, and the
// tool-button sync that keeps its buttons, menu checks and dynamic menus in line with the
// program's state.
#include <string>

#include "engine/zaz_class.h"
#include "mainwindow/classic_events/dock_draw.h"
#include "mainwindow/classic_events/dock_events.h"
#include "mainwindow/interface/build_dock_toolbars.h"
#include "mainwindow/mdi.h"
#include "shell/shell_text.h"
#include "ui/controls/docktb/xdocktb.h"
#include "ui/controls/ribbon/ribbon_control.h"
#include "ui/controls/sidepanel/xcpanelbox.h"
#include "ui/controls/statusbar/statusbar.h"

namespace {

// The five view switches: toolbar button and menu item key, status-bar toggle key.
struct view_switch_rec_ {
  const char* tools_key;
  const char* status_key;
  flag16_ (zaz_class_::*get)() const;
};
const view_switch_rec_ view_switches[] = {
    {"TOOLS.GRID", "GRID_VISIBLE_", &zaz_class_::view_gridvisible_},
    {"TOOLS.SNAP", "SNAP_GRID_", &zaz_class_::view_snap2grid_},
    {"TOOLS.POINTS", "SNAP_2POI_", &zaz_class_::view_snap2points_},
    {"TOOLS.TRACK", "SNAP_TRCK_", &zaz_class_::view_snap2track_},
    {"TOOLS.ORTHO", "SNAP_AN45_", &zaz_class_::view_snap2ang45_},
};

}  // namespace

void MDI_::build_classic_gui_() {
  // The ribbon stays hidden; it hosts the view's and the blocks list's popup menus.
  make_ribbon_();
  docktb_ = std::make_unique<xdocktb_>();
  xdocktb_& tb = *docktb_;
  tb.ButtonClick = [this](int32_t t, int32_t b, const std::string& k, const std::string& k2) {
    xdocktb_ButtonClick(t, b, k, k2);
  };
  tb.MenuItemClick = [this](int32_t t, int32_t s, int32_t b, const std::string& k, int32_t mx, int32_t my) {
    xdocktb_MenuItemClick(t, s, b, k, mx, my);
  };
  tb.PressEnter = [this](int32_t t, int32_t s, int32_t b, const std::string& k) { xdocktb_PressEnter(t, s, b, k); };
  tb.ResizeDocks = [this] { xdocktb_ResizeDocks(); };
  tb.ToolbarHide = [this](int32_t t) { xdocktb_ToolbarHide(t); };
  tb.MouseDown = [this](int16_t b, int16_t s, float x, float y) { xdocktb_MouseDown(b, s, x, y); };
  tb.WinActivate = [this](int16_t s) { xdocktb_WinActivate(s); };
  tb.UserDraw = [this](int32_t t, int32_t b, const std::string& k, const std::string& k2, int32_t v, dc_* dc, int32_t x,
                       int32_t y, int32_t w, int32_t h, int32_t m,
                       int16_t vert) { xdocktb_UserDraw(t, b, k, k2, v, dc, x, y, w, h, m, vert); };
  tb.ItmDraw = [this](int32_t b, const std::string& k, const std::string& item, int32_t v, const std::string& text,
                      dc_* dc, int32_t x, int32_t y, int32_t w, int32_t h,
                      int32_t m) { xdocktb_ItmDraw(b, k, item, v, text, dc, x, y, w, h, m); };

  dock_build_ctx_ c;
  c.docktb = &tb;
  c.fields = &gui_fields_;
  c.main = form_.get();
  c.docks = {dock_[1].get(), dock_[2].get(), dock_[3].get(), dock_[4].get()};
  c.panel = panel_.get();
  c.set_colours = [this](int32_t main_back, int32_t dock_back) {
    form_->set_background_(uint32_t(main_back));
    for (int i = 1; i <= 4; ++i) dock_[i]->set_background_(uint32_t(dock_back));
  };
  c.set_ribbon_visible = [this](bool on) { on ? ribbon_->bar().show_() : ribbon_->bar().hide_(); };
  c.build_popup_menus = [this] { build_popup_menus_(); };
  build_dock_toolbars_(c);
  // The property editor's style and width lists show the icons the builder loaded.
  for (int32_t code = code_icon_table_::first_code; code <= code_icon_table_::last_code; ++code) {
    st_.icons_.style_icons_[size_t(code + 5)] = gui_fields_.style_icons_.at_(code);
    st_.icons_.width_icons_[size_t(code + 5)] = gui_fields_.width_icons_.at_(code);
  }
  tb.resize_tools_(true);
  tb.update_(false, true);
}

// Unchecks everything, presses and checks what shows the current tool, mirrors the view
// switches on the TOOLS buttons, items and status bar, and rebuilds the toolbars, pages and
// layers menus. In the ribbon interface only the tool's step and the status bar are touched.
void MDI_::ref_tool_buttons_(int32_t flag) {
  xdocktb_* tb = st_.gui_type_ >= gui_classic_ ? docktb_.get() : nullptr;
  if (tb) {
    tb->unckeck_all_();
    // The status bar's check mark is no tool state: it survives the unchecking.
    tb->menu_check_("STATUSBAR", statusbar_shown_);
  }
  // A tool no classic button shows (BLOCK, BGROUP, none) presses and checks nothing and keeps
  // its step; PRINTING.PAGEMOVE checks its menu item only.
  if (const tool_code_rec_* t = tool_record_(st_.ds_.tool_name_)) {
    if (*t->sync_button) {
      if (tb)
        set_tool_(st_.ds_.tool_name_, t->sync_button, flag);
      else
        st_.ds_.tool_step_ = 0;
    }
    if (tb && *t->sync_item) tb->menu_check_(t->sync_item, true_);
  }
  for (const view_switch_rec_& v : view_switches) {
    const flag16_ on = (eng_.*v.get)();
    statusbar_->button_checked_(v.status_key, on);
    if (!tb) continue;
    const int32_t id = tb->key2id_(v.tools_key);
    if (id >= 1) tb->button_ckeck_(id, on);
    tb->menu_check_(v.tools_key, on);
  }
  if (tb) {
    rebuild_classic_lists_();
    tb->refresh(0);
  }
  statusbar_->refresh_();
}

// The toolbars sub-menu of VIEW and the drop-downs of the page and layer list buttons.
void MDI_::rebuild_classic_lists_() {
  xdocktb_& tb = *docktb_;
  const gui_fields_rec_& f = gui_fields_;
  if (f.view_menu_bid_ >= 1 && f.toolbars_menu_sub_ >= 1) {
    tb.erase_menu_(f.view_menu_bid_, f.toolbars_menu_sub_);
    for (int32_t i = 1; i <= tb.tbcount_(); ++i)
      tb.add_submenu_(f.view_menu_bid_, f.toolbars_menu_sub_, "TOOLBAR." + std::to_string(i), tb.tbtitle_(i), "",
                      is_set_(tb.tbvisible_(i)));
  }
  auto fill = [&](int32_t bid, const char* prefix, int32_t count, auto title) {
    if (bid < 1) return;
    tb.erase_menu_(bid, 0);
    for (int32_t i = 1; i <= count; ++i)
      tb.add_menu_(bid, prefix + std::to_string(i), title(int16_t(i)), "", false, 0, false, true, true, true, i);
  };
  fill(f.page_list_bid_, "PAGE.", eng_.pages_count_(), [this](int16_t i) { return eng_.page_title_(i); });
  fill(f.layer_list_bid_, "LAYER.", eng_.layers_count_(), [this](int16_t i) { return eng_.layer_title_(i); });
}

// The classic events (classic_events/dock_events.cpp) and the owner-drawn faces and rows
// (dock_draw.cpp) reach the window through the command entry's host.
void MDI_::xdocktb_ButtonClick(int32_t, int32_t, const std::string&, const std::string& key2_) {
  dock_button_click_(command_host(), key2_);
}

void MDI_::xdocktb_MenuItemClick(int32_t, int32_t, int32_t bid_, const std::string& key_, int32_t mx_, int32_t) {
  dock_menu_item_click_(command_host(), bid_, key_, mx_);
}

void MDI_::xdocktb_PressEnter(int32_t tbid_, int32_t btn_, int32_t, const std::string& key_) {
  dock_press_enter_(command_host(), tbid_, btn_, key_);
}

void MDI_::add_dimstyle_() { dimstyle_add_(command_host()); }
void MDI_::delete_dimstyle_() { dimstyle_delete_(command_host()); }

void MDI_::toggle_statusbar_() {
  statusbar_shown_ = to_flag_(!is_set_(statusbar_shown_));
  if (window_* bar = statusbar_->win_()) is_set_(statusbar_shown_) ? bar->show_() : bar->hide_();
  if (docktb_) docktb_->menu_check_("STATUSBAR", statusbar_shown_);
  mdi_resize_();
}

void MDI_::xdocktb_ResizeDocks() { mdi_resize_(); }

void MDI_::xdocktb_ToolbarHide(int32_t) { ref_tool_buttons_(0); }

void MDI_::xdocktb_MouseDown(int16_t, int16_t, float, float) { panel_->refresh_(); }

void MDI_::xdocktb_WinActivate(int16_t) {}

void MDI_::xdocktb_UserDraw(int32_t, int32_t, const std::string& key_, const std::string&, int32_t, dc_* uhdc_,
                            int32_t ux_, int32_t uy_, int32_t uw_, int32_t uh_, int32_t um_, int16_t vert_) {
  dock_user_draw_(command_host(), key_, uhdc_, ux_, uy_, uw_, uh_, um_, vert_);
}

void MDI_::xdocktb_ItmDraw(int32_t, const std::string& key_, const std::string& Item_, int32_t value_,
                           const std::string&, dc_* uhdc_, int32_t ux_, int32_t uy_, int32_t uw_, int32_t uh_,
                           int32_t um_) {
  dock_item_draw_(command_host(), key_, Item_, value_, uhdc_, ux_, uy_, uw_, uh_, um_);
}
