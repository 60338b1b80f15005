// Windows offscreen: re-parenting, capture, pending events, regions, geometry, modality.
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/dialogs.h"
#include "platform/window/event_loop.h"
#include "platform/window/inject.h"
#include "platform/window/out_of_memory.h"
#include "support/wait_for.h"
#include "support/x_desktop.h"

namespace {

class window_test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ensure_application_(); }
  void TearDown() override {
    release_capture_();
    do_events_();
  }

  static std::unique_ptr<window_> top(int32_t x, int32_t y, int32_t w, int32_t h) {
    window_options_ o;
    o.x = x;
    o.y = y;
    o.width = w;
    o.height = h;
    return create_window_(o);
  }
  static std::unique_ptr<window_> child(window_& parent, int32_t x, int32_t y, int32_t w, int32_t h) {
    window_options_ o;
    o.kind = window_kind_::child;
    o.parent = &parent;
    o.x = x;
    o.y = y;
    o.width = w;
    o.height = h;
    return create_window_(o);
  }
};

// A pattern no two neighbouring pixels share, so a shifted or scaled copy shows.
uint32_t pattern(int32_t x, int32_t y) { return rgb_(uint8_t(x * 7), uint8_t(y * 11), uint8_t((x + y) * 3)); }

void paint_pattern(surface_& s) {
  for (int32_t y = 0; y < s.height_(); ++y)
    for (int32_t x = 0; x < s.width_(); ++x) s.set_colour_(x, y, pattern(x, y));
}

// How many pixels of what a window shows differ from the pattern.
int32_t shown_mismatches(window_& w) {
  surface_ shot;
  if (!w.grab_(shot)) return -1;
  int32_t bad = 0;
  for (int32_t y = 0; y < shot.height_(); ++y)
    for (int32_t x = 0; x < shot.width_(); ++x) bad += shot.colour_(x, y) != pattern(x, y);
  return bad;
}

TEST_F(window_test, child_floats_as_owned_top_level_and_returns_with_its_content) {
  auto main = top(100, 100, 300, 200);
  auto bar = child(*main, 10, 10, 50, 40);
  paint_pattern(bar->client_surface_());
  main->show_();
  bar->show_();
  do_events_();
  ASSERT_EQ(shown_mismatches(*bar), 0);

  bar->make_top_level_(main.get(), 400, 300);
  do_events_();
  EXPECT_EQ(bar->kind_(), window_kind_::popup);
  EXPECT_EQ(bar->parent_(), nullptr);
  EXPECT_EQ(bar->owner_(), main.get());
  EXPECT_TRUE(main->children_().empty());
  EXPECT_EQ(bar->window_rect_(), (pixel_rect_{400, 300, 450, 340}));
  EXPECT_TRUE(bar->visible_());
  EXPECT_EQ(shown_mismatches(*bar), 0);

  bar->make_child_(*main, 20, 30);
  do_events_();
  EXPECT_EQ(bar->parent_(), main.get());
  EXPECT_EQ(main->children_(), std::vector<window_*>{bar.get()});
  const pixel_rect_ c = main->client_rect_();
  EXPECT_EQ(bar->window_rect_(), (pixel_rect_{c.left + 20, c.top + 30, c.left + 70, c.top + 70}));
  EXPECT_EQ(shown_mismatches(*bar), 0);
}

TEST_F(window_test, capture_brings_moves_from_outside_with_outside_coordinates) {
  auto w = top(50, 50, 100, 20);
  w->show_();
  do_events_();
  std::vector<mouse_event_> got;
  w->on_mouse = [&](const mouse_event_& m) { got.push_back(m); };
  const pixel_rect_ c = w->client_rect_();

  EXPECT_FALSE(inject_mouse_(mouse_type_::move, c.left + 150, c.top + 5));
  EXPECT_TRUE(got.empty());

  w->set_capture_();
  struct case_ {
    int32_t dx, dy;
  };
  for (case_ k : {case_{150, 5}, case_{-30, 40}, case_{99, 19}}) {
    got.clear();
    EXPECT_TRUE(inject_mouse_(mouse_type_::move, c.left + k.dx, c.top + k.dy));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].x, k.dx);
    EXPECT_EQ(got[0].y, k.dy);
  }
  release_capture_();
  got.clear();
  EXPECT_FALSE(inject_mouse_(mouse_type_::move, c.left + 150, c.top + 5));
  EXPECT_TRUE(got.empty());
}

