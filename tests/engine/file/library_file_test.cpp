// The block library's file shared by two copies of the program: each save takes in the blocks
// and folders the other copy saved meanwhile, so neither copy's work is lost.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "engine/file/library_file.h"
#include "engine/zaz_class.h"
#include "platform/core/file_io.h"
#include "platform/core/file_sync.h"

namespace {

namespace fs = std::filesystem;

class library_file : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("arvex-library-test-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    lib_path = (dir / "library.zaz").string();
  }
  void TearDown() override { fs::remove_all(dir); }

  // A copy of the program's library engine, with the library file open.
  static std::unique_ptr<zaz_class_> open_copy(const std::string& path) {
    auto e = std::make_unique<zaz_class_>();
    e->file_new_(true_, "");
    EXPECT_EQ(library_file_open_(*e, path), true_);
    return e;
  }
  // A block of one line, made from the page as the library window makes it; its id.
  static int32_t add_block(zaz_class_& e, const std::string& name, float x, int32_t folder = 0) {
    e.select_clear_();
    const int32_t rec = e.add_line_(x, 0, x + 10, 5);
    e.select_record_(rec, -1);
    const int32_t b = e.block_create_(name, 0, 0, 0);  // based at the origin: each block its own drawing
    if (b >= 1 && folder >= 1) e.blocks_group_(b, folder);
    return b;
  }
  // Every block of the library file by name, with how often each name is there.
  std::map<std::string, int> blocks_in_file() const {
    zaz_class_ e;
    EXPECT_EQ(e.file_open_(lib_path), true_);
    std::map<std::string, int> names;
    for (int32_t b = 1; b <= e.blocks_count_(); ++b) ++names[e.blocks_name_(b)];
    return names;
  }

  fs::path dir;
  std::string lib_path;
};

