// Caption buttons, quick-access buttons and the system menu, driven by injected presses.
#include "frames_fixture.h"

#include "platform/gdi/font.h"
#include "shell/icons.h"
#include "ui/frame/glass_caption.h"

namespace {

using caption_test = frames_fixture;

// Right and bottom are exclusive. The defaulted comparison lets one EXPECT_EQ check all four
// edges.
struct rect4 {
  int32_t l, t, r, b;
  friend bool operator==(const rect4&, const rect4&) = default;
};

// Keeps the rectangle and drops the returned hover state; tests that need the state call
// caption_button_state_ themselves.
rect4 button_rect(int32_t which, int32_t n) {
  rect4 x{};
  caption_button_state_(which, n, x.l, x.t, x.r, x.b);
  return x;
}

// A 400 x 300 window at (100, 100) with a 4-pixel border and a 22-pixel caption.
int32_t dialog_400(caption_test& t, const frame_style_& style = {}) {
  window_& w = t.make(100, 100, 400, 300);
  const int32_t n = attach_frame_(w, 0, 0, style);
  // The top inset of 26 is the 4-pixel border plus the 22-pixel caption. It is set before the
  // window is shown.
  w.set_frame_insets_(4, 26, 4, 4);
  w.show_();
  t.settle();
  return n;
}

// Presses at x0 and releases at x1, both offsets from the window's corner. The rectangle is read
// once, before the press, so both points refer to the same window position even if the press
// changes something.
void click(int32_t n, int32_t x0, int32_t x1, int32_t y, int32_t button = button_left_) {
  const pixel_rect_ r = frame_window_(n)->window_rect_();
  inject_mouse_(mouse_type_::down, r.left + x0, r.top + y, button);
  inject_mouse_(mouse_type_::up, r.left + x1, r.top + y, button);
}

TEST_F(caption_test, caption_buttons_stand_square_at_the_right_end) {
  const int32_t n = dialog_400(*this);
  // Buttons are laid from the right: 400 less the 4-pixel border is 396, and each button takes 22,
  // giving left edges at 374, 352 and 330. Close is 3, maximize 2 and minimize 1.
  EXPECT_EQ(button_rect(3, n), (rect4{374, 4, 396, 25}));
  EXPECT_EQ(button_rect(2, n), (rect4{352, 4, 374, 25}));
  EXPECT_EQ(button_rect(1, n), (rect4{330, 4, 352, 25}));
  // Number 0 asks for the span of all three buttons, 330 to 396.
  EXPECT_EQ(button_rect(0, n), (rect4{330, 4, 396, 25}));
  int32_t l, t, r, b;
  point_at(n, 380, 10);
  // 2 means the pointer is over the button, 1 that it is not.
  EXPECT_EQ(caption_button_state_(3, n, l, t, r, b), 2);
  EXPECT_EQ(caption_button_state_(2, n, l, t, r, b), 1);
  point_at(n, 380, 25);  // the bottom row is outside
  EXPECT_EQ(caption_button_state_(3, n, l, t, r, b), 1);
}

TEST_F(caption_test, no_minimize_box_gives_an_empty_rectangle) {
  frame_style_ s;
  s.min_box = false;
  const int32_t n = dialog_400(*this, s);
  EXPECT_EQ(button_rect(1, n), (rect4{0, 0, 0, 0}));
  // The pointer is put on the corner of the empty rectangle, which must still not count as
  // hovered.
  point_at(n, 0, 0);
  int32_t l, t, r, b;
  EXPECT_EQ(caption_button_state_(1, n, l, t, r, b), 1);
}

TEST_F(caption_test, release_over_a_button_acts_wherever_the_press_began) {
  const int32_t n = dialog_400(*this);
  window_* w = frame_window_(n);
  click(n, 380, 360, 10);  // press on close, release on maximize
  settle();
  EXPECT_EQ(w->state_(), show_state_::maximized);
  // Still visible, so the press on close did not close the window; the button under the release
  // decides.
  EXPECT_TRUE(w->visible_());
  EXPECT_EQ(frame_table_[n].pressed, 0);
}

TEST_F(caption_test, double_click_toggles_maximize_only_with_a_maximize_box) {
  frame_style_ s;
  s.max_box = false;
  const int32_t plain = dialog_400(*this, s);
  const int32_t full = dialog_400(*this);
  // Both windows get the same double click in the caption, so the maximize box alone accounts for
  // the different results.
  for (int32_t n : {plain, full}) {
    const pixel_rect_ r = frame_window_(n)->window_rect_();
    inject_mouse_(mouse_type_::double_click, r.left + 100, r.top + 12, button_left_);
    inject_mouse_(mouse_type_::up, r.left + 100, r.top + 12, button_left_);
  }
  settle();
  EXPECT_EQ(frame_window_(plain)->state_(), show_state_::normal);
  EXPECT_EQ(frame_window_(full)->state_(), show_state_::maximized);
}

TEST_F(caption_test, system_menu_picks_are_posted_and_filtered_by_the_boxes) {
  frame_style_ s;
  s.max_box = false;
  const int32_t n = dialog_400(*this, s);
  window_* w = frame_window_(n);
  dialog_reply_ pick;
  pick.kind = dialog_kind_::context_menu;
  pick.answer = 2;  // minimize
  // The reply has to be waiting before the right click opens the menu.
  push_dialog_reply_(pick);
  click(n, 100, 100, 12, button_right_);
  // The chosen command is posted, not run inside the click, so the window changes state only once
  // the queue has been worked off.
  settle();
  const auto asked = take_dialog_requests_();
  ASSERT_EQ(asked.size(), 1u);
  // Maximize is listed even though this window has no maximize box; the command itself is what
  // gets refused.
  EXPECT_EQ(asked[0].text,
            "%frame.sysmenu.restore|%frame.sysmenu.minimize|%frame.sysmenu.maximize|%frame.sysmenu.close");
  EXPECT_EQ(w->state_(), show_state_::minimized);
  // A window without a maximize box refuses the command, whoever sends it.
  w->restore_();
  settle();
  // Posted straight to the window, without the menu, to show that the refusal sits with the
  // command.
  post_system_command_(w->handle_(), sc_maximize_);
  settle();
  EXPECT_EQ(w->state_(), show_state_::normal);
}

TEST(system_menu_position, at_the_icon_kept_on_the_desktop) {
  const pixel_rect_ desk{0, 0, 1000, 800};
  // 150 pixels from the desktop's right edge: the menu moves left to desktop right - 220.
  EXPECT_EQ(system_menu_position_(desk, {850, 100, 1300, 400}, 4, 4, 22, 4, 20, true, {}).x, 780);
  const pixel_point_ normal = system_menu_position_(desk, {100, 100, 500, 400}, 4, 4, 22, 4, 20, true, {});
  // In the open the menu lies 4 right of and 27 below the window's corner at (100, 100).
  EXPECT_EQ(normal, (pixel_point_{104, 127}));
  // 780 + 27 would be 807, past the desktop's bottom at 800, so the menu is moved up.
  EXPECT_EQ(system_menu_position_(desk, {100, 780, 500, 1000}, 4, 4, 22, 4, 20, true, {}).y, 721);
  // With the flag false the last point given is used as it stands, and the window's place does not
  // matter.
  EXPECT_EQ(system_menu_position_(desk, {100, 100, 500, 400}, 4, 4, 22, 4, 20, false, {7, 9}), (pixel_point_{7, 9}));
}

TEST_F(caption_test, quick_button_widths_and_positions) {
  const int32_t n = framed(0, 0, 600, 400, true_);
  add_caption_button_(n, "a", "App", "", 3, "");
  add_caption_button_(n, "s", " | ", "", 0, "");
  add_caption_button_(n, "d", "-", "", 0, "");
  add_caption_button_(n, "b", "Undo", "", 4, "");
  const auto& l = caption_button_lists_[n];
  ASSERT_EQ(l.count, 4);
  // Each left edge is the sum of the widths before it: 22, then 22 + 5 = 27, then 27 + 6 = 33. The
  // separators "|" and "-" are narrower than the buttons with icons.
  const int16_t widths[] = {22, 5, 6, 22}, lefts[] = {0, 22, 27, 33};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(l.buttons[i].width, widths[i]) << i;
    EXPECT_EQ(l.buttons[i].left, lefts[i]) << i;
    EXPECT_EQ(l.buttons[i].right, lefts[i] + widths[i]) << i;
  }
  // The blanks around the bar are trimmed when the button is stored.
  EXPECT_EQ(l.buttons[1].text, "|");
  // A list for an index beyond the table's reach grows it and leaves the others alone.
  const int32_t m = framed(0, 0, 600, 400, true_);
  // A third frame, so that m + 1 is the number of a real window whose list has not been filled
  // yet.
  framed(0, 0, 600, 400, true_);
  add_caption_button_(m + 1, "c", "x", "", 2, "");
  EXPECT_EQ(caption_button_lists_[n].count, 4);
  EXPECT_EQ(caption_button_lists_[m + 1].count, 1);
  clear_caption_buttons_(n);
  EXPECT_EQ(caption_button_lists_[n].count, 0);
}

