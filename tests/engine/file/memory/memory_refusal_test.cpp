// Operations that cannot get their memory are refused whole: the drawing saved afterwards is
// byte for byte the one saved before, the user is told once, and saving and undo go on working.
// Each case runs in a child process made short of memory (starve.h).
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/file/library_file.h"
#include "engine/file/undo_bracket.h"
#include "engine/zaz_class.h"
#include "fixtures/starve.h"
#include "platform/core/file_io.h"
#include "shell/files.h"

namespace {

constexpr int lines_drawn = 150000;
// Less than any of the operations below needs, enough to tell the user and to save.
constexpr size_t room_left = size_t(6) << 20;

std::string temp_path(const std::string& name) {
  return temp_folder_() + "/memory_refusal_" + std::to_string(::getpid()) + "_" + name;
}

// Empty when the two files hold the same bytes, else where they part.
std::string difference(const std::string& a, const std::string& b) {
  const std::string x = read_file_bytes_(a).value_or("<unreadable>"), y = read_file_bytes_(b).value_or("<unreadable>");
  if (x == y) return {};
  size_t at = 0;
  while (at < x.size() && at < y.size() && x[at] == y[at]) ++at;
  return "sizes " + std::to_string(x.size()) + " and " + std::to_string(y.size()) + ", first difference at byte " +
         std::to_string(at);
}

struct refusal_case {
  const char* name;
  std::function<void(zaz_class_&, const std::string& files)> prepare;  // before the drawing is saved
  std::function<void(zaz_class_&, const std::string& files)> run;      // along the command's own road
};

void select_all_lines(zaz_class_& e) {
  for (int32_t i = 1; i <= e.records_(); ++i) e.object_(i).selected = true_;
}

// A block of a thousand lines placed a hundred and fifty times, the inserts selected.
void many_inserts(zaz_class_& e, const std::string&) {
  for (int32_t i = 1; i <= 1000; ++i) e.object_(i).selected = true_;
  const int32_t block = e.block_create_("many", 0, 0, false_);
  for (int i = 0; i < 150; ++i) e.object_(e.add_block_(block, float(i), 10)).selected = true_;
}

const std::vector<refusal_case>& cases() {
  static const std::vector<refusal_case> all = {
      {"import DXF", [](zaz_class_&, const std::string&) {},
       [](zaz_class_& e, const std::string& files) { e.file_open_(files + ".dxf"); }},
      {"import GrafZAZ", [](zaz_class_&, const std::string&) {},
       [](zaz_class_& e, const std::string& files) { e.file_open_(files + ".gca"); }},
      {"open", [](zaz_class_&, const std::string&) {},
       [](zaz_class_& e, const std::string& files) { e.file_open_(files + ".zaz"); }},
      {"move", [](zaz_class_& e, const std::string&) { select_all_lines(e); },
       [](zaz_class_& e, const std::string&) { undo_bracket_(e, "move", [&] { e.transform_move_(5, 5, 0); }); }},
      {"paste",
       [](zaz_class_& e, const std::string&) {
         select_all_lines(e);
         const std::string marker = e.clipboard_copy_(true_, 0);
         e.clipboard_function_(nullptr, [marker] { return marker; });
         e.select_clear_();
       },
       [](zaz_class_& e, const std::string&) {
         undo_bracket_(e, "paste", [&] { e.clipboard_paste_(true_, "", false_); });
       }},
      {"array", [](zaz_class_& e, const std::string&) { select_all_lines(e); },
       [](zaz_class_& e, const std::string&) {
         undo_bracket_(e, "array", [&] { e.transform_array_rect_(3, 3, 1000, 1000); });
       }},
      {"copy", [](zaz_class_& e, const std::string&) { select_all_lines(e); },
       [](zaz_class_& e, const std::string&) {
         e.clipboard_function_([](const std::string&) { throw std::logic_error("the clipboard was set"); }, nullptr);
         e.clipboard_copy_(false_, 0);
       }},
      // Refused, a cut leaves the clipboard naming what it named.
      {"cut", [](zaz_class_& e, const std::string&) { select_all_lines(e); },
       [](zaz_class_& e, const std::string&) {
         e.clipboard_function_([](const std::string&) { throw std::logic_error("the clipboard was set"); }, nullptr);
         e.clipboard_cut_("cut");
       }},
      {"explode", many_inserts,
       [](zaz_class_& e, const std::string&) { undo_bracket_(e, "explode", [&] { e.blocks_break_(); }); }},
      // Outside a step (the library window's transfers) they take a before-copy of their own,
      // which memory may not allow.
      {"array without a step", [](zaz_class_& e, const std::string&) { select_all_lines(e); },
       [](zaz_class_& e, const std::string&) { e.transform_array_rect_(3, 3, 1000, 1000); }},
      {"explode without a step", many_inserts, [](zaz_class_& e, const std::string&) { e.blocks_break_(); }},
  };
  return all;
}

class MemoryRefusal : public ::testing::Test {
 protected:
  // The same many lines in both foreign formats and a drawing file; each reads in whole when
  // memory is plenty.
  void SetUp() override {
    files = temp_path("many");
    {
      std::ofstream out(files + ".dxf", std::ios::binary);
      out << "0\nSECTION\n2\nENTITIES\n";
      for (int i = 0; i < lines_drawn; ++i) out << "0\nLINE\n8\n0\n10\n" << i << "\n20\n0\n11\n" << i << "\n21\n7\n";
      out << "0\nENDSEC\n0\nEOF\n";
      std::ofstream gca(files + ".gca", std::ios::binary);
      gca << "GrafZAZ 2.0\r\n";
      for (int i = 0; i < lines_drawn; ++i) gca << "8 0 1 0 0 0 0 0 0\r\n" << i << "\r\n0\r\n" << i << "\r\n7\r\n";
    }
    {
      zaz_class_ e;
      ASSERT_TRUE(e.file_open_(files + ".dxf"));
      ASSERT_TRUE(e.file_save_(files + ".zaz", 1, false_));
    }
    for (const char* kind : {".dxf", ".gca", ".zaz"}) {
      zaz_class_ e;
      ASSERT_TRUE(e.file_open_(files + kind)) << kind;
      ASSERT_GE(e.records_(), lines_drawn) << kind;
    }
  }
  void TearDown() override {
    for (const char* kind : {".dxf", ".gca", ".zaz"}) remove_file_(files + kind);
  }
  std::string files;  // without the kind's extension
};

TEST_F(MemoryRefusal, EachOperationIsRefusedWholeAndTheDrawingStaysAsSaved) {
  for (const refusal_case& c : cases()) {
    SCOPED_TRACE(c.name);
    zaz_class_ e;
    e.file_new_(true_, "");
    for (int i = 0; i < lines_drawn; ++i) e.add_line_(float(i), 0, float(i), 7);
    c.prepare(e, files);
    const std::string before = temp_path(std::string(c.name) + "_before.zaz");
    const std::string after = temp_path(std::string(c.name) + "_after.zaz");
    const std::string undone = temp_path(std::string(c.name) + "_undone.zaz");
    ASSERT_TRUE(e.file_save_(before, 1, false_));

    const std::string report = in_child_([&]() -> std::string {
      std::vector<std::string> told;
      e.message_function_([&](const std::string& key, const std::string&) { told.push_back(key); });
      starve_(room_left);
      try {
        c.run(e, files);
      } catch (const std::bad_alloc&) {
        return "bad_alloc reached the command";
      }
      std::string bad;
      if (told != std::vector<std::string>{"message.outofmemory"}) bad += "not told once of the memory; ";
      if (!is_set_(e.memory_refused_())) bad += "not refused; ";
      if (is_set_(e.file_change_())) bad += "marked as changed; ";
      // Saving works while memory is still short.
      if (!is_set_(e.file_save_(after, 1, false_))) bad += "no save afterwards; ";
      feed_();
      // So does undo: a new step is made and taken back.
      undo_bracket_(e, "line", [&] { e.add_line_(1, 2, 3, 4); });
      e.state_undo_(1);
      if (!is_set_(e.file_save_(undone, 1, false_))) bad += "no save after undo; ";
      return bad;
    });
    EXPECT_EQ(report, "");
    EXPECT_EQ(difference(after, before), "");
    EXPECT_EQ(difference(undone, before), "");
    for (const std::string& p : {before, after, undone}) remove_file_(p);
  }
}

// A large drawing is laid down in runs side by side: a run that cannot get its point lists
// leaves every entry of the tables made (their release would crash on one that is not), and the
// open is refused whole. So is the same drawing read record by record, as a small one is.
TEST(MemoryOpen, ARunShortOfPointListsRefusesTheOpen) {
  const std::string polylines = temp_path("polylines.zaz"), before = temp_path("open_before.zaz"),
                    after = temp_path("open_after.zaz");
  {
    zaz_class_ e;
    e.file_new_(true_, "");
    for (int i = 0; i < 20000; ++i) {
      e.vertex_clear_();
      for (int k = 0; k < 100; ++k) e.vertex_add_(float(k), float(i));
      ASSERT_GT(e.add_polyline_(), 0);
    }
    ASSERT_TRUE(e.file_save_(polylines, 1, false_));
  }
  const size_t file_bytes = read_file_bytes_(polylines).value_or("").size();
  zaz_class_ e;
  e.file_new_(true_, "");
  e.add_line_(1, 2, 3, 4);
  ASSERT_TRUE(e.file_save_(before, 1, false_));
  const struct {
    const char* name;
    int32_t threads;
    size_t room;  // beside the file's bytes
    bool in_order = false;
  } cases[] = {
      {"one thread", 1, size_t(6) << 20},
      {"the tables fit, the point lists (16 MB) do not", 4, size_t(6) << 20},
      {"the main table (0.9 MB) fits, the polylines' (1.1 MB) does not", 4, size_t(9) << 18},
      {"record by record", 1, size_t(6) << 20, true},
  };
  const size_t checked_first = e.file.checked_first_bytes;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    e.file.open_threads = c.threads;
    e.file.checked_first_bytes = c.in_order ? SIZE_MAX : checked_first;
    const std::string report = in_child_([&]() -> std::string {
      std::vector<std::string> told;
      e.message_function_([&](const std::string& key, const std::string&) { told.push_back(key); });
      starve_(file_bytes + c.room);
      std::string bad;
      if (is_set_(e.file_open_(polylines))) bad += "opened; ";
      if (told != std::vector<std::string>{"message.outofmemory"}) bad += "not told once of the memory; ";
      if (!is_set_(e.file_save_(after, 1, false_))) bad += "no save afterwards; ";
      return bad;
    });
    EXPECT_EQ(report, "");
    EXPECT_EQ(difference(after, before), "");
  }
  for (const std::string& p : {polylines, before, after}) remove_file_(p);
}

}  // namespace

