// The block library window: its life, layout, tree and picture events, and renaming in place.
#include "dialogs/library/library_window.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "dialogs/common/dialog_window.h"
#include "engine/file/undo_bracket.h"
#include "engine/zaz_class.h"
#include "platform/input/key_codes.h"
#include "platform/services/dialogs.h"
#include "platform/window/event_loop.h"
#include "shell/colors.h"
#include "shell/icons.h"
#include "shell/language.h"
#include "shell/program_dir.h"
#include "ui/frame/frame_proc.h"
#include "ui/frame/frame_table.h"

namespace {

// Runs the block library's window: builds its controls, turns mouse, key, menu and button events
// into edits of the library drawing, and repaints the tree and the block picture after them. The
// selection, the open folders and the row rectangles sit in one tree state that ref_library_
// refreshes. Hit tests, arrow keys and the rename box read the rectangles of the last repaint, so
// a change of rows needs a repaint before they are used. Renames, moves and new folders run inside
// an undo bracket on the library, while deletions are followed by an empty one. One window object
// is kept for the program and rebuilt when it is asked for after being closed.
constexpr int32_t client_w = 576, client_h = 378;
// The panel beside the tree gets what is left of the client width, 576 - 409 = 167.
constexpr int32_t tree_w = 409, tree_h = 377;
constexpr int32_t scroll_w = 17;

struct library_icons {
  int32_t folder_empty = 0, folder_full = 0, remove = 0;
};
// Icon numbers are cached in statics and loaded again when icons_to_load_ asks for it. The window
// copies them into its own fields when it is constructed, so a later load reaches only windows
// built after it.
const library_icons& icons() {
  static library_icons i;
  static int32_t round = 0;
  if (icons_to_load_(round)) {
    auto load = [](const char* f) { return add_icon_(icon_folder_(), f, f, 0, 0); };
    // The order must match the fields of library_icons: empty folder, full folder, delete.
    i = {load("libdir0_.ico"), load("libdir1_.ico"), load("delete_.ico")};
  }
  return i;
}

// Owned by the main window, with its boxes, painted plain: the tree and the panel beside it
// cover the client and sit on the window itself.
dialog_form_options_ library_form_options(window_* owner, std::function<void(const mouse_event_&)> on_mouse,
                                          std::function<void(bool)> on_activate) {
  dialog_form_options_ r = owned_dialog_options_(owner);
  r.striped = false;
  r.panel = dialog_panel_::hidden;
  r.on_mouse = std::move(on_mouse);
  r.on_activate = std::move(on_activate);
  return r;
}

}  // namespace

