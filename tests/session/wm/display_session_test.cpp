// The program as a desktop session starts it, on an X server of its own: in a Wayland session with
// XWayland (WAYLAND_DISPLAY and XDG_SESSION_TYPE set, no platform asked for) its windows come up on
// the X display; and when that display goes away (the server ends) the program ends with a message
// and a status of its own, not a crash.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Asks again until the answer is yes or the time is up; the clock is read, not turns counted.
template <typename F>
bool poll_until(F yes, int64_t max_ms = 30000) {
  const int64_t end = now_ms() + max_ms;
  while (!yes()) {
    if (now_ms() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Starts a program with these arguments and environment; its stderr goes to a file. The child's
// arguments are made before the fork: between fork and exec a child of a threaded process may
// only make async-signal-safe calls.
pid_t spawn(std::vector<std::string> args, std::vector<std::string> env, const std::string& err_file,
            int keep_fd = -1) {
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (err >= 0) ::dup2(err, 2);
    if (keep_fd >= 0) ::dup2(keep_fd, 3);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  if (err >= 0) ::close(err);
  return pid;
}

// Whether an X server holds display n, or one that held it has not yet cleaned up after itself.
bool display_in_use(int n) {
  const std::string id = std::to_string(n);
  return std::filesystem::exists("/tmp/.X" + id + "-lock") || std::filesystem::exists("/tmp/.X11-unix/X" + id);
}

// A display number of its own, claimed as scripts/xvfb claims one but above its numbers. Left to
// "-displayfd" alone, the server tries the numbers from 0 on, and trying one that a server beside
// it holds took away that server's socket: the program of the test beside found no server.
std::string claim_path(int n) { return "/tmp/arvex-xvfb-" + std::to_string(n); }

class display_session : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY") || std::system("command -v Xvfb >/dev/null") != 0)
      GTEST_SKIP() << "needs Xvfb (run on an X server)";
    dir_ = std::filesystem::temp_directory_path() / ("arvex-display-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "config");
    // The server writes the number it took on a pipe.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    for (int n = 1000; n < 2000 && claimed_ < 0; ++n)
      if (!display_in_use(n) && ::mkdir(claim_path(n).c_str(), 0700) == 0) claimed_ = n;
    ASSERT_GE(claimed_, 0) << "no free display number";
    server_ = spawn({"/usr/bin/Xvfb", ":" + std::to_string(claimed_), "-displayfd", "3", "-screen", "0", "1024x768x24",
                     "-nolisten", "tcp"},
                    {"PATH=/usr/bin:/bin"}, (dir_ / "server.err").string(), fds[1]);
    ::close(fds[1]);
    std::string number;
    char c = 0;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    ASSERT_FALSE(number.empty()) << "the private X server did not start";
    display_ = ":" + number;
    // The program starts once the server takes connections, and finds another client there, as in
    // a desktop session: a server whose last client leaves resets and takes none meanwhile.
    ASSERT_TRUE(poll_until([&] {
      if (held_) xcb_disconnect(held_);
      held_ = xcb_connect(display_.c_str(), nullptr);
      return !xcb_connection_has_error(held_);
    })) << "the private X server at "
        << display_ << " takes no connection";
  }
  void TearDown() override {
    if (held_) xcb_disconnect(held_);
    for (pid_t p : {program_, server_})
      if (p > 0) {
        ::kill(p, SIGKILL);
        ::waitpid(p, nullptr, 0);
      }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    // The number is given back once its server has gone, clean-up included.
    if (claimed_ >= 0) {
      poll_until([&] { return !display_in_use(claimed_); }, 10000);
      ::rmdir(claim_path(claimed_).c_str());
    }
  }
  // The program started as a Wayland session's menu starts it, with XWayland's display.
  void start_program() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string v = *e;
      for (const char* drop : {"DISPLAY=", "XAUTHORITY=", "QT_QPA_PLATFORM=", "XDG_CONFIG_HOME=", "WAYLAND_DISPLAY=",
                               "XDG_SESSION_TYPE=", "ASAN_OPTIONS="})
        if (v.rfind(drop, 0) == 0) goto next;
      env.push_back(v);
    next:;
    }
    env.push_back("DISPLAY=" + display_);
    env.push_back("WAYLAND_DISPLAY=wayland-arvex-test");
    env.push_back("XDG_SESSION_TYPE=wayland");
    env.push_back("XDG_CONFIG_HOME=" + (dir_ / "config").string());
    env.push_back("ASAN_OPTIONS=detect_leaks=0");
    program_ = spawn({std::string(ARVEX_BINARY_DIR) + "/bin/arvex"}, env, (dir_ / "program.err").string());
    ASSERT_GT(program_, 0);
  }
  // Whether a window of the program (its class "arvex") stands mapped on the private display.
  bool program_window_shown() {
    xcb_connection_t* c = xcb_connect(display_.c_str(), nullptr);
    bool found = false;
    if (c && !xcb_connection_has_error(c)) {
      const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
      if (xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr)) {
        const xcb_window_t* kids = xcb_query_tree_children(t);
        for (int i = 0; i < xcb_query_tree_children_length(t) && !found; ++i) {
          xcb_get_window_attributes_reply_t* a =
              xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, kids[i]), nullptr);
          const bool mapped = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
          std::free(a);
          xcb_get_property_reply_t* p = xcb_get_property_reply(
              c, xcb_get_property(c, 0, kids[i], XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr);
          if (p && mapped) {
            const std::string cls(static_cast<const char*>(xcb_get_property_value(p)),
                                  size_t(xcb_get_property_value_length(p)));
            found = cls.rfind("arvex", 0) == 0;
          }
          std::free(p);
        }
        std::free(t);
      }
    }
    if (c) xcb_disconnect(c);
    return found;
  }
  std::string program_errors() {
    std::ifstream in(dir_ / "program.err");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path dir_;
  std::string display_;
  int claimed_ = -1;
  xcb_connection_t* held_ = nullptr;
  pid_t server_ = -1, program_ = -1;
};

TEST_F(display_session, in_a_wayland_session_the_program_comes_up_on_x_and_ends_cleanly_when_the_display_goes) {
  start_program();
  ASSERT_TRUE(poll_until([&] { return program_window_shown() || ::waitpid(program_, nullptr, WNOHANG) != 0; }))
      << program_errors();
  ASSERT_TRUE(program_window_shown()) << "no window of the program on the X display:\n" << program_errors();
  // The server ends under the running program.
  ::kill(server_, SIGTERM);
  ::waitpid(server_, nullptr, 0);
  server_ = -1;
  int status = 0;
  ASSERT_TRUE(poll_until([&] { return ::waitpid(program_, &status, WNOHANG) == program_; })) << "the program runs on";
  program_ = -1;
  const std::string errors = program_errors();
  EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status) << ":\n" << errors;
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_NE(errors.find("the display went away"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("runtime error"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
}

}  // namespace
