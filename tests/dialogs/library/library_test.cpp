/*
 * Drives the block library window through its own controls and reads the results back from the
 * tree state, the library, the drawing engine, the temporary folder and the recorded dialogs. A
 * test typically fills lib with folders and blocks, calls open(), sends clicks or keys, then
 * compares. The tree's rectangles and open flags are indexed by folder or block id, and ids start
 * at 1, so slot 0 stands for no item. Dialogs are answered from a queue: a reply is pushed before
 * the click that opens its dialog, and take_dialog_requests_ empties the record so that the next
 * count covers one action.
 */
#include "dialogs/library/library_window.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <chrono>
#include <thread>

#include "dialogs/text/dialog_fixture.h"
#include "shell/files.h"

namespace {

// Holds the library under test, the window on it and two values the window reports through its
// host callbacks: view_repaints counts repaint requests and placed_block keeps the id of the last
// block handed over for placing. The callbacks capture this, so the window must not outlive the
// fixture object.
struct library_test : dialog_fixture {
  void SetUp() override {
    dialog_fixture::SetUp();
    // Starts from an empty library with no file name, so the first block or folder a test adds
    // gets id 1.
    lib.file_new_(true_, "");
  }
  void TearDown() override {
    // The window was built on the fixture's engine and owner, so it is destroyed before the base
    // teardown runs.
    window.reset();
    dialog_fixture::TearDown();
  }
  // A library block of one circle, in a folder.
  int32_t make_block(const std::string& name, int32_t folder, bool hidden = false) {
    // The block is made from the current selection, so whatever was selected before is dropped
    // first; otherwise it could end up in the new block beside the circle.
    lib.select_clear_();
    const int32_t c = lib.add_circle_(0, 0, 5);
    lib.select_record_(c, -1);
    const int32_t b = lib.block_create_(name, 0, 0, hidden ? true_ : false_);
    // Folder 0 means no folder: such a block is listed loose at the end of the tree.
    lib.blocks_group_(b, folder);
    return b;
  }
  // Builds a window on the current lib and lets pending events run, so the rectangles are laid out
  // when a test reads them. Content added to lib beforehand is what the first paint shows. Opening
  // a second time without window.reset() would construct the new window while the old one still
  // exists.
  void open() {
    window = std::make_unique<ex_xlib_>(
        engine, lib, owner.get(),
        library_host_{[this] { ++view_repaints; }, [this](int32_t b) { placed_block = b; }, [] {}});
    window->show_();
    do_events_();
  }
  // Sets the selection directly and refreshes the tree. Kind 1 is a folder and kind 0 a block;
  // kind 0 with id 0 means nothing is selected. Unlike a click, this does not open or close the
  // folder.
  void select(int32_t kind, int32_t id) {
    window->tree.sel_kind = kind;
    window->tree.sel_id = id;
    window->ref_library_(true);
  }
  // Clicks just inside the row's top left corner. The coordinates are computed before the click is
  // sent, so a reference into the tree's rectangle vectors is fine here even if the click makes
  // the tree lay itself out again.
  void click_row(const library_rect_& r, int32_t button = button_left_) {
    click_window(window->tree_(), r.left + 3, r.top + 5, button);
  }
  // Lists the whole temporary folder. The order of a directory listing is unspecified, so the
  // tests compare the number of entries, not the lists.
  std::vector<std::string> temp_files() {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(temp_folder_())) out.push_back(e.path().string());
    return out;
  }
  zaz_class_ lib;
  std::unique_ptr<ex_xlib_> window;
  int view_repaints = 0;
  int32_t placed_block = 0;
};

