// Writers that take a file piece by piece: the atomic one keeps the target whole until it
// commits, the plain one may leave runs of zeros as holes that still read back as zeros.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/file_io.h"
#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

// Pieces of every size around the atomic writer's buffer (4 MB; a full one is written by the
// writer's thread while the next fills), its queue for the thread (8 MB) and the plain writer's
// buffer (1 MB). A piece is written (copied) or handed over whole (negative size here).
std::string pieces_text(const std::vector<long>& sizes) {
  std::string all;
  for (size_t i = 0; i < sizes.size(); ++i) all.append(size_t(std::labs(sizes[i])), char('a' + i % 26));
  return all;
}

TEST(FileWriter, AtomicWriterCommitsEveryPieceInOrder) {
  const std::vector<std::vector<long>> cases = {
      {},
      {1},
      {1 << 20},
      {(4 << 20) - 1, 2},
      {3, (4 << 20) + 7, 5},
      {700000, 700000, 700000},
      {3 << 20, 3 << 20, 3 << 20, 3 << 20, 3 << 20, 11},         // several handed to the thread
      {9 << 20, 1, 9 << 20},                                     // straight to the file between them
      {-100, -(1 << 20), 5, -(64 << 10), -((64 << 10) - 1), 7},  // small handed pieces are copied
      {10, -(3 << 20), -(3 << 20), -(3 << 20), -(3 << 20), 3 << 20, -(9 << 20), 1 << 20, 3},  // the queue full
      {-(5 << 20), (4 << 20) + 1, -(300 << 10)}};
  // Each with the writing thread started as the pieces need it, and started at once.
  for (const bool at_once : {false, true})
    for (const auto& sizes : cases) {
      temp_folder f("writer");
      const std::string target = (f.dir / "d.zaz").string();
      ASSERT_TRUE(save_file_atomic_(target, "old"));
      atomic_file_writer_ w(target);
      if (at_once) w.start_behind();
      size_t at = 0;
      const std::string all = pieces_text(sizes);
      for (long n : sizes) {
        const std::string_view piece = std::string_view(all).substr(at, size_t(std::labs(n)));
        ASSERT_TRUE(n < 0 ? w.hand(std::string(piece)) : w.write(piece));
        at += piece.size();
      }
      EXPECT_EQ(*read_file_bytes_(target), "old");  // nothing shows before the commit
      ASSERT_TRUE(w.commit());
      EXPECT_TRUE(*read_file_bytes_(target) == all) << sizes.size() << (at_once ? " started at once" : "");
      EXPECT_EQ(f.entries(), 1u);
    }
}

TEST(FileWriter, AtomicWriterThatFailsOrIsDroppedLeavesTheOldFile) {
  temp_folder f("writer");
  const std::string target = (f.dir / "d.zaz").string();
  ASSERT_TRUE(save_file_atomic_(target, "old"));
  {
    atomic_file_writer_ w(target);
    ASSERT_TRUE(w.write("new"));
  }  // dropped without a commit
  {
    atomic_file_writer_ w(target);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(w.hand(std::string(size_t(3) << 20, 'n')));
  }  // dropped with pieces still queued for its thread
  {
    atomic_file_writer_ w(target);
    w.start_behind();
  }  // dropped with its thread started and nothing written
  EXPECT_EQ(*read_file_bytes_(target), "old");
  EXPECT_EQ(f.entries(), 1u);

  // A write the system refuses part of the way (the file size limit) is reported, and the
  // temporary file goes.
  struct sigaction ignore {
  }, before{};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &before), 0);
  rlimit old_limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  rlimit small = old_limit;
  small.rlim_cur = 1 << 20;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // Pieces the commit writes, pieces of which the writer's thread writes the first buffer, and
  // pieces handed to the thread whole.
  struct pieces {
    size_t size;
    bool handed;
  };
  const pieces cases[] = {{700000, false}, {size_t(3) << 20, false}, {700000, true}};
  bool failed[3] = {};
  for (size_t c = 0; c < 3; ++c) {
    bool wrote = true, committed = true;
    atomic_file_writer_ w(target);
    for (int i = 0; i < 3 && wrote; ++i) {
      std::string piece(cases[c].size, 'x');
      wrote = cases[c].handed ? w.hand(std::move(piece)) : w.write(piece);
    }
    committed = w.commit();
    failed[c] = !(wrote && committed);
  }
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  ::sigaction(SIGXFSZ, &before, nullptr);
  for (size_t c = 0; c < 3; ++c) EXPECT_TRUE(failed[c]) << c;
  EXPECT_EQ(*read_file_bytes_(target), "old");
  EXPECT_EQ(f.entries(), 1u);
}