TEST_F(caption_test, quick_button_hit_test_lets_the_later_button_win_a_shared_edge) {
  window_& w = make(0, 0, 600, 400);
  const int32_t n = attach_frame_(w, true_, 0);
  w.show_();
  w.set_frame_insets_(8, 34, 8, 8);
  for (int i = 0; i < 3; ++i) add_caption_button_(n, "k", "b", "", 2, "");
  w.maximize_();
  settle();
  // The origin of the list depends on the state, so the points below mean nothing unless the
  // window really is maximized.
  ASSERT_EQ(w.state_(), show_state_::maximized);
  // Maximized, the list starts at (8, 9): window x 30 is 22 into it, the edge of buttons 1 and 2.
  point_at(n, 30, 15);
  // Called without a surface, the drawing routine serves as the hit test and leaves its result in
  // hovered_quick_button_: buttons count from 1, and 0 is none.
  draw_caption_quick_buttons_(n, nullptr, true_, true_);
  EXPECT_EQ(hovered_quick_button_, 2);
  // y 31 is 22 below the list's top at 9, already outside the buttons, so the earlier hit must be
  // cleared to 0.
  point_at(n, 30, 31);
  draw_caption_quick_buttons_(n, nullptr, true_, true_);
  EXPECT_EQ(hovered_quick_button_, 0);
  w.restore_();
  settle();
  // Not maximized the list starts at (7, 6).
  point_at(n, 29, 6);
  draw_caption_quick_buttons_(n, nullptr, true_, true_);
  EXPECT_EQ(hovered_quick_button_, 2);
}

