// The ribbon's page, layer, dimension-style and undo lists, rebuilt from the engine after every
// change, and the owner-drawn layer items. The classic interface has none of these lists.
#include "engine/zaz_class.h"
#include "mainwindow/mdi.h"
#include "shell/language.h"
#include "shell/shell_text.h"
#include "ui/controls/docktb/xdocktb.h"
#include "ui/controls/ribbon/ribbon_control.h"
#include "ui/controls/sidepanel/xcpanelbox.h"
#include "ui/controls/statusbar/statusbar.h"
#include "ui/skin/icon_painter.h"
#include "ui/skin/paint_controls.h"

// Builds the text shared by the page, layer and dimension-style lists. A title of blanks counts as
// missing and gives the language text of no_title_key with the number passed in; otherwise number
// 3 and " Walls " give "3 - Walls".
std::string list_item_text_(int32_t number, const std::string& title, const std::string& no_title_key) {
  const std::string t = trim_blanks_(title);
  if (t.empty()) return lang_text_(no_title_key, std::to_string(number));
  return std::to_string(number) + " - " + t;
}

// Rebuilds the page lists and also brings the orientation button and the status bar toggles in
// line with the engine. Without a ribbon both ids stay 0, so only the status bar, the docking
// control and the panel are updated.
void MDI_::ref_pages_() {
  xribbon_* r = ribbon_ ? &ribbon_->model() : nullptr;
  const int32_t id = r ? r->btnkey2id_("PAGE_SEL") : 0;
  const int32_t id_ex = r ? r->btnkey2id_("PAGE_SEL_EX") : 0;
  if (id >= 1) {
    // The loop below adds every page again, so the old items must go first or each refresh would
    // double the list. The second list is optional and is filled only when its control exists.
    r->clear_popupmenu_(id);
    if (id_ex >= 1) r->clear_popupmenu_(id_ex);
    for (int32_t i = 1; i <= eng_.pages_count_(); ++i) {
      const std::string text = list_item_text_(i, eng_.page_title_(int16_t(i)), "common.page.nr");
      r->add_popupmenuitem_(id, 0, "PAGE_" + std::to_string(i), text);
      if (id_ex >= 1) r->add_popupmenuitem_(id_ex, 0, "PAGE_EX_" + std::to_string(i), text);
      if (eng_.page_active_() == i) {
        r->buttontext_("PAGE_SEL", text);
        r->buttontext_("PAGE_SEL_EX", text);
      }
    }
  }
  if (r) {
    const int16_t p = eng_.page_active_();
    // A square page counts as landscape. A page 297 wide and 210 high takes caption ".h" and icon
    // 1; one 210 wide and 297 high takes ".v" and icon 0.
    const bool landscape = eng_.page_width_(p) >= eng_.page_height_(p);
    r->buttontext_("PRINTING.PAGEORIENT",
                   lang_text_(landscape ? "mdi.tool.home.pageorient.h" : "mdi.tool.home.pageorient.v"));
    r->set_buttonicon_("PRINTING.PAGEORIENT", st_.icons_.orient_icons_[landscape ? 1 : 0]);
  }
  // These keys must match the ones build_popup_menus_ gave the status bar buttons.
  statusbar_->button_checked_("GRID_VISIBLE_", eng_.view_gridvisible_());
  statusbar_->button_checked_("SNAP_GRID_", eng_.view_snap2grid_());
  statusbar_->button_checked_("SNAP_2POI_", eng_.view_snap2points_());
  statusbar_->button_checked_("SNAP_AN45_", eng_.view_snap2ang45_());
  statusbar_->button_checked_("SNAP_TRCK_", false_);
  if (ribbon_) ribbon_->refresh_();
  // The classic page list shows the active page: painted again at once, not at the next click.
  if (docktb_) docktb_->refresh(0);
  panel_->refresh_();
  statusbar_->refresh_();
}

namespace {
// Fills one ribbon list from a numbered table of titles.
void fill_list(xribbon_control_* ribbon, const char* control, const char* item_key, const char* no_title_key,
               int32_t count, int32_t active, const std::function<std::string(int16_t)>& title) {
  if (!ribbon) return;
  xribbon_& r = ribbon->model();
  const int32_t id = r.btnkey2id_(control);
  if (id >= 1) {
    // The caption is emptied first and set again only when the loop meets the active number. With
    // an active number outside 1 to count it stays blank instead of keeping an old title.
    r.buttontext_(control, "");
    r.clear_popupmenu_(id);
    for (int32_t i = 1; i <= count; ++i) {
      const std::string text = list_item_text_(i, title(int16_t(i)), no_title_key);
      // The item's number goes in twice, in the key and as the last argument: layer 3 becomes
      // "LAYER_3" with 3.
      r.add_popupmenuitem_(id, 0, item_key + std::to_string(i), text, "", false, -1, false, "", true, i);
      if (active == i) r.buttontext_(control, text);
    }
  }
  ribbon->refresh_();
}
}  // namespace