TEST(FileWriter, AtomicWriterRefusesAPipeAndWritesThroughALink) {
  temp_folder f("writer");
  const fs::path fifo = f.dir / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  atomic_file_writer_ to_pipe(fifo.string());
  EXPECT_FALSE(to_pipe.ok());
  EXPECT_FALSE(to_pipe.write("x"));
  EXPECT_FALSE(to_pipe.commit());
  EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);

  ASSERT_TRUE(save_file_atomic_((f.dir / "real.zaz").string(), "old"));
  fs::create_symlink("real.zaz", f.dir / "link.zaz");
  atomic_file_writer_ w((f.dir / "link.zaz").string());
  ASSERT_TRUE(w.write("new") && w.commit());
  EXPECT_TRUE(fs::is_symlink(f.dir / "link.zaz"));
  EXPECT_EQ(*read_file_bytes_((f.dir / "real.zaz").string()), "new");
}

TEST(FileWriter, PlainWriterZerosReadBackAsZeros) {
  struct piece {
    bool zeros;
    size_t n;
  };
  // clang-format off
  const std::vector<std::vector<piece>> cases = {
      {{true, 10}},
      {{false, 3}, {true, 200000}},                                    // ends in a hole
      {{true, 70000}, {false, 5}, {true, 30}, {true, 40}, {false, 1}},  // hole first, short runs
      {{false, 2}, {true, 1 << 20}, {true, 1 << 20}, {false, 4}},
  };
  // clang-format on
  for (const auto& c : cases) {
    temp_folder f("writer");
    const std::string path = (f.dir / "state").string();
    std::string expected;
    plain_file_writer_ w(path);
    for (const piece& p : c) {
      const std::string bytes = p.zeros ? std::string(p.n, '\0') : std::string(p.n, 'q');
      expected += bytes;
      ASSERT_TRUE(p.zeros ? w.zeros(p.n) : w.write(bytes));
    }
    ASSERT_TRUE(w.close());
    EXPECT_TRUE(*read_file_bytes_(path) == expected) << c.size();
  }
}

// The writer empties only a file that holds bytes (an empty one is left untruncated, which keeps
// ext4 from writing it out at close): what it leaves is what it was given, whatever was there.
TEST(FileWriter, PlainWriterReplacesWhatTheFileHeld) {
  temp_folder f("writer");
  const std::string path = (f.dir / "state").string();
  for (const std::string before : {"", "a much longer content than the new one"}) {
    if (!before.empty()) {
      ASSERT_TRUE(save_file_atomic_(path, before));
    }
    plain_file_writer_ w(path);
    ASSERT_TRUE(w.write("new") && w.close());
    EXPECT_EQ(*read_file_bytes_(path), "new") << before;
  }
}

}  // namespace

#include "support/leftover_child.h"

namespace {

// Hidden files beside a target that look like a save's temporaries.
std::vector<std::string> save_temps_of(const fs::path& target) {
  std::vector<std::string> out;
  const std::string prefix = "." + target.filename().string() + ".";
  for (const auto& e : fs::directory_iterator(target.parent_path()))
    if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path().string());
  std::sort(out.begin(), out.end());
  return out;
}

// A child that starts a save of target, writes part of it and stops there; answers the
// temporary it left.
leftover_child half_saved(const fs::path& target) {
  return leftover_child::start([target] {
    const std::vector<std::string> before = save_temps_of(target);
    auto* w = new atomic_file_writer_(target.string());  // never ends: the child dies mid-save
    w->write(std::string(3 << 20, 'x'));
    for (const std::string& p : save_temps_of(target))
      if (std::find(before.begin(), before.end(), p) == before.end()) return p;
    return std::string();
  });
}