TEST_F(caption_test, first_quick_button_opens_the_system_menu_others_call_the_host) {
  window_& w = make(100, 100, 600, 400);
  const int32_t n = attach_frame_(w, true_, 0);
  w.show_();
  settle();
  add_caption_button_(n, "app", "", "", 2, "");
  add_caption_button_(n, "undo", "", "", 3, "");
  int downs = 0;
  std::vector<int32_t> used;
  set_frame_callbacks_(
      n, nullptr, [&] { ++downs; }, [&] { used.push_back(hovered_quick_button_); });
  const pixel_point_ o = quick_button_origin_(n);
  // Buttons are 22 wide, so an offset of 5 falls on the first and the 30 used further down falls
  // on the second (22 to 44).
  click(n, o.x + 5, o.x + 5, o.y + 5);
  settle();
  // Taking the requests also empties the list, so the check at the end sees only what the second
  // click asked for.
  EXPECT_EQ(take_dialog_requests_().size(), 1u);  // the system menu, dismissed by the script
  EXPECT_TRUE(used.empty());
  click(n, o.x + 30, o.x + 30, o.y + 5);
  settle();
  EXPECT_EQ(used, std::vector<int32_t>{2});
  // The press callback ran for both clicks; only the other callback is kept from the first button.
  EXPECT_EQ(downs, 2);
  EXPECT_TRUE(take_dialog_requests_().empty());
}

TEST_F(caption_test, glass_caption_image_is_centred_in_the_band) {
  auto old = set_text_measurer_(std::make_shared<fixed_text_measurer_>(10));
  window_& w = make(0, 0, 800, 300, "Fifteen chars..");
  const int32_t n = attach_frame_(w, true_, 0);
  EXPECT_EQ(draw_glow_text_(w.handle_(), n).width, 0);  // no composition, no image
  composition_active_ = true_;
  // Stored in the frame's record by hand, because paint_glass_frame_ draws the image kept there.
  frame_table_[n].caption_image = draw_glow_text_(w.handle_(), n);
  const caption_image_rec_& ci = frame_table_[n].caption_image;
  // Fifteen characters of 10 pixels make 150, and the image is 20 wider than the text.
  ASSERT_EQ(ci.width, 170);
  ASSERT_EQ(ci.height, 34);
  bool ink = false, glow = false;
  for (int32_t y = 0; y < ci.height; ++y)
    for (int32_t x = 0; x < ci.width; ++x) {
      const uint32_t p = ci.image.argb_(x, y);
      ink |= p == 0xFF000000u;
      // Glow pixels are partly transparent with blue equal to alpha, as in premultiplied white;
      // the text itself is opaque black.
      glow |= (p >> 24) > 0 && (p >> 24) < 255 && (p & 0xFF) == (p >> 24);
    }
  EXPECT_TRUE(ink);
  EXPECT_TRUE(glow);

  paint_glass_frame_(n);
  const surface_& s = w.window_surface_();
  int32_t wrong = 0;
  for (int32_t y = 0; y < 30; ++y)
    for (int32_t x = 0; x < 800; ++x) {
      // Centred: (800 - 170) / 2 = 315. The image starts two rows above the window, so window row
      // y shows image row y + 2. Everything beside it must be fully transparent.
      const bool inside = x >= 315 && x < 315 + 170 && y + 2 < 34;
      wrong += s.argb_(x, y) != (inside ? ci.image.argb_(x - 315, y + 2) : 0u);
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(s.argb_(0, 100), 0xFF000000u);  // side borders black for the glass
  EXPECT_EQ(s.argb_(799, 299), 0xFF000000u);

  // Below 300 x 200 the text starts at the border.
  w.move_(0, 0, 280, 150);
  paint_glass_frame_(n);
  EXPECT_EQ(frame_table_[n].large_enough, 0);
  // The image's first 6 columns are cut off on the left, and the two-row shift stays: window row
  // 12 shows image row 14.
  for (int32_t x = 0; x < 30; ++x) EXPECT_EQ(s.argb_(x, 12), ci.image.argb_(x + 6, 14)) << x;
  set_text_measurer_(old);
}

}  // namespace

