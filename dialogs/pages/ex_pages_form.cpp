// The page manager's window: building the controls, the set-up, the layout and the modal run.
#include <algorithm>

#include "dialogs/common/dialog_keys.h"
#include "dialogs/common/dialog_window.h"
#include "dialogs/common/list_scroll.h"
#include "dialogs/layers/ex_layers.h"
#include "dialogs/pages/ex_pages.h"
#include "engine/zaz_class.h"
#include "platform/gdi/font.h"
#include "platform/services/screen.h"
#include "shell/colors.h"
#include "shell/icons.h"
#include "shell/language.h"
#include "shell/program_dir.h"
#include "shell/ui_metrics.h"
#include "ui/skin/skin.h"
#include "ui/skin/skin_palette.h"

namespace {

// Creates the page manager's window and connects its controls to the handlers that paint the list
// and move values to and from the engine. The constructor first builds the controls and their
// events, then fills captions, lists and colours, paints the list and loads the active page's
// values. Leaving a field, picking a combo item or ticking a box leads to apply_page_values_,
// which compares the controls with shown_ and writes the differences. Layout, the modal run and
// closing go through dlg_, which must outlive the controls placed in it.
constexpr int32_t client_w_ex_pages_form_ = 570, client_h_ex_pages_form_ = 384, list_w_ = 297;

// The seven page units: long and short text keys; the value is the position.
// clang-format off
constexpr const char* unit_keys_[7][2] = {{"unit.mm", "unit.ex.mm"}, {"unit.cm", "unit.ex.cm"},
                                          {"unit.dm", "unit.ex.dm"}, {"unit.m", "unit.ex.m"},
                                          {"unit.km", "unit.ex.km"}, {"unit.ft", "unit.ex.ft"},
                                          {"unit.in", "unit.ex.in"}};
// clang-format on
constexpr const char* scale_texts_[26] = {"1:1",   "1:2",    "1:4",    "1:5",    "1:10",    "1:15",  "1:20",
                                          "1:30",  "1:40",   "1:50",   "1:75",   "1:100",   "1:200", "1:250",
                                          "1:500", "1:1000", "1:2000", "1:5000", "1:10000", "2:1",   "4:1",
                                          "5:1",   "8:1",    "10:1",   "100:1",  "1000:1"};

}  // namespace

// build_ must run first, because Form_Load uses the controls it creates without checking them. The
// engine is held by reference and must outlive the dialog.
ex_pages_::ex_pages_(zaz_class_& engine, const dialog_host_rec_& host) : eng_(engine), host_(host) {
  build_();
  Form_Load();
  // The layer manager opens 25 pixels right of and 45 below this dialog's corner, whatever it stored.
  open_layers = [this](window_& over) {
    ex_layers_ layers(eng_, host_);
    // Only the corner changes; width and height are taken from the layer manager's own rectangle.
    // With this dialog at 100, 80 it opens at 125, 125.
    const pixel_rect_ mine = over.window_rect_(), its = layers.form().window_rect_();
    layers.form().move_(mine.left + 25, mine.top + 45, its.right - its.left, its.bottom - its.top);
    layers.show_modal_(&over);
  };
}

// The order is written out because automatic destruction, the reverse of the declarations, would
// release vsc_ before pages_.
ex_pages_::~ex_pages_() {
  // Controls go before the windows that host them.
  edit_.reset();
  text_title_.reset(), pwidth_.reset(), pheight_.reset(), p_cx_.reset(), p_cy_.reset();
  combo_unit_.reset(), combo_scale_.reset();
  chk_show_border_.reset(), chk_show_coord_.reset();
  get_printer_.reset(), btn_pgvh_.reset(), page_addnew_.reset(), page_delete_.reset();
  page_layers_.reset(), close_btn_.reset();
  labels_.clear();
  // The list's handlers reach the bar: the list goes first.
  pages_.reset(), settings_.reset(), vsc_.reset();
  dlg_.reset();
}

