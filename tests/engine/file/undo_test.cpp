#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>

#include "drawing_fixture.h"
#include "platform/core/file_io.h"
#include "shell/files.h"
#include "support/child_result.h"

namespace {

class Undo : public ::testing::Test {
 protected:
  void SetUp() override { e.file_new_(true_, ""); }
  int32_t step(const std::string& name, const std::function<void()>& change) {
    e.state_begin_();
    change();
    return e.state_save_(name);
  }
  zaz_class_ e;
  std::mt19937 rng{7};
};

TEST_F(Undo, ListCountersAndNames) {
  EXPECT_EQ(e.states_count_(), 0);
  EXPECT_EQ(e.state_name_(1), "");
  step("one", [&] { e.add_line_(0, 0, 1, 1); });
  EXPECT_EQ(e.states_count_(), 0);
  EXPECT_EQ(e.state_active_(), 1);
  EXPECT_EQ(e.file_change_(), true_);
  step("two", [&] { e.add_line_(0, 0, 2, 2); });
  EXPECT_EQ(e.states_count_(), 1);
  EXPECT_EQ(e.state_active_(), 2);
  struct {
    int32_t type;
    std::string name;
  } names[] = {{1, "two"}, {2, ""}, {3, ""}};
  for (const auto& n : names) EXPECT_EQ(e.state_name_(n.type), n.name);
  EXPECT_EQ(e.state_item_(0), "one");
  EXPECT_EQ(e.state_item_(2), "");
  EXPECT_EQ(e.state_item_(-1), "");

  e.state_undo_(1);
  EXPECT_EQ(e.records_(), 1);
  EXPECT_EQ(e.state_name_(2), "two");
  e.state_undo_(1);
  e.state_undo_(1);  // at the start: harmless
  EXPECT_EQ(e.records_(), 0);
  EXPECT_EQ(e.state_active_(), 0);
  EXPECT_EQ(e.state_name_(1), "");
  e.state_undo_(2);
  EXPECT_EQ(e.records_(), 1);
  // A new step after an undo replaces the undone ones.
  step("three", [&] { e.add_line_(5, 5, 6, 6); });
  EXPECT_EQ(e.states_count_(), 1);
  EXPECT_EQ(e.state_item_(1), "three");
  e.state_undo_(2);  // nothing left to redo
  EXPECT_EQ(e.state_active_(), 2);
  EXPECT_EQ(e.records_(), 2);
}

// A change begun and neither saved nor put back (a stopped array's, say) is not in the list
// undo walks: undo puts it back first, and nothing of it is left to put back later.
TEST_F(Undo, AChangeLeftOpenIsPutBackBeforeUndo) {
  const std::string empty = e.drawing_file_bytes_();
  step("one", [&] { e.add_line_(0, 0, 1, 1); });
  const std::string one = e.drawing_file_bytes_();
  e.state_begin_();
  e.add_line_(5, 5, 6, 6);
  e.state_undo_(1);
  EXPECT_TRUE(e.drawing_file_bytes_() == empty);
  e.state_undo_(2);
  EXPECT_TRUE(e.drawing_file_bytes_() == one);
  e.state_cancel_();
  EXPECT_TRUE(e.drawing_file_bytes_() == one);
  EXPECT_EQ(e.state_save_("nothing"), 0);
  EXPECT_EQ(e.state_active_(), 1);
}

// A long change stopped inside a step puts the drawing back itself: saving the step afterwards
// makes none. The host is let in at every step and stops the change at the thousandth, far from
// either's end (by the clock, a warm heap can end the explode before the first 50 ms are up).
TEST_F(Undo, AStoppedChangeMakesNoStep) {
  e.select_record_(e.add_line_(0, 0, 1, 0), true_);
  const int32_t bid = e.block_create_("b", 0, 0, false_);
  ASSERT_EQ(bid, 1);
  struct case_rec {
    const char* name;
    std::function<void()> prepare, run;
  };
  const case_rec cases[] = {
      {"array", [&] { e.select_record_(e.add_line_(0, 0, 1, 0), true_); },
       [&] { e.transform_array_rect_(1, 3000000, 2, 3); }},
      {"explode",
       [&] {
         for (int32_t i = 0; i < 200000; ++i)
           e.select_record_(e.add_block_(bid, float(i % 500), float(i / 500)), true_);
       },
       [&] { e.blocks_break_(); }},
  };
  for (const case_rec& c : cases) {
    e.select_clear_();
    step(c.name, c.prepare);
    const std::string before = e.drawing_file_bytes_();
    const int32_t active = e.state_active_();
    int32_t breaks = 0;
    e.host.poll_every = std::chrono::milliseconds(0);
    e.break_function_([&] {
      if (++breaks == 1000) e.work_stop_();
    });
    e.state_begin_();
    c.run();
    e.break_function_(nullptr);
    EXPECT_EQ(e.work_end_(), work_stopped_) << c.name;
    EXPECT_EQ(e.state_save_(c.name), 0) << c.name;
    EXPECT_EQ(e.state_active_(), active) << c.name;
    EXPECT_TRUE(e.drawing_file_bytes_() == before) << c.name;
  }
}

TEST_F(Undo, StepCountsTheChangedRecords) {
  int32_t a = e.add_line_(0, 0, 1, 1);
  e.add_line_(0, 0, 2, 2);
  EXPECT_EQ(step("nothing", [] {}), 0);
  EXPECT_EQ(step("select", [&] { e.object_(a).selected = true_; }), 0);  // selection alone is no record change
  EXPECT_EQ(step("move", [&] { e.store.live.lines[1].x2 = 9; }), 1);
  EXPECT_EQ(step("add",
                 [&] {
                   e.add_line_(3, 3, 4, 4);
                   e.object_(a).deleted = true_;
                 }),
            2);
  e.state_undo_(1);
  EXPECT_EQ(e.object_(a).deleted, false_);
  EXPECT_EQ(e.records_(), 2);
  e.state_undo_(1);
  EXPECT_FLOAT_EQ(e.store.live.lines[1].x2, 1);
  e.state_undo_(1);
  EXPECT_EQ(e.object_(a).selected, false_);
  e.state_undo_(2);
  EXPECT_EQ(e.object_(a).selected, true_);
}

// Changes the first version of the state comparison missed: undo must bring them back.
TEST_F(Undo, ChangesOfHatchPatternAndGroupTitleAreRecorded) {
  int32_t h = fixture::add_kind(e, ot_hatch_, rng);
  int32_t g = fixture::add_kind(e, ot_block_group_, rng);
  const hatch_rec_ hatch = e.store.live.hatches[size_t(e.object_(h).index)];
  const std::string title = e.store.live.block_groups[size_t(e.object_(g).index)].title;
  struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"pattern", [&] { e.store.live.hatches[1].pattern += 1; }},
      {"scale", [&] { e.store.live.hatches[1].scale *= 2; }},
      {"rotation", [&] { e.store.live.hatches[1].rotation += 1; }},
      {"title", [&] { e.store.live.block_groups[1].title = "renamed"; }},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(step(c.what, c.change), 1) << c.what;
    e.state_undo_(1);
    EXPECT_EQ(e.store.live.hatches[1].pattern, hatch.pattern) << c.what;
    EXPECT_EQ(e.store.live.hatches[1].scale, hatch.scale) << c.what;
    EXPECT_EQ(e.store.live.hatches[1].rotation, hatch.rotation) << c.what;
    EXPECT_EQ(e.store.live.block_groups[1].title, title) << c.what;
  }
}