// The form comes first and the controls are then made on it, so the two callbacks given to the
// form can run before any control exists. Events are connected once the controls are there, and
// the layout callback is set last.
ex_xlib_::ex_xlib_(zaz_class_& main, zaz_class_& library, window_* owner, library_host_ host)
    : main_(main),
      lib_(library),
      owner_(owner),
      host_(std::move(host)),
      dlg_("window.xlib.title", client_w, client_h,
           library_form_options(
               owner,
               // Both wait for the controls the constructor makes.
               [this](const mouse_event_& m) {
                 if (m.type == mouse_type_::down && xpop_) xpop_->hide_winex_();
               },
               [this](bool active) {
                 // ref_library_ needs the tree box, the scroll bar and the picture. The picture is
                 // made last of the three, so testing it covers them all.
                 if (active && symbol_) ref_library_(true);
               })) {
  window_& dlg = dlg_.win();
  pic_ = make_picture_box_(dlg, 0, 0, tree_w, tree_h, 0xFFFFFF, true);
  // The scroll bar and the rename box are children of the tree's box, so a row rectangle can place
  // the rename box without any conversion.
  scroll_ = std::make_unique<xcscrollbox_>(*pic_, tree_w - scroll_w, 0, scroll_w, tree_h);
  edit_ = std::make_unique<xctextbox_>(*pic_, 0, 0, 100, 20);
  edit_->win_()->hide_();
  rpx_ = make_picture_box_(dlg, tree_w, 0, client_w - tree_w, client_h, uint32_t(skin_color_(sc_form_back_)));
  symbol_ = make_picture_box_(*rpx_, 0, 0, 165, 165, uint32_t(main_.backcolor_()));
  insert_ = std::make_unique<xcbutton_>(*rpx_, 1, 166, 163, 25);
  // Reaching left into the free margin, so that the icon and the caption both show.
  iblock_ = std::make_unique<xcbutton_>(*rpx_, 24, 247, 37, 25);
  new_ = std::make_unique<xcbutton_>(*rpx_, 62, 247, 97, 25);
  open_btn_ = std::make_unique<xcbutton_>(*rpx_, 62, 279, 97, 25);
  save_ = std::make_unique<xcbutton_>(*rpx_, 62, 311, 97, 25);
  close_ = std::make_unique<xcbutton_>(*rpx_, 62, 343, 97, 25);
  xpop_ = std::make_unique<xcpopupmenu_>(dlg, dlg.handle_());
  xpop_->control().hide_();

  struct button_row {
    xcbutton_* b;
    const char* key;
    const char* icon;
    std::function<void()> act;
    // Stays null for a button without a tooltip.
    const char* tip = nullptr;
  };
  const button_row buttons[] = {
      {close_.get(), "window.xlib.close", nullptr, [this] { unload_(); }},
      {iblock_.get(), "window.xlib.insblock", "zaz.d2d.14.0.ico", [this] { iblock__MouseDown(); },
       "window.xlib.insblock.tip"},
      {insert_.get(), "window.xlib.insert2d", "zaz.d2d.17.0.ico", [this] { insert_library_block_(); }},
      {new_.get(), "window.xlib.new", "zaz.std.01.0.ico", [this] { new__MouseDown(); }},
      {open_btn_.get(), "window.xlib.open", "zaz.std.02.0.ico", [this] { open__MouseDown(); }},
      {save_.get(), "window.xlib.save", "zaz.std.03.0.ico", [this] { save_library_(); }},
  };
  for (const button_row& s : buttons) {
    s.b->Caption(lang_text_(s.key));
    if (s.icon) s.b->seticon_(icon_folder_(), s.icon);
    if (s.tip) s.b->win_()->set_tooltip_(lang_text_(s.tip));
    s.b->mdo_(true_);
    // The table is local to the constructor, so each handler keeps its own copy of the action.
    auto act = s.act;
    s.b->MouseDown = [act](int16_t, int16_t, float, float) { act(); };
  }

  pic_->on_mouse = [this](const mouse_event_& m) {
    if (m.type == mouse_type_::down) pic__MouseDown(m.button, m.x, m.y);
    if (m.type == mouse_type_::up) ref_library_(false);
    // The point of the double click is not tested: the selected block is inserted, and a folder or
    // an empty selection only beeps.
    if (m.type == mouse_type_::double_click) {
      if (tree.sel_kind == library_sel_block_ && tree.sel_id >= 1 && tree.sel_id <= lib_.blocks_count_()) {
        insert_library_block_();
      } else {
        control_beep_();
      }
    }
  };
  pic_->on_key = [this](const key_event_& k) {
    if (k.type == key_type_::down) pic__KeyDown(k.key_code);
  };
  // Gaining or losing the focus repaints the tree, because the frame round the selected row is
  // painted only while the box has the focus.
  pic_->on_focus = [this](bool) { ref_library_(true); };
  symbol_->on_mouse = [this](const mouse_event_& m) {
    if (m.type == mouse_type_::down) xpop_->hide_winex_();
  };
  scroll_->Scroll = [this] { ref_library_(false); };
  scroll_->MouseScroll = [this](int16_t v) {
    scroll_->call_event_(v < 1 ? 1 : 2);
    scroll_->refresh_();
    ref_library_(false);
  };
  edit_->KeyPress = [this](int16_t k) { edit_key_(k); };
  // The rename box opens with its whole text selected, also when the focus arrives late.
  chain_focus_(edit_->win_(), [this](bool got) {
    if (got) edit_->SelectAll();
  });
  xpop_->PopupMenuClick = [this](const std::string& key, int32_t, int32_t value) { xpop__PopupMenuClick(key, value); };
  // Walks the children that exist at this moment, so it has to come after all the controls are
  // made. A control added later would not close the window on Esc.
  chain_escape_within_(dlg);

  // The frame's close box comes here too; a hidden window keeps its stored place.
  dlg_.on_unload = [this] {
    if (!dlg_.win().visible_()) return;
    xpop_->hide_winex_();
    // The section must be the one place_stored_ reads below, or the window would not reopen where
    // it was left.
    write_dialog_position_(dlg_.win(), {.section = "windows\\exxlib"});
  };
  // A wheel turn anywhere over the window scrolls the tree.
  set_form_wheel_controls_(dlg.handle_(), {wheel_control_{wheel_control_kind_::scroll_box,
                                                          [this](int16_t v) { return scroll_->call_mscroll_(v); }}});

  dlg_.apply_colors_({rpx_.get()});
  dlg_.place_stored_({.section = "windows\\exxlib", .owner = owner_, .centre = true, .centre_without_owner = true});
  set_caption_();
  tree.icon_folder_empty = icons().folder_empty;
  tree.icon_folder_full = icons().folder_full;
  icon_delete_ = icons().remove;
  // Set only now because form_resize_ uses the panel, the picture and the insert button without
  // checking them.
  dlg_.on_layout = [this] { form_resize_(); };
  dlg_.relayout_();
}