TEST_F(window_test, letting_pending_events_run_handles_a_queued_one_first) {
  auto w = top(10, 10, 80, 60);
  w->show_();
  do_events_();
  std::vector<std::string> order;
  w->on_mouse = [&](const mouse_event_& m) {
    if (m.type != mouse_type_::down) return;
    order.push_back("handler");
    do_events_();
    order.push_back("handler continues");
  };
  post_task_([&] { order.push_back("queued"); });
  inject_mouse_at_(*w, mouse_type_::down, 5, 5, button_left_);
  EXPECT_EQ(order, (std::vector<std::string>{"handler", "queued", "handler continues"}));
  inject_mouse_at_(*w, mouse_type_::up, 5, 5, button_left_);
}

TEST_F(window_test, waiting_for_events_runs_what_arrives) {
  bool ran = false;
  post_task_([&] { ran = true; });
  wait_events_(1000);
  EXPECT_TRUE(ran);
}

TEST_F(window_test, polygon_region_decides_inside_and_where_clicks_land) {
  auto back = top(0, 0, 400, 400);
  auto shaped = top(100, 100, 100, 100);
  shaped->set_region_({{0, 0}, {100, 0}, {0, 100}});  // the upper-left half
  back->show_();
  shaped->show_();
  do_events_();
  struct case_ {
    int32_t x, y;
    bool inside;
  };
  for (case_ k : {case_{10, 10, true}, case_{45, 45, true}, case_{1, 97, true}, case_{60, 60, false},
                  case_{90, 90, false}, case_{-1, 10, false}, case_{10, 100, false}}) {
    SCOPED_TRACE(std::to_string(k.x) + "," + std::to_string(k.y));
    EXPECT_EQ(shaped->region_contains_(k.x, k.y), k.inside);
    if (k.x >= 0 && k.y < 100) {
      EXPECT_EQ(window_at_(100 + k.x, 100 + k.y), k.inside ? shaped.get() : back.get());
    }
  }
  shaped->clear_region_();
  EXPECT_TRUE(shaped->region_contains_(90, 90));
}

TEST_F(window_test, children_are_listed_in_creation_order_and_go_with_their_parent) {
  auto main = top(0, 0, 200, 200);
  auto a = child(*main, 0, 0, 10, 10);
  auto b = child(*main, 0, 0, 10, 10);
  auto inner = child(*a, 0, 0, 5, 5);
  auto c = child(*main, 0, 0, 10, 10);
  b->raise_();
  a->make_top_level_(main.get(), 0, 0);
  a->make_child_(*main, 0, 0);
  EXPECT_EQ(main->children_(), (std::vector<window_*>{a.get(), b.get(), c.get()}));
  EXPECT_EQ(a->children_(), std::vector<window_*>{inner.get()});

  std::vector<window_handle_> destroyed;
  for (window_* w : {main.get(), a.get(), b.get(), inner.get(), c.get()})
    w->on_destroy = [&destroyed, w] { destroyed.push_back(w->handle_()); };
  const window_handle_ inner_handle = inner->handle_();
  main->destroy_();
  EXPECT_EQ(destroyed.front(), main->handle_());
  EXPECT_EQ(destroyed.size(), 5u);
  for (window_* w : {main.get(), a.get(), b.get(), inner.get(), c.get()}) EXPECT_FALSE(w->exists_());
  EXPECT_EQ(find_window_(inner_handle), nullptr);
}