TEST_F(library_test, tree_lists_folders_their_content_then_loose_blocks_and_hit_tests_rows) {
  lib.libdir_add_("A", 0);  // 1
  lib.libdir_add_("B", 0);  // 2
  lib.libdir_add_("C", 1);  // 3, inside A
  const int32_t in_a = make_block("a1", 1);
  const int32_t loose = make_block("z", 0);
  make_block("hid", 1, true);
  open();
  // Three folders plus the unused slot 0 make four flags. Only A is opened, which is why C appears
  // but would not show content of its own.
  window->tree.folder_open.assign(4, 0);
  window->tree.folder_open[1] = true_;
  window->ref_library_(true);
  const auto& f = window->tree.folder_rects;
  const auto& b = window->tree.block_rects;
  // A, then its sub-folder C and its listed block, then B, then the block without a folder.
  EXPECT_EQ(f[1].top, 0);
  // Rows are 24 pixels high and each level is indented by 20. A is at 0, C at 24 and a1 at 48,
  // both with left 20; B follows at 72 and z at 96 with left 0 again.
  EXPECT_EQ(f[1].left, 0);
  EXPECT_EQ(f[3].top, 24);
  EXPECT_EQ(f[3].left, 20);
  EXPECT_EQ(b[size_t(in_a)].top, 48);
  EXPECT_EQ(b[size_t(in_a)].left, 20);
  EXPECT_EQ(f[2].top, 72);
  EXPECT_EQ(b[size_t(loose)].top, 96);
  EXPECT_EQ(b[size_t(loose)].left, 0);
  EXPECT_EQ(b[3].right, 0);  // hidden: not drawn
  EXPECT_EQ(f[1].right, 7 + 35);
  // A's connector: every second pixel at x 10 from its row's bottom to the middle of its last row.
  dc_ probe(window->tree_().client_surface_());
  EXPECT_EQ(probe.get_pixel_(10, 24), 0x808080u);
  EXPECT_EQ(probe.get_pixel_(10, 25), 0xFFFFFFu);
  EXPECT_EQ(probe.get_pixel_(10, 60), 0x808080u);
  EXPECT_NE(probe.get_pixel_(10, 62), 0x808080u);

  struct probe_row {
    int32_t x, y, kind, id;
  };
  // With rows of 24 pixels, y 50 falls in a1's row (48 to 72) and y 100 in z's row (96 to 120). At
  // x 300 the same row misses because the point is right of its text, and y 200 is below the last
  // row; both give kind 0 and id 0.
  for (const probe_row& p : {probe_row{3, 3, 1, 1}, probe_row{25, 50, 0, in_a}, probe_row{3, 100, 0, loose},
                             probe_row{300, 100, 0, 0}, probe_row{3, 200, 0, 0}}) {
    const library_hit_ h = library_hit_test_(window->tree, p.x, p.y);
    EXPECT_EQ(h.kind, p.kind) << p.x << "," << p.y;
    EXPECT_EQ(h.id, p.id) << p.x << "," << p.y;
  }
}