TEST_F(Undo, PagesKeepTheirReservedTextsAndBlocksTheirMembers) {
  e.pages.pages[1].reserved = "kept";
  int32_t m = fixture::add_kind(e, ot_line_, rng, 0, true);
  fixture::add_block(e, "b", {m});
  step("page", [&] {
    e.page_add_("two", 10, 10);
    e.pages.pages[2].reserved = "second";
  });
  step("drop page", [&] { e.page_delete_(1); });
  EXPECT_EQ(e.pages_count_(), 1);
  e.state_undo_(1);
  ASSERT_EQ(e.pages_count_(), 2);
  EXPECT_EQ(e.pages.pages[1].reserved, "kept");
  EXPECT_EQ(e.pages.pages[2].reserved, "second");
  e.state_undo_(1);
  EXPECT_EQ(e.pages_count_(), 1);
  EXPECT_EQ(e.pages.pages[1].reserved, "kept");

  // A block emptied in a step is empty again after redo, not left with its old members.
  step("empty block", [&] { link_library_(e).blocks[1].members = {0}; });
  e.state_undo_(1);
  EXPECT_EQ(link_library_(e).blocks[1].member_count(), 1);
  e.state_undo_(2);
  EXPECT_EQ(link_library_(e).blocks[1].member_count(), 0);
}