namespace {

// An undo step over the whole drawing is written as it is made: moving every line fits in far
// less memory than the step's state file (two images of every record), and undo and redo give
// back both drawings.
TEST(MemoryStep, AStepOverTheWholeDrawingNeedsNoCopyOfItsStateFile) {
  zaz_class_ e;
  e.file_new_(true_, "");
  for (int i = 0; i < lines_drawn; ++i) e.add_line_(float(i), 0, float(i), 7);
  select_all_lines(e);
  const std::string before = temp_path("step_before.zaz"), undone = temp_path("step_undone.zaz"),
                    moved = temp_path("step_moved.zaz"), redone = temp_path("step_redone.zaz");
  ASSERT_TRUE(e.file_save_(before, 1, false_));

  const std::string report = in_child_([&]() -> std::string {
    std::vector<std::string> told;
    e.message_function_([&](const std::string& key, const std::string&) { told.push_back(key); });
    // Room for the move's own copies of the tables, not for its state file held whole.
    constexpr size_t room = size_t(20) << 20;
    starve_(room);
    std::string bad;
    try {
      undo_bracket_(e, "move", [&] { e.transform_move_(5, 5, 0); });
    } catch (const std::bad_alloc&) {
      return "bad_alloc reached the command";
    }
    feed_();
    if (!told.empty()) bad += "told " + told[0] + "; ";
    if (e.state_active_() != 1) bad += "no step; ";
    uint64_t state_bytes = 0;
    if (!e.file.states.empty()) {
      regular_file_reader_ in(e.file.states[0].file);
      state_bytes = in.size();
    }
    if (state_bytes <= room) bad += "state file of " + std::to_string(state_bytes) + " bytes; ";
    // The files of the four drawings are written with memory back: saving empties the undo list.
    const auto save_copy = [&](const std::string& path) {
      const std::string bytes = e.drawing_file_bytes_();
      return save_file_atomic_(path, bytes);
    };
    if (!save_copy(moved)) bad += "no save; ";
    e.state_undo_(1);
    if (!save_copy(undone)) bad += "no save after undo; ";
    e.state_undo_(2);
    if (!save_copy(redone)) bad += "no save after redo; ";
    return bad;
  });
  EXPECT_EQ(report, "");
  EXPECT_EQ(difference(undone, before), "");
  EXPECT_EQ(difference(redone, moved), "");
  EXPECT_NE(difference(moved, before), "");
  for (const std::string& p : {before, undone, moved, redone}) remove_file_(p);
}

// Putting the drawing back after a refused change is what runs when memory has run out: it takes
// none of its own, whatever the change added to the tables, the pages and the blocks.
TEST(MemoryStep, PuttingTheDrawingBackNeedsNoMemory) {
  zaz_class_ e;
  e.file_new_(true_, "");
  for (int i = 0; i < 20000; ++i) e.add_line_(float(i), 0, float(i), 7);
  for (int32_t i = 1; i <= 10; ++i) e.object_(i).selected = true_;
  ASSERT_EQ(e.block_create_("ten", 0, 0, false_), 1);
  e.select_clear_();
  for (const char* title : {"the second page of the drawing", "the third page of the drawing"})
    ASSERT_GT(e.page_add_(title, 297, 210), 0);
  const std::string before = temp_path("back_before.zaz"), after = temp_path("back_after.zaz");
  ASSERT_TRUE(e.file_save_(before, 1, false_));

  const std::string report = in_child_([&]() -> std::string {
    e.state_begin_();
    for (int i = 0; i < 20000; ++i) e.add_circle_(float(i), 3, 2);
    e.page_title_(1, "a title longer than any short string is");
    e.page_delete_(3);
    for (int32_t i = 11; i <= 20; ++i) e.object_(i).selected = true_;
    e.block_create_("another", 0, 0, false_);
    starve_wholly_();
    try {
      e.state_refuse_();
    } catch (const std::bad_alloc&) {
      feed_();
      return "putting back needed memory";
    }
    // The process was starved all along: nothing it freed was handed out again.
    bool starved = false;
    try {
      ::operator delete(::operator new(100));
    } catch (const std::bad_alloc&) {
      starved = true;
    }
    feed_();
    if (!starved) return "not starved";
    std::string bad;
    if (!is_set_(e.memory_refused_())) bad += "not refused; ";
    if (!is_set_(e.file_save_(after, 1, false_))) bad += "no save afterwards; ";
    return bad;
  });
  EXPECT_EQ(report, "");
  EXPECT_EQ(difference(after, before), "");
  for (const std::string& p : {before, after}) remove_file_(p);
}

// A library file another copy saved meanwhile, too large to be read for the merge: the save
// fails and says why. The file is not taken for a foreign one, whose replacing the user would
// be asked about, and stays as the other copy wrote it.
TEST(MemoryLibrary, AnOtherCopysFileTooLargeToReadFailsTheSave) {
  const std::string path = temp_path("library.zaz");
  {
    zaz_class_ first;
    first.file_new_(true_, "");
    first.select_record_(first.add_line_(0, 0, 10, 5), -1);
    ASSERT_GE(first.block_create_("kept", 0, 0, 0), 1);
    ASSERT_EQ(library_file_save_(first, path).kind, library_save_kind_::saved);
  }
  zaz_class_ ours;
  ours.file_new_(true_, "");
  ASSERT_EQ(library_file_open_(ours, path), true_);
  {
    zaz_class_ other;
    other.file_new_(true_, "");
    for (int i = 0; i < lines_drawn; ++i) other.add_line_(float(i), 0, float(i), 7);
    ASSERT_TRUE(other.file_save_(path, 1, false_));
  }
  const std::string theirs = read_file_bytes_(path).value_or("");

  // Short at the first look at the file, or only once its records are read.
  for (const size_t room : {room_left, theirs.size() + (size_t(2) << 20)}) {
    SCOPED_TRACE(room);
    const std::string report = in_child_([&]() -> std::string {
      std::vector<std::string> told;
      ours.message_function_([&](const std::string& key, const std::string&) { told.push_back(key); });
      starve_(room);
      library_save_kind_ kind = library_save_kind_::saved;
      try {
        kind = library_file_save_(ours, path).kind;
      } catch (const std::bad_alloc&) {
        return "bad_alloc reached the caller of the save";
      }
      feed_();
      std::string bad;
      if (kind == library_save_kind_::foreign) bad += "taken for a foreign file; ";
      if (kind != library_save_kind_::failed) bad += "not failed; ";
      if (told != std::vector<std::string>{"message.outofmemory"}) bad += "not told once of the memory; ";
      if (!is_set_(ours.memory_refused_())) bad += "not refused; ";
      return bad;
    });
    EXPECT_EQ(report, "");
  }
  EXPECT_TRUE(read_file_bytes_(path).value_or("") == theirs);
  remove_file_(path);
}

// The other copy's file read, its blocks taken in and what the save remembers made: at whatever
// point memory runs short, the save is refused whole. The library is as it was before the save
// (not half merged), the file stays as the other copy wrote it, and the user is told once.
TEST(MemoryLibrary, AMergeShortOfMemoryLeavesTheLibraryAndTheFile) {
  const std::string path = temp_path("merged_library.zaz"), ours_before = temp_path("ours_before.zaz"),
                    ours_after = temp_path("ours_after.zaz");
  const auto add_blocks = [](zaz_class_& e, const std::string& name, int32_t count) {
    for (int32_t b = 0; b < count; ++b) {
      e.select_clear_();
      for (int k = 0; k < 4; ++k) e.select_record_(e.add_line_(float(b), float(k), float(b + k), 9), -1);
      e.block_create_(name + std::to_string(b), 0, 0, 0);
    }
  };
  {
    zaz_class_ first;
    first.file_new_(true_, "");
    add_blocks(first, "kept ", 1);
    ASSERT_EQ(library_file_save_(first, path).kind, library_save_kind_::saved);
  }
  zaz_class_ ours;
  ours.file_new_(true_, "");
  ASSERT_EQ(library_file_open_(ours, path), true_);
  add_blocks(ours, "ours ", 10);
  {
    zaz_class_ other;
    other.file_new_(true_, "");
    ASSERT_EQ(library_file_open_(other, path), true_);
    add_blocks(other, "theirs ", 4000);
    ASSERT_EQ(library_file_save_(other, path).kind, library_save_kind_::saved);
  }
  const std::string theirs = read_file_bytes_(path).value_or("");
  ASSERT_TRUE(ours.file_save_(ours_before, 1, true_));

  for (size_t room = theirs.size(); room <= 8 * theirs.size(); room += theirs.size() / 2) {
    SCOPED_TRACE(room);
    const std::string report = in_child_([&]() -> std::string {
      std::vector<std::string> told;
      ours.message_function_([&](const std::string& key, const std::string&) { told.push_back(key); });
      starve_(room);
      library_save_rec_ r;
      try {
        r = library_file_save_(ours, path);
      } catch (const std::bad_alloc&) {
        return "bad_alloc reached the caller of the save";
      }
      feed_();
      if (r.kind == library_save_kind_::merged) return r.blocks_added == 4000 ? "" : "merged in part";
      std::string bad;
      if (r.kind != library_save_kind_::failed) bad += "not failed; ";
      if (told != std::vector<std::string>{"message.outofmemory"}) bad += "not told once of the memory; ";
      if (read_file_bytes_(path).value_or("") != theirs) bad += "the file was changed; ";
      if (!is_set_(ours.file_save_(ours_after, 1, true_)))
        bad += "no save afterwards; ";
      else if (const std::string d = difference(ours_after, ours_before); !d.empty())
        bad += "the library changed: " + d + "; ";
      return bad;
    });
    EXPECT_EQ(report, "");
    // A child that merged left the file merged: the next starts from the other copy's again.
    ASSERT_TRUE(save_file_atomic_(path, theirs));
  }
  for (const std::string& p : {path, ours_before, ours_after}) remove_file_(p);
}

}  // namespace

