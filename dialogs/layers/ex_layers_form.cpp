// The layer manager's window: controls, set-up with the four attribute popups, layout, modal run.
#include <algorithm>

#include "dialogs/common/dialog_keys.h"
#include "dialogs/common/dialog_window.h"
#include "dialogs/common/list_scroll.h"
#include "dialogs/layers/ex_layers.h"
#include "engine/zaz_class.h"
#include "shell/colors.h"
#include "shell/icons.h"
#include "shell/language.h"
#include "shell/program_dir.h"
#include "shell/shell_text.h"
#include "shell/ui_metrics.h"
#include "ui/skin/skin.h"
#include "ui/skin/skin_palette.h"

namespace {

// Assembles the layer manager and ties its parts together. The constructor runs build_, which
// creates the controls and handlers, and then Form_Load, which fills captions, menus and the first
// picture. Later layouts come back through place_controls_, which fits the table and its scroll
// bar to the panel. Most handlers end in paint_layer_table_, and that paints nothing while a popup
// is open, so popups are hidden before it is called.
constexpr int32_t client_w_ex_layers_form_ = 640, client_h_ex_layers_form_ = 283;

// The position is the stored style number: it becomes the digit of the "STL." key and the index of
// the icon.
constexpr const char* style_keys_[5] = {"style.solid", "style.dash", "style.dot", "style.dashdot", "style.dash2dot"};

}  // namespace

int32_t layer_cell_at_(int32_t x, int32_t layer) {
  // Each range runs up to its column's right edge and starts where the one before it ended, so
  // the first range holding x wins a shared edge pixel.
  const auto& w = layer_col_width_;
  // Positions left of 3 belong to no column, including the -1 used before the mouse has moved.
  if (x < w[0] + 3) return layer_cell_none_;
  const int32_t codes[7] = {layer_cell_visible_, layer_cell_editable_, layer, layer_cell_dcolor_, layer_cell_fcolor_,
                            layer_cell_style_,   layer_cell_width_};
  // The right edges run 24, 46, 246, 336, 426, 516, 606. So x 246 is still the name, 247 is the
  // draw colour, and anything past 606 is no cell.
  int32_t right = w[0] + 2;
  for (size_t k = 0; k < 7; ++k) {
    right += w[k + 1];
    if (x <= right) return codes[k];
  }
  return layer_cell_none_;
}

ex_layers_::ex_layers_(zaz_class_& engine, const dialog_host_rec_& host) : eng_(engine), host_(host) {
  build_();
  Form_Load();
}

// The order is spelled out because members would otherwise go in reverse order of declaration, the
// scroll bar before the table.
ex_layers_::~ex_layers_() {
  if (xpopup_) xpopup_->hide_winex_();
  // The table's handlers reach the bar: the table goes first.
  edit_.reset(), layers_.reset(), vsc_.reset(), xpopup_.reset();
  layer_addnew_.reset(), layer_delete_.reset(), close_btn_.reset();
  // The form holds the windows of all these controls, so it goes after them.
  dlg_.reset();
}