// A drop-down that the platform activates takes the focus from its field, whose focus handler
// puts the drop-down back into the field. The platform still holds the drop-down's native
// window at that moment: the move waits for the next turn of the loop, and a move made after it
// wins over the waiting one.
TEST_F(window_test, a_window_put_back_from_a_focus_handler_survives_its_activation) {
  auto main = top(40, 40, 200, 200);
  auto field = child(*main, 10, 10, 80, 20);
  window_options_ o;
  o.kind = window_kind_::child;
  o.parent = field.get();
  o.y = 20;
  o.width = 80;
  o.height = 60;
  o.takes_focus = false;
  auto drop = create_window_(o);
  main->show_();
  field->show_();
  main->activate_();
  do_events_();
  field->set_focus_();
  do_events_();
  for (const bool moved_again : {false, true}) {
    ASSERT_TRUE(field->has_focus_());
    drop->make_top_level_(main.get(), 50, 70);
    field->on_focus = [&](bool got) {
      if (got) return;
      drop->hide_();
      drop->make_child_(*field, 0, 20);
    };
    // Shown without activation, yet some platforms activate it.
    drop->show_no_activate_();
    drop->activate_();
    // A window manager grants the activation when it gets round to it.
    for (int i = 0; i < 300 && !moved_again && drop->kind_() != window_kind_::child; ++i) {
      do_events_();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    field->on_focus = nullptr;
    if (moved_again) drop->make_top_level_(main.get(), 60, 90);
    for (int i = 0; i < 3; ++i) do_events_();
    EXPECT_EQ(drop->kind_(), moved_again ? window_kind_::popup : window_kind_::child);
    EXPECT_EQ(drop->parent_(), moved_again ? nullptr : field.get());
    EXPECT_EQ(drop->owner_(), moved_again ? main.get() : nullptr);
    drop->hide_();
    main->activate_();
    field->set_focus_();
    do_events_();
  }
}

TEST_F(window_test, a_button_may_destroy_its_dialog_from_its_own_click) {
  auto dialog = top(0, 0, 100, 100);
  auto button = child(*dialog, 10, 10, 40, 20);
  dialog->show_();
  button->show_();
  do_events_();
  int destroyed = 0;
  dialog->on_destroy = [&] { ++destroyed; };
  button->on_destroy = [&] { ++destroyed; };
  button->on_mouse = [&](const mouse_event_& m) {
    if (m.type == mouse_type_::up) dialog.reset();
  };
  inject_mouse_at_(*button, mouse_type_::down, 5, 5, button_left_);
  inject_mouse_at_(*button, mouse_type_::up, 5, 5, button_left_);
  EXPECT_EQ(dialog, nullptr);
  EXPECT_EQ(destroyed, 2);
  EXPECT_FALSE(button->exists_());
  do_events_();  // the widgets go once no handler is running
  EXPECT_EQ(window_at_(20, 20), nullptr);
}

TEST_F(window_test, frame_insets_separate_client_and_window_rectangles) {
  auto w = top(200, 150, 300, 200);
  w->set_frame_insets_(4, 30, 4, 4);
  w->show_();
  do_events_();
  EXPECT_EQ(w->window_rect_(), (pixel_rect_{200, 150, 500, 350}));
  EXPECT_EQ(w->client_rect_(), (pixel_rect_{204, 180, 496, 346}));
  EXPECT_EQ(w->client_surface_().width_(), 292);
  EXPECT_EQ(w->client_surface_().height_(), 166);
  EXPECT_EQ(w->window_surface_().width_(), 300);
  EXPECT_EQ(w->client_to_screen_({0, 0}), (pixel_point_{204, 180}));
  EXPECT_EQ(w->screen_to_client_({210, 190}), (pixel_point_{6, 10}));

  // Presses on the band go to the frame handler in whole-window pixels, the rest to the client.
  std::vector<mouse_event_> frame, client;
  w->on_frame_mouse = [&](const mouse_event_& m) { frame.push_back(m); };
  w->on_mouse = [&](const mouse_event_& m) { client.push_back(m); };
  inject_mouse_(mouse_type_::down, 250, 160, button_left_);
  inject_mouse_(mouse_type_::up, 250, 160, button_left_);
  inject_mouse_(mouse_type_::down, 250, 190, button_left_);
  inject_mouse_(mouse_type_::up, 250, 190, button_left_);
  ASSERT_EQ(frame.size(), 2u);
  EXPECT_EQ(frame[0].x, 50);
  EXPECT_EQ(frame[0].y, 10);
  ASSERT_EQ(client.size(), 2u);
  EXPECT_EQ(client[0].x, 46);
  EXPECT_EQ(client[0].y, 10);
}

TEST_F(window_test, resize_keeps_the_surface_overlap_and_fills_the_rest) {
  window_options_ o;
  o.width = 40;
  o.height = 30;
  o.background = rgb_(1, 2, 3);
  auto w = create_window_(o);
  paint_pattern(w->client_surface_());
  int32_t resized_w = 0, resized_h = 0;
  w->on_resize = [&](int32_t cw, int32_t ch) { resized_w = cw, resized_h = ch; };
  w->move_(0, 0, 60, 20);
  EXPECT_EQ(resized_w, 60);
  EXPECT_EQ(resized_h, 20);
  // Every pixel of the new surface is written: the overlap kept, the rest the background.
  const surface_& s = w->client_surface_();
  int32_t wrong = 0;
  for (int32_t y = 0; y < 20; ++y)
    for (int32_t x = 0; x < 60; ++x) wrong += s.colour_(x, y) != (x < 40 ? pattern(x, y) : rgb_(1, 2, 3));
  EXPECT_EQ(wrong, 0);
  // Shrunk (and read at that size, as a paint would) and grown again, the part cut off comes
  // back as the background.
  w->move_(0, 0, 20, 10);
  ASSERT_EQ(w->client_surface_().height_(), 10);
  w->move_(0, 0, 40, 30);
  const surface_& t = w->client_surface_();
  EXPECT_EQ(t.colour_(19, 9), pattern(19, 9));
  EXPECT_EQ(t.colour_(20, 0), rgb_(1, 2, 3));
  EXPECT_EQ(t.colour_(0, 10), rgb_(1, 2, 3));
  EXPECT_EQ(t.colour_(39, 29), rgb_(1, 2, 3));
}

// A busy window manager may apply a size the program gave a window before after the last one,
// and resize the window to that. The program's frameless window asks for its own size again.
TEST_F(window_test, a_frameless_window_resized_from_outside_asks_for_its_size_again) {
  if (platform_name_() != "xcb") GTEST_SKIP() << "resized by the X server";
  auto w = top(40, 40, 125, 152);
  w->show_();
  const uint32_t x = x_window_of_(*w);
  auto x_size_is = [&](int32_t width, int32_t height) {
    int32_t cx = 0, cy = 0;
    return x_window_size_(x, cx, cy) && cx == width && cy == height;
  };
  ASSERT_TRUE(wait_for_([&] { return x_size_is(125, 152); }));
  x_resize_window_(x, 125, 24);
  // The X server has the stale size at once; the program's answer brings its own back.
  EXPECT_TRUE(wait_for_([&] { return x_size_is(125, 152) && w->client_height_() == 152; }))
      << "the stale size was kept";
}

TEST_F(window_test, owner_paints_once_per_invalidation_not_per_presentation) {
  auto w = top(0, 0, 40, 30);
  int paints = 0;
  w->on_paint = [&] { ++paints; };
  w->show_();
  surface_ shot;
  struct step_ {
    const char* what;
    std::function<void()> act;
    int paints_after;
  };
  // clang-format off
  const step_ steps[] = {
      {"shown", [&] { w->grab_(shot); }, 1},
      {"presented again", [&] { w->grab_(shot); }, 1},
      {"invalidated", [&] { w->invalidate_rect_({1, 1, 5, 5}); w->grab_(shot); }, 2},
      {"resized", [&] { w->move_(0, 0, 50, 30); w->grab_(shot); }, 3},
      {"presented again", [&] { w->grab_(shot); }, 3},
  };
  // clang-format on
  for (const step_& s : steps) {
    s.act();
    EXPECT_EQ(paints, s.paints_after) << s.what;
  }
}

TEST_F(window_test, placement_in_twips_round_trips_through_pixels) {
  auto w = top(0, 0, 10, 10);
  const pixel_rect_ before = w->window_rect_();
  window_placement_ p = w->placement_();
  ASSERT_GT(p.width, 0);
  const int32_t tpp = static_cast<int32_t>(p.width / before.width_());
  p.left = 120 * tpp;
  p.top = 80 * tpp;
  p.width = 640 * tpp;
  p.height = 480 * tpp;
  w->set_placement_(p);
  EXPECT_EQ(w->window_rect_(), (pixel_rect_{120, 80, 760, 560}));
  const window_placement_ back = w->placement_();
  EXPECT_EQ(back.left, p.left);
  EXPECT_EQ(back.height, p.height);
  EXPECT_EQ(back.state, show_state_::normal);
}

TEST_F(window_test, modal_window_blocks_others_until_hidden) {
  auto owner = top(0, 0, 200, 200);
  auto dialog = top(50, 50, 80, 60);
  owner->show_();
  do_events_();
  int owner_clicks = 0, dialog_clicks = 0;
  owner->on_mouse = [&](const mouse_event_& m) { owner_clicks += m.type == mouse_type_::down; };
  dialog->on_mouse = [&](const mouse_event_& m) { dialog_clicks += m.type == mouse_type_::down; };
  bool was_modal = false;
  window_* innermost = nullptr;
  EXPECT_EQ(modal_window_(), nullptr);
  post_task_([&] {
    was_modal = dialog->is_modal_();
    innermost = modal_window_();
    inject_mouse_at_(*owner, mouse_type_::down, 5, 5, button_left_);
    inject_mouse_at_(*dialog, mouse_type_::down, 5, 5, button_left_);
    dialog->hide_();
  });
  dialog->show_modal_(owner.get());
  EXPECT_TRUE(was_modal);
  EXPECT_EQ(innermost, dialog.get());
  EXPECT_FALSE(dialog->is_modal_());
  EXPECT_EQ(modal_window_(), nullptr);
  EXPECT_EQ(owner_clicks, 0);
  EXPECT_EQ(dialog_clicks, 1);
  EXPECT_EQ(dialog->owner_(), owner.get());
  inject_mouse_at_(*owner, mouse_type_::down, 5, 5, button_left_);
  EXPECT_EQ(owner_clicks, 1);
}

// A dialog opened by a press in a modal dialog, given as owner either that dialog or the window
// under it (as a command run from inside a dialog does): it is the active, modal window and takes
// input while the outer one ignores it, and the outer one takes input again once it is gone.
TEST_F(window_test, a_modal_window_inside_another_takes_input_and_hands_it_back) {
  for (bool owner_is_outer : {true, false}) {
    SCOPED_TRACE(owner_is_outer ? "owned by the outer dialog" : "owned by the main window");
    auto main = top(0, 0, 300, 300);
    window_options_ o;
    o.in_taskbar = false;
    o.x = 40, o.y = 40, o.width = 160, o.height = 120;
    auto outer = create_window_(o);
    o.x = 120, o.y = 110, o.width = 100, o.height = 80;
    auto inner = create_window_(o);
    main->show_();
    do_events_();
    int outer_clicks = 0, inner_clicks = 0;
    outer->on_mouse = [&](const mouse_event_& m) { outer_clicks += m.type == mouse_type_::down; };
    inner->on_mouse = [&](const mouse_event_& m) { inner_clicks += m.type == mouse_type_::down; };
    auto wait_until = [](const std::function<bool()>& cond) { return wait_for_(cond); };
    bool inner_ran = false, outer_back = false;
    post_task_([&] {
      post_task_([&] {
        inner_ran = true;
        EXPECT_EQ(modal_window_(), inner.get());
        EXPECT_EQ(inner->owner_(), outer.get());
        EXPECT_TRUE(wait_until([&] { return active_window_() == inner.get(); }));
        inject_mouse_at_(*outer, mouse_type_::down, 5, 5, button_left_);
        inject_mouse_at_(*outer, mouse_type_::up, 5, 5, button_left_);
        inject_mouse_at_(*inner, mouse_type_::down, 5, 5, button_left_);
        inject_mouse_at_(*inner, mouse_type_::up, 5, 5, button_left_);
        inner->hide_();
      });
      // The button pressed to open it still holds the capture, as a pressed button does.
      outer->set_capture_();
      inner->show_modal_(owner_is_outer ? outer.get() : main.get());
      outer_back = modal_window_() == outer.get() && wait_until([&] { return active_window_() == outer.get(); });
      inject_mouse_at_(*outer, mouse_type_::down, 5, 5, button_left_);
      inject_mouse_at_(*outer, mouse_type_::up, 5, 5, button_left_);
      outer->hide_();
    });
    outer->show_modal_(main.get());
    EXPECT_TRUE(inner_ran);
    EXPECT_TRUE(outer_back);
    EXPECT_EQ(inner_clicks, 1);
    EXPECT_EQ(outer_clicks, 1);
    EXPECT_EQ(modal_window_(), nullptr);
    EXPECT_TRUE(wait_until([&] { return active_window_() == main.get(); }));
  }
}

// A painter that invalidates its own window is presented once, not asked again and again.
// What waits for the first frame runs after that frame, once, and not for a window still hidden.
TEST_F(window_test, work_after_the_next_paint_runs_once_after_that_paint) {
  auto w = top(10, 10, 40, 30);
  std::vector<std::string> order;
  w->on_paint = [&] { order.push_back("paint"); };
  w->after_next_paint_([&] { order.push_back("after"); });
  for (int i = 0; i < 3; ++i) do_events_();
  EXPECT_TRUE(order.empty());
  w->show_();
  ASSERT_TRUE(wait_for_([&] { return std::count(order.begin(), order.end(), "after") == 1; }));
  EXPECT_EQ(order.front(), "paint");
  const size_t paints = std::count(order.begin(), order.end(), "paint");
  w->invalidate_();
  ASSERT_TRUE(wait_for_([&] { return size_t(std::count(order.begin(), order.end(), "paint")) > paints; }));
  for (int i = 0; i < 3; ++i) do_events_();
  EXPECT_EQ(std::count(order.begin(), order.end(), "after"), 1);
}

TEST_F(window_test, a_painter_that_invalidates_its_own_window_is_not_called_forever) {
  auto w = top(10, 10, 60, 40);
  int paints = 0;
  w->on_paint = [&] {
    ++paints;
    w->client_surface_().fill_colour_(0x00FF00);
    w->invalidate_();
  };
  w->show_();
  for (int i = 0; i < 20; ++i) wait_events_(5);
  const int settled = paints;
  EXPECT_GE(settled, 1);
  for (int i = 0; i < 20; ++i) wait_events_(5);
  EXPECT_EQ(paints, settled);
}

TEST_F(window_test, close_request_can_be_refused) {
  auto w = top(0, 0, 50, 50);
  w->show_();
  bool allow = false;
  w->on_close = [&] { return allow; };
  w->close_();
  EXPECT_TRUE(w->visible_());
  allow = true;
  w->close_();
  EXPECT_FALSE(w->visible_());
}

// The arguments arrive joined by NUL; the switch is one of them, in any case, and never part of
// a file's name.
TEST_F(window_test, nohook_switch_is_an_argument_of_its_own_in_any_case) {
  using namespace std::string_literals;
  struct case_ {
    std::string line;
    bool found;
  };
  for (const case_& k : {case_{"+nohook", true}, case_{"C:\\a b.zaz\0+NoHook"s, true}, case_{"+NOHOOK\0x.zaz"s, true},
                         case_{"a\0+nohook\0b"s, true}, case_{"x+NOHOOKy", false}, case_{"x+nohook.zaz", false},
                         case_{"\"C:\\a b.zaz\" +NoHook", false}, case_{"+nohook \0x.zaz"s, false}, case_{"", false},
                         case_{"nohook", false}, case_{"+no hook", false}})
    EXPECT_EQ(has_nohook_switch_(k.line), k.found) << k.line;
}

TEST_F(window_test, timer_ticks_on_the_event_loop_until_stopped) {
  timer_ t;
  int ticks = 0;
  t.on_timer = [&] {
    if (++ticks == 2) t.stop_();
  };
  t.start_(1);
  EXPECT_TRUE(t.running_());
  for (int i = 0; i < 2000 && t.running_(); ++i) {
    sleep_ms_(1);
    do_events_();
  }
  EXPECT_EQ(ticks, 2);
  t.start_(0);
  EXPECT_FALSE(t.running_());
}

}  // namespace

