// Settings as a user changes them: language, skin and interface type chosen in the options
// window (clicked on its lists and its button) and in effect after the program is started again; the docking-toolbar
// layout and the main window's place kept from one run to the next.
#include <functional>
#include <set>

#include "dialogs/options/guiopt.h"
#include "dialogs/options/xopt.h"
#include "session_steps.h"
#include "shell/icons.h"
#include "shell/main_link.h"
#include "support/wait_for.h"
#include "ui/controls/button/button.h"
#include "ui/controls/combo/combo.h"
#include "ui/controls/sidepanel/xcpanelbox.h"
#include "ui/controls/statusbar/statusbar.h"
#include "ui/controls/xc_fixture.h"
#include "ui/skin/icon_painter.h"
#include "ui/skin/skin_file.h"
#include "ui/skin/skin_palette.h"

namespace {
class settings_session : public session_steps {
 protected:
  // Where a toolbar is: its dock area and, when docked, its row there.
  static std::pair<int32_t, int32_t> place_of(const xdocktb_& tb, int32_t t) {
    const int32_t dock = tb.toolbars[size_t(t)].dock;
    return {dock, dock == dock_floating_ ? 0 : tb.toolbars[size_t(t)].row};
  }
  // A row of a combo box chosen as a user does: a click opens its list, a click picks the row.
  // Each click lands where the box and its list are at that moment.
  void choose(xccombobox_& box, int32_t row) {
    open_list(box);
    ASSERT_TRUE(box.list_visible_());
    window_& list = *box.list_window_();
    const int32_t y = 2 + (row - box.state_().top_row) * ui_metrics_.list_row_h_ + ui_metrics_.list_row_h_ / 2;
    const pixel_point_ p = wait_until_under(list, {30, y});
    ASSERT_EQ(window_at_(p.x, p.y), &list);
    // The first move enters the list, the next one marks the row under the pointer.
    inject_mouse_(mouse_type_::move, p.x, p.y);
    inject_mouse_(mouse_type_::move, p.x, p.y + 1);
    inject_mouse_(mouse_type_::down, p.x, p.y + 1, button_left_);
    inject_mouse_(mouse_type_::up, p.x, p.y + 1, button_left_);
    settle();
    EXPECT_EQ(box.ListIndex(), row);
  }
  // A click opens the box's list. The user presses once the window manager reports the dialog
  // active (an activation handed over after the press would shut the list as it opens); the
  // press opens the list, or it was lost.
  void open_list(xccombobox_& box) {
    window_* dialog = box.win_();
    while (dialog && dialog->kind_() == window_kind_::child) dialog = dialog->parent_();
    if (dialog) {
      wait_active(*dialog);
      if (const uint32_t x = x_window_of_(*dialog); x != 0 && !x_manager_name_().empty()) {
        ASSERT_TRUE(wait_for_([&] { return x_active_window_() == x; })) << "the manager never activated the dialog";
      }
    }
    ASSERT_TRUE(click_where_it_is(*box.win_(), {20, 10}));
    ASSERT_TRUE(wait_for_([&] { return box.list_visible_(); })) << "the press that opens the list was lost";
  }
  // The dialog's button clicked where it is.
  void press_button(xcbutton_& b) { EXPECT_TRUE(click_where_it_is(*b.win_(), {20, 10})); }
  // The skin chosen in the interface options window and saved, as a user does.
  void choose_skin(int32_t row) {
    OPT_ opt;
    opt.reload_();
    opt.dialog().win().show_();
    wait_active(opt.dialog().win());
    choose(opt.skin_box(), row);
    press_button(opt.save_button());
    settle();
  }
  static std::vector<uint32_t> pixels(window_& w) {
    std::vector<uint32_t> out;
    const surface_& s = w.client_surface_();
    for (int32_t y = 0; y < s.height_(); ++y)
      for (int32_t x = 0; x < s.width_(); ++x) out.push_back(s.argb_(x, y) & 0xFFFFFF);
    return out;
  }
  // The bars a skin paints, each with what repaints it afresh.
  struct skinned_part {
    std::string name;
    window_* win;
    std::function<void()> repaint;
  };
  std::vector<skinned_part> skinned_parts() {
    std::vector<skinned_part> parts;
    parts.push_back({"status bar", find_window_(mdi->statusbar().hwnd()), [this] { mdi->statusbar().refresh_(); }});
    // The tool panel where the interface shows it beside the view (the classic one keeps it hidden
    // until a tool needs it).
    if (window_* w = mdi->panel_window(); w && w->client_width_() > 0 && w->client_height_() > 0)
      parts.push_back({"tool panel", w, [this] { mdi->panel().refresh_(); }});
    // The ribbon where it shows (the classic interface keeps it hidden and unpainted).
    if (xribbon_control_* r = mdi->ribbon(); r && r->bar().visible_())
      parts.push_back({"ribbon", &r->bar(), [r] { r->refresh_(); }});
    if (xdocktb_* tb = mdi->docktb())
      for (int32_t t = 1; t <= tb->tbcount_(); ++t)
        if (window_* w = tb->tool_window_(t); w && tb->tbvisible_(t) == true_)
          parts.push_back({"toolbar " + std::to_string(t), w, [tb] { tb->refresh(0); }});
    return parts;
  }
  // Lets events run until w is the active window; a window manager may leave a window shown
  // without a user's input inactive, even below another, so the user brings it forward (as from
  // the task bar) and then clicks its caption as on a desktop. False when it never becomes active
  // (keyboard focus is then checked by the runs without a manager).
  bool wait_active(window_& w) {
    for (int round = 0; round < 3 && active_window_() != &w; ++round) {
      if (round == 1) w.activate_();
      if (round == 2) {
        const pixel_rect_ r = w.window_rect_();
        const int32_t x = r.left + (r.right - r.left) / 3, y = r.top + 12;
        inject_mouse_(mouse_type_::move, x, y);
        inject_mouse_(mouse_type_::down, x, y, button_left_);
        inject_mouse_(mouse_type_::up, x, y, button_left_);
      }
      wait_for_([&] { return active_window_() == &w; });
    }
    settle();
    return active_window_() == &w;
  }
  // The text of a key in one language file (the running language is loaded again after).
  static std::string text_in(const char* file, const char* key, const char* back) {
    load_language_(file);
    const std::string t = lang_text_(key);
    load_language_(back);
    return t;
  }
};

TEST_F(settings_session, options_chosen_in_the_options_window_take_effect_after_a_restart) {
  struct case_ {
    int32_t type;  // list rows: 0 ribbon, 1 classic
    int32_t skin;  // 0 blue, 1 silver, 2 black
    int32_t lang;  // 0 Polish, 1 English
    const char* skin_file;
    const char* lang_file;
  };
  const case_ cases[] = {{0, 2, 1, "black.skin", "program_en.lang"},
                         {1, 1, 0, "silver.skin", "program_pl.lang"},
                         {0, 0, 0, "blue.skin", "program_pl.lang"},
                         {1, 2, 1, "black.skin", "program_en.lang"}};
  start("1");
  for (const case_& c : cases) {
    SCOPED_TRACE(std::string(c.skin_file) + " " + c.lang_file + " type " + std::to_string(c.type));
    const int32_t type_before = mdi->gui_type_val_();
    {
      OPT_ opt;
      opt.reload_();
      opt.dialog().win().show_();
      settle();
      // A window manager activates the new window when it gets round to it.
      wait_for_([&] { return active_window_() == &opt.dialog().win(); });
      choose(opt.type_box(), c.type);
      choose(opt.skin_box(), c.skin);
      choose(opt.lang_box(), c.lang);
      press_button(opt.save_button());
      settle();
      EXPECT_FALSE(opt.dialog().win().visible_());
    }
    // A new interface type is announced for the next start; the skin is in use at once.
    const std::vector<std::string> said = messages();
    EXPECT_EQ(said.size(), c.type != type_before ? 1u : 0u);
    EXPECT_EQ(mdi->gui_type_val_(), type_before);
    EXPECT_EQ(skin_.file_path.substr(skin_.file_path.rfind('/') + 1), c.skin_file);
    restart();
    EXPECT_EQ(mdi->gui_type_val_(), c.type);
    // The classic interface keeps the ribbon hidden: it hosts the popup menus.
    ASSERT_NE(mdi->ribbon(), nullptr);
    EXPECT_EQ(mdi->ribbon()->bar().visible_(), c.type == 0);
    EXPECT_EQ(mdi->docktb() != nullptr, c.type == 1);
    EXPECT_EQ(skin_.file_path.substr(skin_.file_path.rfind('/') + 1), c.skin_file);
    EXPECT_EQ(skin_.loaded, true_);
    const std::string shown = lang_text_("guiopt.title");
    const std::string en = text_in("program_en.lang", "guiopt.title", c.lang_file);
    const std::string pl = text_in("program_pl.lang", "guiopt.title", c.lang_file);
    ASSERT_NE(en, pl);
    EXPECT_EQ(shown, c.lang == 1 ? en : pl);
  }
}

TEST_F(settings_session, a_skin_saved_in_the_interface_options_repaints_every_bar_at_once) {
  struct case_ {
    const char* type;  // stored interface type: 0 ribbon, 1 classic
    int32_t skin;      // 1 silver, 2 black
  };
  const case_ cases[] = {{"0", 2}, {"1", 2}, {"0", 1}, {"1", 1}};
  for (const case_& c : cases) {
    SCOPED_TRACE(std::string("type ") + c.type + " skin " + std::to_string(c.skin));
    save_setting_("kalvinor.common", "GUI", "Skin", "0");
    start(c.type);
    std::vector<std::vector<uint32_t>> before;
    for (const skinned_part& p : skinned_parts()) before.push_back(pixels(*p.win));
    choose_skin(c.skin);
    const std::vector<skinned_part> parts = skinned_parts();
    ASSERT_EQ(parts.size(), before.size());
    for (size_t i = 0; i < parts.size(); ++i) {
      SCOPED_TRACE(parts[i].name);
      const std::vector<uint32_t> shown = pixels(*parts[i].win);
      EXPECT_NE(shown, before[i]);  // the old skin's colours are gone
      parts[i].repaint();
      EXPECT_EQ(shown, pixels(*parts[i].win));  // and what shows is the new skin's painting
    }
    // The dock areas show the new skin's background.
    for (int i = 1; i <= 4; ++i) {
      window_& d = *mdi->dock_area(i);
      if (d.client_width_() < 1 || d.client_height_() < 1) continue;
      EXPECT_EQ(d.client_surface_().colour_(0, 0), uint32_t(skin_.palette.color_dockbg_act) & 0xFFFFFF) << "dock " << i;
    }
    quit();
  }
}

TEST_F(settings_session, a_press_or_drag_on_a_dialogs_caption_closes_its_open_drop_list) {
  struct case_ {
    const char* type;
    int32_t drag;  // pixels the pointer moves while pressed on the caption
  };
  const case_ cases[] = {{"0", 0}, {"0", 60}, {"1", 0}, {"1", 60}};
  for (const case_& c : cases) {
    SCOPED_TRACE(std::string("type ") + c.type + " drag " + std::to_string(c.drag));
    start(c.type);
    OPT_ opt;
    opt.reload_();
    opt.dialog().win().show_();
    wait_active(opt.dialog().win());
    xccombobox_& box = opt.lang_box();
    open_list(box);
    ASSERT_TRUE(box.list_visible_());
    window_* list = box.list_window_();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->visible_());
    const pixel_rect_ r = opt.dialog().win().window_rect_();
    const int32_t x = r.left + (r.right - r.left) / 3, y = r.top + 12;
    inject_mouse_(mouse_type_::move, x, y);
    inject_mouse_(mouse_type_::down, x, y, button_left_);
    inject_mouse_(mouse_type_::move, x + c.drag, y + c.drag / 2, button_left_);
    inject_mouse_(mouse_type_::up, x + c.drag, y + c.drag / 2, button_left_);
    settle();
    EXPECT_FALSE(list->visible_());
    quit();
  }
}