TEST_F(Undo, DamagedStateFileChangesNothing) {
  e.add_line_(0, 0, 1, 1);
  step("move", [&] {
    e.store.live.lines[1].x1 = 5;
    e.add_line_(1, 1, 2, 2);
  });
  const std::string state_file = e.file.states[0].file;
  const std::string good = read_file_bytes_(state_file).value();
  const std::string before = fixture::dump_restorable(e);
  for (size_t cut : {size_t(0), size_t(100), size_t(1024 + 10), good.size() - 1}) {
    ASSERT_TRUE(save_file_atomic_(state_file, good.substr(0, cut)));
    e.state_undo_(1);
    EXPECT_EQ(fixture::dump_restorable(e), before) << cut;
    EXPECT_EQ(e.state_active_(), 1) << cut;
  }
  remove_file_(state_file);
  e.state_undo_(1);
  EXPECT_EQ(fixture::dump_restorable(e), before);
  EXPECT_EQ(e.state_active_(), 1);
}

TEST_F(Undo, StateFilesGoWithTheEngine) {
  std::vector<std::string> files;
  {
    zaz_class_ local;
    local.file_new_(true_, "");
    for (int i = 0; i < 3; ++i) {
      local.state_begin_();
      local.add_line_(0, 0, float(i), 1);
      local.state_save_("l");
    }
    local.state_undo_(1);
    local.state_begin_();
    local.state_save_("drops the undone step");
    for (const auto& s : local.file.states) files.push_back(s.file);
    for (const auto& f : files) EXPECT_TRUE(file_exists_path_(f));
  }
  for (const auto& f : files) EXPECT_FALSE(file_exists_path_(f));
}

// A long random run of edits, undos and redos: after each, the drawing is exactly the one the
// history says it should be.
TEST_F(Undo, RandomHistoryAlwaysRestoresTheRightDrawing) {
  std::vector<std::string> history{fixture::dump_restorable(e)};
  size_t at = 0;
  auto live_record = [&]() -> int32_t {
    int32_t n = e.records_();
    return n == 0 ? 0 : 1 + int32_t(rng() % uint32_t(n));
  };
  for (int round = 0; round < 400; ++round) {
    int action = int(rng() % 10);
    if (action < 2) {
      e.state_undo_(1);
      if (at > 0) --at;
    } else if (action < 3) {
      e.state_undo_(2);
      if (at + 1 < history.size()) ++at;
    } else {
      e.state_begin_();
      int kind = int(rng() % 9);
      int32_t r = live_record();
      if (kind <= 2 || r == 0) {
        e.page_active_(int16_t(1 + rng() % uint32_t(e.pages_count_())));
        fixture::add_kind(e, int32_t(1 + rng() % 16), rng, 1);
      } else if (kind == 3) {
        e.object_(r).deleted = true_;
      } else if (kind == 4) {
        object_rec_& o = e.object_(r);
        if (o.type >= 1 && o.type <= 16) fixture::fill_entry(e, o.type, o.index, rng);
        o.x2 += 1;
      } else if (kind == 5) {
        e.object_(r).selected = e.object_(r).selected ? false_ : true_;
        e.object_(live_record()).draw_color = int32_t(rng() % 100);
      } else if (kind == 6) {
        if (e.pages_count_() < 4)
          e.page_add_("p" + std::to_string(round), 100, 100);
        else
          e.page_delete_(int16_t(1 + rng() % 4));
        e.pages.pages.back().reserved = "r" + std::to_string(round);
      } else if (kind == 7) {
        e.layer_add_("l", true_, true_, -1, -2, 0, 0);
        e.pages.pages[size_t(e.page_active_())].title = "t" + std::to_string(round);
      } else {
        auto& lib = link_library_(e);
        if (lib.block_count() > 0 && rng() % 2)
          lib.blocks.back().members = {0};
        else
          fixture::add_block(e, "b", {fixture::add_kind(e, ot_line_, rng, 0, true)});
      }
      e.state_save_("edit");
      history.resize(at + 1);
      history.push_back(fixture::dump_restorable(e));
      ++at;
    }
    ASSERT_EQ(fixture::dump_restorable(e), history[at]) << "round " << round;
    ASSERT_EQ(size_t(e.state_active_()), at);
  }
}

}  // namespace

