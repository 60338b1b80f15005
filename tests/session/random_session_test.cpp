// A seeded storm of user input over the whole program: clicks, drags, wheel turns, keys and
// typed command words spread over the main window, its bars and panels and whatever it opens.
// A share of the dialogs it opens are the real ones, played into with their own burst of input
// before they are closed as a user would. Nothing may crash, hang or leak, and every drawing
// saved on the way must open again. The seed is printed; ARVEX_SESSION_SEED replays one
// ("random" draws a new one).
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <thread>

#include "mainwindow/commands/command_entry.h"
#include "session_fixture.h"

namespace {

const char* const words[] = {
    "line", "circle", "arc3p", "rect", "polyline", "select", "undo", "redo", "0 0", "10 5", "@3 4", "5 5e", "zoomall",
    "grid 5", "dimh", "text", "move", "rotate", "scale", "mirror", "delete", "copy", "paste", "pageadd", "layeradd",
    "point", "ellipse", "hatch", "mesl", "selall", "cut", "edit", "blocks", "xyz", "1 2 3", "grid 0.00001", "", "arr",
    "dimv", "circle3p",
    // words that open dialogs
    "pages", "layers", "dimstyles", "options", "printp", "printlw", "printerset", "drawprop", "about", "selectex"};
const int32_t keys[] = {key_escape_, key_return_, key_delete_, key_tab_,   key_left_,   key_right_,
                        key_up_,     key_down_,   key_space_,  key_back_,  key_f1_ + 7, key_home_,
                        key_end_,    key_a_,      key_z_,      key_a_ + 2, key_a_ + 21, key_0_ + 1};

class random_session : public session_fixture {};

TEST_F(random_session, ten_thousand_events_leave_a_working_program) {
  const char* given = std::getenv("ARVEX_SESSION_SEED");
  // A fixed seed by default keeps CI repeatable; ARVEX_SESSION_SEED=random draws a new one.
  const bool draw = given && std::string(given) == "random";
  const uint32_t seed = draw    ? uint32_t(std::random_device{}())
                        : given ? uint32_t(std::strtoul(given, nullptr, 10))
                                : 20261211u;
  std::printf("random session seed %u (replay with ARVEX_SESSION_SEED=%u)\n", seed, seed);
  std::fflush(stdout);
  std::mt19937 rnd(seed);
  auto pick = [&rnd](int32_t n) { return int32_t(rnd() % uint32_t(n)); };

  // A hang ends the run with the seed on the screen rather than at the harness's timeout.
  std::atomic<bool> done{false};
  std::atomic<int64_t> last_beat{0};
  auto now_s = [] {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  last_beat = now_s();
  struct joiner {
    std::atomic<bool>& done;
    std::thread t;
    ~joiner() {
      done = true;
      t.join();
    }
  } watchdog{done, std::thread([&] {
               while (!done) {
                 std::this_thread::sleep_for(std::chrono::milliseconds(200));
                 if (now_s() - last_beat > 60) {
                   std::fprintf(stderr, "random session hangs (seed %u)\n", seed);
                   std::abort();
                 }
               }
             })};

  // One event of input somewhere inside r: a move, a click or short drag, a wheel turn, a key
  // or a typed letter; `kinds` 8 leaves out the typed letter.
  auto play = [&](const pixel_rect_& r, int32_t kinds) {
    const int32_t x = r.left + pick(std::max<int32_t>(1, r.right - r.left));
    const int32_t y = r.top + pick(std::max<int32_t>(1, r.bottom - r.top));
    const int32_t shift = pick(8) == 0 ? pick(8) : 0;
    switch (pick(kinds)) {
      case 0:
      case 1:
      case 2: inject_mouse_(mouse_type_::move, x, y, 0, shift); break;
      case 3:
      case 4: {
        // The release comes from the event queue, as a user's does: a control that repeats
        // while its button is held sees it arrive.
        const int32_t button = pick(6) == 0 ? button_right_ : pick(10) == 0 ? button_middle_ : button_left_;
        const int32_t dx = pick(3) == 0 ? pick(60) - 30 : 0, dy = dx ? pick(60) - 30 : 0;
        post_task_([=] {
          if (dx || dy) inject_mouse_(mouse_type_::move, x + dx, y + dy, button, shift);
          inject_mouse_(mouse_type_::up, x + dx, y + dy, button, shift);
        });
        inject_mouse_(mouse_type_::down, x, y, button, shift);
        break;
      }
      case 5: inject_mouse_(mouse_type_::wheel, x, y, 0, shift, pick(2) ? 120 : -120); break;
      case 6:
      case 7: {
        const int32_t k = keys[pick(int32_t(std::size(keys)))];
        inject_key_(key_type_::down, k, shift);
        inject_key_(key_type_::up, k, shift);
        break;
      }
      default: {
        const int32_t letter = pick(26);
        inject_key_(key_type_::down, key_a_ + letter, 0, uint32_t('a' + letter));
        inject_key_(key_type_::up, key_a_ + letter);
        break;
      }
    }
  };

  // A real dialog gets a burst of input from the event queue while its modal loop runs, played
  // into whichever window is active (a dialog may open another itself, or a drop list), then
  // Esc, the close box and, should the window still stay, hiding, until the dialog has
  // returned. Dialogs the main window would open from inside a dialog close at once.
  struct dialog_play_ {
    bool open = true;
    int32_t left = 0;     // events still to play
    int32_t closing = 0;  // closing steps taken
    int32_t idle = 0;     // passes without a window to play into
  };
  int32_t dialog_depth = 0, dialogs_played = 0;
  std::function<void(std::shared_ptr<dialog_play_>)> drive = [&](std::shared_ptr<dialog_play_> p) {
    post_task_([&, p] {
      if (!p->open) return;
      // The active window when it is not the main window (a drop list a click opened), else
      // the innermost modal one, which offscreen need not be active.
      window_* w = active_window_();
      if (!w || w == &mdi->form()) w = modal_window_();
      if (!w || w == &mdi->form()) {
        // Not up yet, or between windows; a dialog that never comes up is left to the watchdog.
        if (++p->idle < 2000) last_beat = now_s();
        return drive(p);
      }
      p->idle = 0;
      last_beat = now_s();
      if (p->left > 0) {
        --p->left;
        play(w->window_rect_(), 9);
      } else {
        switch (p->closing++ % 3) {
          case 0:
            inject_key_(key_type_::down, key_escape_);
            inject_key_(key_type_::up, key_escape_);
            break;
          case 1: w->close_(); break;
          default: w->hide_(); break;
        }
      }
      drive(p);
    });
  };
  auto dialog_reply = [&](const char* name) {
    return [&, name](const std::string& arg) {
      if (dialog_depth > 0 || pick(4) != 0) return dlg_closed_;
      ++dialog_depth, ++dialogs_played;
      auto p = std::make_shared<dialog_play_>();
      p->left = 10 + pick(30);
      drive(p);
      const int32_t result = mdi->dialogs_.run_registered_(name, arg);
      p->open = false;
      --dialog_depth;
      return result;
    };
  };

  // The program started (again), with its dialogs answered as above. The block library is
  // modeless and would stay open over the storm: it closes at once, as do the platform's own
  // boxes (no reply is queued, so each is cancelled).
  auto start_program = [&] {
    start(pick(2) ? "1" : "0");
    mdi->dialogs_.script_(dlg_library_, [](const std::string&) { return dlg_closed_; });
    for (const char* name : {dlg_pages_, dlg_layers_, dlg_dimstyles_, dlg_select_filter_, dlg_text_, dlg_drawing_props_,
                             dlg_print_, dlg_printer_setup_, dlg_line_width_, dlg_options_, dlg_about_, dlg_hatch_})
      mdi->dialogs_.script_(name, dialog_reply(name));
  };

  start_program();
  int32_t saves = 0, restarts = 0;
  for (int32_t event = 0; event < 10000; ++event) {
    last_beat = now_s();
    switch (pick(10)) {
      case 8: mdi->gocmd_(words[pick(int32_t(std::size(words)))]); break;
      case 9: {
        // Now and then the drawing is saved and must open again.
        if (pick(20) != 0) break;
        const std::string path = dir + "storm" + std::to_string(saves++) + ".zaz";
        if (engine().file_save_(path, 1, false_) == true_) {
          zaz_class_ again;
          EXPECT_EQ(again.file_open_(path), true_) << "seed " << seed << ", event " << event;
        }
        break;
      }
      default: play(mdi->form().window_rect_(), 8); break;
    }
    do_events_();
    // A closing key or word ends the program; the user starts it again.
    if (!running_main_window_()) {
      ++restarts;
      start_program();
    }
    take_running_window();
    ASSERT_NE(mdi, nullptr) << "seed " << seed;
  }
  std::printf("random session: %d saves, %d restarts, %d dialogs played into\n", saves, restarts, dialogs_played);
  EXPECT_GT(saves, 0);
  EXPECT_GT(dialogs_played, 0);
}

}  // namespace
