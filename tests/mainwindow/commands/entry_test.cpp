// The command entry's dispatch over a recording host: which host operations a word reaches,
// in order, and what the entry does with words no group owns.
#include <set>
#include <span>
#include <string>

#include "command_host_fixture.h"

namespace {
using calls_t = std::vector<std::string>;
}  // namespace

TEST_F(command_host_fixture, every_group_word_is_normalised_and_owned_by_one_group) {
  using e = command_entry_;
  // The words of each group in the order they are tried (the tool group's from the tool table):
  // a word or a tool row taken out, or a word moved to another group, fails here.
  const struct {
    std::span<const word_step_rec_> (*group)();
    const char* words;
  } groups[] = {
      {e::file_words_, "help about pointon pon pointoff poff cncpoints pu quit new open save saveas cancel undo redo"},
      {e::selection_words_, "selectex selectall selectinv selectnone paste pastestd pasteorg move2actlayer select"},
      {e::page_layer_words_, "pageh pagev getps1 getpsall pages pageadd pagedel layers layeradd layerdel pamove"},
      {e::edit_words_, "delete bg2d bg2ld c2pl conv2pl c2ln conv2ln c2pg"},
      {e::tool_words_,
       "zoomall mview dzoom azoom zoomin zoomout move rotate mirror scale arr array arrc arrayc eline jline vslash "
       "vround cutobj point points line curve polyline rectangle rect polygon arc arc2p arc3p circle circle2p circle3p "
       "ellipse hatch text image bgroup dimf dim dimh dimv dimb dimg dime dima dimc dimr dimd mesl mesa"},
      {e::arrange_words_,
       "dimstyles a2front a2back a2left a2center a2right a2top a2middle a2bottom a2max a2maxh a2maxv a2min a2minh "
       "a2minv a2d1h a2d2h a2d0h a2d1v a2d2v a2d0v"},
      {e::panel_block_words_, "cut copy edit blocks block blocks.ins block.add block.conv block.break"},
      {e::print_view_words_,
       "print printp printlw printerset drawprop grid snapgrid snappoints snaptrack ortho xlib options"},
  };
  std::set<std::string> seen;
  for (const auto& g : groups) {
    std::string words;
    for (const word_step_rec_& w : g.group()) {
      const std::string word(w.word);
      SCOPED_TRACE(word);
      words += (words.empty() ? "" : " ") + word;
      EXPECT_TRUE(seen.insert(word).second);
      EXPECT_NE(w.run, nullptr);
      EXPECT_FALSE(word.empty());
      EXPECT_EQ(word.find(' '), std::string::npos);
      for (char ch : word) EXPECT_FALSE(ch >= 'A' && ch <= 'Z');
    }
    EXPECT_EQ(words, g.words);
  }
}

TEST_F(command_host_fixture, a_word_runs_its_step_over_the_host_and_then_the_bars_follow) {
  const struct {
    const char* word;
    bool handled;
    calls_t calls;
  } cases[] = {
      {" DimStyles ", true, {"dialog dimstyles", "ref_dstyles", "ref_states", "ref", "bars"}},
      {"layers", true, {"dialog layers", "ref_layers", "ref_states", "ref", "bars"}},
      {"saveas", true, {"save_drawing as", "bars"}},
      {"quit", true, {"quit", "bars"}},
      {"undo", true, {"ref", "ref_pages", "ref_layers", "ref_dstyles", "ref_blocks", "ref_edit", "ref_states", "bars"}},
      {"edit", true, {"open_side_panel 2", "bars"}},
      {"blocks", true, {"open_side_panel 1", "bars"}},
      {"blocks", true, {"close_side_panel", "bars"}},
      // Steps that leave the word unhandled: the bars stay as they are.
      {"pon", false, {"ref"}},
      {"block", false, {"tool_rows"}},
      // The library window and the options end the call at once.
      {"xlib", true, {"dialog library"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    bool handled = false;
    EXPECT_EQ(run(c.word, handled), c.calls);
    EXPECT_EQ(handled, c.handled);
  }
  EXPECT_EQ(host->state.ds_.tool_name_, "BLOCK");
  EXPECT_EQ(eng().points_on_(), true_);
}

TEST_F(command_host_fixture, a_tool_word_saves_the_rows_chooses_the_tool_and_clears_tracking_points) {
  bool handled = false;
  eng().hpoint_add_(1, 1, 0);
  // A view tool keeps the tracking points.
  EXPECT_EQ(run("mview", handled),
            (calls_t{"save_tool_rows", "set_tool ZOOM_MOVE ZOOM_MOVE", "auto_pointer", "tool_rows", "bars"}));
  EXPECT_EQ(eng().hpoint_count_(), 1);
  // A drawing tool clears them and repaints once; the classic interface presses its own key.
  host->classic = true;
  EXPECT_EQ(run("move", handled),
            (calls_t{"save_tool_rows", "set_tool MOVE ", "auto_pointer", "tool_rows", "ref", "bars"}));
  EXPECT_TRUE(handled);
  EXPECT_EQ(eng().hpoint_count_(), 0);
  // "cut" has repainted already.
  eng().hpoint_add_(1, 1, 0);
  EXPECT_EQ(run("cut", handled), calls_t{"bars"});
  EXPECT_EQ(eng().hpoint_count_(), 0);
  // The IMAGE tool without a picture asks for one, and without an answer the call ends there.
  EXPECT_EQ(run("image", handled), (calls_t{"save_tool_rows", "choose_image_file"}));
  EXPECT_TRUE(handled);
  EXPECT_EQ(host->state.ds_.tool_name_, "MOVE");
}

TEST_F(command_host_fixture, unknown_words_touch_nothing_and_grid_sizes_are_taken) {
  bool handled = true;
  const int32_t states = eng().state_active_();
  host->state.ds_.tool_step_ = 2;
  for (const char* w : {"frobnicate", "grid x", "select all", "dim g"}) {
    SCOPED_TRACE(w);
    EXPECT_EQ(run(w, handled), calls_t{});
    EXPECT_FALSE(handled);
  }
  EXPECT_FALSE(entry->gocmd_(""));
  EXPECT_EQ(host->state.ds_.tool_step_, 2);
  EXPECT_EQ(host->state.ds_.tool_name_, "SELECT");
  EXPECT_EQ(eng().state_active_(), states);
  EXPECT_EQ(run("Grid 2.5", handled), (calls_t{"ref", "bars"}));
  EXPECT_TRUE(handled);
  EXPECT_EQ(eng().view_gridsize_(), 2.5f);
}

TEST_F(command_host_fixture, typed_points_are_clicked_through_the_views_input_without_the_bars) {
  bool handled = false;
  EXPECT_EQ(run("3 4", handled), calls_t{});
  EXPECT_TRUE(handled);
  EXPECT_EQ(input().last_x_, 3.0f);
  EXPECT_EQ(input().last_y_, 4.0f);
  run("@1 -1", handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(input().last_x_, 4.0f);
  EXPECT_EQ(input().last_y_, 3.0f);
  // The engine's cursor is free again afterwards.
  float x = 0, y = 0;
  eng().mxy2cxy_(0, 0, false_, false_);
  eng().get_cxy_(x, y, false_, 0);
  EXPECT_FALSE(x == 4.0f && y == 3.0f);
}