namespace {

// A step whose file cannot be written (the file size limit stands in for a full temporary
// folder) keeps its place in the list: undo stops at it instead of stepping over it and losing
// its edit, and the user is told once. Run in a child, whose limit ends with it.
TEST(UndoUnwritable, UndoStopsAtAStepItCouldNotWriteAndSaysSoOnce) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    zaz_class_ e;
    e.file_new_(true_, "");
    std::vector<std::string> messages;
    e.message_function_([&](const std::string& key, const std::string&) { messages.push_back(key); });
    auto step = [&](float x) {
      e.state_begin_();
      e.add_line_(x, 0, x + 1, 1);
      e.state_save_("line");
    };
    step(1);  // written
    rlimit was{};
    ::getrlimit(RLIMIT_FSIZE, &was);
    rlimit tight = was;
    tight.rlim_cur = 64;  // far below any state file
    ::setrlimit(RLIMIT_FSIZE, &tight);
    step(2);  // not written
    step(3);  // not written
    ::setrlimit(RLIMIT_FSIZE, &was);
    step(4);  // written
    EXPECT_EQ(e.records_(), 4);
    EXPECT_EQ(e.states_count_(), 3);
    EXPECT_EQ(e.state_active_(), 4);
    EXPECT_EQ(e.state_item_(1), "line");
    e.state_undo_(1);  // the fourth line goes
    EXPECT_EQ(e.records_(), 3);
    EXPECT_EQ(e.state_active_(), 3);
    for (int i = 0; i < 3; ++i) {  // the third step cannot be read: undo goes no further
      e.state_undo_(1);
      EXPECT_EQ(e.records_(), 3);
      EXPECT_EQ(e.state_active_(), 3);
    }
    e.state_undo_(2);
    EXPECT_EQ(e.records_(), 4);
    EXPECT_EQ(e.state_active_(), 4);
    e.state_undo_(2);  // at the end
    EXPECT_EQ(e.records_(), 4);
    EXPECT_EQ(messages, std::vector<std::string>{"message.undostepnotsaved"});
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  EXPECT_TRUE(child_passed_(child));
}

}  // namespace