// Adds select-all on entry and an optional action on leaving to a text box. The handler keeps a
// plain pointer to the box, so the box must exist as long as its window can report focus. A box
// without a window is left unhooked.
void ex_pages_::hook_focus_(xctextbox_& box, std::function<void()> lost) {
  window_* w = box.win_();
  if (!w) return;
  // The handler already installed is copied and called first; overwriting it would lose the
  // control's own focus work.
  auto own = w->on_focus;
  xctextbox_* b = &box;
  w->on_focus = [own, b, lost](bool got) {
    if (own) own(got);
    if (got)
      b->SelectAll();
    else if (lost)
      lost();
  };
}

void ex_pages_::build_() {
  // Read before the rename box is built, since that box takes its height from it: a row of 23
  // gives a box of 20.
  row_h_ = ui_metrics_.list_row_h_;
  dialog_form_options_ o;
  o.owner = host_.owner;
  o.min_max_boxes = true;
  dlg_ = std::make_unique<dialog_form_>("window.pages.title", client_w_ex_pages_form_, client_h_ex_pages_form_,
                                        std::move(o));
  window_& win = dlg_->win();
  window_& panel = dlg_->form();

  pages_ = make_picture_box_(panel, 0, 0, list_w_, client_h_ex_pages_form_ - 40, 0xFFFFFF);
  // The panel is split as list 297, bar 17 and settings for the rest: 570 - 314 leaves 256 at the
  // starting size. place_controls_ repeats this split, so change both together.
  settings_ = make_picture_box_(panel, list_w_ + 17, 0, client_w_ex_pages_form_ - list_w_ - 17,
                                client_h_ex_pages_form_ - 40, 0xFFFFFF);
  vsc_ = std::make_unique<xcscrollbox_>(panel, list_w_, 0, 17, client_h_ex_pages_form_ - 40);
  // The rename box is a child of the list, so the row coordinates kept in edit_rect_ can be used
  // for it directly.
  edit_ = std::make_unique<xctextbox_>(*pages_, 21, 2, 100, row_h_ - 3);

  window_& s = *settings_;
  // Callers pass the same y as the field beside the label; the 4 pixels added here centre the text
  // roughly. A label at 88 spans 92 to 107, inside a field from 88 to 110. labels_ owns the
  // result.
  auto label = [&](const std::string& text, int32_t x, int32_t y, int32_t w) {
    control_options_ c;
    c.kind = control_kind_::label;
    c.parent = &s;
    c.caption = text;
    c.x = x, c.y = y + 4, c.width = w, c.height = 15;
    labels_.push_back(create_control_(c));
  };
  label(lang_text_("window.pages.pagetit"), 8, 8, 217);
  text_title_ = std::make_unique<xctextbox_>(s, 8, 32, 217, 22);
  label(lang_text_("window.pages.unitandscale"), 8, 64, 217);
  label(lang_text_("window.pages.unit"), 24, 88, 70);
  combo_unit_ = std::make_unique<xccombobox_>(s, 96, 88, 129, 22);
  label(lang_text_("window.pages.scale"), 24, 120, 70);
  combo_scale_ = std::make_unique<xccombobox_>(s, 96, 120, 129, 22);
  get_printer_ = std::make_unique<xcbutton_>(s, 96, 152, 105, 22);
  btn_pgvh_ = std::make_unique<xcbutton_>(s, 203, 152, 22, 22);
  label(lang_text_("window.pages.dimx"), 24, 184, 70);
  pwidth_ = std::make_unique<xctextbox_>(s, 96, 184, 57, 22);
  label("*", 168, 184, 20);
  p_cx_ = std::make_unique<xctextbox_>(s, 192, 184, 33, 22);
  label(lang_text_("window.pages.dimy"), 24, 216, 70);
  pheight_ = std::make_unique<xctextbox_>(s, 96, 216, 57, 22);
  label("*", 168, 216, 20);
  p_cy_ = std::make_unique<xctextbox_>(s, 192, 216, 33, 22);
  label(lang_text_("window.pages.show"), 8, 248, 217);
  chk_show_border_ = std::make_unique<xccheckbox_>(s, 24, 272, 201, 22);
  chk_show_coord_ = std::make_unique<xccheckbox_>(s, 24, 304, 201, 22);

  // These are created at 0, 0 because Form_Load later hands them to the dialog form, which
  // arranges them.
  page_addnew_ = std::make_unique<xcbutton_>(win, 0, 0, 121, 25);
  page_delete_ = std::make_unique<xcbutton_>(win, 0, 0, 110, 25);
  page_layers_ = std::make_unique<xcbutton_>(win, 0, 0, 105, 25);
  close_btn_ = std::make_unique<xcbutton_>(win, 0, 0, 81, 25);

  // Events.
  pages_->on_mouse = [this](const mouse_event_& m) {
    // A press passes no position on: it acts on the row that the last paint marked as hot, so
    // moves have to keep coming through here.
    if (m.type == mouse_type_::move)
      pages__MouseMove(m.x, m.y);
    else if (m.type == mouse_type_::down)
      pages__MouseDown();
  };
  attach_list_scroll_(*pages_, *vsc_, scroll_top_, [this] { paint_page_list_(); });
  edit_->KeyPress = [this](int16_t key) {
    if (key == 13) edit_commit_();
  };
  // Leaving the rename box hides it without writing the name; only Enter commits. The test on
  // edit_ covers focus being lost while the box is being destroyed.
  hook_focus_(*edit_, [this] {
    if (edit_ && edit_->win_()) edit_->win_()->hide_();
  });
  hook_focus_(*text_title_, [this] {
    apply_page_values_();
    paint_page_list_();
  });
  // The title is applied during typing so that the list follows it; the focus handler picks up
  // whatever is still different at the end.
  text_title_->KeyPress = [this](int16_t) {
    apply_page_values_();
    paint_page_list_();
  };
  // Numbers wait until the field is left. Applied per key, typing 210 would try 2 and 21 on the
  // way and could raise the range message too early.
  for (xctextbox_* b : {pwidth_.get(), pheight_.get(), p_cx_.get(), p_cy_.get()})
    hook_focus_(*b, [this] { apply_page_values_(); });
  combo_unit_->ItemClick = [this](int32_t) { apply_page_values_(); };
  combo_scale_->ItemClick = [this](int32_t) { apply_page_values_(); };
  chk_show_border_->Click = [this] { apply_page_values_(); };
  chk_show_coord_->Click = [this] { apply_page_values_(); };
  btn_pgvh_->Click = [this] { btn_pgvh__Click(); };
  get_printer_->Click = [this] { get_printer__Click(); };
  page_addnew_->Click = [this] { page_addnew__Click(); };
  page_delete_->Click = [this] { page_delete__Click(); };
  page_layers_->Click = [this] { page_layers__Click(); };
  close_btn_->Click = [this] { close_(); };
  dlg_->on_unload = [this] {
    if (edit_ && edit_->win_()) edit_->win_()->hide_();
  };
  // Tab walks the settings and the buttons; Enter takes the typed values at once, as leaving
  // the field does. Esc leaves as Close does, dropping a value being typed or a name being
  // changed.
  dialog_keys_rec_ keys;
  keys.order = {text_title_.get(),  combo_unit_.get(),      combo_scale_.get(),    get_printer_.get(),
                btn_pgvh_.get(),    pwidth_.get(),          p_cx_.get(),           pheight_.get(),
                p_cy_.get(),        chk_show_border_.get(), chk_show_coord_.get(), page_addnew_.get(),
                page_delete_.get(), page_layers_.get(),     close_btn_.get()};
  keys.enter = [this] {
    apply_page_values_();
    paint_page_list_();
  };
  // Reloading comes before closing: it makes the fields equal to shown_ again, so a focus loss
  // during closing finds no difference to write.
  keys.escape = [this] {
    load_page_values_();
    close_();
  };
  install_dialog_keys_(win, std::move(keys));
  // The rename box is not in the Tab order above, so it gets its own Esc handling.
  chain_escape_(edit_->win_(), [this] { close_(); });
}