TEST_F(settings_session, the_interface_options_window_opens_with_the_type_list_taking_keys) {
  start("1");
  OPT_ opt;
  opt.reload_();
  opt.dialog().win().show_();
  if (!wait_active(opt.dialog().win())) GTEST_SKIP() << "the window manager keeps the window inactive";
  window_* focused = focused_window_();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused, opt.type_box().win_());
  // The down arrow reaches the type list and opens it.
  key(key_down_);
  EXPECT_TRUE(opt.type_box().list_visible_());
  EXPECT_FALSE(opt.skin_box().list_visible_());
}

// Whether the program's icon shows at 16 pixels somewhere in the caption band of w: every pixel
// the icon covers whole (the same on a black and a white ground) found there.
bool caption_shows_program_icon(window_& w) {
  surface_ black(16, 16), white(16, 16);
  black.fill_colour_(0x000000);
  white.fill_colour_(0xFFFFFF);
  for (surface_* s : {&black, &white}) {
    dc_ dc(*s);
    draw_table_icon_(dc, 8, 8, 16, form_icon_(), true_, true_, true_, -1, 0);
  }
  std::vector<std::array<int32_t, 3>> solid;  // x, y, pixel
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 16; ++x)
      if (black.argb_(x, y) == white.argb_(x, y)) solid.push_back({x, y, int32_t(black.argb_(x, y) & 0xFFFFFF)});
  if (solid.size() < 40) return false;
  const surface_& band = w.window_surface_();
  for (int32_t oy = 0; oy < 40; ++oy)
    for (int32_t ox = 0; ox < 60; ++ox) {
      bool all = true;
      for (const auto& p : solid)
        if (int32_t(band.argb_(ox + p[0], oy + p[1]) & 0xFFFFFF) != p[2]) {
          all = false;
          break;
        }
      if (all) return true;
    }
  return false;
}