// The wheel turned over the tree, where the platform delivers it, reaches the window's scroll
// bar: the tree moves one row per notch and its rows are painted at the new place.
TEST_F(library_test, a_wheel_turn_over_the_tree_scrolls_it_a_row) {
  // Forty rows make the tree longer than its view, which gives the scroll bar the range checked
  // below.
  for (int i = 1; i <= 40; ++i) make_block("b" + std::to_string(i), 0);
  open();
  // A window manager hands the activation over in its own time.
  for (int i = 0; i < 500 && active_window_() != &window->window_of_(); ++i) {
    window->window_of_().activate_();
    do_events_();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(active_window_(), &window->window_of_());
  xcscrollbox_& bar = *window->scroll_;
  // Starting three rows down leaves room to scroll both ways, so neither case is cut off at the
  // end of the range.
  const int32_t row = bar.chsmall_(), start = 3 * row;
  ASSERT_GT(row, 0);
  ASSERT_GE(bar.scrollmax_(), 5 * row);
  struct case_ {
    int32_t delta;  // notches of 120, positive away from the user
    int32_t moved;  // rows toward the end
  };
  const case_ cases[] = {{120, -1}, {-120, 1}};
  window_& tree = window->tree_();
  for (const case_& c : cases) {
    SCOPED_TRACE(c.delta);
    bar.scrollcurrent_(start);
    // Lays the rows out for the new scroll position, so top_before belongs to start and not to the
    // previous case.
    window->ref_library_(false);
    const int32_t top_before = window->tree.block_rects[1].top;
    inject_mouse_at_(tree, mouse_type_::move, tree.client_width_() / 3, tree.client_height_() / 2);
    inject_mouse_at_(tree, mouse_type_::wheel, tree.client_width_() / 3, tree.client_height_() / 2, 0, 0, c.delta);
    do_events_();
    EXPECT_EQ(bar.scrollcurrent_(), start + c.moved * row);
    // Rows move against the scroll value. For delta 120, moved is -1: the bar goes from 3 rows to
    // 2 and block 1 lies one row lower than before.
    EXPECT_EQ(window->tree.block_rects[1].top, top_before - c.moved * row);
  }
}

TEST_F(library_test, clicks_open_folders_with_content_and_toggle_an_empty_one_on_the_second_click) {
  lib.libdir_add_("Full", 0);
  lib.libdir_add_("Empty", 0);
  make_block("b", 1);
  open();
  click_row(window->tree.folder_rects[1]);
  EXPECT_EQ(window->tree.sel_kind, 1);
  EXPECT_EQ(window->tree.sel_id, 1);
  EXPECT_EQ(window->tree.folder_open[1], true_);
  // The folder is already selected now, so the same click closes it.
  click_row(window->tree.folder_rects[1]);
  EXPECT_EQ(window->tree.folder_open[1], 0);
  click_row(window->tree.folder_rects[2]);
  EXPECT_EQ(window->tree.sel_id, 2);
  // The first click on a folder without content only selects it; the second one, on the selected
  // row, opens it.
  EXPECT_EQ(window->tree.folder_open[2], 0);
  click_row(window->tree.folder_rects[2]);
  EXPECT_EQ(window->tree.folder_open[2], true_);
  click_window(window->tree_(), 5, 300);  // below every row
  EXPECT_EQ(window->tree.sel_kind, 0);
  EXPECT_EQ(window->tree.sel_id, 0);
}

TEST_F(library_test, make_block_goes_into_the_selected_folder_with_the_rename_box_and_leaves_no_transfer_file) {
  lib.libdir_add_("One", 0);
  lib.libdir_add_("Two", 0);
  const int32_t c = engine.add_circle_(10, 10, 2);
  // The block is made from what is selected in the drawing, so the circle has to be selected there
  // before the button is pressed.
  engine.select_record_(c, -1);
  open();
  select(1, 2);
  // The step count and the temporary files are taken after the setup, so the differences below
  // come from the button alone.
  const int32_t steps = lib.state_active_();
  const auto files_before = temp_files();
  push_dialog_reply_({.kind = dialog_kind_::message_box, .answer = answer_yes_});
  click_centre(*window->iblock_->win_());
  ASSERT_EQ(lib.blocks_count_(), 1);
  EXPECT_EQ(lib.blocks_group_(1), 2);
  EXPECT_EQ(lib.blocks_name_(1), lang_text_("window.xlib.defblockname", "0"));
  EXPECT_EQ(window->tree.folder_open[2], true_);
  EXPECT_EQ(window->tree.sel_kind, 0);
  // The selection moves from folder 2 to the new block, whose id is 1 because the library was
  // empty.
  EXPECT_EQ(window->tree.sel_id, 1);
  EXPECT_TRUE(window->edit_->win_()->visible_());
  EXPECT_EQ(window->edit_->text(), lib.blocks_name_(1));
  EXPECT_EQ(lib.state_active_(), steps + 1);
  EXPECT_EQ(lib.file_change_(), true_);
  // The only new temporary file is the library's undo step.
  EXPECT_EQ(temp_files().size(), files_before.size() + 1);
  EXPECT_EQ(view_repaints, 1);

  // No: nothing at all.
  push_dialog_reply_({.kind = dialog_kind_::message_box, .answer = answer_no_});
  click_centre(*window->iblock_->win_());
  EXPECT_EQ(lib.blocks_count_(), 1);
  // Still the one repaint of the first round: answering No does not ask the view to repaint.
  EXPECT_EQ(view_repaints, 1);
}

TEST_F(library_test, insert_adds_one_hidden_block_and_one_step_and_leaves_the_library_clean) {
  const int32_t b = make_block("lib", 0);
  // Making the block changed the library; saving it here lets the check of file_change_ below show
  // that inserting does not mark it as changed again.
  lib.file_save_((settings_dir / "clean.zaz").string(), 1, 0);  // no unsaved changes
  open();
  select(0, b);
  const int32_t blocks = engine.blocks_count_();
  const int32_t steps = engine.state_active_();
  const auto files_before = temp_files();
  click_centre(*window->insert_->win_());
  ASSERT_EQ(engine.blocks_count_(), blocks + 1);
  // New blocks are appended, so the inserted one has the old count plus one as its id. It carries
  // the name 0 in the drawing, not its library name.
  EXPECT_EQ(engine.blocks_name_(blocks + 1), "0");
  EXPECT_EQ(engine.blocks_hidden_(blocks + 1), true_);
  EXPECT_EQ(placed_block, blocks + 1);
  EXPECT_EQ(engine.state_active_(), steps + 1);
  EXPECT_EQ(engine.state_name_(1), lang_text_("change.trn.paste"));
  EXPECT_EQ(engine.information_objects_exs_(), 0);  // the copies went into the hidden block
  EXPECT_EQ(lib.information_objects_exs_(), 0);
  EXPECT_EQ(lib.file_change_(), 0);
  EXPECT_EQ(temp_files().size(), files_before.size() + 1);  // the drawing's undo step only

  // Nothing selected: a beep and nothing else.
  beep_counter_ beeps;
  select(0, 0);
  click_centre(*window->insert_->win_());
  EXPECT_EQ(beeps.count, 1);
  EXPECT_EQ(engine.blocks_count_(), blocks + 1);
}

TEST_F(library_test, a_broken_file_is_refused_with_a_message_and_the_library_stays) {
  make_block("keep", 0);
  const std::string broken = (settings_dir / "broken.zaz").string();
  // The stream is a temporary and closes at the end of this statement, so the text is on disk
  // before the window reads the file.
  std::ofstream(broken) << "not a drawing at all";
  open();
  dialog_reply_ file;
  file.kind = dialog_kind_::open_file;
  file.text = broken;
  push_dialog_reply_(file);
  // Drops earlier requests, so that asked[0] is the file dialog and asked[1] the error message.
  take_dialog_requests_();
  click_centre(*window->open_btn_->win_());
  const auto asked = take_dialog_requests_();
  ASSERT_EQ(asked.size(), 2u);  // no save question: nothing unsaved
  EXPECT_EQ(asked[1].text, lang_text_("message.cantopenfile", broken));
  EXPECT_EQ(lib.blocks_count_(), 1);
  EXPECT_EQ(lib.blocks_name_(1), "keep");
  // The title stays the plain one, without the name of the refused file.
  EXPECT_EQ(window->window_of_().title_(), lang_text_("window.xlib.title"));
}

TEST_F(library_test, new_after_yes_goes_on_only_when_the_library_was_saved) {
  make_block("work", 0);
  // Recording a step marks the library as changed, which is what makes New ask whether to save.
  // The assertion below guards that precondition.
  lib.state_begin_();
  lib.state_save_("");
  ASSERT_EQ(lib.file_change_(), true_);
  open();
  // Two dialogs follow one click: the question, answered Yes, and then the save dialog, which is
  // cancelled. The replies are queued in that order.
  push_dialog_reply_({.kind = dialog_kind_::message_box, .answer = answer_yes_});
  dialog_reply_ cancel;
  cancel.kind = dialog_kind_::save_file;
  cancel.cancel = true;
  push_dialog_reply_(cancel);
  click_centre(*window->new_->win_());
  // A cancelled save counts as not saved: New stops, and both the block and its unsaved mark stay.
  EXPECT_EQ(lib.blocks_count_(), 1);
  EXPECT_EQ(lib.file_change_(), true_);

  // Yes with a name: saved, then the new library.
  const std::string path = (settings_dir / "Lib.zaz").string();
  push_dialog_reply_({.kind = dialog_kind_::message_box, .answer = answer_yes_});
  dialog_reply_ save;
  save.kind = dialog_kind_::save_file;
  save.text = path;
  push_dialog_reply_(save);
  click_centre(*window->new_->win_());
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(lib.blocks_count_(), 0);
  EXPECT_EQ(window->window_of_().title_(), lang_text_("window.xlib.title"));
  // The exit question finds nothing to ask now.
  take_dialog_requests_();
  EXPECT_TRUE(library_exit_question_(lib, owner.get()));
  EXPECT_TRUE(take_dialog_requests_().empty());
}

// A library that cannot be written is told with the file's name and the system's reason.
TEST_F(library_test, a_save_that_cannot_be_written_gives_its_reason) {
  make_block("work", 0);
  lib.state_begin_();
  lib.state_save_("");
  ASSERT_EQ(lib.file_change_(), true_);
  open();
  // The parent folder does not exist, so creating the file fails with ENOENT, the reason expected
  // in the message below.
  const std::string path = (settings_dir / "no such folder" / "Lib.zaz").string();
  dialog_reply_ save;
  save.kind = dialog_kind_::save_file;
  save.text = path;
  push_dialog_reply_(save);
  push_dialog_reply_({.kind = dialog_kind_::message_box, .answer = answer_ok_});
  take_dialog_requests_();
  click_centre(*window->save_->win_());
  const auto asked = take_dialog_requests_();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].text, lang_text_("message.cantsavefile", path) + "\r\n" + std::strerror(ENOENT));
  EXPECT_FALSE(std::filesystem::exists(path));
  // After the failed save the library still counts as changed, so the user's work is not taken for
  // saved.
  EXPECT_EQ(lib.file_change_(), true_);
}