void ex_pages_::Form_Load() {
  dlg_->apply_colors_({settings_.get()});
  settings_->set_background_(uint32_t(skin_color_(sc_form_back_)));
  settings_->client_surface_().fill_colour_(uint32_t(skin_color_(sc_form_back_)));
  settings_->invalidate_();
  dlg_->place_stored_({.section = "windows\\expages", .owner = host_.owner});

  close_btn_->Caption(lang_text_("common.close"));
  page_addnew_->Caption(lang_text_("window.pages.addnew"));
  page_delete_->Caption(lang_text_("window.pages.delete"));
  page_layers_->Caption(lang_text_("window.pages.layers"));
  get_printer_->Caption(lang_text_("window.pages.getprinter"));
  btn_pgvh_->Caption("");
  const std::string icons = icon_folder_();
  btn_pgvh_->seticon_(icons, "pgvh_.ico");
  page_addnew_->seticon_(icons, "zaz.pag.05.0.ico");
  page_delete_->seticon_(icons, "zaz.pag.06.0.ico");
  page_layers_->seticon_(icons, "zaz.lrs.07.0.ico");
  chk_show_border_->Caption(lang_text_("window.pages.show.border"));
  chk_show_coord_->Caption(lang_text_("window.pages.show.coord"));

  combo_unit_->Clear();
  for (int32_t i = 0; i < 7; ++i)
    combo_unit_->AddItem(lang_text_(unit_keys_[i][0]), i, false_, -1, lang_text_(unit_keys_[i][1]));
  // The item's value is its position in the table, and that number is what the engine receives as
  // the scale: "1:100" is 11 and "2:1" is 19. Reordering the table would change the meaning of
  // scales already set; a new entry belongs at the end, with the loop bound raised.
  combo_scale_->Clear();
  for (int32_t i = 0; i < 26; ++i) combo_scale_->AddItem(scale_texts_[i], i);

  pages_->set_background_(uint32_t(skin_.palette.color_popup_menu));
  if (edit_->win_()) edit_->win_()->hide_();
  // Puts the pointer outside the list: a y of -1 matches no row, so the first paint leaves
  // hot_row_ at 0.
  mouse_x_ = mouse_y_ = -1;
  paint_page_list_();
  // Needs the filled combos, because the page's unit and scale are looked up among their items.
  load_page_values_();
  dlg_->set_buttons_({close_btn_->hwnd()}, {});
  dlg_->set_left_buttons_({page_addnew_->hwnd(), page_delete_->hwnd(), page_layers_->hwnd()});
  dlg_->on_layout = [this] { place_controls_(); };
}