void MDI_::ref_layers_() {
  fill_list(ribbon_.get(), "LAYERS_LIST", "LAYER_", "common.layer.nr", eng_.layers_count_(), eng_.layer_active_(),
            [this](int16_t i) { return eng_.layer_title_(i); });
  if (docktb_) docktb_->refresh(0);
}

void MDI_::ref_dstyles_() {
  fill_list(ribbon_.get(), "DIMSTYLES_LIST", "DSTYLE_", "common.dims.nr", eng_.dimstyles_count_(),
            eng_.dimstyle_active_(), [this](int16_t i) { return eng_.dimstyles_title_(i); });
}

// Only what differs is set and repainted: every repaint of the view comes here.
void MDI_::ref_undo_controls_() {
  // The engine answers for undo under 1 and for redo under 2, the same numbers as the two cells of
  // the ribbon's UNDO button.
  const bool undo = is_set_(eng_.state_can_(1)), redo = is_set_(eng_.state_can_(2));
  if (ribbon_ && ribbon_->model().btnkey2id_("UNDO") >= 1) {
    xribbon_& r = ribbon_->model();
    // Both cells are compared before anything is set, so a repaint of the view that changes
    // neither state costs no ribbon refresh.
    if (is_set_(r.cellenabled_("UNDO", 1)) != undo || is_set_(r.cellenabled_("UNDO", 2)) != redo) {
      r.cellenabled_("UNDO", 1, undo);
      r.cellenabled_("UNDO", 2, redo);
      ribbon_->refresh_();
    }
  }
  if (docktb_) {
    docktb_->menu_enabled_("UNDO", to_flag_(undo));
    docktb_->menu_enabled_("REDO", to_flag_(redo));
  }
}

// At most ten undo items, nearest first, then at most ten redo items. An empty history offers
// no redo item: there is nothing to redo.
void MDI_::ref_states_() {
  // Runs before the ribbon is tested, because the classic menu's undo and redo entries need their
  // state as well.
  ref_undo_controls_();
  if (!ribbon_) return;
  xribbon_& r = ribbon_->model();
  const int32_t id = r.btnkey2id_("UNDO");
  if (id < 1) return;
  r.clear_popupmenu_(id);
  // The number n in the key and the text counts steps from the present state, while state is the
  // engine's own index. Undo items go in group 1, redo items in group 2.
  auto add = [&](const char* prefix, int32_t group, int32_t n, int32_t state) {
    r.add_popupmenuitem_(id, group, prefix + std::to_string(n),
                         std::to_string(n) + ". " + trim_blanks_(eng_.state_item_(state)), "", false, -1, false, "",
                         true, 0, false, true);
  };
  int32_t n = 0;
  // With active state 4 this reads states 3, 2, 1 and 0 as UNDO.1 to UNDO.4; with active state 12
  // it stops after state 2, the tenth item.
  for (int32_t s = eng_.state_active_() - 1; s >= 0 && n < 10; --s) add("UNDO.", 1, ++n, s);
  // With no states and active state 0 the loop below would still run once, since 0 <= 0 holds.
  if (eng_.states_count_() < 1) return;
  n = 0;
  for (int32_t s = eng_.state_active_(); s <= eng_.states_count_() && n < 10; ++s) add("REDO.", 2, ++n, s);
}

// Paints one layer entry: visibility icon, edit icon, then number and title. Every other control's
// key is ignored.
void MDI_::xribbon_UserDraw(dc_* hdc_, const std::string& key_, const std::string&, int32_t ux_, int32_t uy_,
                            int32_t uw_, int32_t uh_, int32_t value_) {
  if (key_ != "LAYERS_LIST" || !hdc_) return;
  // A value below 1 names no layer, so the active one is drawn.
  const int16_t layer = int16_t(value_ < 1 ? eng_.layer_active_() : value_);
  draw_table_icon_(*hdc_, float(ux_ + 2), float(uy_ + 2), 16,
                   eng_.layer_atr_vis_(layer) ? st_.icons_.layer_visible_icon_ : st_.icons_.layer_hidden_icon_, false_,
                   false_, true_, -1, false_);
  // Sits 16 pixels right of the first icon, directly beside it: for ux_ 100 the two start at 102
  // and 118.
  draw_table_icon_(*hdc_, float(ux_ + 18), float(uy_ + 2), 16,
                   eng_.layer_atr_edt_(layer) ? st_.icons_.layer_editable_icon_ : st_.icons_.layer_locked_icon_, false_,
                   false_, true_, -1, false_);
  const std::string title = eng_.layer_title_(layer);
  // An untitled layer keeps its number in front of the language's text for a missing name, whereas
  // list_item_text_ leaves the whole wording to the language text.
  const std::string text = std::to_string(layer) + " - " + (title.empty() ? lang_text_("common.layer.noname") : title);
  draw_edit_box_(nullptr, *hdc_, ux_, uy_, uw_, uh_, text, true_, 0, -1, -1, 0, true_, 40, true_);
}
