// What the scripted sessions do on top of the program's start: real clicks on docking-toolbar
// and ribbon buttons, the drawing's records in a comparable form, scripted file and message
// answers, and the files a user brings along (good, broken and foreign).
#pragma once
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/program.h"
#include "dialogs/library/library_window.h"
#include "exchange/exchange_fixture.h"
#include "platform/services/screen.h"
#include "session_fixture.h"
#include "shell/language.h"
#include "shell/main_link.h"
#include "support/wait_for.h"
#include "support/x_desktop.h"
#include "ui/controls/docktb/xdocktb.h"
#include "ui/controls/ribbon/ribbon_control.h"
#include "ui/controls/sidepanel/xcpanelbox.h"
#include "ui/frame/frame_proc.h"
#include "ui/frame/frame_table.h"

// (The program's leak suppressions live in random_session_test.cpp: one per test program.)

inline std::string read_bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}
inline void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary);
  f << bytes;
}

// Where the shared DXF samples are (ARVEX_DXF_SAMPLES overrides).
inline std::string dxf_samples_dir() { return dxf_samples_dir_(); }

class session_steps : public session_fixture {
 protected:
  // Quits as the user's close does (asking about unsaved changes, storing the window's place),
  // then starts again with what the last run stored.
  void restart() {
    mdi->gocmd_("quit");
    settle();
    ASSERT_EQ(running_main_window_(), nullptr);
    close_settings_file_();
    ended = false;
    drop_main_link_();
    Main("");
    take_running_window();
    ASSERT_NE(mdi, nullptr);
    settle();
  }

  // ---- The drawing as records: one line of text per live object, in record order.
  std::vector<std::string> records() {
    std::vector<std::string> out;
    for (int32_t r = 1; r <= engine().store.counts[0]; ++r) {
      const object_rec_& o = engine().object_(r);
      if (o.deleted == true_) continue;
      char buf[200];
      std::snprintf(buf, sizeof buf, "type %d page %d layer %d box %.3f %.3f %.3f %.3f colour %d/%d style %d width %d",
                    o.type, o.page, o.layer, o.x1, o.y1, o.x2, o.y2, o.draw_color, o.fill_color, o.line_style,
                    o.line_width);
      out.push_back(buf);
    }
    return out;
  }
  int32_t live_of_type(int32_t type) {
    int32_t n = 0;
    for (int32_t r = 1; r <= engine().store.counts[0]; ++r)
      n += engine().object_(r).deleted != true_ && engine().object_(r).type == type;
    return n;
  }
  // The last live record, or 0.
  int32_t last_record() {
    for (int32_t r = engine().store.counts[0]; r >= 1; --r)
      if (engine().object_(r).deleted != true_) return r;
    return 0;
  }
  // The name of the undo step the next undo takes back.

