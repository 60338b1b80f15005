// Every dialog and list of the program, laid out in both languages: no text the user reads is
// cut short by the room it is given. A line of text is cut where it runs past the clip it was
// drawn under (a caption bar, a button, a list cell, a field, or below a label's box when the
// text breaks over more lines than the box holds), or where a control of the same window covers
// part of it (a label beside its field). Sideways a line is what its glyphs paint, which may
// reach a pixel past its advance width on either side.
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "dialogs/library/library_window.h"
#include "engine/file/undo_bracket.h"
#include "engine/properties/grid_state.h"
#include "modal_steps.h"
#include "platform/gdi/surface.h"
#include "platform/gdi/text_watch.h"
#include "platform/services/picture_file.h"
#include "shell/language.h"
#include "ui/controls/tabstrip/tabstrip.h"

namespace {

class label_fit_session : public modal_steps {
 protected:
  void SetUp() override {
    modal_steps::SetUp();
    set_text_drawn_observer_([this](const text_drawn_& t) {
      // The last line drawn with a text at a place of a surface stands for what shows there.
      drawn_[{t.surface, t.text, t.cell.top}] = t;
    });
  }
  void TearDown() override {
    set_text_drawn_observer_(nullptr);
    modal_steps::TearDown();
  }

  void start_in(const char* lang) {
    save_setting_("kalvinor.common", "GUI", "Lang", lang);
    close_settings_file_();
    start("1");
    mdi->dialogs_.real_in_scripts_ = true;
  }
  // A drawing with a line on the active layer, so that lists and the property editor have rows.
  void draw_a_line() {
    undo_bracket_(engine(), "line", [&] { engine().add_line_(0, 0, 30, 20); });
  }

  // With ARVEX_LABEL_PHOTOS naming a folder, each window looked at is written there as a PNG,
  // for a person to look over.
  static void photograph(window_& top, const std::string& name) {
    const char* dir = getenv("ARVEX_LABEL_PHOTOS");
    surface_ shot;
    if (!dir || !top.grab_(shot)) return;
    picture_image_rec_ png{shot.width_(), shot.height_(), {}};
    for (int32_t y = 0; y < shot.height_(); ++y)
      for (int32_t x = 0; x < shot.width_(); ++x) png.argb.push_back(shot.argb_(x, y) | 0xFF000000u);
    save_png_file_(std::string(dir) + "/" + name + ".png", png);
  }

  // The texts cut in a window and the windows inside it, as "text: width px in room px".
  std::vector<std::string> cuts_in(window_& top) {
    std::vector<window_*> windows{&top};
    for (size_t i = 0; i < windows.size(); ++i)
      for (window_* c : windows[i]->children_())
        if (c->visible_()) windows.push_back(c);
    std::vector<std::string> out;
    if (getenv("ARVEX_DUMP_TEXTS"))
      for (const auto& [key, t] : drawn_)
        printf("text '%s' %d..%d clip %d..%d\n", t.text.c_str(), t.cell.left, t.cell.right, t.clip.left, t.clip.right);
    for (window_* w : windows) {
      for (const auto& [key, t] : drawn_) {
        const bool client = t.surface == &w->client_surface_();
        // The caption bar is painted apart and laid over the frame.
        const bool caption = w == &top && t.text == w->title_();
        if (!client && !caption && t.surface != &w->window_surface_()) continue;
        if (t.cell.right <= t.cell.left || !w->visible_()) continue;
        // Runs past its clip.
        int32_t room_left = t.clip.left, room_right = t.clip.right;
        bool hidden = false;
        // Covered by a control of the same window, on the same line.
        if (client) {
          for (window_* c : w->children_()) {
            if (!c->visible_()) continue;
            const pixel_rect_ s = c->window_rect_();
            const pixel_point_ a = w->screen_to_client_({s.left, s.top});
            const pixel_rect_ r{a.x, a.y, a.x + int32_t(s.width_()), a.y + int32_t(s.height_())};
            if (r.top >= t.cell.bottom || r.bottom <= t.cell.top) continue;
            if (r.left >= t.cell.left && r.left < room_right) room_right = r.left;
            if (r.right <= t.cell.right && r.right > room_left) room_left = r.right;
            // A field laid over the whole text (an editor opened on a row) shows its own text,
            // and the one below does not show.
            if (r.left <= t.cell.left && r.right >= t.cell.right) {
              hidden = true;
              break;
            }
            if (r.left < t.cell.left && r.right > t.cell.left) room_right = room_left;  // over its start
          }
        }
        if (hidden) continue;
        // A line pushed out of its clip (a text broken over more lines than its box holds).
        const int32_t shown_h = std::min(t.cell.bottom, t.clip.bottom) - std::max(t.cell.top, t.clip.top);
        const bool line_hidden = 3 * shown_h < 2 * (t.cell.bottom - t.cell.top);
        // Sideways, what the glyphs paint counts: a last glyph may reach past the advance width.
        const pixel_rect_ ink = t.ink.right > t.ink.left ? t.ink : t.cell;
        if (line_hidden || ink.left < room_left || ink.right > room_right) {
          std::ostringstream s;
          s << '"' << t.text << "\": ";
          if (line_hidden)
            s << "a line outside its box";
          else
            s << ink.left << ".." << ink.right << " px in " << room_left << ".." << room_right << " px";
          s << " (" << w->title_() << ")";
          out.push_back(s.str());
        }
      }
    }
    return out;
  }

