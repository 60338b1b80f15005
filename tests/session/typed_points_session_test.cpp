// Points typed into the command box of either interface, with the pointer resting on the box
// the user typed into: each point lands where it was typed, relative points count from the
// last one, and the classic box keeps the keyboard between entries.
#include <cmath>

#include "command_box_steps.h"

namespace {

class typed_points_session : public command_box_steps {};

TEST_F(typed_points_session, relative_points_take_the_typed_distance_whatever_the_pointer) {
  struct case_ {
    const char* gui;
    const char* tool;
    const char* first;
    const char* second;
    int32_t type;
    float figure[4];  // a line's two ends; a circle's centre and its two radii
  };
  const case_ cases[] = {
      {"0", "line", "10 190", "@40 0", ot_line_, {10, 190, 50, 190}},
      {"0", "circle", "150 120", "@20 0", ot_circle_, {150, 120, 20, 20}},
      {"1", "line", "10 190", "@40 0", ot_line_, {10, 190, 50, 190}},
      {"1", "circle", "150 120", "@20 0", ot_circle_, {150, 120, 20, 20}},
  };
  for (const case_& c : cases) {
    SCOPED_TRACE(std::string(c.gui) + " " + c.tool);
    start(c.gui);
    const float zoom = engine().active_view_().zoom;
    for (const char* word : {c.tool, c.first, c.second}) {
      type_in_box(word);
      // The classic box keeps the keyboard, so the next entry is typed there too.
      if (mdi->docktb()) {
        EXPECT_TRUE(classic_box_has_keys()) << word;
      }
    }
    // A key that is a view shortcut elsewhere ("-" zooms out) is text in the box.
    if (mdi->docktb()) {
      type_text("-");
      settle();
      EXPECT_EQ(engine().active_view_().zoom, zoom);
    }
    // The real pointer moving on commits nothing more.
    const pixel_rect_ f = mdi->form().window_rect_();
    inject_mouse_(mouse_type_::move, f.left + f.width_() / 2, f.top + f.height_() / 2);
    settle();
    ASSERT_EQ(live_of_type(c.type), 1);
    const object_rec_& o = engine().object_(last_record());
    EXPECT_EQ(o.type, c.type);
    const auto& live = engine().store.live;
    float got[4] = {};
    if (c.type == ot_line_) {
      const line_rec_& l = live.lines[size_t(o.index)];
      got[0] = l.x1, got[1] = l.y1, got[2] = l.x2, got[3] = l.y2;
    } else {
      const circle_rec_& r = live.circles[size_t(o.index)];
      got[0] = r.cx, got[1] = r.cy, got[2] = r.rx, got[3] = r.ry;
    }
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(got[i], c.figure[i]) << i;
    EXPECT_EQ(records().size(), 1u);
    answer_box(answer_no_);
    quit();
    clear_dialog_replies_();
    take_dialog_requests_();
  }
}

}  // namespace
