// The desktop's clipboard in the program's boxes: what one box copies or cuts another pastes (the
// command box of either interface and a field of the tool panel, which the toolbars and the panel
// draw themselves), and on an X server what another program copies is pasted, and what the
// program copies reaches another program. The other program is this test program started once
// more as a second client of the server, holding a text on the clipboard until another copies.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "command_box_steps.h"
#include "interface_fixture.h"
#include "platform/services/clipboard.h"
#include "ui/controls/docktb/xdocktb.h"
#include "ui/controls/sidepanel/xcpanelbox.h"
#include "ui/controls/textbox/textbox.h"

extern char** environ;

namespace {

// The second client: offers `text` on the clipboard and reports through a file, "ready" once it
// holds the clipboard, then "copied:" and what another client copied once it lost it.
class other_client {
 public:
  other_client(const std::string& text, const std::string& report) : report_(report) {
    std::vector<std::string> env = {"ARVEX_CLIPBOARD_OFFER=" + text, "ARVEX_CLIPBOARD_REPORT=" + report};
    // A sharded run's shard settings would leave the client's one test to another shard.
    for (char** e = environ; *e; ++e)
      if (std::string_view(*e).rfind("GTEST_", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = "/proc/self/exe", all = "--gtest_also_run_disabled_tests",
                filter = "--gtest_filter=clipboard_other_client.DISABLED_*";
    char* argv[] = {exe.data(), all.data(), filter.data(), nullptr};
    if (posix_spawn(&pid_, exe.c_str(), nullptr, nullptr, argv, envp.data()) != 0) pid_ = -1;
  }
  ~other_client() {
    if (pid_ <= 0) return;
    if (waitpid(pid_, nullptr, WNOHANG) == 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool started() const { return pid_ > 0; }
  std::string said() const {
    std::ifstream in(report_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  std::string report_;
  pid_t pid_ = -1;
};

void write_report(const std::string& path, const std::string& what) {
  const std::string part = path + ".part";
  std::ofstream(part) << what;
  std::filesystem::rename(part, path);
}

// The second client's part, run only when this program is started as the other client.
TEST(clipboard_other_client, DISABLED_offers_a_text_until_another_client_copies) {
  const char* text = std::getenv("ARVEX_CLIPBOARD_OFFER");
  const char* report = std::getenv("ARVEX_CLIPBOARD_REPORT");
  if (!text || !report) GTEST_SKIP() << "run as the other client of a clipboard session";
  ensure_application_();
  ASSERT_TRUE(clipboard_set_text_(text));
  write_report(report, "ready");
  std::string now;
  // Another client's copy: a text of its own (a clipboard that is empty for a moment is none).
  ASSERT_TRUE(wait_for_(
      [&] {
        now = clipboard_text_();
        return !now.empty() && now != text;
      },
      120000));
  write_report(report, "copied:" + now);
}

class clipboard_session : public command_box_steps, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    command_box_steps::SetUp();
    start(GetParam());
    ASSERT_NE(mdi, nullptr);
    type_in_box("text");
    ASSERT_EQ(mdi->tool_name_(), "TEXT");
  }
  bool classic() const { return std::string(GetParam()) != "0"; }
  void ctrl(int32_t letter) {
    inject_key_(key_type_::down, letter, mod_ctrl_, uint32_t(letter - 'A' + 1));
    inject_key_(key_type_::up, letter, mod_ctrl_);
    settle();
  }
  std::string box_text() {
    if (!classic()) return mdi->cmd().text();
    int32_t t = 0, s = 0;
    mdi->docktb()->getfocus_("CMD", t, s);
    return mdi->docktb()->toolbars[size_t(t)].slots[size_t(s)].text;
  }
  // The command box given the typing by a click, the caret at the end of its text.
  void into_box() {
    parked_on = 0;  // the pointer may rest on the panel
    ASSERT_NO_FATAL_FAILURE(click_into_box());
    key(key_end_);
  }
  // The text tool's text field given the typing by a click; its id.
  int32_t into_field() {
    const int32_t id = click_panel_field("AD_TEXTV");
    if (id >= 1) wait_for_([&] { return focus_state_code_ == focus_panel_item_ && focus_toolbar_ == id; });
    return id;
  }
  std::string field_text(int32_t id) { return mdi->panel().item_(id).text; }
};

TEST_P(clipboard_session, what_one_box_copies_or_cuts_another_pastes) {
  // The command box's text, selected with Ctrl+A and copied with Ctrl+C ...
  ASSERT_NO_FATAL_FAILURE(into_box());
  type_text("12");
  ctrl('A');
  ctrl('C');
  EXPECT_EQ(clipboard_text_(), "12");
  EXPECT_EQ(box_text(), "12");
  // ... pasted over the whole text of the panel's field ...
  const int32_t id = into_field();
  ASSERT_GE(id, 1);
  ctrl('A');
  ctrl('V');
  EXPECT_EQ(field_text(id), "12");
  // ... which, grown and cut whole, pastes at the command box's caret.
  key(key_end_);
  type_text("34");
  ctrl('A');
  ctrl('X');
  EXPECT_EQ(field_text(id), "");
  EXPECT_EQ(clipboard_text_(), "1234");
  ASSERT_NO_FATAL_FAILURE(into_box());
  ctrl('V');
  EXPECT_EQ(box_text(), "121234");
}

TEST_P(clipboard_session, another_programs_copy_pastes_here_and_ours_pastes_there) {
  if (platform_name_() == "offscreen") GTEST_SKIP() << "needs an X server for a second client";
  const std::string offered = "@25 0 zażółć";
  other_client other(offered, dir + "other-client");
  ASSERT_TRUE(other.started());
  ASSERT_TRUE(wait_for_([&] { return other.said() == "ready"; })) << other.said();
  // Its text pastes into the command box and into the panel's field.
  ASSERT_NO_FATAL_FAILURE(into_box());
  ctrl('V');
  EXPECT_TRUE(wait_for_([&] { return box_text() == offered; })) << box_text();
  const int32_t id = into_field();
  ASSERT_GE(id, 1);
  ctrl('A');
  ctrl('V');
  EXPECT_TRUE(wait_for_([&] { return field_text(id) == offered; })) << field_text(id);
  // What the field copies reaches the other program.
  key(key_end_);
  type_text("x");
  ctrl('A');
  ctrl('C');
  EXPECT_TRUE(wait_for_([&] { return other.said() == "copied:" + offered + "x"; })) << other.said();
}

INSTANTIATE_BOTH_INTERFACES(clipboard_session);

}  // namespace