namespace {

class window_input_test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ensure_application_(); }
};

TEST_F(window_input_test, mouse_events_carry_buttons_shift_and_wheel_steps) {
  window_options_ o;
  o.x = 300;
  o.y = 300;
  o.width = 60;
  o.height = 40;
  auto w = create_window_(o);
  w->show_();
  do_events_();
  std::vector<mouse_event_> got;
  pixel_point_ pointer;
  w->on_mouse = [&](const mouse_event_& m) {
    got.push_back(m);
    pointer = cursor_pos_();
  };
  struct case_ {
    mouse_type_ type;
    int32_t button, shift, wheel, held_after;
  };
  const case_ cases[] = {
      {mouse_type_::down, button_left_, 0, 0, button_left_},
      {mouse_type_::move, 0, mod_shift_, 0, button_left_},
      {mouse_type_::down, button_right_, mod_ctrl_, 0, button_left_ | button_right_},
      {mouse_type_::up, button_left_, 0, 0, button_right_},
      {mouse_type_::up, button_right_, 0, 0, 0},
      {mouse_type_::double_click, button_left_, mod_alt_, 0, button_left_},
      {mouse_type_::up, button_left_, 0, 0, 0},
      {mouse_type_::wheel, 0, 0, -240, 0},
      {mouse_type_::wheel, 0, mod_ctrl_ | mod_shift_, 120, 0},
  };
  for (const case_& c : cases) {
    got.clear();
    ASSERT_TRUE(inject_mouse_at_(*w, c.type, 12, 7, c.button, c.shift, c.wheel));
    ASSERT_EQ(got.size(), 1u);
    const mouse_event_& m = got[0];
    EXPECT_EQ(m.type, c.type);
    EXPECT_EQ(m.button, c.type == mouse_type_::move || c.type == mouse_type_::wheel ? 0 : c.button);
    EXPECT_EQ(m.buttons, c.held_after);
    EXPECT_EQ(m.shift, c.shift);
    EXPECT_EQ(m.wheel, c.wheel);
    EXPECT_EQ(m.x, 12);
    EXPECT_EQ(m.y, 7);
    EXPECT_EQ(m.screen_x, w->client_rect_().left + 12);
    // Handlers that read the pointer instead of the event see the same place.
    EXPECT_EQ(pointer, (pixel_point_{m.screen_x, m.screen_y}));
  }
}

