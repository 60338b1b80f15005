// Hover looks that must go when their cause has gone, photographed from the screen: a caption
// quick-access button the pointer has left (out of the window, or down into the ribbon), and a
// classic menu title whose menu opened a dialog that has since closed.
#include <algorithm>

#include "modal_steps.h"
#include "platform/input/cursor.h"
#include "platform/services/screen.h"
#include "shell/language.h"
#include "support/screen_photo.h"
#include "ui/frame/frame_skin.h"
#include "ui/frame/frame_table.h"
#include "ui/frame/quick_buttons.h"

namespace {

class hover_leave_session : public modal_steps {
 protected:
  void SetUp() override {
    modal_steps::SetUp();
    if (platform_name_() != "xcb") GTEST_SKIP() << "photographs need an X server";
  }
  void bring_main_forward() { ASSERT_TRUE(bring_forward(mdi->form())); }
  // The user's hand moves the pointer there and stops, once the window system has it there.
  void rest_pointer_at(pixel_point_ p) {
    park_pointer_(p.x - 1, p.y);
    park_pointer_(p.x, p.y);
    EXPECT_TRUE(wait_for_([&] {
      const pixel_point_ c = cursor_pos_();
      return c.x == p.x && c.y == p.y;
    }));
    settle();
  }
  // The screen's pixels inside a rectangle of screen coordinates, as they stand.
  static std::vector<uint32_t> photo(const pixel_rect_& r) {
    surface_ s;
    do_events_();
    return capture_screen_(r, s) ? pixels(s) : std::vector<uint32_t>{};
  }
  // A part of a window's client area once the screen shows what the window painted there.
  static std::vector<uint32_t> photo_shown(window_& w, const pixel_rect_& part) {
    surface_ s;
    return photograph_shown_(w, s, part) ? pixels(s) : std::vector<uint32_t>{};
  }
  // What the X server holds of a top-level window inside a rectangle of screen coordinates.
  static std::vector<uint32_t> held(window_& w, const pixel_rect_& r) {
    surface_ s;
    return capture_window_pixels_(w, r, s) ? pixels(s) : std::vector<uint32_t>{};
  }
  static std::vector<uint32_t> pixels(const surface_& s) {
    std::vector<uint32_t> out;
    for (int32_t y = 0; y < s.height_(); ++y)
      for (int32_t x = 0; x < s.width_(); ++x) out.push_back(s.colour_(x, y) & 0xFFFFFFu);
    return out;
  }
  // What a top-level window painted itself (its frame included) inside a rectangle of screen
  // coordinates.
  static std::vector<uint32_t> own(window_& w, const pixel_rect_& r) {
    const pixel_rect_ wr = w.window_rect_();
    const surface_& s = w.window_surface_();
    std::vector<uint32_t> out;
    for (int32_t y = r.top; y < r.bottom; ++y)
      for (int32_t x = r.left; x < r.right; ++x) out.push_back(s.colour_(x - wr.left, y - wr.top) & 0xFFFFFFu);
    return out;
  }
  pixel_point_ view_middle() {
    window_& v = mdi->client();
    return wait_until_under(v, {v.client_width_() / 2, v.client_height_() / 2});
  }
};

TEST_F(hover_leave_session, a_quick_access_button_goes_back_to_normal_once_the_pointer_has_left_it) {
  start("0");
  bring_main_forward();
  window_& f = mdi->form();
  wait_placed(f);
  const int32_t n = find_frame_index_(f.handle_());
  ASSERT_GE(n, 1);
  ASSERT_GT(int32_t(caption_button_lists_.size()), n);
  const caption_button_list_rec_& list = caption_button_lists_[size_t(n)];
  // The first button that shows a hover look: not the first (the window icon), no separator.
  int32_t i = 2;
  while (i <= list.count && list.buttons[size_t(i - 1)].icon < 1) ++i;
  ASSERT_LE(i, list.count);
  const caption_button_rec_& b = list.buttons[size_t(i - 1)];
  const pixel_rect_ wr = f.window_rect_();
  const pixel_point_ o = quick_button_origin_(n);
  const int32_t h = quick_button_height_();
  const pixel_rect_ button{wr.left + o.x + b.left, wr.top + o.y, wr.left + o.x + b.left + b.width, wr.top + o.y + h};
  const pixel_point_ on{(button.left + button.right) / 2, (button.top + button.bottom) / 2};

  rest_pointer_at(view_middle());
  const std::vector<uint32_t> painted_normal = own(f, button);
  // The plain look as the X server's window holds it, once the screen shows it too: a
  // compositing manager on a busy machine shows it late.
  std::vector<uint32_t> normal;
  ASSERT_TRUE(wait_for_([&] {
    normal = held(f, button);
    return !normal.empty() && photo(button) == normal;
  })) << "the screen never showed the window's plain look";
  struct case_ {
    const char* name;
    pixel_point_ to;
  };
  window_& bar = mdi->ribbon()->bar();
  const case_ ways[] = {
      {"out of the window", {wr.left - 30, on.y}},
      {"down into the ribbon", bar.client_to_screen_({on.x - bar.window_rect_().left, 30})},
  };
  for (const case_& w : ways) {
    SCOPED_TRACE(w.name);
    ASSERT_NE(window_at_(on.x, on.y), nullptr);
    rest_pointer_at(on);
    ASSERT_TRUE(wait_for_([&] { return hovered_quick_button_ == i; }));
    // The screen may show a repaint late under a compositing manager: each look is waited for.
    EXPECT_TRUE(wait_for_([&] { return photo(button) != normal; })) << "not lit under the pointer";
    rest_pointer_at(w.to);
    if (wait_for_([&] { return photo(button) == normal; })) continue;
    // What the program itself holds, to tell a look it kept from one it never presented.
    const bool painted_plain = own(f, button) == painted_normal, presented = held(f, button) == normal;
    const pixel_point_ p = cursor_pos_();
    ADD_FAILURE() << "still lit; pointer at " << p.x << "," << p.y
                  << (window_at_(p.x, p.y) ? " over a window" : " over none") << "; the program painted it "
                  << (painted_plain ? "plain" : "lit") << "; the X server's window holds it "
                  << (presented ? "plain" : "lit");
  }
}

TEST_F(hover_leave_session, a_menu_title_goes_back_to_normal_after_the_dialog_its_menu_opened) {
  start("1");
  mdi->dialogs_.real_in_scripts_ = true;  // the dialog itself, as the menu opens it
  bring_main_forward();
  xdocktb_& tb = *mdi->docktb();
  const int32_t id = tb.key2id_("FILE");
  int32_t t = 0, slot = 0;
  for (int32_t u = 1; u <= tb.tbcount_() && !t; ++u)
    for (int32_t k = 1; k <= tb.toolbars[size_t(u)].slot_count; ++k)
      if (tb.slot_button_id_(u, k) == id) t = u, slot = k;
  ASSERT_GE(t, 1);
  window_& w = *tb.tool_window_(t);
  wait_placed(mdi->form());
  tb.refresh(t);
  wait_placed(w);
  const dock_button_slot_rec_ s = tb.toolbars[size_t(t)].slots[size_t(slot)];
  const pixel_rect_ title{s.x, s.y, s.x + s.width, s.y + s.height};
  // A loaded machine's window manager may still be framing the window: the limit is the
  // window system's patience, and the wait ends as soon as the title lies under the point.
  const pixel_point_ on = wait_until_under(w, {s.x + s.width / 2, s.y + s.height / 2}, window_system_patience_ms_);
  const pixel_rect_ fr = mdi->form().window_rect_(), wr = w.window_rect_();
  ASSERT_EQ(window_at_(on.x, on.y), &w) << "title's middle " << on.x << "," << on.y << "; main window " << fr.left
                                        << "," << fr.top << "-" << fr.right << "," << fr.bottom << "; toolbar "
                                        << wr.left << "," << wr.top << "-" << wr.right << "," << wr.bottom;

  rest_pointer_at(view_middle());
  const std::vector<uint32_t> normal = photo_shown(w, title);
  ASSERT_FALSE(normal.empty());

  // The title clicked opens its menu; the pointer goes down to the row that opens the dialog.
  rest_pointer_at(on);
  inject_mouse_(mouse_type_::down, on.x, on.y, button_left_);
  inject_mouse_(mouse_type_::up, on.x, on.y, button_left_);
  settle();
  ASSERT_TRUE(wait_until([&] { return tb.menu1_ && tb.menu1_->visible_(); }));
  window_& menu = *tb.menu1_;
  const std::vector<dock_menu_item_rec_>& rows = tb.button_(id).items;
  const auto row =
      std::find_if(rows.begin(), rows.end(), [](const dock_menu_item_rec_& r) { return r.key == "PROPERTIES"; });
  ASSERT_NE(row, rows.end());
  const pixel_point_ at = menu.client_to_screen_({row->x + 30, row->y + std::abs(row->height) / 2});
  bool seen = false;
  when_modal_over(
      nullptr,
      [&](window_& dialog) {
        xcbutton_* close = button(dialog, lang_text_("common.close"));
        ASSERT_NE(close, nullptr);
        window_& cw = *close->win_();
        const pixel_point_ c = wait_until_under(cw, {cw.client_width_() / 2, cw.client_height_() / 2});
        rest_pointer_at(c);
        inject_mouse_(mouse_type_::down, c.x, c.y, button_left_);
        inject_mouse_(mouse_type_::up, c.x, c.y, button_left_);
      },
      seen);
  rest_pointer_at(at);
  inject_mouse_(mouse_type_::down, at.x, at.y, button_left_);
  inject_mouse_(mouse_type_::up, at.x, at.y, button_left_);
  ASSERT_TRUE(seen);
  bring_main_forward();
  EXPECT_TRUE(wait_for_([&] { return photo_shown(w, title) == normal; })) << "the title stays lit on the screen";
}

}  // namespace