namespace {

// A cleaner of the temporary folder removed the state files mid-session: undo goes back as far
// as files remain, then stops there, tells the user once, and the drawing stays whole.
TEST(UndoFilesRemoved, UndoStopsWhereTheFilesWentAndSaysSoOnce) {
  zaz_class_ e;
  e.file_new_(true_, "");
  std::vector<std::string> messages;
  e.message_function_([&](const std::string& key, const std::string&) { messages.push_back(key); });
  for (float x : {1.0f, 2.0f, 3.0f, 4.0f}) {
    e.state_begin_();
    e.add_line_(x, 0, x + 1, 1);
    e.state_save_("line");
  }
  // The two oldest steps' files are gone.
  for (size_t i = 0; i < 2; ++i) ASSERT_TRUE(remove_file_(e.file.states[i].file));
  e.state_undo_(1);
  e.state_undo_(1);
  EXPECT_EQ(e.records_(), 2);
  EXPECT_TRUE(messages.empty());
  for (int i = 0; i < 3; ++i) {
    e.state_undo_(1);
    EXPECT_EQ(e.records_(), 2);
    EXPECT_EQ(e.state_active_(), 2);
  }
  EXPECT_EQ(messages, std::vector<std::string>{"message.undostepmissing"});
  // Redo still brings back what the remaining files hold.
  e.state_undo_(2);
  e.state_undo_(2);
  EXPECT_EQ(e.records_(), 4);
  EXPECT_EQ(e.state_active_(), 4);
  EXPECT_EQ(messages.size(), 1u);
}

}  // namespace