// A wheel turn goes to the window under the pointer, then on to the nearest window up its
// parents that takes the wheel, or else to the top-level window, in that window's pixels.
TEST_F(window_input_test, a_wheel_turn_goes_on_up_to_the_window_that_takes_it) {
  window_options_ o;
  o.x = 320;
  o.y = 260;
  o.width = 200;
  o.height = 150;
  auto top = create_window_(o);
  window_options_ c;
  c.kind = window_kind_::child;
  c.parent = top.get();
  c.x = 20;
  c.y = 30;
  c.width = 120;
  c.height = 90;
  auto middle = create_window_(c);
  c.parent = middle.get();
  c.x = 10;
  c.y = 15;
  c.width = 60;
  c.height = 40;
  auto inner = create_window_(c);
  top->show_();
  middle->show_();
  inner->show_();
  do_events_();
  std::vector<std::string> got;
  auto note = [&got](const char* name) {
    return [&got, name](const mouse_event_& m) {
      if (m.type == mouse_type_::wheel)
        got.push_back(std::string(name) + " " + std::to_string(m.x) + "," + std::to_string(m.y));
    };
  };
  top->on_mouse = note("top");
  middle->on_mouse = note("middle");
  inner->on_mouse = note("inner");
  struct case_ {
    bool middle_takes, inner_takes;
    std::vector<std::string> want;
  };
  // The pointer at (5, 6) of the inner window: (15, 21) of the middle one, (35, 51) of the top.
  const case_ cases[] = {
      {false, false, {"inner 5,6", "top 35,51"}},
      {true, false, {"inner 5,6", "middle 15,21"}},
      {false, true, {"inner 5,6"}},
  };
  for (const case_& k : cases) {
    middle->takes_wheel = k.middle_takes;
    inner->takes_wheel = k.inner_takes;
    got.clear();
    ASSERT_TRUE(inject_mouse_at_(*inner, mouse_type_::wheel, 5, 6, 0, 0, 120));
    EXPECT_EQ(got, k.want) << k.middle_takes << k.inner_takes;
  }
  // Other mouse events stay with the window under the pointer.
  got.clear();
  top->on_mouse = middle->on_mouse = [&got](const mouse_event_&) { got.push_back("passed on"); };
  inject_mouse_at_(*inner, mouse_type_::move, 5, 6);
  EXPECT_TRUE(got.empty());
}