void ex_pages_::Form_Resize() { dlg_->relayout_(); }

// The list, its bar and the settings side by side in the panel; the buttons stand in the band.
void ex_pages_::place_controls_() {
  if (!pages_ || !vsc_ || !settings_ || !close_btn_) return;
  window_& panel = dlg_->form();
  const int32_t list_h = std::max(0, panel.client_height_());
  pages_->move_(0, 0, list_w_, list_h);
  if (vsc_->win_()) vsc_->win_()->move_(list_w_, 0, 17, list_h);
  const int32_t left = list_w_ + 17;
  // Only the settings take up extra width: a panel 700 wide gives them 386, and one narrower than
  // 314 gives 0 instead of a negative width.
  settings_->move_(left, 0, std::max(0, panel.client_width_() - left), list_h);
  // The height may have changed, so the rows are painted again and the bar is fitted to the new
  // view.
  paint_page_list_();
}

void ex_pages_::close_() { dlg_->unload_(); }

void ex_pages_::show_modal_(std::function<void()> queued) { dlg_->run_modal_(nullptr, std::move(queued)); }

void show_ex_pages_(zaz_class_& engine, const dialog_host_rec_& host, std::function<void()> queued) {
  // The dialog lives on the stack: the modal run returns when it closes, and only then are its
  // controls released.
  ex_pages_ dlg(engine, host);
  dlg.show_modal_(std::move(queued));
}