TEST_F(settings_session, framed_windows_show_the_program_icon_in_their_caption) {
  start("1");
  ASSERT_GE(form_icon_(), 1);
  wait_active(mdi->form());
  mdi->form().invalidate_();
  settle();
  EXPECT_TRUE(caption_shows_program_icon(mdi->form())) << "main window";
  OPT_ opt;
  opt.reload_();
  opt.dialog().win().show_();
  wait_active(opt.dialog().win());
  EXPECT_TRUE(caption_shows_program_icon(opt.dialog().win())) << "interface options";
  about_ about;
  about.dialog().win().show_();
  wait_active(about.dialog().win());
  EXPECT_TRUE(caption_shows_program_icon(about.dialog().win())) << "about";
}

TEST_F(settings_session, the_grid_size_is_typed_over_when_the_focus_comes_back_to_it) {
  start("1");
  ex_xopt_ d(*main_engine_);
  d.reload_();
  d.dialog().win().show_();
  if (!wait_active(d.dialog().win())) GTEST_SKIP() << "the window manager keeps the window inactive";
  window_& box = *d.grid_size().win_();
  ASSERT_TRUE(click_where_it_is(box, {6, 10}));
  ASSERT_TRUE(box.has_focus_());
  const std::string shown = d.grid_size().text();
  ASSERT_FALSE(shown.empty());
  // The user goes to the main window and back: the box has the focus again, its text selected.
  mdi->form().activate_();
  if (!wait_active(mdi->form())) GTEST_SKIP() << "the window manager keeps the window inactive";
  d.dialog().win().activate_();
  if (!wait_active(d.dialog().win())) GTEST_SKIP() << "the window manager keeps the window inactive";
  ASSERT_TRUE(box.has_focus_());
  type_text("5");
  settle();
  EXPECT_EQ(d.grid_size().text(), "5");
}