namespace {

// Undo and redo touch only what a step holds images of; the whole-state path reads and applies
// every flag and record of the step's side. Two engines built alike take every kind of step, one
// on each path: after each undo and redo they save the same bytes and hold the same drawing.
TEST(UndoPaths, ChangedRecordsPathMatchesTheWholeStatePath) {
  struct engine_rec {
    zaz_class_ e;
    std::mt19937 rng{11};
  };
  engine_rec sides[2];
  for (engine_rec& s : sides) {
    fixture::build_rich_drawing(s.e, s.rng);
    // Several chunks of main records, with selected ones scattered over them.
    for (int i = 0; i < 3000; ++i) {
      const int32_t r = fixture::add_kind(s.e, 1 + int32_t(s.rng() % object_kinds_), s.rng);
      if (i % 700 == 3) s.e.store.live.objects[size_t(r)].selected = true_;
    }
  }
  sides[1].e.file.undo_whole_state = true;
  auto first_of_kind = [](zaz_class_& e, int32_t type) {
    for (int32_t i = 1; i <= e.store.counts[0]; ++i)
      if (e.store.live.objects[size_t(i)].type == type && !is_set_(e.store.live.objects[size_t(i)].deleted)) return i;
    return int32_t(0);
  };
  using change_fn = std::function<void(zaz_class_&, std::mt19937&)>;
  struct {
    const char* name;
    change_fn change;
  } steps[] = {
      {"nothing", [](zaz_class_&, std::mt19937&) {}},
      {"select in far chunks",
       [](zaz_class_& e, std::mt19937&) {
         for (int32_t r : {2, 1500, 2900}) e.store.live.objects[size_t(r)].selected = true_;
       }},
      {"clear the selection", [](zaz_class_& e, std::mt19937&) { e.select_clear_(); }},
      {"add every kind",
       [](zaz_class_& e, std::mt19937& g) {
         for (int32_t t = 1; t <= object_kinds_; ++t) e.select_record_(fixture::add_kind(e, t, g), true_);
       }},
      {"change every kind",
       [&](zaz_class_& e, std::mt19937& g) {
         for (int32_t t = 1; t <= object_kinds_; ++t)
           if (int32_t r = first_of_kind(e, t)) fixture::fill_entry(e, t, e.store.live.objects[size_t(r)].index, g);
       }},
      {"move one line", [&](zaz_class_& e, std::mt19937&) { e.transform_move_(3, -2, first_of_kind(e, ot_line_)); }},
      {"delete and select",
       [](zaz_class_& e, std::mt19937&) {
         e.store.live.objects[1200].deleted = true_;
         e.store.live.objects[2400].selected = true_;
       }},
      {"page and layer",
       [](zaz_class_& e, std::mt19937&) {
         e.page_add_("third", 100, 100);
         e.layer_add_("l", true_, true_, -1, -2, 0, 0);
       }},
      {"drop a page", [](zaz_class_& e, std::mt19937&) { e.page_delete_(1); }},
      {"block", [](zaz_class_& e,
                   std::mt19937& g) { fixture::add_block(e, "b", {fixture::add_kind(e, ot_line_, g, 0, true)}); }},
      {"empty a block", [](zaz_class_& e, std::mt19937&) { link_library_(e).blocks[1].members = {0}; }},
  };
  auto same = [&](const std::string& what) {
    EXPECT_TRUE(sides[0].e.drawing_file_bytes_() == sides[1].e.drawing_file_bytes_()) << what;
    EXPECT_TRUE(fixture::dump_restorable(sides[0].e) == fixture::dump_restorable(sides[1].e)) << what;
    EXPECT_EQ(sides[0].e.state_active_(), sides[1].e.state_active_()) << what;
  };
  for (const auto& st : steps) {
    for (engine_rec& s : sides) {
      s.e.state_begin_();
      st.change(s.e, s.rng);
      s.e.state_save_(st.name);
    }
    const std::string name = st.name;
    for (engine_rec& s : sides) s.e.state_undo_(1);
    same(name + ": undo");
    for (engine_rec& s : sides) s.e.state_undo_(2);
    same(name + ": redo");
  }
  // Back over every step and forward again.
  for (size_t k = 0; k <= std::size(steps); ++k) {
    for (engine_rec& s : sides) s.e.state_undo_(1);
    same("undo " + std::to_string(k));
  }
  for (size_t k = 0; k <= std::size(steps); ++k) {
    for (engine_rec& s : sides) s.e.state_undo_(2);
    same("redo " + std::to_string(k));
  }
}

// The files of the folder the state files are made in, less those in `before`.
std::set<std::string> new_temp_files(const std::set<std::string>& before = {}) {
  std::set<std::string> out;
  std::error_code ec;
  for (const auto& f : std::filesystem::directory_iterator(temp_folder_(), ec))
    if (!before.count(f.path().string())) out.insert(f.path().string());
  return out;
}

std::set<std::string> files_of_list(const zaz_class_& e) {
  std::set<std::string> out;
  for (const state_rec_& s : e.file.states) out.insert(s.file);
  return out;
}

// A step's file leaves the disk with its step: when a new step drops the undone ones, and when a
// new drawing or a save empties the list. The folder holds the files of the list's steps only.
TEST(UndoFiles, TheFolderHoldsTheFilesOfTheListOnly) {
  const std::set<std::string> earlier = new_temp_files();
  zaz_class_ e;
  e.file_new_(true_, "");
  std::mt19937 rng(5);
  auto step = [&] {
    e.state_begin_();
    fixture::add_kind(e, 1 + int32_t(rng() % object_kinds_), rng);
    e.state_save_("add");
  };
  // A long session: steps, with now and then a few undone and dropped by the next step.
  for (int i = 0; i < 3000; ++i) {
    step();
    if (i % 10 == 9)
      for (uint32_t k = rng() % 4; k > 0; --k) e.state_undo_(1);
  }
  EXPECT_EQ(new_temp_files(earlier), files_of_list(e));
  // A trimmed list: the undone steps go as the next step is made.
  for (int k = 0; k < 5; ++k) e.state_undo_(1);
  const size_t kept = size_t(e.state_active_());
  step();
  EXPECT_EQ(e.file.states.size(), kept + 1);
  EXPECT_EQ(new_temp_files(earlier), files_of_list(e));
  // A new drawing, and a save in the drawing format, empty the list and the folder.
  e.file_new_(true_, "");
  EXPECT_EQ(new_temp_files(earlier), std::set<std::string>{});
  for (int k = 0; k < 3; ++k) step();
  const std::string path =
      (std::filesystem::temp_directory_path() / ("arvex-undo-files-" + std::to_string(::getpid()) + ".zaz")).string();
  ASSERT_EQ(e.file_save_(path, 1, false_), true_);
  std::filesystem::remove(path);
  EXPECT_EQ(new_temp_files(earlier), std::set<std::string>{});
  // Undo and redo go on working over the steps that remain.
  const int32_t saved = e.records_();
  step();
  step();
  e.state_undo_(1);
  EXPECT_EQ(e.records_(), saved + 1);
  e.state_undo_(2);
  EXPECT_EQ(e.records_(), saved + 2);
}

}  // namespace