// Tree for the keys: folders 1 (top), 2 (in 1), 3 (top), 4 (in 1); blocks 1, 2 in folder 1,
// block 3 in no folder, block 4 in folder 3.
TEST_F(library_test, arrow_keys_follow_the_tree_rules) {
  lib.libdir_add_("F1", 0);
  lib.libdir_add_("F2", 1);
  lib.libdir_add_("F3", 0);
  lib.libdir_add_("F4", 1);
  make_block("b1", 1);
  make_block("b2", 1);
  make_block("b3", 0);
  make_block("b4", 3);
  open();
  // One key press: the selection and open flags before it, and the selection and the flag of
  // folder 1 expected after it.
  struct row {
    int32_t kind, id;
    std::vector<int16_t> open;  // flags of folders 0..4
    int32_t key;
    int32_t want_kind, want_id;
    int16_t want_open_1;
  };
  // An open folder has the flag -1, the value of true_. In one, only folder 1 is open; in none,
  // every folder is closed.
  const std::vector<int16_t> none{0, 0, 0, 0, 0}, one{0, -1, 0, 0, 0};
  // clang-format off
  const row rows[] = {
      {0, 2, one, key_up_, 0, 1, -1},     // up to the previous block of the folder
      {0, 1, one, key_up_, 1, 4, -1},     // first block: the folder's last sub-folder
      {0, 2, one, key_down_, 1, 3, -1},   // last block: the folder's next sibling
      {0, 3, none, key_down_, 0, 3, 0},   // last loose block stays
      {0, 1, one, key_left_, 1, 1, -1},   // block: its folder
      {0, 3, none, key_left_, 0, 0, 0},   // loose block: nothing
      {1, 1, one, key_left_, 1, 1, 0},    // open folder: closes it
      {1, 1, none, key_left_, 0, 0, 0},   // closed top-level folder: nothing
      {1, 2, one, key_left_, 1, 1, -1},   // closed folder: its parent
      {1, 1, one, key_down_, 1, 2, -1},   // open with sub-folders: the first one
      {1, 3, none, key_down_, 1, 1, 0},   // last closed top-level folder wraps to the first
      {1, 3, none, key_up_, 1, 1, 0},     // previous sibling, closed
      {1, 3, one, key_up_, 0, 2, -1},     // previous sibling open with blocks: its last block
      {1, 1, none, key_right_, 1, 1, -1}, // right opens
      {0, 0, none, key_down_, 0, 0, 0},   // nothing selected: nothing
  };
  // clang-format on
  for (const row& r : rows) {
    SCOPED_TRACE(std::to_string(r.kind) + "/" + std::to_string(r.id) + " key " + std::to_string(r.key));
    // Flags and selection are set anew for each row, so no case depends on the result of the one
    // before. The flags come first because select() refreshes the tree from them.
    window->tree.folder_open = r.open;
    select(r.kind, r.id);
    focus(window->window_of_(), &window->tree_());
    key(r.key);
    EXPECT_EQ(window->tree.sel_kind, r.want_kind);
    EXPECT_EQ(window->tree.sel_id, r.want_id);
    EXPECT_EQ(window->tree.folder_open[1], r.want_open_1);
  }
}

