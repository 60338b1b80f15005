// A user moves a large drawing on a machine short of memory: the move is refused with a message,
// the drawing stays as it was, and the program goes on (the next move and its undo work).
#include <unistd.h>

#include "../probe_fixture.h"
#include "fixtures/starve.h"
#include "platform/core/file_io.h"
#include "platform/services/dialogs.h"
#include "platform/window/inject.h"
#include "shell/files.h"
#include "shell/language.h"
#include "shell/program_dir.h"
#include "ui/controls/sidepanel/xcpanelbox.h"

namespace {

constexpr int lines_drawn = 150000;
// Less than the move needs (its copies of the changed chunks), enough to tell the user.
constexpr size_t room_left = size_t(6) << 20;

std::string temp_path(const std::string& name) {
  return temp_folder_() + "/memory_session_" + std::to_string(::getpid()) + "_" + name;
}

bool same_bytes(const std::string& a, const std::string& b) {
  const auto x = read_file_bytes_(a), y = read_file_bytes_(b);
  return x && y && *x == *y;
}

}  // namespace

class memory_session : public probe_fixture {
 protected:
  // The classic window on a drawing of many lines, all selected and saved to before.
  zaz_class_& drawn(const std::string& before) {
    open("0");
    zaz_class_& e = *engine;
    e.view_snap2grid_(false_);
    e.view_snap2points_(false_);
    e.view_setting_(0, 0, 1, e.page_active_());
    for (int i = 0; i < lines_drawn; ++i) e.add_line_(float(i % 50), 0, float(i % 50), 20);
    e.select_all_();
    mdi->ref_(false_, false_);
    EXPECT_TRUE(e.file_save_(before, 1, false_));
    take_dialog_requests_();
    return e;
  }
};

TEST_F(memory_session, a_move_short_of_memory_is_refused_and_the_drawing_kept) {
  const std::string before = temp_path("before.zaz"), after = temp_path("after.zaz"), undone = temp_path("undone.zaz");
  zaz_class_& e = drawn(before);

  window_& v = mdi->client();
  const auto at = [&](float x, float y) {
    return zaz_class_::map_px_(e.view_transform_(v.client_width_(), v.client_height_()), x, y);
  };
  const auto press = [&](float x, float y) {
    const pixel_point_ p = at(x, y);
    inject_mouse_at_(v, mouse_type_::down, p.x, p.y, button_left_);
    inject_mouse_at_(v, mouse_type_::up, p.x, p.y, button_left_);
    do_events_();
  };
  const auto point_to = [&](float x, float y) {
    const pixel_point_ p = at(x, y);
    inject_mouse_at_(v, mouse_type_::move, p.x, p.y);
    do_events_();
  };

  mdi->gocmd_("move");
  ASSERT_EQ(mdi->tool_name_(), "MOVE");
  point_to(10, 10);
  press(10, 10);  // the base point
  ASSERT_EQ(mdi->ds_tn_(), 1);
  point_to(40, 30);
  starve_(room_left, false);
  press(40, 30);  // the move would need far more than is left
  feed_();

  const std::vector<dialog_request_> asked = take_dialog_requests_();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, lang_text_("message.outofmemory"));
  EXPECT_EQ(mdi->ds_tn_(), 0);
  EXPECT_EQ(e.state_active_(), 0);
  EXPECT_EQ(e.file_change_(), false_);
  ASSERT_TRUE(e.file_save_(after, 1, false_));
  EXPECT_TRUE(same_bytes(after, before));

  // With memory back, the same move is made, and undo takes it back.
  point_to(10, 10);
  press(10, 10);
  point_to(40, 30);
  press(40, 30);
  EXPECT_EQ(e.state_active_(), 1);
  EXPECT_NE(e.store.live.lines[1].x1, 0.0f);
  mdi->gocmd_("undo");
  ASSERT_TRUE(e.file_save_(undone, 1, false_));
  EXPECT_TRUE(same_bytes(undone, before));
  EXPECT_TRUE(take_dialog_requests_().empty());
  for (const std::string& p : {before, after, undone}) remove_file_(p);
}

// An array short of memory is refused with the one message for want of memory, not also as an
// array too large, and the drawing stays as it was.
TEST_F(memory_session, an_array_short_of_memory_is_told_once) {
  const std::string before = temp_path("array_before.zaz"), after = temp_path("array_after.zaz");
  zaz_class_& e = drawn(before);

  mdi->gocmd_("arr");
  ASSERT_EQ(mdi->tool_name_(), "ARRAY");
  mdi->panel().textv_(1, "4");
  mdi->panel().textv_(2, "1");
  dialog_reply_ yes;
  yes.kind = dialog_kind_::message_box;
  yes.answer = answer_yes_;
  push_dialog_reply_(yes);  // the many objects asked about
  window_& v = mdi->client();
  const int32_t x = v.client_width_() / 2, y = v.client_height_() / 2;
  inject_mouse_at_(v, mouse_type_::move, x, y);
  do_events_();
  starve_(room_left, false);
  inject_mouse_at_(v, mouse_type_::down, x, y, button_left_);
  inject_mouse_at_(v, mouse_type_::up, x, y, button_left_);
  feed_();
  do_events_();
  clear_dialog_replies_();

  std::vector<std::string> texts;
  for (const dialog_request_& d : take_dialog_requests_()) texts.push_back(d.text);
  EXPECT_EQ(texts, (std::vector<std::string>{lang_text_("message.arrayquestion", "4", "1", "450000"),
                                             lang_text_("message.outofmemory")}));
  EXPECT_EQ(e.state_active_(), 0);
  ASSERT_TRUE(e.file_save_(after, 1, false_));
  EXPECT_TRUE(same_bytes(after, before));
  for (const std::string& p : {before, after}) remove_file_(p);
}