ex_xlib_::~ex_xlib_() = default;

void ex_xlib_::show_() {
  dlg_.win().show_();
  ref_library_(true);
}

// Closing does not destroy the object, which library_instance keeps, so the button or key handler
// that called this still has a living window to return to. A second call on a closed window does
// nothing.
void ex_xlib_::unload_() {
  if (!dlg_.visible_()) return;
  dlg_.unload_();
}

// Esc anywhere in the window closes it as Close does, an open popup menu going first; the rename
// box keeps Esc, which drops only the rename.
void ex_xlib_::chain_escape_within_(window_& w) {
  if (&w == edit_->win_()) return;
  chain_key_(&w, [this](const key_event_& k) {
    if (k.type != key_type_::down || k.key_code != key_escape_) return false;
    if (xpop_->winex_visible_())
      xpop_->hide_winex_();
    else
      unload_();
    return true;
  });
  for (window_* child : w.children_()) chain_escape_within_(*child);
}

void ex_xlib_::set_caption_() {
  std::string name = lib_.file_name_();
  // A name made only of spaces finds no first character and becomes empty, which leaves the bare
  // title in the caption.
  const auto a = name.find_first_not_of(' ');
  name = a == std::string::npos ? std::string() : name.substr(a, name.find_last_not_of(' ') - a + 1);
  // The cast matters: a char above 127 may be negative, and tolower is undefined for negative
  // values other than EOF.
  for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  std::string caption = lang_text_("window.xlib.title");
  if (!name.empty()) caption += " - " + name;
  dlg_.win().set_title_(caption);
  const int32_t frame = find_frame_index_(dlg_.win().handle_());
  if (frame > 0) repaint_frame_(frame);
}

void ex_xlib_::form_resize_() {
  const int32_t w = dlg_.win().client_width_(), h = dlg_.win().client_height_();
  // The tree keeps its designed place and size; the panel beside it takes the rest.
  pic_->move_(0, 0, tree_w, tree_h);
  // A client narrower than the tree gives the panel width 0 instead of a negative one.
  rpx_->move_(tree_w, 0, std::max(w - tree_w, 0), h);
  // The panel must be moved first, since the picture and the insert button take their widths from
  // its new client width.
  symbol_->move_(0, 0, rpx_->client_width_(), 165);
  insert_->win_()->move_(1, 166, std::max(rpx_->client_width_() - 2, 0), 25);
}

// Repaints the tree at the current scroll position and then the picture of the selected block.
// With full it also refits the scroll bar to the content, which is needed when rows came, went,
// opened or closed; plain scrolling can do without it.
void ex_xlib_::ref_library_(bool full) {
  surface_& s = pic_->client_surface_();
  s.fill_colour_(0xFFFFFF);
  const int32_t current = scroll_->scrollcurrent_();
  int32_t end = 0;
  {
    dc_ dc(s);
    end = paint_library_tree_(dc, lib_, tree, current, pic_->has_focus_());
  }
  const int32_t inner_h = pic_->client_height_();
  // Painting starts at -current, so adding current back gives the full height of the rows. For 20
  // rows of 24 scrolled by 48, painting ends at 432, the content is 480, and an inner height of
  // 377 leaves a range of 103.
  const int32_t content = end + current;
  const int32_t range = content - inner_h;
  if (full) {
    scroll_->win_()->move_(pic_->client_width_() - scroll_w, 0, scroll_w, inner_h);
    scroll_->scrollmin_(0);
    scroll_->scrollmax_(range < 1 ? 0 : range);
    scroll_->chsmall_(library_row_h_);
    scroll_->chlarge_(inner_h);
    // The visible share of the content: 377 / 481, about 0.78, for 20 rows. The added 1 keeps an
    // empty tree from dividing by zero.
    scroll_->cchsize_(float(inner_h) / float(std::abs(content) + 1));
    scroll_->Enabled(true_);
    scroll_->refresh_();
  }
  surface_& sym = symbol_->client_surface_();
  const int32_t back = main_.backcolor_();
  // Cleared on every call, so selecting a folder or nothing leaves the picture blank in the
  // drawing's background colour.
  sym.fill_colour_(uint32_t(back));
  if (tree.sel_kind == library_sel_block_ && tree.sel_id >= 1) {
    dc_ dc(sym);
    // Leaves a margin of 5 on both sides: a picture 167 wide gives the block 157.
    lib_.display_block_(dc, tree.sel_id, 5, 5, symbol_->client_width_() - 10, back);
  }
  symbol_->invalidate_();
  pic_->invalidate_();
}

