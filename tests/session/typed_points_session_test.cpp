// Points typed into the command box of either interface, with the pointer resting on the box
// the user typed into: each point lands where it was typed, relative points count from the
// last one, and the classic box keeps the keyboard between entries.
#include <cmath>
#include <cstdio>

#include "command_box_steps.h"
#include "mainwindow/commands/command_entry.h"
#include "mainwindow/tools/tool_table.h"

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

namespace {

// Every tool that takes points, run once with the points typed into the command box (the first
// given whole, the others relative to the one before) and once with the same points clicked in
// the drawing view where they show: the drawing holds the same objects after either. The grid
// snap is on and the points lie on it, so a click lands on the drawing point it aims at; where
// the tool does not snap, the point typed is the one the clicked pixel stands for.
class typed_or_clicked_session : public command_box_steps {
 protected:
  struct step {
    int32_t x, y;
    bool finish = false;  // typed with the ending "e", clicked with Ctrl
  };
  struct figure {
    const char* gui;
    std::vector<const char*> before;  // typed first in either run: what the tool works on
    const char* tool;
    std::vector<step> points;
  };
  // The drawing after the figure is drawn one way, the drawing file saved then and what the
  // message boxes said on the way.
  struct outcome {
    std::vector<std::string> records;
    std::string file;
    std::vector<std::string> said;
  };
  outcome draw(const figure& f, bool typed) {
    outcome out;
    start(f.gui);
    pin_command_decimal_('.');
    engine().view_gridsize_(5);
    engine().view_snap2grid_(true_);
    engine().view_snap2points_(false_);
    engine().view_snap2ang45_(false_);
    engine().view_snap2track_(false_);
    for (const char* word : f.before) type_in_box(word);
    take_dialog_requests_();
    type_in_box(f.tool);
    // A tool that does not snap takes the pointer's own point: typed, that point is given whole.
    const tool_code_rec_* r = tool_record_(mdi->tool_name_());
    EXPECT_NE(r, nullptr) << f.tool;
    const bool snaps = r && r->snap;
    float last_x = 0, last_y = 0;
    window_& v = mdi->client();
    for (size_t i = 0; i < f.points.size(); ++i) {
      const step& p = f.points[i];
      const pixel_point_ at = view_pixel(float(p.x), float(p.y));
      EXPECT_TRUE(at.x > 0 && at.y > 0 && at.x < v.client_width_() && at.y < v.client_height_())
          << p.x << " " << p.y << " lies outside the view";
      float x = float(p.x), y = float(p.y);
      if (!snaps) {
        engine().mxy2cxy_(at.x, at.y, false_, false_);
        engine().get_cxy_(x, y, false_, 0);
      }
      if (typed) {
        const bool whole = i == 0 || !snaps;
        char text[80];
        std::snprintf(text, sizeof text, "%s%.9g %.9g%s", whole ? "" : "@", whole ? x : x - last_x,
                      whole ? y : y - last_y, p.finish ? "e" : "");
        type_in_box(text);
      } else {
        const pixel_point_ s = wait_until_under(v, at);
        const int32_t shift = p.finish ? mod_ctrl_ : 0;
        inject_mouse_(mouse_type_::move, s.x - 1, s.y);
        inject_mouse_(mouse_type_::move, s.x, s.y, 0, shift);
        inject_mouse_(mouse_type_::down, s.x, s.y, button_left_, shift);
        inject_mouse_(mouse_type_::up, s.x, s.y, button_left_, shift);
        settle();
      }
      last_x = x, last_y = y;
    }
    out.records = records();
    out.said = messages();
    const std::string path = dir + (typed ? "typed.zaz" : "clicked.zaz");
    EXPECT_TRUE(is_set_(engine().file_save_(path, 1, false_)));
    out.file = read_bytes(path);
    answer_box(answer_no_);
    quit();
    clear_dialog_replies_();
    take_dialog_requests_();
    pin_command_decimal_(0);
    return out;
  }
};

TEST_F(typed_or_clicked_session, every_drawing_tool_draws_the_same_from_typed_points_as_from_clicks) {
  // clang-format off
  const figure figures[] = {
      {"1", {}, "point",     {{100, 100}}},
      {"0", {}, "points",    {{100, 100}, {140, 100}}},
      {"1", {}, "line",      {{100, 100}, {140, 120}}},
      {"0", {}, "polyline",  {{100, 100}, {140, 100}, {140, 140, true}}},
      {"1", {}, "polygon",   {{100, 100}, {140, 100}, {120, 130, true}}},
      {"0", {}, "polygon",   {{160, 100}, {180, 100}, {170, 120, true}}},
      {"1", {}, "curve",     {{100, 100}, {120, 130}, {140, 100, true}}},
      {"0", {}, "hatch",     {{100, 100}, {140, 100}, {140, 130}, {100, 130, true}}},
      {"1", {}, "rect",      {{100, 100}, {140, 130}}},
      {"0", {}, "arc",       {{120, 110}, {140, 110}}},
      {"1", {}, "arc2p",     {{100, 110}, {140, 110}}},
      {"0", {}, "arc3p",     {{100, 100}, {140, 100}, {120, 120}}},
      {"1", {}, "circle",    {{120, 110}, {140, 110}}},
      {"0", {}, "circle2p",  {{100, 110}, {140, 110}}},
      {"1", {}, "circle3p",  {{100, 100}, {140, 100}, {120, 120}}},
      {"0", {}, "ellipse",   {{150, 100}, {190, 120}}},
      {"1", {}, "ellipse",   {{150, 100}, {190, 120}}},
      {"0", {}, "text",      {{100, 100}}},
      {"1", {}, "dimf",      {{100, 100}, {140, 100}, {120, 120}}},
      {"0", {}, "dimh",      {{100, 100}, {140, 120}, {120, 140}}},
      {"1", {}, "dimv",      {{100, 100}, {120, 140}, {140, 120}}},
      {"0", {}, "dimb",      {{100, 100}, {120, 100}, {110, 110}, {140, 100}}},
      {"1", {}, "dimg",      {{100, 100}, {120, 100}, {110, 110}, {140, 100}, {160, 100}}},
      {"0", {}, "dima",      {{100, 100}, {140, 100}, {100, 140}}},
      {"1", {}, "dime",      {{100, 100}, {120, 120}, {150, 120, true}}},
      {"0", {"circle", "120 110", "@20 0"}, "dimr", {{140, 110}, {170, 140}}},
      {"1", {"circle", "120 110", "@20 0"}, "dimd", {{140, 110}, {170, 140}}},
      {"0", {"circle", "120 110", "@20 0"}, "dimc", {{140, 110}}},
      {"1", {"circle", "120 110", "@20 0"}, "cutobj", {{140, 110}, {120, 130}}},
      {"0", {"line", "100 100", "@40 0"}, "eline", {{135, 100}, {160, 105}}},
      {"1", {"line", "100 100", "@40 0", "selectall"}, "move", {{100, 100}, {120, 130}}},
      {"0", {"line", "100 100", "@40 0", "selectall"}, "rotate", {{100, 100}, {100, 140}}},
      {"1", {"line", "100 100", "@40 0", "selectall"}, "mirror", {{100, 90}, {140, 80}}},
      {"0", {"line", "100 100", "@40 0", "selectall"}, "scale", {{100, 100}, {120, 100}}},
      {"1", {"line", "100 100", "@40 0", "selectall"}, "arr", {{100, 100}}},
      {"0", {"line", "100 100", "@40 0", "selectall"}, "arrc", {{120, 140}}},
      {"1", {"line", "100 100", "@40 0"}, "mesl", {{100, 100}, {140, 130, true}}},
      {"0", {"line", "100 100", "@40 0"}, "mesa", {{100, 100}, {140, 100}, {140, 130, true}}},
  };
  // clang-format on
  for (const figure& f : figures) {
    SCOPED_TRACE(std::string(f.tool) + (*f.gui == '0' ? " ribbon" : " classic"));
    const outcome clicked = draw(f, false);
    const outcome typed = draw(f, true);
    EXPECT_FALSE(clicked.records.empty() && clicked.said.empty()) << "the clicks did nothing";
    EXPECT_EQ(typed.records, clicked.records);
    EXPECT_EQ(typed.said, clicked.said);
    EXPECT_TRUE(typed.file == clicked.file) << "the saved drawings differ";
  }
}

}  // namespace