TEST_F(window_input_test, popups_show_without_taking_activation_and_click_through_lets_clicks_pass) {
  window_options_ o;
  o.x = 500;
  o.y = 100;
  o.width = 200;
  o.height = 200;
  auto main = create_window_(o);
  main->show_();
  main->activate_();
  // A real X server reports activation a little later.
  wait_for_([&] { return active_window_() == main.get(); });
  ASSERT_EQ(active_window_(), main.get());

  o.kind = window_kind_::popup;
  o.parent = main.get();
  o.x = 550;
  o.y = 150;
  o.width = 50;
  o.height = 50;
  auto list = create_window_(o);
  list->show_no_activate_();
  for (int i = 0; i < 5; ++i) wait_events_(10);
  EXPECT_EQ(active_window_(), main.get());
  EXPECT_EQ(list->owner_(), main.get());
  EXPECT_EQ(window_at_(560, 160), list.get());

  surface_ shadow(50, 50, surface_kind_::alpha_);
  shadow.fill_argb_(0x40000000u);
  list->update_layered_(shadow, 550, 150, 64);
  list->set_click_through_(true);
  EXPECT_TRUE(list->per_pixel_alpha_());
  EXPECT_EQ(list->client_surface_().argb_(10, 10), 0x40000000u);
  EXPECT_EQ(window_at_(560, 160), main.get());
  EXPECT_EQ(active_window_(), main.get());
}

}  // namespace

