// The notes of temporaries kept outside the process's own folder: the start after a killed run
// removes what the note names, and nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/file_io.h"
#include "platform/core/temp_note.h"
#include "support/leftover_child.h"
#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

// A child that begins a save of target, notes its temporary (or, when `note` is given, that
// path instead) and stops there; answers the temporary it made.
leftover_child noting_child(const fs::path& target, const std::string& note = "") {
  return leftover_child::start([target, note] {
    auto* w = new atomic_file_writer_(target.string());  // never ends: the child dies mid-save
    new temp_note_(note.empty() ? w->temp_path() : note);
    return w->temp_path();
  });
}

TEST(temp_note, the_start_removes_what_a_killed_process_noted_and_nothing_else) {
  temp_folder f("temp_note");
  const fs::path pdf = f.dir / "plan.pdf", other = f.dir / "other.pdf";
  ASSERT_TRUE(save_file_atomic_(other.string(), "the user's"));
  leftover_child killed = noting_child(pdf);
  leftover_child running = noting_child(pdf);
  // A note that names a file which is no temporary of its process never removes it.
  leftover_child lying = noting_child(f.dir / "third.pdf", other.string());
  for (const leftover_child* c : {&killed, &running, &lying}) ASSERT_TRUE(fs::exists(c->path)) << c->path;
  killed.kill_now();
  lying.kill_now();
  EXPECT_GE(remove_noted_stale_temps_(), 1);
  EXPECT_FALSE(fs::exists(killed.path));
  EXPECT_TRUE(fs::exists(running.path));
  EXPECT_TRUE(fs::exists(lying.path));  // what it noted was not its temporary
  EXPECT_EQ(read_file_bytes_(other.string()), "the user's");
  // The lying note is gone with its reading: what it named stays for good.
  remove_noted_stale_temps_();
  EXPECT_TRUE(fs::exists(lying.path));
  running.kill_now();
  EXPECT_GE(remove_noted_stale_temps_(), 1);
  EXPECT_FALSE(fs::exists(running.path));
}

}  // namespace
