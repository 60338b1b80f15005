// MOVE, ROTATE, SCALE and the arrays through injected clicks, with values locked in the rows;
// each change is one undo step with its label.
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/core/file_io.h"
#include "platform/input/key_codes.h"
#include "platform/services/dialogs.h"
#include "platform/services/work_box.h"
#include "view_host_fixture.h"

using transform = view_fixture;

namespace {
void expect_line_near(const line_rec_& l, float x1, float y1, float x2, float y2) {
  EXPECT_NEAR(l.x1, x1, 1e-3);
  EXPECT_NEAR(l.y1, y1, 1e-3);
  EXPECT_NEAR(l.x2, x2, 1e-3);
  EXPECT_NEAR(l.y2, y2, 1e-3);
}
}  // namespace

TEST_F(transform, move_with_locked_angle_goes_up_by_the_cursor_distance) {
  const int32_t a = line(-60, -80, -20, -80);
  e().select_record_(a, true_);
  tool("MOVE");
  host->panel->chkv_(2, true_);
  host->panel->textv_(2, "90");
  click(0, 0);
  click(30, 40);  // 50 units from the base point
  expect_line_near(line_of(a), -60, -30, -20, -30);
  EXPECT_EQ(e().state_name_(1), lang_text_("change.trn.move"));
  EXPECT_EQ(text_to_single_(host->panel->textv_(1)), 50);
  EXPECT_EQ(ds().tool_step_, 0);
}

TEST_F(transform, move_takes_the_object_under_the_first_click_when_nothing_is_selected) {
  const int32_t a = line(-50, 0, 50, 0);
  tool("MOVE");
  click(100, 100);  // nothing there
  EXPECT_EQ(ds().tool_step_, 0);
  click(20, 0);
  EXPECT_TRUE(selected(a));
  EXPECT_EQ(ds().tool_step_, 1);
  click(20, 10);
  expect_line_near(line_of(a), -50, 10, 50, 10);
}

TEST_F(transform, a_click_without_a_move_commits_its_own_point) {
  const int32_t a = line(-50, 0, 50, 0);
  e().select_record_(a, true_);
  tool("MOVE");
  click(0, 0);
  move(10, 0);
  const auto p = px(0, 20);
  down_px(p.x, p.y);  // pressed where no move went
  up_px(p.x, p.y);
  expect_line_near(line_of(a), -50, 20, 50, 20);
}

TEST_F(transform, rotate_copy_keeps_the_original) {
  const int32_t a = line(10, 0, 50, 0);
  e().select_record_(a, true_);
  tool("ROTATE");
  host->panel->chkv_(2, true_);
  const int32_t before = e().records_();
  click(0, 0);
  click(0, 30);
  ASSERT_EQ(e().records_(), before + 1);
  const int32_t copy = e().records_();
  expect_line_near(line_of(a), 10, 0, 50, 0);
  expect_line_near(line_of(copy), 0, 10, 0, 50);
  EXPECT_FALSE(selected(a));
  EXPECT_TRUE(selected(copy));
  EXPECT_EQ(e().state_name_(1), lang_text_("change.trn.rotate"));
}

TEST_F(transform, scale_per_axis_is_signed) {
  const int32_t a = line(-40, -40, 40, 40);
  e().select_record_(a, true_);
  tool("SCALE");
  click(0, 0);
  click(20, -40);
  EXPECT_FLOAT_EQ(ds().tr_sx_, 0.5f);
  EXPECT_FLOAT_EQ(ds().tr_sy_, -1.0f);
  expect_line_near(line_of(a), -20, 40, 20, -40);
  EXPECT_EQ(e().state_name_(1), lang_text_("change.trn.scale"));
}

TEST_F(transform, array_counts_and_spacings_are_whole_numbers) {
  const int32_t a = line(0, 0, 1, 0);
  e().select_record_(a, true_);
  tool("ARRAY");
  xcpanelbox_& p = *host->panel;
  p.textv_(1, "2");
  p.textv_(2, "3");
  p.textv_(3, "7.5");  // halves go to even: 8
  p.textv_(4, "4");
  const int32_t before = e().records_();
  click(100, 100);
  EXPECT_EQ(e().records_(), before + 5);
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  e().get_exarea_(x1, y1, x2, y2, true_);  // the copies
  EXPECT_FLOAT_EQ(x1, 0);
  EXPECT_FLOAT_EQ(x2, 9);
  EXPECT_FLOAT_EQ(y2, 8);
  EXPECT_EQ(ds().tool_step_, 0);
  EXPECT_EQ(e().state_name_(1), lang_text_("change.trn.array.rect"));
}

