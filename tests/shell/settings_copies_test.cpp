// Two copies of the program storing settings at the same moment, as two processes: every key
// either of them stored is there afterwards, in the per-user store and in "settings.dat".
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "shell_fixture.h"

namespace {

constexpr int kKeysPerCopy = 150;

std::string key_of(int copy, int n) { return "k" + std::to_string(copy) + "_" + std::to_string(n); }
std::string value_of(int copy, int n) { return "v" + std::to_string(copy * 1000 + n); }

// A copy of the program: waits at the gate until both are started, then stores its keys one by
// one (and one key both copies store), reporting failure by its exit status.
pid_t start_copy(int copy, const int gate[2], bool portable) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  ::close(gate[1]);  // the gate opens when the parent closes the last writing end
  char c = 0;
  if (::read(gate[0], &c, 1) < 0) ::_exit(3);
  if (portable) {
    close_settings_file_();
    open_settings_file_();
  }
  bool ok = true;
  for (int n = 0; n < kKeysPerCopy; ++n) {
    ok = save_setting_("kalvinor.zaz", "copies", key_of(copy, n), value_of(copy, n)) && ok;
    ok = save_setting_("kalvinor.zaz", "copies", "shared", value_of(copy, n)) && ok;
  }
  ::_exit(ok ? 0 : 1);
}

TEST_F(shell_fixture, two_copies_storing_at_once_lose_no_key) {
  write("mobile", "");
  for (const bool portable : {false, true}) {
    SCOPED_TRACE(portable ? "settings.dat" : "per-user store");
    portable_mode_ = portable ? true_ : false_;
    close_settings_file_();
    open_settings_file_();
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    const pid_t a = start_copy(1, gate, portable);
    const pid_t b = start_copy(2, gate, portable);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    ::close(gate[0]);
    ::close(gate[1]);  // both copies go
    for (const pid_t p : {a, b}) {
      int status = -1;
      ASSERT_EQ(::waitpid(p, &status, 0), p);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy could not store its settings";
    }
    int lost = 0;
    for (int copy = 1; copy <= 2; ++copy)
      for (int n = 0; n < kKeysPerCopy; ++n)
        if (value_text_(get_setting_("kalvinor.zaz", "copies", key_of(copy, n), value_::of(""))) != value_of(copy, n))
          ++lost;
    EXPECT_EQ(lost, 0) << "keys lost of " << 2 * kKeysPerCopy;
    const std::string shared = value_text_(get_setting_("kalvinor.zaz", "copies", "shared", value_::of("")));
    EXPECT_TRUE(shared == value_of(1, kKeysPerCopy - 1) || shared == value_of(2, kKeysPerCopy - 1)) << shared;
    if (portable) {
      // One record for every key: none was picked twice, none written twice.
      EXPECT_EQ(read("settings.dat").size(), size_t(2 * kKeysPerCopy + 1) * settings_record_size_);
    }
  }
}

}  // namespace