TEST_F(library_test, left_closes_an_open_folder_then_selects_its_parent) {
  lib.libdir_add_("top", 0);
  lib.libdir_add_("inner", 1);
  make_block("b", 2);
  open();
  window->tree.folder_open = {0, -1, -1};
  select(1, 2);
  focus(window->window_of_(), &window->tree_());
  key(key_left_);
  EXPECT_EQ(window->tree.folder_open[2], 0);
  EXPECT_EQ(window->tree.sel_id, 2);
  key(key_left_);
  EXPECT_EQ(window->tree.sel_kind, 1);
  EXPECT_EQ(window->tree.sel_id, 1);
  // Moving up to the parent selects it but leaves it open; closing it would take another press.
  EXPECT_EQ(window->tree.folder_open[1], true_);
}

TEST_F(library_test, selection_below_the_view_scrolls_into_it) {
  for (int i = 0; i < 30; ++i) make_block("b" + std::to_string(i), 0);
  open();
  select(0, 15);
  focus(window->window_of_(), &window->tree_());
  // Ten presses go from block 15 to 25. The view scrolls just far enough, so the selected row ends
  // flush with the lower edge.
  for (int i = 0; i < 10; ++i) key(key_down_);
  EXPECT_EQ(window->tree.sel_id, 25);
  const int32_t h = window->tree_().client_height_();
  EXPECT_EQ(window->tree.block_rects[25].bottom, h);
  // From 25, twenty-four presses reach block 1, and the view is back at its very start.
  for (int i = 0; i < 24; ++i) key(key_up_);
  EXPECT_EQ(window->tree.sel_id, 1);
  EXPECT_EQ(window->tree.block_rects[1].top, 0);
  EXPECT_EQ(window->scroll_->scrollcurrent_(), 0);
}