// A session as a user works: a window selection, a handle drag, a move locked to 30 units, a
// rotated copy, a middle-button pan in between, then undo; geometry and labels at each stage.
TEST_F(transform, session_ends_with_expected_geometry_and_labels) {
  const int32_t a = line(0, 0, 40, 0), b = line(0, 10, 40, 30);
  // Window around both.
  const auto w1 = px(-10, 40), w2 = px(50, -10);
  move_px(w1.x, w1.y);
  down_px(w1.x, w1.y);
  move_px(w2.x, w2.y, 1);
  up_px(w2.x, w2.y);
  ASSERT_EQ(selection(), (std::vector<int32_t>{a, b}));
  host->ref_(false_, false_);
  // Handle 2 (right edge) dragged to twice the width.
  pixel_point_ h{};
  ASSERT_TRUE(handle_px(2, h));
  const auto to = px(80, 15);
  move_px(h.x, h.y);
  down_px(h.x, h.y);
  move_px(to.x, h.y, 1);
  up_px(to.x, h.y);
  expect_line_near(line_of(a), 0, 0, 80, 0);
  EXPECT_EQ(e().state_name_(1), lang_text_("change.trn.scale"));
  // MOVE with the length locked at 30, upwards.
  tool("MOVE");
  host->panel->chkv_(1, true_);
  host->panel->textv_(1, "30");
  click(0, 0);
  down_px(300, 200, 4);  // a pan in the middle of it
  move_px(320, 200, 4);
  up_px(320, 200, 4);
  EXPECT_EQ(ds().tool_step_, 1);
  click(0, 5);
  expect_line_near(line_of(a), 0, 30, 80, 30);
  EXPECT_EQ(e().state_name_(1), lang_text_("change.trn.move"));
  // A rotated copy by 90 about the origin.
  tool("ROTATE");
  host->panel->chkv_(2, true_);
  click(0, 0);
  click(0, 50);
  const int32_t copy = e().records_() - 1;
  expect_line_near(line_of(copy), -30, 0, -30, 80);
  EXPECT_EQ(e().state_name_(1), lang_text_("change.trn.rotate"));
  // Undo takes the copy away and names the move as the next undo.
  e().state_undo_(1);
  EXPECT_EQ(e().records_(), 2);
  EXPECT_EQ(e().state_name_(1), lang_text_("change.trn.move"));
  e().state_undo_(1);
  expect_line_near(line_of(a), 0, 0, 80, 0);
}

TEST_F(transform, mirror_locked_vertical_and_circular_array) {
  const int32_t a = line(10, 0, 30, 20);
  e().select_record_(a, true_);
  tool("MIRROR");
  host->panel->chkv_(1, true_);
  host->panel->textv_(1, "90");
  click(5, 0);
  click(40, -70);  // the locked axis ignores where the second click lands
  expect_line_near(line_of(a), 0, 0, -20, 20);
  EXPECT_EQ(e().state_name_(1), lang_text_("change.trn.mirror"));

  tool("ARRAY.CIRC");
  xcpanelbox_& p = *host->panel;
  p.textv_(1, "1");
  p.textv_(2, "4");
  p.textv_(4, "90");
  const int32_t before = e().records_();
  click(0, 0);
  ASSERT_EQ(e().records_(), before + 3);
  expect_line_near(line_of(before + 2), 0, 0, 20, -20);  // rotated by 180 about the click
  EXPECT_EQ(e().state_name_(1), lang_text_("change.trn.array.circ"));
}

TEST_F(transform, scale_with_both_axes_locked_together) {
  const int32_t a = line(-10, -10, 10, 10);
  e().select_record_(a, true_);
  tool("SCALE");
  host->panel->chkv_(1, true_);
  click(0, 0);
  click(48, 64);  // 80 units away: factor 2 on both axes
  expect_line_near(line_of(a), -20, -20, 20, 20);
  EXPECT_EQ(host->panel->textv_(3), host->panel->textv_(2));
}

// What an array would make is told before it starts. Many objects are asked about (No changes
// nothing), more than a drawing can number are refused; the drawing saves the same bytes after.
namespace {
std::string saved_bytes(zaz_class_& e) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("arvex-view-array-" + std::to_string(::getpid()) + ".zaz")).string();
  EXPECT_TRUE(is_set_(e.file_save_(path, 1, false_)));
  std::string bytes = read_file_bytes_(path).value_or("");
  std::filesystem::remove(path);
  return bytes;
}
}  // namespace