TEST_F(settings_session, the_toolbar_layout_and_the_window_place_survive_a_restart) {
  start("1");
  xdocktb_* tb = mdi->docktb();
  ASSERT_NE(tb, nullptr);
  // A toolbar dragged by its grip out of its dock area, floating over the window.
  const int32_t t = 12;
  window_* w = tb->tool_window_(t);
  ASSERT_NE(w, nullptr);
  ASSERT_NE(tb->toolbars[size_t(t)].dock, dock_floating_);
  mdi->form().activate_();
  wait_placed(mdi->form());
  const pixel_point_ grip = wait_until_under(*w, {5, 10});
  ASSERT_EQ(window_at_(grip.x, grip.y), w);
  const pixel_rect_ form = mdi->form().window_rect_();
  inject_mouse_(mouse_type_::down, grip.x, grip.y, button_left_);
  inject_mouse_(mouse_type_::move, form.left + 400, form.top + 300, button_left_);
  inject_mouse_(mouse_type_::up, form.left + 400, form.top + 300, button_left_);
  settle();
  ASSERT_EQ(tb->toolbars[size_t(t)].dock, dock_floating_);
  wait_placed(*tb->tool_window_(t));
  const pixel_rect_ floating = tb->tool_window_(t)->window_rect_();
  // The window moved and sized.
  mdi->form().move_(37, 29, 1010, 700);
  wait_placed(mdi->form());
  const window_placement_ placed = mdi->form().placement_();
  std::vector<std::pair<int32_t, int32_t>> docks;
  for (int32_t i = 1; i <= tb->tbcount_(); ++i) docks.push_back(place_of(*tb, i));

  restart();
  wait_placed(mdi->form());
  tb = mdi->docktb();
  ASSERT_NE(tb, nullptr);
  std::vector<std::pair<int32_t, int32_t>> again_docks;
  for (int32_t i = 1; i <= tb->tbcount_(); ++i) again_docks.push_back(place_of(*tb, i));
  EXPECT_EQ(again_docks, docks);
  ASSERT_NE(tb->tool_window_(t), nullptr);
  wait_placed(*tb->tool_window_(t));
  const pixel_rect_ floating_again = tb->tool_window_(t)->window_rect_();
  EXPECT_EQ(floating_again.left, floating.left);
  EXPECT_EQ(floating_again.top, floating.top);
  const window_placement_ again = mdi->form().placement_();
  EXPECT_EQ(again.left, placed.left);
  EXPECT_EQ(again.top, placed.top);
  EXPECT_EQ(again.width, placed.width);
  EXPECT_EQ(again.height, placed.height);
}

}  // namespace