void ex_layers_::build_() {
  // Read before the name box is created, whose height depends on it.
  row_h_ = ui_metrics_.list_row_h_;
  dialog_form_options_ o;
  o.owner = host_.owner;
  o.min_max_boxes = true;
  o.on_mouse = [this](const mouse_event_& m) {
    if (m.type == mouse_type_::down) hide_popup_();
  };
  dlg_ = std::make_unique<dialog_form_>("window.layers.title", client_w_ex_layers_form_, client_h_ex_layers_form_,
                                        std::move(o));
  window_& win = dlg_->win();
  window_& panel = dlg_->form();

  // Starting sizes only: 17 pixels for the bar and 40 for the button band. place_controls_ sets
  // the real ones.
  layers_ = make_picture_box_(panel, 0, 0, client_w_ex_layers_form_ - 17, client_h_ex_layers_form_ - 40, 0xFFFFFF);
  vsc_ = std::make_unique<xcscrollbox_>(panel, client_w_ex_layers_form_ - 17, 0, 17, client_h_ex_layers_form_ - 40);
  edit_ = std::make_unique<xctextbox_>(*layers_, 49, 2, 194, row_h_ - 3);
  xpopup_ = std::make_unique<xcpopupmenu_>(win, host_.owner ? host_.owner->handle_() : win.handle_());
  layer_addnew_ = std::make_unique<xcbutton_>(win, 0, 0, 121, 25);
  layer_delete_ = std::make_unique<xcbutton_>(win, 0, 0, 121, 25);
  close_btn_ = std::make_unique<xcbutton_>(win, 0, 0, 81, 25);

  // A press passes only its y. The column comes from the last move, through the hot cell.
  layers_->on_mouse = [this](const mouse_event_& m) {
    if (m.type == mouse_type_::move)
      layers__MouseMove(m.x, m.y);
    else if (m.type == mouse_type_::down)
      layers__MouseDown(m.y);
    else if (m.type == mouse_type_::up)
      layers__MouseUp();
  };
  attach_list_scroll_(*layers_, *vsc_, scroll_top_, [this] { paint_layer_table_(); });
  vsc_->MouseDown = [this](int16_t, int16_t, float, float) { hide_popup_(); };
  xpopup_->PopupMenuClick = [this](const std::string& key, int32_t, int32_t) { xpopup__PopupMenuClick(key); };
  // Enter is the only key that stores the typed name.
  edit_->KeyPress = [this](int16_t key) {
    if (key == 13) edit_commit_();
  };
  if (window_* e = edit_->win_()) {
    // The handler already on the window is kept and called first; replacing it outright would cut
    // off the text box's own focus work.
    auto own = e->on_focus;
    e->on_focus = [this, own](bool got) {
      if (own) own(got);
      // Losing the focus hides the box without storing the name. edit_ is tested because reset()
      // empties the pointer before it destroys the box.
      if (!got && edit_ && edit_->win_()) edit_->win_()->hide_();
    };
  }
  for (xcbutton_* b : {layer_addnew_.get(), layer_delete_.get(), close_btn_.get()}) {
    if (window_* w = b->win_()) {
      // Reaching a button, by Tab for instance, closes an open popup; the button's own handler
      // still runs first.
      auto own = w->on_focus;
      w->on_focus = [this, own](bool got) {
        if (own) own(got);
        if (got) hide_popup_();
      };
    }
  }
  layer_addnew_->Click = [this] { layer_addnew__Click(); };
  layer_delete_->Click = [this] { layer_delete__Click(); };
  close_btn_->Click = [this] { close_(); };
  dlg_->on_unload = [this] {
    if (xpopup_) xpopup_->hide_winex_();
  };
  // Tab walks the buttons; Esc leaves as Close does. Esc in the name box drops only the name
  // being changed: the table takes the keyboard back and the dialog stays.
  dialog_keys_rec_ keys;
  keys.order = {layer_addnew_.get(), layer_delete_.get(), close_btn_.get()};
  keys.escape = [this] { close_(); };
  install_dialog_keys_(win, std::move(keys));
  chain_escape_(edit_->win_(), [this] { drop_rename_(); });
}

// Nothing has to be restored: the next opening reads the title from the engine again. With the box
// hidden the call does nothing.
void ex_layers_::drop_rename_() {
  window_* e = edit_ ? edit_->win_() : nullptr;
  if (!e || !e->visible_()) return;
  dlg_->win().set_focus_();  // the keyboard stays in the dialog: a second Esc leaves it
  e->hide_();
  paint_layer_table_();
}