TEST_F(library_test, parent_cycles_and_deep_chains_from_a_file_paint_and_navigate) {
  lib.libdir_add_("cycle a", 0);  // 1
  lib.libdir_add_("cycle b", 0);  // 2
  lib.libdir_add_("self", 0);     // 3
  lib.libdir_add_("top", 0);      // 4
  // Folders 1 and 2 become each other's parent and folder 3 its own, so following parents from any
  // of them never reaches the top level.
  lib.libdir_sub_(1, 2);
  lib.libdir_sub_(2, 1);
  lib.libdir_sub_(3, 3);
  int32_t parent = 4;
  // Each folder becomes the parent of the next, giving a chain of 300 below folder 4 with ids 5 to
  // 304.
  for (int i = 0; i < 300; ++i) parent = lib.libdir_add_("deep", parent);
  const std::string path = (settings_dir / "cycle.zaz").string();
  ASSERT_EQ(lib.file_save_(path, 1, 0), true_);
  zaz_class_ read;
  ASSERT_EQ(read.file_open_(path), true_);
  // Shows that the cycle survives saving and reading, so the window below really is given one.
  ASSERT_EQ(read.libdir_sub_(1), 2);
  lib.file_open_(path);
  open();
  // Everything is open, so closed folders do not shorten the walk through the tree; the only bound
  // left is the call limit checked next.
  window->tree.folder_open.assign(size_t(lib.libdir_count_()) + 1, true_);
  window->ref_library_(true);
  EXPECT_EQ(window->tree.tree_calls, library_tree_call_limit_ + 1);
  EXPECT_EQ(window->tree.folder_rects[1].right, 0);  // a cycle is not reachable from the top
  select(1, 1);
  focus(window->window_of_(), &window->tree_());
  // These keys follow siblings and parents from inside the cycle. No result is checked: what
  // counts is that each press returns.
  for (int32_t k : {key_down_, key_up_, key_left_, key_right_, key_down_, key_down_}) key(k);
  // Folder 300 lies deep in the chain, so the keys also run at a depth the call limit matters for.
  select(1, 300);
  for (int32_t k : {key_up_, key_left_, key_left_, key_down_}) key(k);
  SUCCEED();
}