// Selects the row under the point with any button. The left button may also open or close a
// folder, and the right one goes on to build the popup menu for the new selection.
void ex_xlib_::pic__MouseDown(int32_t button, int32_t x, int32_t y) {
  edit_->win_()->hide_();
  xpop_->hide_winex_();
  // Lets events already waiting, such as those from hiding the box and the menu, run before the
  // selection is read and changed.
  do_events_();
  const int32_t previous = tree.sel_id;
  // A press beside the rows returns block number 0, which clears the selection.
  const library_hit_ hit = library_hit_test_(tree, x, y);
  tree.sel_kind = hit.kind;
  tree.sel_id = hit.id;
  // Must precede the toggle below, which indexes the open flags by folder number.
  fit_tree_tables_(lib_, tree);
  if (button == button_left_ && hit.kind == library_sel_folder_ && hit.id >= 1) {
    const bool content = subfolder_count_(lib_, hit.id) >= 1 || folder_block_count_(lib_, hit.id) >= 1;
    // A folder with content toggles on every left press. An empty one needs to be selected
    // already: with nothing selected, the first press on empty folder 3 only selects it and the
    // second toggles it.
    if (content || hit.id == previous) {
      int16_t& f = tree.folder_open[size_t(hit.id)];
      f = f == true_ ? 0 : true_;
    }
  }
  ref_library_(true);
  if (button != button_right_) return;
  xpop_->clear_();
  const std::string id = std::to_string(tree.sel_id);
  xpop_->add_popupmenuitem_(0, "ADDLIBDIR", lang_text_("window.xlib.pop.adddir"), {}, false, -1, false, {}, true,
                            tree.sel_id);
  if (tree.sel_kind == library_sel_folder_ && tree.sel_id >= 1) {
    if (lib_.libdir_count_() >= 1) {
      xpop_->add_popupmenuitem_(0, "RENLIBDIR", lang_text_("window.xlib.pop.rendir"), {}, false, -1, false, {}, true,
                                tree.sel_id);
      xpop_->add_popupmenuitem_(0, "DELLIBDIR", lang_text_("window.xlib.pop.deldir"), {}, false, -icon_delete_, false,
                                {}, true, tree.sel_id);
    }
  } else if (lib_.blocks_count_() >= 1 && tree.sel_id >= 1) {
    xpop_->add_popupmenuitem_(0, "-", "-");
    // The folder number travels as the item's value, and the click handler uses that instead of
    // reading the digits in the key. Value 0 moves the block to the top level.
    xpop_->add_popupmenuitem_(0, "LD0", lang_text_("window.xlib.pop.move2n"), {}, false, -1, false, {}, true, 0);
    for (int32_t f = 1; f <= lib_.libdir_count_(); ++f) {
      xpop_->add_popupmenuitem_(0, "LD" + std::to_string(f), lang_text_("window.xlib.pop.move2", lib_.libdir_title_(f)),
                                {}, false, -1, false, {}, true, f);
    }
    xpop_->add_popupmenuitem_(0, "-", "-");
    xpop_->add_popupmenuitem_(0, "RENBLCK", lang_text_("window.xlib.pop.renblock"), {}, false, -1, false, {}, true,
                              tree.sel_id);
    xpop_->add_popupmenuitem_(0, "DELBLCK", lang_text_("window.xlib.pop.delblock"), {}, false, -icon_delete_, false, {},
                              true, tree.sel_id);
  }
  xpop_->show_popupmenu_(0);
}