// One control holds four menus, told apart by id. The ids are the cell codes, so a press can open
// the menu of its cell directly. The keys built here are the ones xpopup__PopupMenuClick takes
// apart.
void ex_layers_::fill_popups_() {
  xcpopupmenu_& p = *xpopup_;
  p.clear_();
  for (const char* prefix : {"DCOL.", "FCOL."}) {
    const int32_t id = prefix[0] == 'D' ? layer_cell_dcolor_ : layer_cell_fcolor_;
    if (id == layer_cell_fcolor_) {
      // The last argument carries either a colour or, when negative, an icon number with its sign
      // turned.
      p.add_popupmenuitem_(id, "FCOL.NONE", lang_text_("color.none"), "", false, -host_.icon_none);
      p.add_popupmenuitem_(id, "-", "-");
    }
    p.add_popupmenuitem_(id, std::string(prefix) + "AUTO", lang_text_("color.auto"), "", false, -host_.icon_auto);
    for (const named_color_rec_& c : named_colors_)
      p.add_popupmenuitem_(id, std::string(prefix) + c.word, lang_text_(c.text), "", false, c.color);
    p.add_popupmenuitem_(id, std::string(prefix) + "RGB", lang_text_("color.rgb"), "", false, -host_.icon_rgb);
  }
  for (int32_t s = 0; s < 5; ++s)
    p.add_popupmenuitem_(layer_cell_style_, "STL." + std::to_string(s), lang_text_(style_keys_[s]), "", false,
                         -host_.icon_style[s]);
  // Widths count from 1 while their icons count from 0, hence w - 1.
  for (int32_t w = 1; w <= 5; ++w)
    p.add_popupmenuitem_(layer_cell_width_, "WID." + std::to_string(w), lang_text_("width." + std::to_string(w)), "",
                         false, -host_.icon_width[w - 1]);
}

void ex_layers_::Form_Load() {
  dlg_->apply_colors_();
  dlg_->place_stored_({.section = "windows\\exlayers", .owner = host_.owner});
  close_btn_->Caption(lang_text_("common.close"));
  layer_addnew_->Caption(lang_text_("window.layers.addnew"));
  layer_delete_->Caption(lang_text_("window.layers.delete"));
  const int16_t page = eng_.page_active_();
  form().set_title_(lang_text_("window.layers.title", trim_blanks_(eng_.page_title_(page)), std::to_string(page)));
  layers_->set_background_(uint32_t(skin_.palette.color_popup_menu));
  if (edit_->win_()) edit_->win_()->hide_();
  xpopup_->hide_winex_();
  xpopup_->control().hide_();  // the control only holds the menus
  fill_popups_();
  // A position outside every row, so the first paint marks no cell.
  mouse_x_ = mouse_y_ = -1;
  paint_layer_table_();
  dlg_->set_buttons_({close_btn_->hwnd()}, {});
  dlg_->set_left_buttons_({layer_addnew_->hwnd(), layer_delete_->hwnd()});
  // Set last, so that a layout made during the set-up does not reach place_controls_.
  dlg_->on_layout = [this] { place_controls_(); };
}

void ex_layers_::Form_Resize() { dlg_->relayout_(); }

// The table and its bar side by side in the panel; the buttons stand in the band.
void ex_layers_::place_controls_() {
  // A layout may arrive while the controls are incomplete; it is then ignored.
  if (!layers_ || !vsc_ || !close_btn_) return;
  window_& panel = dlg_->form();
  const int32_t h = std::max(0, panel.client_height_());
  layers_->move_(0, 0, std::max(0, panel.client_width_() - 17), h);
  const std::string icons = icon_folder_();
  layer_addnew_->seticon_(icons, "zaz.lrs.05.0.ico");
  layer_delete_->seticon_(icons, "zaz.lrs.06.0.ico");
  // The bar stands at the table's new right edge, so the table has to be moved first.
  if (vsc_->win_()) vsc_->win_()->move_(layers_->client_width_(), 0, 17, h);
  paint_layer_table_();
}

// Safe to call with no popup open: it then only repaints. Otherwise the popup is hidden and the
// pressed mark cleared first, so that the paint shows the cell released.
void ex_layers_::hide_popup_() {
  if (xpopup_ && xpopup_->winex_visible_()) {
    xpopup_->hide_winex_();
    mouse_pressed_ = false_;
  }
  paint_layer_table_();
}

void ex_layers_::close_() { dlg_->unload_(); }

void ex_layers_::show_modal_(window_* owner, std::function<void()> queued) {
  dlg_->run_modal_(owner, std::move(queued));
}

void show_ex_layers_(zaz_class_& engine, const dialog_host_rec_& host, std::function<void()> queued) {
  // The null owner makes the dialog use the host's window. The object lives until the modal run
  // ends.
  ex_layers_ dlg(engine, host);
  dlg.show_modal_(nullptr, std::move(queued));
}