namespace {

// An icon of 16 x 16 with a 6 x 6 opaque green square at (5, 5) and nothing else.
int32_t square_icon() {
  picture_image_rec_ img;
  img.width = img.height = 16;
  // 256 zero pixels are fully transparent, so whatever lies under the icon shows through outside
  // the square.
  img.argb.assign(256, 0);
  for (int32_t y = 5; y < 11; ++y)
    for (int32_t x = 5; x < 11; ++x) img.argb[size_t(y) * 16 + size_t(x)] = 0xFF00C000u;
  icon_entry_rec_ e;
  e.small_picture.images.push_back(img);
  e.large_picture = e.small_picture;
  return append_icon_entry_(e);
}

TEST_F(caption_test, glass_quick_button_lets_the_glass_through_around_its_icon) {
  const int32_t icon = square_icon();
  composition_active_ = true_;
  surface_ band(40, 30, surface_kind_::alpha_);
  draw_caption_quick_button_(band, 4, 3, 22, 20, icon, 0);
  // The icon is centred on (4 + 11, 3 + 10): its square covers x 12..17, y 10..15.
  int32_t wrong = 0;
  for (int32_t y = 0; y < 30; ++y)
    for (int32_t x = 0; x < 40; ++x) {
      const bool ink = x >= 12 && x < 18 && y >= 10 && y < 16;
      // Counts mismatches over the whole band, so a stray pixel outside the square fails as surely
      // as a missing one inside it.
      wrong += band.argb_(x, y) != (ink ? 0xFF00C000u : 0u);
    }
  EXPECT_EQ(wrong, 0);
  draw_caption_quick_button_(band, 0, 0, 0, 20, icon, 0);  // no width, nothing drawn
  EXPECT_EQ(band.argb_(0, 0), 0u);

  // Without composition the icon goes straight onto the band.
  composition_active_ = 0;
  surface_ plain(40, 30);
  plain.fill_colour_(rgb_(1, 2, 3));
  draw_caption_quick_button_(plain, 4, 3, 22, 20, icon, 0);
  EXPECT_EQ(plain.argb_(12, 10), 0xFF00C000u);
  // One pixel left of the square lies within the icon but is transparent there, so the band's
  // colour must remain.
  EXPECT_EQ(plain.colour_(11, 10), rgb_(1, 2, 3));
  // The icon table is shared, so the entry added above is cut off again.
  icon_table_.resize(1);
}

}  // namespace

// Quick buttons are kept by frame number: when a window's frame goes, those of the windows after
// it move down with their records, and a window framed later starts with none.
TEST_F(caption_test, quick_buttons_follow_their_window_when_an_earlier_frame_goes) {
  const int32_t first = framed(0, 0, 600, 400, true_);
  add_caption_button_(first, "x", "X", "", 0, "");
  const int32_t second = framed(0, 0, 600, 400, true_);
  add_caption_button_(second, "a", "App", "", 3, "");
  add_caption_button_(second, "u", "Undo", "", 4, "");
  // The handle is kept because the frame number changes below; only the handle still finds the
  // window afterwards.
  const window_handle_ main_window = frame_window_(second)->handle_();
  const int32_t last = framed(0, 0, 600, 400, true_);
  add_caption_button_(last, "y", "Y", "", 0, "");
  detach_frame_(frame_window_(last)->handle_());
  detach_frame_(frame_window_(first)->handle_());
  const int32_t now = find_frame_index_(main_window);
  // Detaching the last frame moves nothing before it; detaching the first moves this one down by
  // one.
  ASSERT_EQ(now, second - 1);
  ASSERT_EQ(caption_button_lists_[now].count, 2);
  EXPECT_EQ(caption_button_lists_[now].buttons[1].key, "u");
  const int32_t later = framed(0, 0, 600, 400, true_);
  // The new frame takes the number that the second window had before the move, where a list left
  // behind would show its two buttons.
  EXPECT_EQ(later, now + 1);
  // The lists grow only when needed, so the new frame may have no entry at all. The size is
  // checked before indexing, and a missing list counts as empty.
  EXPECT_LE(int32_t(caption_button_lists_.size()) > later ? caption_button_lists_[later].count : 0, 0);
}