void ex_xlib_::pic__KeyDown(int32_t key_code) {
  const int32_t dir = key_code == key_up_      ? 1
                      : key_code == key_down_  ? 2
                      : key_code == key_left_  ? 3
                      : key_code == key_right_ ? 4
                                               : 0;
  if (dir != 0) {
    // Opening or closing a folder leaves its own row in place, so the rectangles of the last
    // repaint still serve for the scrolling below.
    move_selection_(lib_, tree, dir);
    // Brings the selected row into view.
    library_rect_ r;
    if (selected_row_rect_(lib_, tree, r)) {
      const int32_t h = pic_->client_height_();
      if (r.bottom >= h) {
        // Scrolls by just the hidden part: a row ending at 389 in a box 377 high moves the tree by
        // 12.
        scroll_->scrollcurrent_(scroll_->scrollcurrent_() + (r.bottom - h));
        ref_library_(true);
      } else if (r.top <= 0) {
        // The top is negative here when the row is cut off above: -10 scrolls back by 10 and puts
        // the row at the upper edge.
        scroll_->scrollcurrent_(scroll_->scrollcurrent_() + r.top);
        ref_library_(true);
      }
    }
  }
  ref_library_(false);
}

// An undo bracket around nothing. The menu runs it after a deletion succeeded, whereas the other
// edits wrap the change itself.
void ex_xlib_::empty_step_() {
  undo_bracket_(lib_, "", [] {});
}

// Lays the rename box over a painted row. Callers repaint first so that the rectangle is current,
// and pass an inset of 22 for folders, which clears the icon, or 2 for blocks.
void ex_xlib_::open_rename_(const library_rect_& r, int32_t inset_left, const std::string& text) {
  const int32_t left = r.left + inset_left, top = r.top + 2;
  // For a block row from (20, 48) to (100, 72) with inset 2, the box starts at (22, 50) and is 76
  // wide and 20 high.
  const int32_t width = r.right - left - 2, height = r.bottom - top - 2;
  // A row that was not laid out, such as one in a closed folder, has an all-zero rectangle. Its
  // width comes to 0 - 2 - 2 = -4, and no box opens.
  if (width <= 0 || height <= 0) return;
  edit_->win_()->move_(left, top, width, height);
  edit_->text(text);
  edit_->win_()->show_();
  edit_->win_()->raise_();
  edit_->win_()->set_focus_();
  // A window system may answer the move and the focus later; the selection comes after them.
  do_events_();
  edit_->SelectAll();
}

void ex_xlib_::add_library_folder_() {
  const int32_t n = lib_.libdir_count_();
  const std::string name = lang_text_("window.xlib.deffoldername", std::to_string(n + 1));
  // A selected folder becomes the parent. With a block or nothing selected, the new folder goes to
  // the top level, 0.
  int32_t parent = tree.sel_kind >= 1 ? tree.sel_id : 0;
  if (parent < 0 || parent > n) parent = 0;
  int32_t f = 0;
  undo_bracket_(lib_, "", [&] { f = lib_.libdir_add_(name, parent); });
  if (f < 1) {
    ref_library_(true);
    return;
  }
  // The tables must grow before the new folder's number is used as an index.
  fit_tree_tables_(lib_, tree);
  // The parent has to be open, or the repaint would give the new row no rectangle and the rename
  // box could not open.
  tree.folder_open[size_t(parent)] = true_;
  tree.folder_open[size_t(f)] = true_;
  tree.sel_kind = library_sel_folder_;
  tree.sel_id = f;
  // This repaint creates the rectangle that the rename box is placed on.
  ref_library_(true);
  if (size_t(f) < tree.folder_rects.size()) open_rename_(tree.folder_rects[size_t(f)], 22, lib_.libdir_title_(f));
}