namespace {

// A press whose release lands where no window of ours hears it (a box the press opened, a place
// outside our windows) leaves no button held: a move asked for afterwards (from the system menu)
// starts at once, and the window's next drag is its own, not a move left waiting for it.
// Offscreen only: on an X server the manager would take the pointer for the move.
TEST_F(window_input_test, a_move_after_a_release_elsewhere_starts_at_once) {
  if (platform_name_() != "offscreen") GTEST_SKIP();
  struct case_ {
    const char* name;
    bool release_on_box;  // else released outside every window
  };
  const bool scripting = dialog_scripting_();
  set_dialog_scripting_(false);
  for (const case_ c : {case_{"box", true}, case_{"outside", false}}) {
    window_options_ o;
    o.x = 120;
    o.y = 120;
    o.width = 200;
    o.height = 150;
    auto w = create_window_(o);
    w->show_();
    wait_for_([&] { return window_at_(220, 200) == w.get(); });
    bool box_answered = false, first_press = true, dragged = false;
    w->on_mouse = [&](const mouse_event_& m) {
      if (m.type == mouse_type_::move && (m.buttons & button_left_)) dragged = true;
      if (m.type != mouse_type_::down || !first_press) return;
      first_press = false;
      if (!c.release_on_box) return;
      std::function<void()> answer = [&] {
        shown_dialog_rec_ box;
        if (!shown_dialog_(box) || box.buttons.empty()) {
          post_task_(answer);
          return;
        }
        const pixel_rect_ b = box.buttons.front().rect;
        const int32_t bx = (b.left + b.right) / 2, by = (b.top + b.bottom) / 2;
        inject_mouse_(mouse_type_::up, bx, by, button_left_);  // the press's own release
        inject_mouse_(mouse_type_::down, bx, by, button_left_);
        box_answered = inject_mouse_(mouse_type_::up, bx, by, button_left_);
      };
      post_task_(answer);
      message_box_("Go on?", "", 0, w.get());
    };
    ASSERT_TRUE(inject_mouse_at_(*w, mouse_type_::down, 50, 50, button_left_)) << c.name;
    if (!c.release_on_box) {
      EXPECT_FALSE(inject_mouse_(mouse_type_::up, 5000, 5000, button_left_));
    }
    EXPECT_EQ(box_answered, c.release_on_box) << c.name;
    w->start_system_move_();  // "Move" from the system menu, the button up
    inject_mouse_at_(*w, mouse_type_::down, 60, 60, button_left_);
    inject_mouse_at_(*w, mouse_type_::move, 90, 90, button_left_);
    inject_mouse_at_(*w, mouse_type_::up, 90, 90, button_left_);
    EXPECT_TRUE(dragged) << c.name;
  }
  set_dialog_scripting_(scripting);
}

}  // namespace

namespace {

// A handler that fails with something other than a shortage leaves the next shortage reported.
TEST(out_of_memory, a_handler_that_throws_leaves_later_shortages_reported) {
  int32_t calls = 0;
  out_of_memory_handler_([&] {
    ++calls;
    if (calls == 1) throw std::runtime_error("the box failed");
  });
  EXPECT_THROW(run_guarded_([] { throw std::bad_alloc(); }), std::runtime_error);
  run_guarded_([] { throw std::bad_alloc(); });
  EXPECT_EQ(calls, 2);
  out_of_memory_handler_(nullptr);
}

}  // namespace