  std::map<std::tuple<const surface_*, std::string, int32_t>, text_drawn_> drawn_;
};

// One row per dialog: how the user brings it up; a modal one is looked at while it stands.
struct fit_case {
  const char* name;
  const char* dialog;  // the main window's dialog name, or null for the side panel
  bool modal;
};

const fit_case fit_cases[] = {
    {"pages", dlg_pages_, true},
    {"layers", dlg_layers_, true},
    {"dimension styles", dlg_dimstyles_, true},
    {"selection filter", dlg_select_filter_, true},
    {"text", dlg_text_, true},
    {"drawing properties", dlg_drawing_props_, true},
    {"print", dlg_print_, true},
    {"line widths", dlg_line_width_, true},
    {"printer", "printerset", true},
    {"options", dlg_options_, true},
    {"hatch patterns", dlg_hatch_, true},
    {"block library", dlg_library_, false},
    {"property editor", nullptr, false},
};

TEST_F(label_fit_session, no_text_of_a_dialog_or_list_is_cut_in_either_language) {
  for (const char* lang : {"PL", "EN"}) {
    start_in(lang);
    draw_a_line();
    for (const fit_case& c : fit_cases) {
      SCOPED_TRACE(std::string(lang) + " " + c.name);
      drawn_.clear();
      std::vector<std::string> cuts;
      if (c.modal) {
        bool seen = false;
        when_modal_over(
            nullptr,
            [&](window_& w) {
              cuts = cuts_in(w);
              photograph(w, std::string(lang) + " " + c.name);
              // Every other page of its tab strips, chosen as the user chooses it.
              for (xctoolbar_* strip : controls_in<xctoolbar_>(w)) {
                if (strip->tabsstyle_() != -1 || !strip->win_()) continue;
                for (int32_t id = 2; id <= strip->state_().count; ++id) {
                  const tab_item_rec_& tab = strip->state_().items[size_t(id - 1)];
                  // What the page's controls drew while it was hidden stands until they paint
                  // again: they may keep that painting when the page is shown.
                  click(*strip->win_(), (tab.left + tab.right) / 2, tab_strip_height_ / 2);
                  settle();
                  for (const std::string& cut : cuts_in(w)) cuts.push_back(tab.text + ": " + cut);
                  photograph(w, std::string(lang) + " " + c.name + " " + tab.text);
                }
              }
            },
            seen);
        mdi->dialogs_.show_(c.dialog);
        ASSERT_TRUE(seen);
      } else if (c.dialog) {
        mdi->dialogs_.show_(c.dialog);
        settle();
        ex_xlib_& lib = show_library_window_(engine(), *library_engine_, &mdi->form());
        settle();
        cuts = cuts_in(lib.window_of_());
        photograph(lib.window_of_(), std::string(lang) + " " + c.name);
        release_library_window_();
      } else {
        // The property editor of the selected line, and the value field of each of its rows
        // opened by a click, as the user edits it.
        engine().select_all_();
        type_command("edit");
        settle();
        cuts = cuts_in(mdi->panel2());
        for (int32_t i = 1; i <= engine().edit_item_count_(); ++i) {
          const edit_item_rec_* it = engine().edit_item_(i);
          if (!it || it->bottom <= it->top || it->bottom > mdi->panel2().client_height_()) continue;
          drawn_.clear();
          const int32_t x = it->left + 110, y = (it->top + it->bottom) / 2;
          inject_mouse_at_(mdi->panel2(), mouse_type_::move, x, y);
          inject_mouse_at_(mdi->panel2(), mouse_type_::down, x, y, button_left_);
          inject_mouse_at_(mdi->panel2(), mouse_type_::up, x, y, button_left_);
          settle();
          for (const std::string& cut : cuts_in(mdi->panel2())) cuts.push_back(it->caption + ": " + cut);
          photograph(mdi->panel2(), std::string(lang) + " " + c.name + " " + std::to_string(i));
        }
        type_command("edit");
        engine().select_clear_();
      }
      EXPECT_TRUE(cuts.empty()) << ::testing::PrintToString(cuts);
      settle();
    }
    quit();
  }
}

}  // namespace