namespace {
// The system's own message boxes speak the interface language: the save question asked by "new"
// on a changed drawing shows its buttons in the language the program started in.
TEST_F(settings_session, the_systems_boxes_label_their_buttons_in_the_interface_language) {
  struct case_ {
    const char* lang;
    std::set<std::string> buttons;
  };
  const case_ cases[] = {{"EN", {"&Yes", "&No", "Cancel"}}, {"PL", {"&Tak", "&Nie", "Anuluj"}}};
  for (const case_& c : cases) {
    SCOPED_TRACE(c.lang);
    save_setting_("kalvinor.common", "GUI", "Lang", c.lang);
    start("1");
    engine().state_begin_();
    engine().add_line_(0, 0, 10, 10);
    engine().state_save_("line");
    answer_box(answer_cancel_);
    type_command("new");
    const std::vector<dialog_request_> asked = take_dialog_requests_();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, lang_text_("message.savefilequestion"));
    EXPECT_EQ(std::set<std::string>(asked[0].buttons.begin(), asked[0].buttons.end()), c.buttons);
    quit();
  }
}
}  // namespace

namespace {
// The command line is an edit box in every skin's edit-box colours: its empty part in the field
// colour and typed text in the skin's text colour, never a white box in a dark skin.
TEST_F(settings_session, the_command_line_takes_the_skins_edit_box_colours) {
  for (int32_t skin = 0; skin < 3; ++skin) {
    SCOPED_TRACE("skin " + std::to_string(skin));
    save_setting_("kalvinor.common", "GUI", "Skin", std::to_string(skin));
    start("0");
    window_* box = find_window_(mdi->cmd().hwnd());
    ASSERT_NE(box, nullptr);
    // Clicked and typed into as a user does; the text stays in the box until Enter.
    inject_mouse_at_(*box, mouse_type_::move, 5, 5);
    inject_mouse_at_(*box, mouse_type_::down, 5, 5, button_left_);
    inject_mouse_at_(*box, mouse_type_::up, 5, 5, button_left_);
    type_text("WWW");
    settle();
    ASSERT_EQ(mdi->cmd().text(), "WWW");
    surface_ shot;
    ASSERT_TRUE(box->grab_(shot));
    const uint32_t field = uint32_t(skin_.palette.color_prop_bbg) & 0xFFFFFFu;
    const uint32_t ink = uint32_t(skin_.palette.color_prop_txt) & 0xFFFFFFu;
    EXPECT_EQ(shot.colour_(shot.width_() - 8, shot.height_() / 2) & 0xFFFFFFu, field);
    // The first letter's strongest pixel (farthest from the field) is the skin's text colour; the
    // caret stands after the last letter.
    auto distance = [](uint32_t a, uint32_t b) {
      int32_t d = 0;
      for (int32_t k = 0; k < 24; k += 8)
        d = std::max(d, std::abs(int32_t((a >> k) & 0xFF) - int32_t((b >> k) & 0xFF)));
      return d;
    };
    uint32_t strongest = field;
    for (int32_t y = 2; y < shot.height_() - 2; ++y)
      for (int32_t x = 2; x < 10; ++x) {
        const uint32_t c = shot.colour_(x, y) & 0xFFFFFFu;
        if (distance(c, field) > distance(strongest, field)) strongest = c;
      }
    EXPECT_LE(distance(strongest, ink), 16) << std::hex << strongest << " against " << ink;
    quit();
  }
}
}  // namespace