TEST_F(library_test, popup_commands_rename_move_and_refuse_to_delete_a_full_folder) {
  lib.libdir_add_("Old", 0);
  const int32_t b = make_block("blk", 1);
  open();
  select(1, 1);
  window->tree.folder_open[1] = true_;
  // Calls the menu handler directly with the entry's key, so no popup has to be shown.
  window->xpop__PopupMenuClick("RENLIBDIR", 1);
  ASSERT_TRUE(window->edit_->win_()->visible_());
  focus(window->window_of_(), window->edit_->win_());
  type("New");
  // Enter commits the typed text and hides the edit box again.
  inject_key_(key_type_::character, 0, 0, '\r');
  do_events_();
  EXPECT_EQ(lib.libdir_title_(1), "New");
  EXPECT_FALSE(window->edit_->win_()->visible_());

  take_dialog_requests_();
  window->xpop__PopupMenuClick("DELLIBDIR", 1);
  const auto asked = take_dialog_requests_();
  // The folder still holds blk, so the one request is the refusal and the folder stays.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, lang_text_("window.xlib.cantdelfolder"));
  EXPECT_EQ(lib.libdir_count_(), 1);

  select(0, b);
  // LD followed by a folder id moves the selected block there; LD0 takes it out of its folder.
  // That empties folder 1, so the same delete command succeeds below.
  window->xpop__PopupMenuClick("LD0", 0);
  EXPECT_EQ(lib.blocks_group_(b), 0);
  select(1, 1);
  window->xpop__PopupMenuClick("DELLIBDIR", 1);
  EXPECT_EQ(lib.libdir_count_(), 0);
}

TEST_F(library_test, closing_saves_the_position_and_keeps_the_library) {
  make_block("stay", 0);
  open();
  window->window_of_().move_to_(123, 77);
  window->window_of_().close_();
  do_events_();
  EXPECT_FALSE(window->open_());
  EXPECT_EQ(lib.blocks_count_(), 1);
  // The closed window object is destroyed first, so the position checked below must have been
  // stored outside it.
  window.reset();
  open();
  const pixel_rect_ r = window->window_of_().window_rect_();
  EXPECT_EQ(r.left, 123);
  EXPECT_EQ(r.top, 77);
  EXPECT_EQ(window->tree.sel_id, 0);
}

}  // namespace

