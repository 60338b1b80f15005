// Tab and Shift+Tab typed at a top-level window with a tab order: the focus steps along the
// windows that can take it now, the key hook still sees the key, and a window without an order
// or an owner that keeps the Tab leaves it to the focused window.
#include "platform/window/tab_chain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/key_codes.h"
#include "platform/input/keyboard.h"
#include "platform/window/event_loop.h"
#include "platform/window/inject.h"

namespace {

class tab_chain_test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ensure_application_(); }
  void SetUp() override {
    window_options_ o;
    o.x = 20;
    o.y = 20;
    o.width = 300;
    o.height = 200;
    form = create_window_(o);
    for (const char* name : {"a", "hidden", "b", "disabled", "no_focus", "in_hidden", "floated", "c"}) {
      window_options_ c;
      c.kind = window_kind_::child;
      c.parent = form.get();
      c.width = 20;
      c.height = 20;
      c.takes_focus = std::string(name) != "no_focus";
      kids.push_back(create_window_(c));
      names.push_back(name);
      window_* w = kids.back().get();
      w->show_();
      w->on_key = [this, name](const key_event_& k) {
        if (k.type == key_type_::down) log.push_back(std::string(name) + " " + std::to_string(k.key_code));
      };
    }
    at("hidden").hide_();
    at("disabled").enable_(false);
    form->show_();
    // A window inside a hidden container cannot take the focus either.
    window_options_ box;
    box.kind = window_kind_::child;
    box.parent = form.get();
    holder = create_window_(box);
    at("in_hidden").make_child_(*holder, 0, 0);
    at("floated").make_top_level_(form.get(), 400, 400);
    form->activate_();
    at("a").set_focus_();
    do_events_();
    set_key_hook_([this](const key_event_& k) {
      if (k.type == key_type_::down) log.push_back("hook " + std::to_string(k.key_code));
      return false;
    });
  }
  void TearDown() override {
    remove_key_hook_();
    kids.clear();
    holder.reset();
    form.reset();
    do_events_();
  }
  window_& at(const std::string& name) {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return *kids[i];
    throw std::runtime_error(name);
  }
  std::string focused() {
    for (size_t i = 0; i < names.size(); ++i)
      if (focused_window_() == kids[i].get()) return names[i];
    return focused_window_() == form.get() ? "form" : "?";
  }
  std::vector<window_*> whole_order() {
    std::vector<window_*> order;
    for (auto& k : kids) order.push_back(k.get());
    return order;
  }
  void tab(int32_t shift = 0) {
    inject_key_(key_type_::down, key_tab_, shift);
    inject_key_(key_type_::up, key_tab_, shift);
    do_events_();
  }

  std::unique_ptr<window_> form, holder;
  std::vector<std::unique_ptr<window_>> kids;
  std::vector<std::string> names;
  std::vector<std::string> log;
};

TEST_F(tab_chain_test, tab_and_shift_tab_step_over_the_windows_that_cannot_take_the_focus) {
  set_tab_order_(*form, whole_order());
  ASSERT_EQ(focused(), "a");
  struct case_ {
    int32_t shift;
    const char* lands_on;
  };
  const case_ steps[] = {{0, "b"}, {0, "c"}, {0, "a"}, {mod_shift_, "c"}, {mod_shift_, "b"}, {mod_shift_, "a"}};
  for (const case_& s : steps) {
    log.clear();
    tab(s.shift);
    EXPECT_EQ(focused(), s.lands_on) << s.shift;
    // The hook sees the Tab; the window it leaves does not.
    EXPECT_EQ(log, std::vector<std::string>{"hook 9"});
  }
}

TEST_F(tab_chain_test, from_outside_the_order_tab_goes_to_the_first_and_shift_tab_to_the_last) {
  set_tab_order_(*form, {&at("b"), &at("c")});
  struct case_ {
    int32_t shift;
    const char* lands_on;
  };
  for (const case_ c : {case_{0, "b"}, case_{mod_shift_, "c"}}) {
    at("a").set_focus_();
    do_events_();
    tab(c.shift);
    EXPECT_EQ(focused(), c.lands_on);
  }
}

TEST_F(tab_chain_test, without_an_order_or_when_the_owner_keeps_it_the_tab_is_an_ordinary_key) {
  bool moves = false;
  struct case_ {
    bool set_order;
    int32_t shift;
  };
  for (const case_ c : {case_{false, 0}, case_{true, 0}, case_{true, mod_shift_}}) {
    if (c.set_order) set_tab_order_(*form, whole_order(), [&] { return moves; });
    log.clear();
    tab(c.shift);
    EXPECT_EQ(focused(), "a");
    EXPECT_EQ(log, (std::vector<std::string>{"hook 9", "a 9"}));
  }
  // Ctrl+Tab never steps.
  moves = true;
  log.clear();
  tab(mod_ctrl_);
  EXPECT_EQ(focused(), "a");
  EXPECT_EQ(log, (std::vector<std::string>{"hook 9", "a 9"}));
  // An empty order removes it.
  set_tab_order_(*form, {});
  EXPECT_TRUE(tab_order_(*form).empty());
  tab();
  EXPECT_EQ(focused(), "a");
}

TEST_F(tab_chain_test, a_destroyed_window_drops_out_of_the_order) {
  set_tab_order_(*form, {&at("a"), &at("b"), &at("c")});
  at("b").destroy_();
  do_events_();
  EXPECT_EQ(tab_order_(*form), (std::vector<window_*>{&at("a"), &at("c")}));
  tab();
  EXPECT_EQ(focused(), "c");
}

TEST_F(tab_chain_test, a_window_with_an_arrival_handler_places_the_focus_itself) {
  // "b" stands for a box that shows inside it on demand; the box counts as b's place.
  window_options_ o;
  o.kind = window_kind_::child;
  o.parent = &at("b");
  o.width = 10;
  o.height = 10;
  std::unique_ptr<window_> box = create_window_(o);
  box->hide_();
  bool offer = true;
  std::vector<bool> asked;
  set_tab_order_(*form, {&at("a"), &at("b"), &at("c")});
  set_tab_arrival_(at("b"), [&](bool back) {
    asked.push_back(back);
    if (!offer) return false;
    box->show_();
    box->set_focus_();
    return true;
  });
  ASSERT_EQ(focused(), "a");
  tab();
  EXPECT_EQ(focused_window_(), box.get());
  EXPECT_EQ(asked, std::vector<bool>{false});
  tab();  // from the box: on from b's place
  EXPECT_EQ(focused(), "c");
  tab(mod_shift_);
  EXPECT_EQ(focused_window_(), box.get());
  EXPECT_EQ(asked, (std::vector<bool>{false, true}));
  tab(mod_shift_);  // from the box back to the one before b
  EXPECT_EQ(focused(), "a");
  // A handler that finds nothing to show passes the step on.
  offer = false;
  tab();
  EXPECT_EQ(focused(), "c");
  set_tab_arrival_(at("b"), {});
  box.reset();
}

}  // namespace