  // ---- Scripted answers.
  static void answer_file(dialog_kind_ kind, const std::string& path, int32_t filter = 1) {
    dialog_reply_ r;
    r.kind = kind;
    r.text = path;
    r.cancel = path.empty();
    r.filter_index = filter;
    push_dialog_reply_(r);
  }
  static void answer_box(int32_t answer) {
    dialog_reply_ r;
    r.kind = dialog_kind_::message_box;
    r.answer = answer;
    push_dialog_reply_(r);
  }
  // The texts of the message boxes asked since the last call.
  static std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const dialog_request_& r : take_dialog_requests_())
      if (r.kind == dialog_kind_::message_box) out.push_back(r.text);
    return out;
  }

  // ---- Classic interface: a real click on the first visible slot holding the button.
  bool click_dock_button(const std::string& key) {
    // A window manager may still be placing and stacking the windows: the user waits until the
    // button shows.
    return wait_for_(
        [&] {
          if (click_dock_button_once(key)) return true;
          // Covered by a floating toolbar: the user drags that one aside by its grip first.
          return move_covering_toolbar(key) && click_dock_button_once(key);
        },
        platform_name_() == "offscreen" ? 0 : window_system_patience_ms_);
  }
  bool move_covering_toolbar(const std::string& key) {
    xdocktb_* tb = mdi->docktb();
    const int32_t id = tb->key2id_(key);
    for (int32_t t = 1; t <= tb->tbcount_(); ++t) {
      window_* w = tb->tool_window_(t);
      if (!w || tb->tbvisible_(t) != true_) continue;
      for (int32_t i = 1; i <= tb->toolbars[size_t(t)].slot_count; ++i) {
        if (tb->slot_button_id_(t, i) != id) continue;
        const dock_button_slot_rec_& s = tb->toolbars[size_t(t)].slots[size_t(i)];
        const pixel_point_ c = w->client_to_screen_({s.x + s.width / 2, s.y + s.height / 2});
        window_* cover = window_at_(c.x, c.y);
        while (cover && cover->kind_() == window_kind_::child) cover = cover->parent_();
        for (int32_t q = 1; q <= tb->tbcount_(); ++q) {
          if (q == t || tb->tool_window_(q) != cover) continue;
          const pixel_rect_ f = mdi->form().window_rect_();
          inject_mouse_at_(*cover, mouse_type_::move, 5, 10);
          inject_mouse_at_(*cover, mouse_type_::down, 5, 10, button_left_);
          inject_mouse_(mouse_type_::move, f.right - 250, f.bottom - 250, button_left_);
          inject_mouse_(mouse_type_::up, f.right - 250, f.bottom - 250, button_left_);
          settle();
          return true;
        }
      }
    }
    return false;
  }
  bool click_dock_button_once(const std::string& key) {
    xdocktb_* tb = mdi->docktb();
    if (!tb) return false;
    mdi->form().activate_();
    do_events_();
    // A window manager hands the activation over when it gets round to it (a modal window
    // keeps it: then the click goes ahead after a while).
    wait_for_([&] { return active_window_() == &mdi->form(); }, 3000);
    tb->timer_tick_();
    const int32_t id = tb->key2id_(key);
    if (id < 1) return false;
    for (int32_t t = 1; t <= tb->tbcount_(); ++t) {
      window_* w = tb->tool_window_(t);
      if (!w || tb->tbvisible_(t) != true_) continue;
      for (int32_t i = 1; i <= tb->toolbars[size_t(t)].slot_count; ++i) {
        if (tb->slot_button_id_(t, i) != id) continue;
        const dock_button_slot_rec_& s = tb->toolbars[size_t(t)].slots[size_t(i)];
        if (s.width <= 0 || s.height <= 0) continue;
        // The user points once the toolbar stays where the manager put it.
        if (platform_name_() != "offscreen") wait_placed(*w);
        // Where the user sees it: a point of the slot no floating toolbar covers.
        int32_t x = -1, y = -1;
        for (int32_t dy = 2; dy < s.height - 1 && x < 0; dy += 2)
          for (int32_t dx = 2; dx < s.width - 1 && x < 0; dx += 2) {
            const pixel_point_ p = w->client_to_screen_({s.x + dx, s.y + dy});
            if (window_at_(p.x, p.y) == w) x = s.x + dx, y = s.y + dy;
          }
        if (x < 0) continue;
        // The pointer arrives: the view lets its capture go at the first move outside it and
        // the toolbar sees the next one.
        inject_mouse_at_(*w, mouse_type_::move, x - 1, y);
        inject_mouse_at_(*w, mouse_type_::move, x, y);
        inject_mouse_at_(*w, mouse_type_::down, x, y, button_left_);
        inject_mouse_at_(*w, mouse_type_::up, x, y, button_left_);
        settle();
        return true;
      }
    }
    return false;
  }
  // A command typed where the interface has its command line: the ribbon's command bar, or the
  // classic command box on its toolbar (clicked, then typed through the control's keys).
  void type_command(const std::string& text) {
    xdocktb_* tb = mdi->docktb();
    if (!tb) return command(text);
    int32_t t = 0, s = 0;
    ASSERT_GE(tb->getfocus_("CMD", t, s), 1);
    ASSERT_TRUE(click_dock_button("CMD"));
    tb->focus_text_item_(t, s, true_);
    for (char ch : text) tb->key_event_(int16_t(std::toupper(uint8_t(ch))), 0, int16_t(uint8_t(ch)));
    tb->key_event_(13, 0, 13);
    settle();
  }
  // A row of a classic drop-down menu, picked as the control reports it.
  void pick_dock_row(const std::string& owner, const std::string& row) {
    xdocktb_& tb = *mdi->docktb();
    tb.MenuItemClick(0, 0, tb.key2id_(owner), row, 50, 5);
    tb.hide_menu_();
    settle();
  }

  // ---- Ribbon: a real click on a ribbon control of the active tab (its tab chosen first).
  bool click_ribbon(const std::string& key) {
    xribbon_control_* rc = mdi->ribbon();
    if (!rc) return false;
    xribbon_& r = rc->model();
    const int32_t id = r.btnkey2id_(key);
    if (id < 1) return false;
    const int32_t tab = r.toolbars[size_t(r.controls[size_t(id)].toolbar_id)].tab_id;
    if (r.tab_id_() != tab) {
      r.tab_id_(tab);
      rc->refresh_();
      settle();
    }
    ribbon_rect_ rect;
    if (!r.control_rect_on_bar_(id, rect)) return false;
    click_ribbon_bar(rect.x + rect.w / 2, rect.y + rect.h / 2);
    return true;
  }
  // A left click on the ribbon's bar at (x, y), the pointer moved there first as a hand moves it.
  void click_ribbon_bar(int32_t x, int32_t y) {
    window_& bar = mdi->ribbon()->bar();
    inject_mouse_at_(bar, mouse_type_::move, x - 1, y);
    inject_mouse_at_(bar, mouse_type_::move, x, y);
    inject_mouse_at_(bar, mouse_type_::down, x, y, button_left_);
    inject_mouse_at_(bar, mouse_type_::up, x, y, button_left_);
    settle();
  }

  // ---- Pointing where a window is now. A window manager may still be placing, framing and
  // stacking the windows: the user waits until the window lies under the pointer, reading its
  // place again each turn, and points there.
  static pixel_point_ wait_until_under(const window_& w, pixel_point_ client, int32_t max_ms = 3000) {
    pixel_point_ p{};
    wait_for_(
        [&] {
          p = w.client_to_screen_(client);
          return window_at_(p.x, p.y) == &w;
        },
        max_ms);
    return p;
  }
  // Brings a top-level window forward, as the user's click on it does, until the window system
  // reports it the active one (a manager grants the activation when it gets round to it); false
  // when it never does.
  static bool bring_forward(window_& w) {
    return wait_for_([&] {
      if (active_window_() == &w) return true;
      w.activate_();
      return false;
    });
  }
  // Whether a top-level window's screen places, as the program reads them, come to agree with
  // where the X server shows the window (a manager may place a frame and never say so); true
  // without an X server.
  static bool wait_true_place(const window_& w) {
    const uint32_t x_window = x_window_of_(w);
    if (!x_window) return true;
    return wait_for_([&] {
      int32_t x = 0, y = 0;
      const pixel_rect_ in = w.frame_insets_();
      const pixel_point_ origin = w.client_to_screen_({-in.left, -in.top});
      return x_window_place_(x_window, x, y) && origin.x == x && origin.y == y;
    });
  }
  // Lets events run until w's place has stayed the same for a few turns: a window manager
  // frames, places and moves a new or moved window in several steps.
  static void wait_placed(const window_& w) {
    wait_steady_([&] { return w.window_rect_(); });
  }
  // A click at a client point of w where w is now, the pointer arriving there first; false when
  // w never came to lie under it, even with its window brought forward.
  bool click_where_it_is(const window_& w, pixel_point_ client, int32_t button = button_left_) {
    pixel_point_ p = wait_until_under(w, client);
    window_* top = const_cast<window_*>(&w);
    while (top->kind_() == window_kind_::child && top->parent_()) top = top->parent_();
    if (window_at_(p.x, p.y) != &w && top->kind_() == window_kind_::top_level) {
      // Covered by another window: the user brings the window forward first.
      top->activate_();
      p = wait_until_under(w, client);
    }
    if (window_at_(p.x, p.y) != &w) return false;
    inject_mouse_(mouse_type_::move, p.x, p.y);
    inject_mouse_(mouse_type_::down, p.x, p.y, button);
    inject_mouse_(mouse_type_::up, p.x, p.y, button);
    settle();
    return true;
  }

  // A press and release at a screen point, the pointer arriving there first as a user's does.
  void click_screen(pixel_point_ p, int32_t button = button_left_) {
    inject_mouse_(mouse_type_::move, p.x - 1, p.y);
    inject_mouse_(mouse_type_::move, p.x, p.y);
    inject_mouse_(mouse_type_::down, p.x, p.y, button);
    inject_mouse_(mouse_type_::up, p.x, p.y, button);
    settle();
  }
  // The user clicks into the text field of the tool panel's item with the key, where the panel
  // is now. Returns the item's id, or 0 when the panel shows no such field.
  int32_t click_panel_field(const std::string& key) {
    xcpanelbox_& panel = mdi->panel();
    const int32_t id = panel.key2id_(key);
    if (id < 1) return 0;
    panel.refresh_();
    const panel_item_rec_& it = panel.item_(id);
    if (it.field_w <= 0) return 0;
    click_screen(wait_until_under(*panel.panel_window_(), {it.field_l + 4, it.field_t + it.field_h / 2}));
    return id;
  }
  // A button of a window clicked at its middle, where the user sees it: a window just opened
  // may still be on its way to where the manager places it.
  void click_middle(window_& w) { EXPECT_TRUE(click_where_it_is(w, {w.client_width_() / 2, w.client_height_() / 2})); }
  // With the library window open: the drawing's selection made a library block (Yes to the
  // question), then that block inserted into the drawing with the window's Insert button.
  void insert_selection_through_the_library() {
    ASSERT_NE(library_engine_, nullptr);
    pixel_rect_ opened;
    ASSERT_TRUE(mdi->dialogs_.library_rect_(opened));                                // the command opened it
    ex_xlib_& lib = show_library_window_(engine(), *library_engine_, &mdi->form());  // the open one
    const int32_t blocks = library_engine_->blocks_count_();
    answer_box(answer_yes_);
    click_middle(*lib.iblock_->win_());
    ASSERT_GT(library_engine_->blocks_count_(), blocks);  // with the hidden blocks its inserts use
    click_middle(*lib.insert_->win_());
  }
  // A client point of the drawing view that no window covers; x -1 when there is none.
  pixel_point_ uncovered_view_point() {
    window_& v = mdi->client();
    for (int32_t y = 20; y < v.client_height_(); y += 20)
      for (int32_t x = 20; x < v.client_width_(); x += 20) {
        const pixel_point_ p = v.client_to_screen_({x, y});
        if (window_at_(p.x, p.y) == &v) return {x, y};
      }
    return {-1, -1};
  }
  // After another tool whose panel rows hold other numbers (typed on the command line), a block
  // inserted from the library window is placed at scale 1, unturned.
  void library_block_placed_after_other_tools() {
    engine().view_snap2grid_(false_);
    engine().view_snap2points_(false_);
    mdi->dialogs_.real_in_scripts_ = true;  // the library window itself, as the command opens it
    engine().state_begin_();
    engine().add_line_(0, 0, 10, 0);
    engine().add_circle_(5, 5, 3);
    engine().state_save_("parts");
    for (const char* word : {"arr", "arc"}) {
      SCOPED_TRACE(word);
      engine().select_all_();
      type_command(word);
      ASSERT_NE(mdi->tool_name_(), "BLOCK");
      type_command("xlib");
      insert_selection_through_the_library();
      EXPECT_EQ(mdi->tool_name_(), "BLOCK");
      EXPECT_GE(mdi->panel().key2id_("AD_SCALEX"), 1);
      const int32_t inserts = live_of_type(ot_block_insert_);
      mdi->form().activate_();
      // The click goes where the drawing shows: the library window, which stays over the main
      // window, covers part of it.
      const pixel_point_ p = uncovered_view_point();
      ASSERT_GE(p.x, 0) << "the library covers the whole drawing view";
      inject_mouse_at_(mdi->client(), mouse_type_::move, p.x - 1, p.y);
      settle();
      inject_mouse_at_(mdi->client(), mouse_type_::move, p.x, p.y);
      inject_mouse_at_(mdi->client(), mouse_type_::down, p.x, p.y, button_left_);
      inject_mouse_at_(mdi->client(), mouse_type_::up, p.x, p.y, button_left_);
      settle();
      key(key_escape_);
      ASSERT_EQ(live_of_type(ot_block_insert_), inserts + 1);
      const object_rec_& o = engine().object_(last_record());
      ASSERT_EQ(o.type, ot_block_insert_);
      const block_insert_rec_& b = engine().store.live.block_inserts[size_t(o.index)];
      EXPECT_EQ(b.sx, 1.f);
      EXPECT_EQ(b.sy, 1.f);
      EXPECT_EQ(b.rotation, 0.f);
    }
  }

  // Where a caption box of the main window (1 minimise, 2 maximise/restore, 3 close) shows on
  // the screen: the frame's painting of it, at its place in the window where the window system
  // and the program have the window now; x -1 while the screen shows something else there. Not
  // looked for anywhere on the screen: a window that changed size keeps its old picture until it
  // paints again, and a maximised window shows its normal look's boxes where they were a while.
  pixel_point_ caption_box_on_screen(int32_t which) {
    window_& f = mdi->form();
    int32_t l = 0, t = 0, r = 0, b = 0;
    caption_button_state_(which, find_frame_index_(f.handle_()), l, t, r, b);
    if (l >= r || t >= b) return {-1, -1};
    int32_t wx = 0, wy = 0;
    if (!x_window_place_(x_window_of_(f), wx, wy)) return {-1, -1};
    // The click goes where the program has the window: wait until it has heard where it went.
    if (f.window_rect_().left != wx || f.window_rect_().top != wy) return {-1, -1};
    const surface_& band = f.window_surface_();
    surface_ shot;
    if (!capture_screen_({wx + l, wy + t, wx + r, wy + b}, shot) || shot.width_() < r - l || shot.height_() < b - t)
      return {-1, -1};
    for (int32_t y = 0; y < b - t; ++y)
      for (int32_t x = 0; x < r - l; ++x)
        if ((shot.colour_(x, y) & 0xFFFFFFu) != (band.colour_(l + x, t + y) & 0xFFFFFFu)) return {-1, -1};
    return {wx + (l + r) / 2, wy + (t + b) / 2};
  }
  // Clicks a caption box where the user sees it: the pointer goes there, presses and releases;
  // then waits until the box has done its work (the window minimised, maximised or restored, or
  // the program ended), as far as the window system lets it. The callers check the outcome.
  void click_caption_box(int32_t which) {
    park_pointer_(4, screen_height_px_() - 4);  // away from the caption, which shows no hover look then
    settle();
    // The screen shows the frame's last painting once the platform has presented it, and the box
    // stays where it is once the window manager has done placing the window: the user looks
    // again until it shows, and until it stays.
    wait_placed(mdi->form());
    pixel_point_ at{-1, -1};
    wait_for_([&] { return (at = caption_box_on_screen(which)).x >= 0; });
    wait_steady_([&] { return at = caption_box_on_screen(which); }, 100);
    ASSERT_GE(at.x, 0) << "caption box " << which << " does not show at its place in the window";
    const show_state_ before = mdi->form().state_();
    park_pointer_(at.x, at.y);
    inject_mouse_(mouse_type_::down, at.x, at.y, button_left_);
    inject_mouse_(mouse_type_::up, at.x, at.y, button_left_);
    wait_for_([&] {
      if (which == 3) return ended && !running_main_window_();
      if (!running_main_window_()) return true;  // gone: nothing more comes of the click
      const show_state_ now = mdi->form().state_();
      return which == 1 ? now == show_state_::minimized : now != before;
    });
    settle();
  }
};