TEST_F(transform, large_arrays_are_asked_about_and_impossible_ones_refused) {
  // Three objects: in the largest grid they make more than 64 bits count.
  for (float y : {0.f, 2.f, 4.f}) e().select_record_(line(0, y, 1, y), true_);
  const std::string before = saved_bytes(e());
  const int32_t records = e().records_();
  tool("ARRAY");
  struct case_rec {
    const char *cols, *rows;
    std::string asked;
    int32_t style;
  };
  const case_rec cases[] = {
      {"1000", "1000", lang_text_("message.arrayquestion", "1000", "1000", "2999997"),
       box_yes_no_ + box_icon_question_},
      {"100000", "100000", lang_text_("message.arraytoolarge", "100000", "100000", "29999999997"),
       box_ok_ + box_icon_warning_},
      {"2147483647", "1", lang_text_("message.arraytoolarge", "2147483647", "1", "6442450938"),
       box_ok_ + box_icon_warning_},
      {"2147483647", "2147483647",
       lang_text_("message.arraytoolarge", "2147483647", "2147483647", "13835058042397261824"),
       box_ok_ + box_icon_warning_},
  };
  for (const case_rec& c : cases) {
    host->panel->textv_(1, c.cols);
    host->panel->textv_(2, c.rows);
    dialog_reply_ no;
    no.kind = dialog_kind_::message_box;
    no.answer = answer_no_;
    push_dialog_reply_(no);
    click(100, 100);
    clear_dialog_replies_();
    const auto asked = take_dialog_requests_();
    ASSERT_EQ(asked.size(), 1u) << c.cols;
    EXPECT_EQ(asked[0].text, c.asked);
    EXPECT_EQ(asked[0].style, c.style);
    EXPECT_EQ(e().records_(), records);
    EXPECT_EQ(e().state_name_(1), "");  // no undo step
    EXPECT_TRUE(saved_bytes(e()) == before) << c.cols;
  }
}

// A running array stops at Esc in its box, once the box shows progress: the copies made so far
// are taken back, no undo step is made, and the drawing saves the same bytes as before.
TEST_F(transform, esc_stops_a_running_array_and_leaves_the_drawing_as_it_was) {
  e().select_record_(line(0, 0, 1, 0), true_);
  line(5, 5, 9, 9);
  const std::string before = saved_bytes(e());
  const int32_t records = e().records_();
  // The box comes up at once: how soon the work would end unstopped depends on the machine.
  struct box_at_once {
    const int32_t delay = work_box_show_after_(0);
    ~box_at_once() { work_box_show_after_(delay); }
  } at_once;
  tool("ARRAY");
  host->panel->textv_(1, "1");
  host->panel->textv_(2, "3000000");  // far more than run before the Esc, and a bounded store if it never came
  dialog_reply_ yes;
  yes.kind = dialog_kind_::message_box;
  yes.answer = answer_yes_;
  push_dialog_reply_(yes);
  bool pressed = false, finished = false;
  int32_t seen_percent = 0;
  std::function<void()> watch = [&] {
    if (finished) return;
    shown_dialog_rec_ box;
    // As a user would: once the box stands, holds the keyboard and shows some progress.
    if (shown_dialog_(box) && box.active && e().work_percent_() >= 1) {
      seen_percent = e().work_percent_();
      pressed = inject_key_(key_type_::down, key_escape_);
      inject_key_(key_type_::up, key_escape_);  // the box has gone by then
      if (pressed) return;
    }
    post_task_(watch);
  };
  post_task_(watch);
  click(100, 100);
  finished = true;
  do_events_();
  EXPECT_TRUE(pressed);
  EXPECT_GE(seen_percent, 1);
  EXPECT_LT(seen_percent, 100);
  EXPECT_EQ(e().work_end_(), work_stopped_);
  EXPECT_EQ(e().records_(), records);
  EXPECT_EQ(e().state_name_(1), "");
  EXPECT_TRUE(saved_bytes(e()) == before);
  shown_dialog_rec_ gone;
  EXPECT_FALSE(shown_dialog_(gone));
  // The tool goes on working: a small array afterwards is one undo step.
  host->panel->textv_(2, "3");
  click(100, 100);
  EXPECT_EQ(e().records_(), records + 2);
  EXPECT_EQ(e().state_name_(1), lang_text_("change.trn.array.rect"));
}