// A save killed mid-way leaves its temporary; the next save of the same target removes it, but
// never the temporary of a save still going on in another process.
TEST(FileWriter, SavingAgainRemovesTheTemporaryOfAKilledSaveOnly) {
  temp_folder f("writer");
  const fs::path target = f.dir / "plan.zaz";
  ASSERT_TRUE(save_file_atomic_(target.string(), "first"));
  leftover_child killed = half_saved(target);
  leftover_child running = half_saved(target);
  ASSERT_FALSE(killed.path.empty());
  ASSERT_FALSE(running.path.empty());
  killed.kill_now();
  ASSERT_TRUE(fs::exists(killed.path));
  // A file of another kind that merely starts like one stays too.
  const fs::path other = f.dir / ".plan.zaz.notes";
  ASSERT_TRUE(save_file_atomic_(other.string(), "mine"));
  ASSERT_TRUE(save_file_atomic_(target.string(), "second"));
  EXPECT_FALSE(fs::exists(killed.path));
  EXPECT_TRUE(fs::exists(running.path));
  EXPECT_TRUE(fs::exists(other));
  auto content = read_file_bytes_(target.string());
  ASSERT_TRUE(content);
  EXPECT_EQ(*content, "second");
  running.kill_now();
  fs::remove(other);
  ASSERT_TRUE(save_file_atomic_(target.string(), "third"));
  EXPECT_EQ(save_temps_of(target), std::vector<std::string>{});
}

// A name of `bytes` bytes of `piece` (one or two bytes), filled up with 'x'.
std::string long_name(size_t bytes, const std::string& piece) {
  std::string name;
  while (name.size() + piece.size() <= bytes) name += piece;
  return name + std::string(bytes - name.size(), 'x');
}

// Whether text is a run of whole UTF-8 characters (of one or two bytes, as the names here hold).
bool whole_characters(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) continue;
    if ((c & 0xE0) != 0xC0 || i + 1 >= text.size() || (static_cast<unsigned char>(text[i + 1]) & 0xC0) != 0x80)
      return false;
    ++i;
  }
  return true;
}

// Any name the file system takes can be saved: the temporary beside it keeps under the 255 bytes
// a name may have (a two-byte character is never cut in half), and when a killed save left it,
// the next save of that target knows it for its own and removes it.
TEST(FileWriter, EveryNameTheSystemTakesIsSavedAndItsLeftTemporaryRemoved) {
  const std::pair<size_t, const char*> cases[] = {{200, "a"}, {201, "b"},        {240, "c"},
                                                  {255, "d"}, {255, "\xC5\xBC"}, {255, "a\xC5\xBC"}};
  for (const auto& [bytes, piece] : cases) {
    SCOPED_TRACE(std::to_string(bytes) + " bytes of " + piece);
    temp_folder f("writer");
    const fs::path target = f.dir / long_name(bytes, piece);
    leftover_child killed = leftover_child::start([target] {
      auto* w = new atomic_file_writer_(target.string());  // never ends: the child dies mid-save
      w->write(std::string(3 << 20, 'x'));
      for (const auto& e : fs::directory_iterator(target.parent_path())) return e.path().string();
      return std::string();
    });
    ASSERT_FALSE(killed.path.empty());
    const std::string temp = fs::path(killed.path).filename().string();
    EXPECT_LE(temp.size(), 255u);
    EXPECT_EQ(temp.front(), '.');
    EXPECT_EQ(temp.find(target.filename().string().substr(0, 150)), 1u);
    // Valid UTF-8 up to its end when the name is: no character cut in half.
    EXPECT_TRUE(whole_characters(temp));
    killed.kill_now();
    ASSERT_TRUE(fs::exists(killed.path));
    ASSERT_TRUE(save_file_atomic_(target.string(), "whole"));
    EXPECT_FALSE(fs::exists(killed.path));
    EXPECT_EQ(read_file_bytes_(target.string()), "whole");
    EXPECT_EQ(f.entries(), 1u);
  }
}

// A save that fails says why, in the system's words; one that works leaves no reason.
TEST(FileWriter, AFailedSaveGivesItsReason) {
  temp_folder f("writer");
  fs::create_directory(f.dir / "folder");
  const std::pair<fs::path, int> cases[] = {{f.dir / long_name(256, "a"), ENAMETOOLONG},
                                            {f.dir / "missing" / "plan.zaz", ENOENT},
                                            {f.dir / "folder", EISDIR},
                                            {f.dir / "plan.zaz", 0}};
  for (const auto& [path, error] : cases) {
    SCOPED_TRACE(path.string());
    std::string why = "?";
    EXPECT_EQ(save_file_atomic_(path.string(), "x", &why), error == 0);
    EXPECT_EQ(why, error == 0 ? std::string() : std::string(std::strerror(error)));
  }
}

}  // namespace