namespace {

// A large drawing and the bytes one thread saves of it.
class MemorySave : public ::testing::Test {
 protected:
  void SetUp() override {
    e.file_new_(true_, "");
    for (int i = 0; i < lines_drawn; ++i) e.add_line_(float(i), 0, float(i), 7);
    e.file.save_threads = 1;
    one = e.drawing_file_bytes_();
  }
  zaz_class_ e;
  std::string one;
};

// A large drawing's records are made in blocks on several threads: a block that cannot get its
// memory leaves the rest to the caller, and the file is still the one a single thread writes.
TEST_F(MemorySave, BlocksShortOfMemoryAreMadeOnTheCaller) {
  const std::string saved = temp_path("blocks.zaz");
  e.file.save_threads = 4;
  for (const size_t room : {size_t(7) << 19, size_t(4) << 20, size_t(5) << 20, size_t(6) << 20}) {
    SCOPED_TRACE(room);
    const std::string report = in_child_([&]() -> std::string {
      starve_(room);
      try {
        if (!is_set_(e.file_save_(saved, 1, false_))) return "not saved";
      } catch (const std::bad_alloc&) {
        return "bad_alloc reached the caller of the save";
      }
      return "";
    });
    EXPECT_EQ(report, "");
    EXPECT_TRUE(read_file_bytes_(saved).value_or("") == one);
  }
  remove_file_(saved);
}

// A save that finds no memory for its records even once the writer has written and given back
// what it held fails, says so once and leaves the file on disk as it was; with a little more
// room it either saves the right bytes or fails the same way, never throws.
TEST_F(MemorySave, ASaveWithoutRoomFailsAndLeavesTheFileAsItWas) {
  const std::string path = temp_path("kept.zaz");
  {
    zaz_class_ small;
    small.file_new_(true_, "");
    small.add_line_(0, 0, 1, 1);
    ASSERT_TRUE(small.file_save_(path, 1, false_));
  }
  const std::string before = read_file_bytes_(path).value_or("");
  struct case_ {
    int32_t threads;
    size_t room;
    bool must_fail;
  };
  for (const case_ c : {case_{1, size_t(64) << 10, true}, case_{4, size_t(64) << 10, true},
                        case_{1, size_t(3) << 19, false}, case_{4, size_t(3) << 19, false}}) {
    SCOPED_TRACE(std::to_string(c.threads) + " threads, room " + std::to_string(c.room));
    e.file.save_threads = c.threads;
    const std::string report = in_child_([&]() -> std::string {
      std::vector<std::string> told;
      e.message_function_([&](const std::string& key, const std::string&) { told.push_back(key); });
      starve_(c.room);
      flag16_ saved = false_;
      try {
        saved = e.file_save_(path, 1, false_);
      } catch (const std::bad_alloc&) {
        return "bad_alloc reached the caller of the save";
      }
      feed_();
      const std::string now = read_file_bytes_(path).value_or("");
      if (is_set_(saved)) return c.must_fail ? "saved with no room" : now == one ? "" : "saved other bytes";
      std::string bad;
      if (told != std::vector<std::string>{"message.outofmemory"}) bad += "not told once of the memory; ";
      if (!is_set_(e.memory_refused_())) bad += "not refused; ";
      if (now != before) bad += "the file on disk changed; ";
      return bad;
    });
    EXPECT_EQ(report, "");
  }
  remove_file_(path);
}

}  // namespace