// Both copies add a block and save, many rounds, at the same time: every block is in the file
// once.
TEST_F(library_file, two_copies_saving_at_once_lose_no_block) {
  constexpr int kRounds = 40;
  {
    zaz_class_ first;
    first.file_new_(true_, "");
    first.libdir_add_("doors", 0);
    add_block(first, "base", 0, 1);
    ASSERT_EQ(library_file_save_(first, lib_path).kind, library_save_kind_::saved);
  }
  int gate[2];
  ASSERT_EQ(::pipe(gate), 0);
  pid_t copies[2] = {0, 0};
  for (int c = 0; c < 2; ++c) {
    copies[c] = ::fork();
    ASSERT_GE(copies[c], 0);
    if (copies[c] != 0) continue;
    ::close(gate[1]);  // the gate opens when the parent closes the last writing end
    auto e = open_copy(lib_path);
    char go = 0;
    if (::read(gate[0], &go, 1) < 0) ::_exit(3);
    bool ok = true;
    for (int n = 0; n < kRounds; ++n) {
      ok = add_block(*e, "copy" + std::to_string(c) + "-" + std::to_string(n), float(100 * c + n), 1) >= 1 && ok;
      const library_save_kind_ k = library_file_save_(*e, lib_path).kind;
      ok = (k == library_save_kind_::saved || k == library_save_kind_::merged) && ok;
    }
    ::_exit(ok ? 0 : 1);
  }
  ::close(gate[0]);
  ::close(gate[1]);
  for (const pid_t p : copies) {
    int status = -1;
    ASSERT_EQ(::waitpid(p, &status, 0), p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy could not make or save its blocks";
  }
  const std::map<std::string, int> names = blocks_in_file();
  int missing = 0, doubled = 0;
  for (int c = 0; c < 2; ++c)
    for (int n = 0; n < kRounds; ++n) {
      const auto it = names.find("copy" + std::to_string(c) + "-" + std::to_string(n));
      missing += it == names.end();
      doubled += it != names.end() && it->second > 1;
    }
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(doubled, 0);
  EXPECT_EQ(names.count("base"), 1u);
  EXPECT_EQ(names.size(), size_t(2 * kRounds + 1));
}

// One copy saves after the other, each with its own changes: what each added is kept (a clashing
// name gets a number, a new folder comes along with its block), a block one copy deleted is not
// taken back in from the other, and nothing is taken in twice when merged libraries meet again.
TEST_F(library_file, a_save_takes_in_what_the_other_copy_saved) {
  {
    zaz_class_ first;
    first.file_new_(true_, "");
    add_block(first, "kept", 0);
    add_block(first, "dropped", 20);
    ASSERT_EQ(library_file_save_(first, lib_path).kind, library_save_kind_::saved);
  }
  auto a = open_copy(lib_path);
  auto b = open_copy(lib_path);
  add_block(*a, "door", 40);
  ASSERT_EQ(a->blocks_name_(2), "dropped");
  ASSERT_EQ(a->blocks_delete_(2, true_), true_);
  ASSERT_EQ(library_file_save_(*a, lib_path).kind, library_save_kind_::saved);

  const int32_t folder = b->libdir_add_("windows", 0);
  add_block(*b, "door", 60);  // another drawing under the same name
  add_block(*b, "sash", 80, folder);
  const library_save_rec_ r = library_file_save_(*b, lib_path);
  EXPECT_EQ(r.kind, library_save_kind_::merged);
  EXPECT_EQ(r.blocks_added, 1);
  EXPECT_EQ(b->file_change_(), false_);
  using names_ = std::map<std::string, int>;
  // b still holds "dropped" and writes it.
  EXPECT_EQ(blocks_in_file(), (names_{{"kept", 1}, {"dropped", 1}, {"door", 1}, {"door (2)", 1}, {"sash", 1}}));

  // a saves again: b's new block comes in with its folder; a's own door, renamed by b, is known.
  const library_save_rec_ again = library_file_save_(*a, lib_path);
  EXPECT_EQ(again.kind, library_save_kind_::merged);
  EXPECT_EQ(again.blocks_added, 2);  // b's door and sash
  const names_ after_a = {{"kept", 1}, {"door", 1}, {"door (2)", 1}, {"sash", 1}};
  zaz_class_ check;
  ASSERT_EQ(check.file_open_(lib_path), true_);
  names_ names;
  for (int32_t id = 1; id <= check.blocks_count_(); ++id) {
    ++names[check.blocks_name_(id)];
    if (check.blocks_name_(id) == "sash") {
      ASSERT_GE(check.blocks_group_(id), 1);
      EXPECT_EQ(check.libdir_title_(check.blocks_group_(id)), "windows");
    }
  }
  EXPECT_EQ(names, after_a);
  EXPECT_EQ(check.libdir_count_(), 1);
  // And b once more: nothing of a's is new to it.
  EXPECT_EQ(library_file_save_(*b, lib_path).blocks_added, 0);
  EXPECT_EQ(blocks_in_file(), (names_{{"kept", 1}, {"dropped", 1}, {"door", 1}, {"door (2)", 1}, {"sash", 1}}));
}

// Blocks that hold other blocks are known again after a merge, though the copies number the
// blocks differently: merging back and forth brings in no renamed copies of them.
TEST_F(library_file, blocks_holding_blocks_are_taken_in_once) {
  {
    zaz_class_ first;
    first.file_new_(true_, "");
    add_block(first, "base", 0);
    ASSERT_EQ(library_file_save_(first, lib_path).kind, library_save_kind_::saved);
  }
  auto a = open_copy(lib_path);
  auto b = open_copy(lib_path);
  // A line of its own and an insert of inner, as a drawing read in brings blocks in blocks.
  const auto add_nested = [](zaz_class_& e, const std::string& name, int32_t inner, float x) {
    const int32_t outer = add_block(e, name, x);
    const int32_t insert = e.add_block_(inner, x, 0);
    e.store.live.objects[size_t(insert)].page = 0;
    e.library.blocks[size_t(outer)].members.push_back(insert);
    return outer;
  };
  ASSERT_GE(add_nested(*a, "outer a", add_block(*a, "inner a", 10), 20), 1);
  ASSERT_EQ(library_file_save_(*a, lib_path).kind, library_save_kind_::saved);
  ASSERT_GE(add_nested(*b, "outer b", add_block(*b, "inner b", 30), 40), 1);
  EXPECT_EQ(library_file_save_(*b, lib_path).blocks_added, 2);
  EXPECT_EQ(library_file_save_(*a, lib_path).blocks_added, 2);
  EXPECT_EQ(library_file_save_(*b, lib_path).blocks_added, 0);
  EXPECT_EQ(library_file_save_(*a, lib_path).blocks_added, 0);
  using names_ = std::map<std::string, int>;
  EXPECT_EQ(blocks_in_file(), (names_{{"base", 1}, {"inner a", 1}, {"outer a", 1}, {"inner b", 1}, {"outer b", 1}}));
}

// A library file replaced meanwhile by something that is no drawing is not overwritten unasked.
TEST_F(library_file, a_file_that_became_foreign_is_kept_unless_replacing_is_agreed) {
  {
    zaz_class_ first;
    first.file_new_(true_, "");
    add_block(first, "kept", 0);
    ASSERT_EQ(library_file_save_(first, lib_path).kind, library_save_kind_::saved);
  }
  auto a = open_copy(lib_path);
  add_block(*a, "new", 10);
  ASSERT_TRUE(save_file_atomic_(lib_path, "not a drawing"));
  EXPECT_EQ(library_file_save_(*a, lib_path).kind, library_save_kind_::foreign);
  EXPECT_EQ(read_file_bytes_(lib_path).value_or(""), "not a drawing");
  EXPECT_EQ(library_file_save_(*a, lib_path, true).kind, library_save_kind_::saved);
  EXPECT_EQ(blocks_in_file(), (std::map<std::string, int>{{"kept", 1}, {"new", 1}}));
}

// Another program rewrites the library file in place and sets its size and modification time back
// (cp -p, touch -r, a sync tool): the next save still sees the change and takes its block in.
TEST_F(library_file, a_file_rewritten_in_place_with_its_size_and_time_is_merged) {
  {
    zaz_class_ first;
    first.file_new_(true_, "");
    add_block(first, "ours", 0);
    ASSERT_EQ(library_file_save_(first, lib_path).kind, library_save_kind_::saved);
  }
  // The other program's file: one block of the same size under another name.
  const std::string other_path = (dir / "other.zaz").string();
  {
    zaz_class_ other;
    other.file_new_(true_, "");
    add_block(other, "them", 0);
    ASSERT_EQ(other.file_save_(other_path, 1, false_), true_);
  }
  const std::string theirs = read_file_bytes_(other_path).value_or("");
  ASSERT_EQ(theirs.size(), read_file_bytes_(lib_path).value_or("").size());

  auto a = open_copy(lib_path);
  struct stat opened {};
  ASSERT_EQ(::stat(lib_path.c_str(), &opened), 0);
  // The system's clock moves the change time on in ticks: the rewrite comes after the next one.
  const std::string probe = (dir / "probe").string();
  for (struct stat now = opened;
       now.st_ctim.tv_sec == opened.st_ctim.tv_sec && now.st_ctim.tv_nsec == opened.st_ctim.tv_nsec;)
    ASSERT_TRUE(save_file_atomic_(probe, "tick") && ::stat(probe.c_str(), &now) == 0);
  {
    const int fd = ::open(lib_path.c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, theirs.data(), theirs.size()), ssize_t(theirs.size()));
    const timespec times[2] = {opened.st_atim, opened.st_mtim};
    ASSERT_EQ(::futimens(fd, times), 0);
    ::close(fd);
  }
  struct stat rewritten {};
  ASSERT_EQ(::stat(lib_path.c_str(), &rewritten), 0);
  ASSERT_EQ(rewritten.st_ino, opened.st_ino);
  ASSERT_EQ(rewritten.st_size, opened.st_size);
  ASSERT_EQ(rewritten.st_mtim.tv_nsec, opened.st_mtim.tv_nsec);

  add_block(*a, "new", 20);
  const library_save_rec_ r = library_file_save_(*a, lib_path);
  EXPECT_EQ(r.kind, library_save_kind_::merged);
  EXPECT_EQ(blocks_in_file(), (std::map<std::string, int>{{"ours", 1}, {"them", 1}, {"new", 1}}));
}

