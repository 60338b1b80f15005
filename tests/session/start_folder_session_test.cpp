// Where the file dialogs open, as the user meets them: in the folder of the open drawing, else
// in the folder last used in any file dialog, else in the user's home folder.
#include <stdlib.h>

#include <filesystem>

#include "dialogs/library/library_window.h"
#include "platform/input/input_events.h"
#include "session_steps.h"

namespace {
namespace fs = std::filesystem;

class start_folder_session : public session_steps {
 protected:
  void SetUp() override {
    session_steps::SetUp();
    const char* home = getenv("HOME");
    if (home) saved_home = home;
    had_home = home != nullptr;
    fs::create_directories(dir + "home");
    fs::create_directories(dir + "plans");
    fs::create_directories(dir + "parts");
    setenv("HOME", (dir + "home").c_str(), 1);
  }
  void TearDown() override {
    if (had_home)
      setenv("HOME", saved_home.c_str(), 1);
    else
      unsetenv("HOME");
    session_steps::TearDown();
  }

  static std::string folder(const std::string& f) {
    return fs::weakly_canonical(fs::path(f)).lexically_normal().string();
  }
  // The folder the last file dialog asked opened in; the requests read so far are dropped.
  static std::string last_start_folder() {
    std::string out = "(no file dialog)";
    for (const dialog_request_& r : take_dialog_requests_())
      if (r.kind == dialog_kind_::open_file || r.kind == dialog_kind_::save_file) out = folder(r.folder);
    return out;
  }
  // The main window's shortcut pressed (Ctrl+O, Ctrl+S) until the file dialog it brings up has
  // taken its reply: a window manager hands the activation over in its own time.
  void through_shortcut(char letter, dialog_kind_ kind, const std::string& path) {
    answer_file(kind, path);
    const auto taken = [] { return pending_dialog_replies_() == 0; };
    wait_for_([&] {
      bring_forward(mdi->form());
      click_view_corner();
      key(letter, mod_ctrl_);
      return wait_for_(taken, 50);
    });
    ASSERT_EQ(pending_dialog_replies_(), 0u);
  }
  ex_xlib_& library_window() {
    type_command("xlib");
    return show_library_window_(engine(), *library_engine_, &mdi->form());  // the open one
  }

  std::string saved_home;
  bool had_home = false;
};

TEST_F(start_folder_session, file_dialogs_open_in_the_drawings_folder_else_the_last_used_else_home) {
  // A drawing and a library to open, made beforehand.
  start("1");
  const std::string plan = dir + "plans/plan.zaz", parts = dir + "parts/parts.zaz";
  engine().add_line_(0, 0, 10, 10);
  ASSERT_EQ(engine().file_save_(plan, 1, false_), true_);
  ASSERT_EQ(engine().file_save_(parts, 1, false_), true_);
  quit();

  start("1");
  mdi->dialogs_.real_in_scripts_ = true;
  take_dialog_requests_();
  // Nothing opened or chosen yet: the home folder.
  through_shortcut('O', dialog_kind_::open_file, "");
  EXPECT_EQ(last_start_folder(), folder(dir + "home"));

  // A drawing opened: its folder, for the drawing's and the library's dialogs alike.
  through_shortcut('O', dialog_kind_::open_file, plan);
  ASSERT_EQ(engine().file_name_(), plan);
  take_dialog_requests_();
  through_shortcut('O', dialog_kind_::open_file, "");
  EXPECT_EQ(last_start_folder(), folder(dir + "plans"));
  ex_xlib_& lib = library_window();
  wait_placed(lib.window_of_());
  answer_file(dialog_kind_::open_file, parts);
  click_middle(*lib.open_btn_->win_());
  ASSERT_EQ(pending_dialog_replies_(), 0u);
  EXPECT_EQ(last_start_folder(), folder(dir + "plans"));

  click_middle(*lib.close_->win_());
  ASSERT_FALSE(lib.open_());

  // A new drawing has no folder: the last one used (where the library came from).
  mdi->gocmd_("new");
  ASSERT_TRUE(engine().file_name_().empty());
  take_dialog_requests_();
  through_shortcut('S', dialog_kind_::save_file, "");
  EXPECT_EQ(last_start_folder(), folder(dir + "parts"));
}

}  // namespace
