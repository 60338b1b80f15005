// A second copy of the program started while the first is maximised comes up in front: its main
// window is the active one, above the first copy's, and its tool windows stand over it. The first
// copy runs in this process, the second is the program itself; the order is the manager's.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../session_steps.h"
#include "platform/window/event_loop.h"
#include "support/wait_for.h"
#include "support/x_desktop.h"

namespace {

class second_copy_session : public session_steps {
 protected:
  void SetUp() override {
    session_steps::SetUp();
    if (platform_name_() != "xcb" || x_manager_name_().empty())
      GTEST_SKIP() << "read from a window manager (run under scripts/with-wm)";
  }
  void TearDown() override {
    if (child_ > 0) {
      ::kill(child_, SIGKILL);
      ::waitpid(child_, nullptr, 0);
    }
    session_steps::TearDown();
  }
  // Starts the program as a user does from the desktop's menu, with settings of its own. The
  // child's environment and arguments are made before the fork: between fork and exec a child of
  // a threaded process may only make async-signal-safe calls.
  void start_second_copy() {
    const std::string config = dir + "second";
    std::filesystem::create_directories(config);
    const std::string program = std::string(ARVEX_BINARY_DIR) + "/bin/arvex";
    std::vector<std::string> env_text;
    for (char** e = environ; *e; ++e) {
      const std::string v = *e;
      if (v.rfind("XDG_CONFIG_HOME=", 0) != 0 && v.rfind("QT_QPA_PLATFORM=", 0) != 0) env_text.push_back(v);
    }
    env_text.push_back("XDG_CONFIG_HOME=" + config);
    env_text.push_back("QT_QPA_PLATFORM=xcb");
    std::vector<char*> envp;
    for (std::string& v : env_text) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string arg0 = program;
    char* const argv[] = {arg0.data(), nullptr};
    child_ = ::fork();
    ASSERT_GE(child_, 0);
    if (child_ == 0) {
      ::execve(program.c_str(), argv, envp.data());
      ::_exit(127);
    }
  }
  // The second copy's main window: the one of its windows that belongs to no other and has a
  // taskbar entry.
  uint32_t second_main() {
    for (uint32_t w : x_stacking_())
      if (x_pid_of_(w) == static_cast<uint32_t>(child_) && x_transient_for_(w) == 0 &&
          !x_has_atom_(w, "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"))
        return w;
    return 0;
  }
  // Its tool windows: those that belong to its main window, as the manager lists them.
  static std::vector<uint32_t> tool_windows(uint32_t main) {
    std::vector<uint32_t> out;
    for (uint32_t w : x_stacking_())
      if (x_transient_for_(w) == main) out.push_back(w);
    return out;
  }
  // Those of them that stand below that window.
  static std::vector<uint32_t> tool_windows_below(uint32_t main) {
    std::vector<uint32_t> out;
    for (uint32_t w : tool_windows(main))
      if (x_stack_index_(w) < x_stack_index_(main)) out.push_back(w);
    return out;
  }
  pid_t child_ = -1;
};

TEST_F(second_copy_session, a_second_copy_started_over_a_maximised_first_comes_up_in_front_with_its_tool_windows) {
  save_setting_("kalvinor.zaz", "windows\\MDI", "WinState", "2");
  start("1");
  ASSERT_TRUE(wait_for_([&] { return mdi->form().state_() == show_state_::maximized; }));
  wait_placed(mdi->form());
  const uint32_t first = x_window_of_(mdi->form());
  ASSERT_TRUE(wait_for_([&] { return x_active_window_() == first; }));
  ASSERT_NO_FATAL_FAILURE(start_second_copy());
  // A whole program starting (under the sanitizers, on a busy machine) takes longer than a
  // manager's answer.
  ASSERT_TRUE(wait_for_([&] { return second_main() != 0; }, 2 * window_system_patience_ms_))
      << "the second copy never showed";
  const uint32_t second = second_main();
  EXPECT_TRUE(wait_for_([&] { return x_active_window_() == second; })) << "the second copy is not active";
  EXPECT_TRUE(wait_for_([&] { return x_stack_index_(second) > x_stack_index_(first); }))
      << "the second copy stands behind the first";
  // Its tool windows come up after its main window, one after another, and the manager stacks
  // each as it maps it: the order is read once nothing has come up or moved for a while.
  ASSERT_TRUE(wait_for_([&] { return !tool_windows(second).empty(); })) << "the second copy shows no tool windows";
  wait_steady_([] { return x_stacking_(); }, 500);
  EXPECT_EQ(tool_windows_below(second), std::vector<uint32_t>{})
      << "tool windows of the second copy below it, of " << testing::PrintToString(tool_windows(second));
  quit();
}

}  // namespace