// Carries out the chosen menu item on the current selection, whose number is checked again against
// the counts for renaming and for deleting a block. The branches that open the rename box repaint
// before it and return, while the others fall through to the full repaint at the end.
void ex_xlib_::xpop__PopupMenuClick(const std::string& key, int32_t value) {
  const bool folder = tree.sel_kind == library_sel_folder_ && tree.sel_id >= 1 && tree.sel_id <= lib_.libdir_count_();
  const bool block = tree.sel_kind == library_sel_block_ && tree.sel_id >= 1 && tree.sel_id <= lib_.blocks_count_();
  if (key == "ADDLIBDIR") {
    add_library_folder_();
    return;
  }
  if (key == "RENLIBDIR" && folder) {
    ref_library_(true);
    open_rename_(tree.folder_rects[size_t(tree.sel_id)], 22, lib_.libdir_title_(tree.sel_id));
    return;
  }
  if (key == "DELLIBDIR" && tree.sel_kind == library_sel_folder_) {
    // A negative result means the folder was not deleted, and the user is told so.
    if (lib_.libdir_del_(tree.sel_id) < 0) {
      message_box_(lang_text_("window.xlib.cantdelfolder"), dlg_.win().title_(), box_ok_ + box_icon_info_, &dlg_.win());
    } else {
      empty_step_();
    }
  } else if (key == "RENBLCK" && block) {
    ref_library_(true);
    open_rename_(tree.block_rects[size_t(tree.sel_id)], 2, lib_.blocks_name_(tree.sel_id));
    return;
  } else if (key == "DELBLCK" && block) {
    // Tried without force first. If that does not delete the block, the user is asked, and only a
    // yes repeats the call with force.
    if (lib_.blocks_delete_(tree.sel_id, 0) == true_) {
      empty_step_();
      if (host_.ref_blocks) host_.ref_blocks();
    } else if (message_box_(lang_text_("message.forcedeleteblock"), dlg_.win().title_(), box_yes_no_ + box_icon_error_,
                            &dlg_.win()) == answer_yes_) {
      if (lib_.blocks_delete_(tree.sel_id, true_) == true_) {
        empty_step_();
        if (host_.ref_blocks) host_.ref_blocks();
      } else {
        message_box_(lang_text_("message.cantdeleteblock"), dlg_.win().title_(), box_ok_ + box_icon_error_,
                     &dlg_.win());
      }
    }
  } else if (key.size() >= 2 && key.compare(0, 2, "LD") == 0 && tree.sel_kind == library_sel_block_ &&
             tree.sel_id >= 1) {
    undo_bracket_(lib_, "", [&] { lib_.blocks_group_(tree.sel_id, value); });
  }
  ref_library_(true);
}

// Enter stores the text as the selected folder's title or block's name, and Esc hides the box
// without storing. Other keys are left alone.
void ex_xlib_::edit_key_(int16_t key_ascii) {
  if (key_ascii == 27) {
    edit_->win_()->hide_();
    return;
  }
  if (key_ascii != 13) return;
  std::string text = edit_->text();
  const auto a = text.find_first_not_of(' ');
  // Outer spaces are dropped, and a text of spaces alone is stored as an empty name.
  text = a == std::string::npos ? std::string() : text.substr(a, text.find_last_not_of(' ') - a + 1);
  if (tree.sel_kind == library_sel_folder_ && tree.sel_id >= 1 && tree.sel_id <= lib_.libdir_count_()) {
    undo_bracket_(lib_, "", [&] { lib_.libdir_title_(tree.sel_id, text); });
  } else if (tree.sel_kind == library_sel_block_ && tree.sel_id >= 1 && tree.sel_id <= lib_.blocks_count_()) {
    undo_bracket_(lib_, "", [&] { lib_.blocks_name_(tree.sel_id, text); });
    if (host_.ref_blocks) host_.ref_blocks();
  }
  edit_->win_()->hide_();
  // Row widths follow the names, so the repaint also renews the rectangle of the renamed row.
  ref_library_(false);
}

namespace {
// The static is made at the first call and starts out empty, so callers must test the pointer
// before using it.
std::unique_ptr<ex_xlib_>& library_instance() {
  static std::unique_ptr<ex_xlib_> instance;
  return instance;
}
}  // namespace

// An open window is only brought to the front, and the arguments of that call are not used. The
// returned reference holds until a later call replaces a closed window or release_library_window_
// drops it.
ex_xlib_& show_library_window_(zaz_class_& main, zaz_class_& library, window_* owner, library_host_ host) {
  std::unique_ptr<ex_xlib_>& w = library_instance();
  if (w && w->open_()) {
    w->window_of_().activate_();
    return *w;
  }
  // Destroys a closed window before the new one is built. The assignment alone would construct the
  // new window while the old one still existed.
  w.reset();
  w = std::make_unique<ex_xlib_>(main, library, owner, std::move(host));
  w->show_();
  return *w;
}

// Without this call the window would live until statics are destroyed at program exit. With no
// window it does nothing.
void release_library_window_() { library_instance().reset(); }