// A file system that keeps whole seconds (ext4 with 128-byte inodes, here an image mounted in a
// mount namespace of the test's own, in a child process): another program rewrites the library
// in place, size kept, in the same second as this copy's save, so the times cannot tell. The
// next save still sees the change by the content and takes the other program's block in; a save
// with no change between is no merge.
TEST_F(library_file, a_rewrite_in_the_same_second_as_the_save_is_merged) {
  constexpr int no_such_file_system = 77;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const fs::path image = dir / "seconds.img", mounted = dir / "seconds";
    fs::create_directories(mounted);
    std::ofstream(image, std::ios::binary).put('\0');
    fs::resize_file(image, size_t(16) << 20);
    const std::string make = "mkfs.ext4 -q -F -I 128 " + image.string() + " >/dev/null 2>&1";
    const std::string mount = "mount -o loop " + image.string() + " " + mounted.string() + " >/dev/null 2>&1";
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        std::system(make.c_str()) != 0 || std::system(mount.c_str()) != 0)
      ::_exit(no_such_file_system);
    const std::string lib = (mounted / "library.zaz").string();
    {
      zaz_class_ first;
      first.file_new_(true_, "");
      add_block(first, "ours", 0);
      EXPECT_EQ(library_file_save_(first, lib).kind, library_save_kind_::saved);
    }
    const std::string other_path = (mounted / "other.zaz").string();
    {
      zaz_class_ other;
      other.file_new_(true_, "");
      add_block(other, "them", 0);
      EXPECT_EQ(other.file_save_(other_path, 1, false_), true_);
    }
    const std::string theirs = read_file_bytes_(other_path).value_or("");
    EXPECT_EQ(theirs.size(), read_file_bytes_(lib).value_or("").size());
    auto a = open_copy(lib);

    // At the start of a second, as the file system tells it: the save and the rewrite share it.
    struct stat probe {};
    const std::string probe_path = (mounted / "probe").string();
    EXPECT_TRUE(save_file_atomic_(probe_path, "tick") && ::stat(probe_path.c_str(), &probe) == 0);
    EXPECT_EQ(probe.st_ctim.tv_nsec, 0);  // whole seconds indeed
    for (struct stat now = probe; now.st_ctim.tv_sec == probe.st_ctim.tv_sec;)
      ASSERT_TRUE(save_file_atomic_(probe_path, "tick") && ::stat(probe_path.c_str(), &now) == 0);
    EXPECT_EQ(library_file_save_(*a, lib).kind, library_save_kind_::saved);
    EXPECT_EQ(library_file_save_(*a, lib).kind, library_save_kind_::saved);
    struct stat saved {};
    EXPECT_EQ(::stat(lib.c_str(), &saved), 0);
    {
      const int fd = ::open(lib.c_str(), O_WRONLY | O_TRUNC);
      EXPECT_GE(fd, 0);
      EXPECT_EQ(::write(fd, theirs.data(), theirs.size()), ssize_t(theirs.size()));
      ::close(fd);
    }
    struct stat rewritten {};
    EXPECT_EQ(::stat(lib.c_str(), &rewritten), 0);
    EXPECT_EQ(rewritten.st_ino, saved.st_ino);
    EXPECT_EQ(rewritten.st_size, saved.st_size);
    EXPECT_EQ(rewritten.st_ctim.tv_sec, saved.st_ctim.tv_sec);
    EXPECT_EQ(rewritten.st_mtim.tv_sec, saved.st_mtim.tv_sec);

    add_block(*a, "new", 20);
    EXPECT_EQ(library_file_save_(*a, lib).kind, library_save_kind_::merged);
    zaz_class_ e;
    EXPECT_EQ(e.file_open_(lib), true_);
    std::map<std::string, int> names;
    for (int32_t b = 1; b <= e.blocks_count_(); ++b) ++names[e.blocks_name_(b)];
    EXPECT_EQ(names, (std::map<std::string, int>{{"ours", 1}, {"them", 1}, {"new", 1}}));
    ::umount2(mounted.c_str(), MNT_DETACH);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  if (WEXITSTATUS(status) == no_such_file_system) GTEST_SKIP() << "no ext4 image can be mounted here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