namespace {

TEST_F(library_test, right_click_builds_the_popup_for_the_row_and_a_double_click_inserts) {
  lib.libdir_add_("F", 0);
  const int32_t b = make_block("blk", 0);
  open();
  click_row(window->tree.block_rects[size_t(b)], button_right_);
  EXPECT_EQ(window->tree.sel_id, b);
  std::vector<std::string> keys;
  for (int32_t i = 1; i <= window->xpop_->count(); ++i) keys.push_back(window->xpop_->item(i).key);
  // The move entries are LD0 for no folder plus one for the single folder, LD1. Rename and delete
  // are the block variants because the row is a block.
  EXPECT_EQ(keys, (std::vector<std::string>{"ADDLIBDIR", "-", "LD0", "LD1", "-", "RENBLCK", "DELBLCK"}));
  window->xpop_->hide_winex_();
  click_window(window->tree_(), 5, 300, button_right_);
  // Below the rows only one entry is left, since there is no block to move, rename or delete.
  EXPECT_EQ(window->xpop_->count(), 1);
  window->xpop_->hide_winex_();

  const int32_t before = engine.blocks_count_();
  // A copy, not a reference: the click may lay the rows out again, and the double click still
  // needs the same coordinates.
  const library_rect_ r = window->tree.block_rects[size_t(b)];
  click_row(r);
  inject_mouse_at_(window->tree_(), mouse_type_::double_click, r.left + 3, r.top + 5, button_left_);
  do_events_();
  EXPECT_EQ(engine.blocks_count_(), before + 1);
  EXPECT_EQ(placed_block, before + 1);
}

TEST_F(library_test, the_program_keeps_one_window_at_a_time) {
  ex_xlib_& first = show_library_window_(engine, lib, owner.get());
  EXPECT_EQ(&show_library_window_(engine, lib, owner.get()), &first);
  // After the unload the reference first is not used again. Comparing addresses would prove
  // nothing, since a new window may get the same memory; the test asks instead whether the second
  // one is open.
  first.unload_();
  ex_xlib_& second = show_library_window_(engine, lib, owner.get());
  EXPECT_TRUE(second.open_());
  // The shared window refers to this test's engine and library, so it is released before the
  // fixture takes them down.
  release_library_window_();
}

}  // namespace

namespace {

// Two copies of the program with the same library open: the second saves a block of its own,
// then the user saves here with the Save button. Both blocks are in the file and in the window,
// and the user is told where the other one came from.
TEST_F(library_test, save_keeps_the_block_another_copy_saved_meanwhile) {
  const std::string path = (settings_dir / "shared.zaz").string();
  make_block("first", 0);
  ASSERT_EQ(lib.file_save_(path, 1, 0), true_);
  // Empties the library so that the window loads the file through its Open button, as a user
  // would, and knows its path for the later save.
  lib.file_new_(true_, "");
  open();
  dialog_reply_ file;
  file.kind = dialog_kind_::open_file;
  file.text = path;
  push_dialog_reply_(file);
  click_centre(*window->open_btn_->win_());
  ASSERT_EQ(lib.blocks_count_(), 1);

  zaz_class_ other;  // the other copy: opens the file, adds a block, saves
  // The other library reads the file while it holds only the first block, then writes its own
  // block to the same path behind the window's back.
  ASSERT_EQ(other.file_open_(path), true_);
  other.select_clear_();
  const int32_t line = other.add_line_(0, 0, 30, 30);
  other.select_record_(line, -1);
  ASSERT_GE(other.block_create_("theirs", 0, 0, 0), 1);
  ASSERT_EQ(other.file_save_(path, 1, 0), true_);

  make_block("ours", 0);
  take_dialog_requests_();
  push_dialog_reply_({.kind = dialog_kind_::message_box, .answer = answer_ok_});
  click_centre(*window->save_->win_());
  const auto asked = take_dialog_requests_();
  // A single request means no save dialog came up: the path is already known, and only the merge
  // message with its count of one block is shown.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, lang_text_("message.libmerged", "1"));

  zaz_class_ check;
  ASSERT_EQ(check.file_open_(path), true_);
  std::vector<std::string> names;
  for (int32_t b = 1; b <= check.blocks_count_(); ++b) names.push_back(check.blocks_name_(b));
  // The order of the merged blocks is not part of the check, so the names are sorted first.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"first", "ours", "theirs"}));
  EXPECT_EQ(lib.blocks_count_(), 3);
  EXPECT_EQ(lib.file_change_(), false_);
  // The window lists the block that came in.
  int32_t theirs = 0;
  for (int32_t b = 1; b <= lib.blocks_count_(); ++b)
    if (lib.blocks_name_(b) == "theirs") theirs = b;
  ASSERT_GE(theirs, 1);
  // The rectangles are indexed by block id, so the vector must have grown with the merged block
  // before its slot is read. A row that was laid out has a height above zero.
  ASSERT_LT(size_t(theirs), window->tree.block_rects.size());
  EXPECT_GT(window->tree.block_rects[size_t(theirs)].bottom, window->tree.block_rects[size_t(theirs)].top);
}

}  // namespace
